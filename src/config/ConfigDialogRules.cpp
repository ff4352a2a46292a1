/*
 * Pure rules behind the configuration dialog: proposals for its "<" buttons, conversions between
 * shown and stored values, and defaults applied when the dialog stores its fields. Each function
 * reads only its arguments and writes only the settings it is given.
 */
#include "config/ConfigDialogRules.h"

#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/TextFields.h"
#include "base/Translation.h"
#include "config/ConfigFile.h"
#include "platform/Ui.h"

namespace zod9 {

// The frame is the difference between window and client size. For example, a 1920×1080 screen with
// a window of 1000×800 and a client of 984×760 gives a width of 1920+984−1000 = 1904. The height
// is 1080+round(1.65·(760−800)) = 1080−66 = 1014.
TPixelSize ProposedDrawingArea(const TScreenInfo& screen) {
  return {screen.width + screen.clientWidth - screen.windowWidth,
          screen.height +
              static_cast<int>(std::lround(1.65L * (screen.clientHeight - screen.windowHeight)))};
}

int StoredDrawingAreaSize(int shown, int screenSize, int clientSize, int windowSize) {
  // For example, a shown value of 801 is stored as 800 and 6000 is stored as 5000. A shown value
  // of 0 or 1 gives 0, which is replaced by the framed screen size.
  const int stored = std::clamp(shown - 1, 0, 5000);
  return stored == 0 ? screenSize + clientSize - windowSize : stored;
}

int ProposedDialogElementScale(const TScreenInfo& screen, int dialogScale) {
  // For example, 96 dpi with a window height of 800 and a client height of 754 gives a ratio of
  // 1.009 and a horizontal factor of 100.9. A dialog scale of 100 then proposes 99.
  const long double ratio =
      static_cast<long double>(screen.windowHeight) / (screen.clientHeight + 46) + 0.009L;
  const long double horizontal = screen.dpiX / 96.0L * ratio * 100;
  return static_cast<int>(std::lround(dialogScale / horizontal * 100));
}

TTextWindowRect ProposedTextWindow(const TSettings& s) {
  // The fallback to 700 applies only when the font size is 0 on a wide drawing area. A font size
  // of 10 also gives 700.
  int width = s.DrawingAreaWidth > 640 ? s.PrintFontSize * 70 : 620;
  if (width == 0) width = 700;
  return {10, 40, width, s.DrawingAreaHeight - 20};
}

void SetColourLayerLineWidths(TSettings& s, int width) {
  // Layers below 16 keep their widths.
  for (size_t layer = 16; layer < kLayerCount; ++layer) s.LineWidths[layer] = width;
}

std::string ColourLayerCaption(int layer, const std::string& colourName) {
  return Oem(Placed(Tr("Couleur de la couche %1 (%2)"), {IntText(layer), Cp850ToUtf8(colourName)}));
}

std::string CadColourName(int colour) {
  static const char* const kNames[] = {"rouge",   "jaune", "vert",       "cyan",      "bleu",
                                       "magenta", "blanc", "gris foncé", "gris clair"};
  // Numbers 1..9 are named; any other number, such as 12, is returned as "12".
  if (colour >= 1 && colour <= 9) return Oem(Tr(kNames[colour - 1]));
  return IntText(colour);
}

void RestoreLayerDefaults(TSettings& s, int layer) {
  if (layer < 1 || layer > 5) return;
  // A default-constructed settings object supplies the shipped values; rows outside 1..5 are
  // ignored.
  const TSettings shipped;
  const auto i = static_cast<size_t>(layer);
  s.LayerNames[i] = shipped.LayerNames[i];
  s.LayerColours[i] = shipped.LayerColours[i];
  s.LineWidths[i] = shipped.LineWidths[i];
}

void StorePlotLines(TSettings& s, const std::array<std::string, kPlotLineCount>& lines) {
  int count = 1;
  for (int i = 1; i <= kPlotLineCount; ++i) {
    if (!TrimBlanks(lines[static_cast<size_t>(i - 1)]).empty()) count = i;
  }
  s.PlotLineCount = count;
  for (int i = 1; i <= kPlotLineCount; ++i) {
    s.PlotLines[static_cast<size_t>(i)] = i <= count ? lines[static_cast<size_t>(i - 1)] : "";
  }
}

void ApplyStoredFieldRules(TSettings& s) {
  // Zero here means unset and gets the neutral value.
  if (s.GraphicsTextWidthFactor == 0) s.GraphicsTextWidthFactor = 1;
  if (s.Zoom == 0) s.Zoom = 1;
  if (s.DialogScale == 0) s.DialogScale = 100;
  if (s.DialogElementScale == 0) s.DialogElementScale = 100;
  if (s.DimensionSizeFactor < 0.01L) s.DimensionSizeFactor = 1;
  // Values the reader would not take back either: the session works with
  // what the file gives at the next start, not with a page of no lines.
  if (s.LinesPerPage < 5) s.LinesPerPage = 66;
  if (s.DecimalsSetting < 1 || s.DecimalsSetting > 9) s.DecimalsSetting = 3;
  if (s.CadDecimals < 1 || s.CadDecimals > 32) s.CadDecimals = 6;
  if (s.HeaderSpaceLines < 0 || s.HeaderSpaceLines > 30) s.HeaderSpaceLines = 0;
  if (s.PrintFontSize == 0) s.PrintFontSize = 10;
  if (s.TextHeightFactor < 0.1L) s.TextHeightFactor = 1;
  // Checked again after the zero rules above, so negative or huge scales also fall back to 100.
  if (s.DialogScale < 10 || s.DialogScale > 1000) s.DialogScale = 100;
  if (s.DialogElementScale < 10 || s.DialogElementScale > 1000) s.DialogElementScale = 100;
}

}  // namespace zod9
