/*
 * Checks that PlotCommandLine turns settings and a TPlotParameters into one command line: the
 * program, the output directory joined with lyntrax, then switches. The base parameters give only
 * /CHPL. Each table row copies the base, changes one group of fields, and expects the same prefix
 * followed by the switches that change adds.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cad/PlotCommand.h"
#include "config/Settings.h"

namespace zod9 {
namespace {

TEST(PlotCommand, LineOfTheConfigurationForm) {
  TSettings s;
  s.DecimalSeparator = 2;  // switches keep their point
  TPlotParameters p;
  p.program = "/opt/plot/wlyntrax";
  p.outputDir = "/tmp";
  EXPECT_EQ(PlotCommandLine(s, p), "/opt/plot/wlyntrax /tmp/lyntrax /CHPL");

  struct {
    const char* what;
    std::function<void(TPlotParameters&)> change;
    const char* switches;
  } cases[] = {
      {"printer port 2", [](TPlotParameters& q) { q.lptPort = 2; }, " /CHPL /P2"},
      {"serial port 3",
       [](TPlotParameters& q) {
         q.interface = TPlotInterface::Serial;
         q.comPort = 3;
       },
       " /CHPL /D1 /P3"},
      {"into a file", [](TPlotParameters& q) { q.interface = TPlotInterface::File; },
       " /CHPL /D3 /F/tmp/lyntrax"},
      {"fitted", [](TPlotParameters& q) { q.scale = 0; }, " /CHPL /M*"},
      {"scaled, moved, narrow, rotated",
       [](TPlotParameters& q) {
         q.scale = 2.5L;
         q.xOffset = -10;
         q.yOffset = 0.25L;
         q.textWidth = 0.8L;
         q.rotate = true;
       },
       " /CHPL /M2.5 /X-10 /Y0.25 /B0.8 /R"},
      {"PostScript",
       [](TPlotParameters& q) {
         q.outputCode = 2;
         q.postscriptFont = "Courier";
       },
       " /CPS /TCourier"},
  };
  for (const auto& c : cases) {
    // Each row starts from a fresh copy of p, so one case's changes never reach the next.
    TPlotParameters q = p;
    c.change(q);
    EXPECT_EQ(PlotCommandLine(s, q), std::string("/opt/plot/wlyntrax /tmp/lyntrax") + c.switches)
        << c.what;
  }
  // The PostScript font list that goes with the /T switch holds 35 names.
  EXPECT_EQ(PostscriptFonts().size(), 35u);
}

}  // namespace
}  // namespace zod9
