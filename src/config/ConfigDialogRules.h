#pragma once
// The rules behind the configuration dialog's fields and "<" buttons; the
// dialog itself only shows the fields and hands the values back.

#include <string>

#include "config/Settings.h"

namespace zod9 {

struct TScreenInfo;

struct TPixelSize {
  int width = 0;
  int height = 0;
};

// "<" of the drawing-area size (pixels, as shown).
TPixelSize ProposedDrawingArea(const TScreenInfo& screen);
// A shown size as stored: minus 1, limited to 0..5000; 0 becomes the
// screen size corrected by the window frame.
int StoredDrawingAreaSize(int shown, int screenSize, int clientSize, int windowSize);

// "<" of "Dialog element grandeur" for the given dialog size.
int ProposedDialogElementScale(const TScreenInfo& screen, int dialogScale);

// "<" of the text window rectangle.
TTextWindowRect ProposedTextWindow(const TSettings& s);

// The three buttons of the colour page: every line width of layers 16..31.
void SetColourLayerLineWidths(TSettings& s, int width);
// Row caption of a colour layer; the colour name is code page 850.
std::string ColourLayerCaption(int layer, const std::string& colourName);
// Name of a drawing colour number (code page 850): the nine named colours
// of the CAD palette, the number itself for the others.
std::string CadColourName(int colour);
// The "<" of a layer row 1..5: name, colour and line width as shipped.
void RestoreLayerDefaults(TSettings& s, int layer);

// The list of plot command lines as edited: the count is the last line
// that is not blank (at least 1); lines after it are cleared.
void StorePlotLines(TSettings& s, const std::array<std::string, kPlotLineCount>& lines);

// What the dialog's store step does to values the user left at 0 or too
// small, and to values the reader would replace at the next start.
void ApplyStoredFieldRules(TSettings& s);

}  // namespace zod9
