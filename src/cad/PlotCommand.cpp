/*
 * Builds the plot program's command line from a set of parameters. The line holds the program and
 * its input file, then a switch only for each value that differs from the program's defaults.
 * Numbers are always written with a point and three significant digits, whatever the
 * configuration.
 */
#include "cad/PlotCommand.h"

#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/TextFields.h"
#include "config/Settings.h"

namespace zod9 {

const std::vector<std::string>& PlotOutputCodes() {
  // Indexed by output code minus 1; code 2 is the output that also takes a font switch.
  static const std::vector<std::string> codes{"HPL", "PS", "PLT", "PL2", "ART"};
  return codes;
}

const std::vector<std::string>& PostscriptFonts() {
  static const std::vector<std::string> fonts{
      "Times-Roman",
      "Times-Italic",
      "Times-Bold",
      "Times-BoldItalic",
      "Helvetica",
      "Helvetica-Oblique",
      "Helvetica-Bold",
      "Helvetica-BoldOblique",
      "Helvetica-Narrow",
      "Helvetica-Narrow-Oblique",
      "Helvetica-Narrow-Bold",
      "Helvetica-Narrow-BoldOblique",
      "Courier",
      "Courier-Oblique",
      "Courier-Bold",
      "Courier-BoldOblique",
      "AvantGarde-Book",
      "AvantGarde-BookOblique",
      "AvantGarde-Demi",
      "AvantGarde-DemiOblique",
      "Bookman-Light",
      "Bookman-LightItalic",
      "Bookman-Demi",
      "Bookman-DemiItalic",
      "NewCenturySchlbk-Roman",
      "NewCenturySchlbk-Italic",
      "NewCenturySchlbk-Bold",
      "NewCenturySchlbk-BoldItalic",
      "Palatino-Roman",
      "Palatino-Italic",
      "Palatino-Bold",
      "Palatino-BoldItalic",
      "Symbol",
      "ZapfChancery-MediumItalic",
      "ZapfDingbats",
  };
  return fonts;
}

std::string PlotCommandLine(const TSettings& s, const TPlotParameters& p) {
  // Switch values never depend on the configured decimal comma.
  TSettings numbers = s;
  numbers.DecimalSeparator = 1;
  numbers.DecimalsSetting = 3;
  const auto number = [&numbers](long double x) { return TrimBlanks(FormatSig(numbers, x)); };
  const std::string file = DirWithSlash(p.outputDir) + "lyntrax";
  // A code outside 1..5 falls back to 1 so the table index stays valid.
  const int code = p.outputCode >= 1 && p.outputCode <= 5 ? p.outputCode : 1;
  std::string line = p.program + " " + file;
  line += " /C" + PlotOutputCodes()[static_cast<size_t>(code - 1)];
  // /D carries the interface's enum value, 1 for serial or 3 for file; parallel is the default and
  // gets no switch.
  if (p.interface != TPlotInterface::Parallel)
    line += " /D" + IntText(static_cast<int>(p.interface));
  // A port switch is written only for serial and parallel, and only when the port is not 1.
  if (p.interface == TPlotInterface::Serial && p.comPort != 1) line += " /P" + IntText(p.comPort);
  if (p.interface == TPlotInterface::Parallel && p.lptPort != 1) line += " /P" + IntText(p.lptPort);
  if (p.interface == TPlotInterface::File && !TrimBlanks(p.outputDir).empty()) line += " /F" + file;
  // Scale 0 asks the program to fit the drawing; 1 is the default and gets no switch.
  if (p.scale == 0) {
    line += " /M*";
  } else if (p.scale != 1) {
    line += " /M" + number(p.scale);
  }
  if (p.xOffset != 0) line += " /X" + number(p.xOffset);
  if (p.yOffset != 0) line += " /Y" + number(p.yOffset);
  if (p.textWidth != 1) line += " /B" + number(p.textWidth);
  if (p.rotate) line += " /R";
  if (code == 2) line += " /T" + p.postscriptFont;
  return line;
}

}  // namespace zod9
