/*
 * Tests the pure rules behind the configuration dialog, with no dialog involved. From screen data
 * they propose a drawing area, a dialog element scale and a text window. They also set and restore
 * layer defaults, replace out-of-range stored fields, name CAD colours and store plot lines with
 * their count.
 */
#include <gtest/gtest.h>

#include "config/ConfigDialogRules.h"
#include "platform/Ui.h"

namespace zod9 {
namespace {

TEST(ConfigDialogRules, ScreenProposals) {
  TScreenInfo screen;
  screen.width = 1920;
  screen.height = 1080;
  screen.windowWidth = 1000;
  screen.clientWidth = 984;
  screen.windowHeight = 800;
  screen.clientHeight = 740;
  // The screen width 1920 less the window frame, 1000 - 984 = 16, gives 1904.
  EXPECT_EQ(ProposedDrawingArea(screen).width, 1904);
  EXPECT_EQ(ProposedDrawingArea(screen).height, 1080 - 99);  // 1.65 · -60
  // 800 / 786 + 0.009 = 1.02681..; element scale = 103 / that.
  screen.dpiX = 96;
  EXPECT_EQ(ProposedDialogElementScale(screen, 103), 100);
  screen.dpiX = 192;
  // Doubling dpiX from 96 to 192 halves the proposed scale from 100 to 50.
  EXPECT_EQ(ProposedDialogElementScale(screen, 103), 50);
  // With these traced values, 801 gives 800, 9000 is capped at 5000, and 1 falls back to the
  // proposed width of 1904.
  EXPECT_EQ(StoredDrawingAreaSize(801, 1920, 984, 1000), 800);
  EXPECT_EQ(StoredDrawingAreaSize(9000, 1920, 984, 1000), 5000);
  EXPECT_EQ(StoredDrawingAreaSize(1, 1920, 984, 1000), 1904);
}

TEST(ConfigDialogRules, TextWindowProposal) {
  TSettings s;
  s.DrawingAreaWidth = 1000;
  s.DrawingAreaHeight = 700;
  s.PrintFontSize = 10;
  const TTextWindowRect r = ProposedTextWindow(s);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.width, 700);
  EXPECT_EQ(r.height, 680);
  s.PrintFontSize = 0;
  // A font size of 0 leaves the width at 700. A narrower area of 640 gives 640 - 20 = 620.
  EXPECT_EQ(ProposedTextWindow(s).width, 700);
  s.DrawingAreaWidth = 640;
  EXPECT_EQ(ProposedTextWindow(s).width, 620);
}

TEST(ConfigDialogRules, LayersAndStoredValues) {
  TSettings s;
  // Sets both ends of the colour layer range, 16 and 31. Layer 5 keeps its width of 1 through the
  // second call, so it is outside that range.
  SetColourLayerLineWidths(s, 3);
  EXPECT_EQ(s.LineWidths[16], 3);
  EXPECT_EQ(s.LineWidths[31], 3);
  s.LineWidths[5] = 1;
  SetColourLayerLineWidths(s, 2);
  EXPECT_EQ(s.LineWidths[5], 1);
  s.LayerNames[2] = "x";
  s.LayerColours[2] = 9;
  s.LineWidths[2] = 7;
  // A restored layer gets its index as its name and as its colour, and a line width of 1.
  RestoreLayerDefaults(s, 2);
  EXPECT_EQ(s.LayerNames[2], "2");
  EXPECT_EQ(s.LayerColours[2], 2);
  EXPECT_EQ(s.LineWidths[2], 1);
  EXPECT_EQ(ColourLayerCaption(17, "rouge"), "Couleur de la couche 17 (rouge)");
  s.Zoom = 0;
  s.DimensionSizeFactor = 0.005L;
  s.DialogScale = 0;
  s.LinesPerPage = 4;
  s.DecimalsSetting = 10;
  s.CadDecimals = 0;
  s.PrintFontSize = 0;
  // Out-of-range values are replaced, not clamped. Zoom 0 becomes 1, the factor 0.005 becomes 1,
  // LinesPerPage 4 becomes 66 and 10 decimals become 3.
  ApplyStoredFieldRules(s);
  EXPECT_EQ(s.Zoom, 1);
  EXPECT_EQ(s.DimensionSizeFactor, 1);
  EXPECT_EQ(s.DialogScale, 100);
  EXPECT_EQ(s.LinesPerPage, 66);
  EXPECT_EQ(s.DecimalsSetting, 3);
  EXPECT_EQ(s.CadDecimals, 6);
  EXPECT_EQ(s.PrintFontSize, 10);
  // Values in range stay as they are.
  s.LinesPerPage = 5;
  s.DialogScale = 1000;
  s.DimensionSizeFactor = 0.01L;
  ApplyStoredFieldRules(s);
  EXPECT_EQ(s.LinesPerPage, 5);
  EXPECT_EQ(s.DialogScale, 1000);
  EXPECT_EQ(s.DimensionSizeFactor, 0.01L);
}

TEST(ConfigDialogRules, ColourNamesAndPlotLines) {
  EXPECT_EQ(CadColourName(1), "rouge");
  // Colour numbers that have no name, 0 and 10 here, come back as their digits.
  EXPECT_EQ(CadColourName(8), "gris fonc\x82");  // code page 850
  EXPECT_EQ(CadColourName(10), "10");
  EXPECT_EQ(CadColourName(0), "0");

  TSettings s;
  s.PlotLineCount = 4;
  s.PlotLines[4] = "old";
  // A blank line in the middle stays; the count ends at the last line in use.
  StorePlotLines(s, {"a", " ", "c", "", ""});
  EXPECT_EQ(s.PlotLineCount, 3);
  EXPECT_EQ(s.PlotLines[2], " ");
  EXPECT_EQ(s.PlotLines[3], "c");
  EXPECT_EQ(s.PlotLines[4], "");
  StorePlotLines(s, {"", "", "", "", ""});
  EXPECT_EQ(s.PlotLineCount, 1);
  StorePlotLines(s, {"1", "2", "3", "4", "5"});
  EXPECT_EQ(s.PlotLineCount, 5);
  EXPECT_EQ(s.PlotLines[5], "5");
}

}  // namespace
}  // namespace zod9
