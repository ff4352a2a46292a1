#pragma once
// The command line of the external plot program as its configuration form
// builds it from the form's parameters.

#include <string>
#include <vector>

namespace zod9 {

struct TSettings;

enum class TPlotInterface { Serial = 1, Parallel = 2, File = 3 };

struct TPlotParameters {
  std::string program = "wlyntrax";  // path of the plot program
  int outputCode = 1;                // 1..5: HPL, PS, PLT, PL2, ART
  TPlotInterface interface = TPlotInterface::Parallel;
  int comPort = 1;
  int lptPort = 1;
  std::string outputDir;  // where "lyntrax" is written; the temporary directory
  long double scale = 1;  // 0 fits the drawing to the sheet
  bool rotate = false;
  long double xOffset = 0;
  long double yOffset = 0;
  long double textWidth = 1;
  std::string postscriptFont;
};

// Output code texts of the " /C" switch, 1..5.
const std::vector<std::string>& PlotOutputCodes();
// The 35 standard PostScript fonts offered for PostScript output.
const std::vector<std::string>& PostscriptFonts();

// program + " " + dir/lyntrax, then the switches that differ from the
// program's own defaults; numbers with three significant digits and a point.
std::string PlotCommandLine(const TSettings& s, const TPlotParameters& p);

}  // namespace zod9
