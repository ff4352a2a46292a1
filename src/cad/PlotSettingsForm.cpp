/*
 * Translates between a plot program command line and the plot settings form. PlotParametersOfLine
 * reads the line's words into TPlotParameters, PlotFieldsOf turns those into control values and
 * texts, and PlotParametersOf reads the controls back, forcing out-of-range choices to defaults.
 * PlotSettingsForm assembles the form with optional help hints and a commandLine callback that
 * rebuilds the line from the controls through PlotCommandLine. EditPlotSettings converts the line
 * between code page 850 and UTF-8 around the Ui call.
 */
#include "cad/PlotSettingsForm.h"

#include <cctype>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/TextFields.h"
#include "cad/CadDrawing.h"
#include "cad/CadTarget.h"
#include "config/Settings.h"
#include "messages/HelpNumbers.h"
#include "messages/HelpTexts.h"

namespace zod9 {

namespace {

// Uppercases byte by byte; the unsigned char cast keeps toupper defined for bytes above 127.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Works on a copy, so the caller's settings keep their own separator and decimals; the form's
// numbers use separator setting 1 and decimals setting 3, with surrounding blanks trimmed.
std::string NumberText(const TSettings& s, long double value) {
  TSettings numbers = s;
  numbers.DecimalSeparator = 1;
  numbers.DecimalsSetting = 3;
  return TrimBlanks(FormatSig(numbers, value));
}

}  // namespace

// The output directory is preset before any word is read, so an empty line or a line without a
// file word keeps the temporary directory.
TPlotParameters PlotParametersOfLine(const TSettings& s, const std::string& line) {
  TPlotParameters p;
  p.outputDir = CadTempDirectory(s);
  const std::vector<std::string> words = SplitCommandWords(line);
  if (words.empty()) return p;
  p.program = words.front();
  // The port is collected apart and stored only after all words are read, so "/P2" works before or
  // after "/D".
  long long port = 1;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    // The file to plot follows the program; an absolute path starts like a
    // switch but goes on with a further separator.
    const bool isFile =
        i == 1 && (word.front() != '/' || word.find_first_of("/\\", 1) != std::string::npos);
    if (isFile) {
      // The form writes "lyntrax" into the file's directory; a file without
      // one lies in the temporary directory, where the program is started.
      const std::string dir = DirectoryOf(NormaliseSlashes(word));
      if (!dir.empty()) p.outputDir = dir;
      continue;
    }
    // Words of fewer than two characters or not starting with '/' are ignored; the value is the
    // text after the two switch characters, e.g. "/M2.5" gives "2.5".
    if (word.size() < 2 || word.front() != '/') continue;
    const std::string value = word.substr(2);
    switch (std::toupper(static_cast<unsigned char>(word[1]))) {
      case 'C': {
        const auto& codes = PlotOutputCodes();
        for (size_t k = 0; k < codes.size(); ++k) {
          // The value is compared uppercased and stored 1-based; an unknown code keeps the
          // default, and no break means the last matching entry wins.
          if (codes[k] == Upper(value)) p.outputCode = static_cast<int>(k) + 1;
        }
        break;
      }
      case 'D': {
        const long long d = ParseInt(value);
        // Interfaces outside 1..3 keep the default interface.
        if (d >= 1 && d <= 3) p.interface = static_cast<TPlotInterface>(d);
        break;
      }
      case 'P':
        port = ParseInt(value);
        break;
      case 'M':
        // "*" stores scale 0, which PlotFieldsOf shows as the fit-scale box checked.
        p.scale = value == "*" ? 0 : ParseReal(value);
        break;
      case 'X':
        p.xOffset = ParseReal(value);
        break;
      case 'Y':
        p.yOffset = ParseReal(value);
        break;
      case 'B':
        p.textWidth = ParseReal(value);
        break;
      case 'R':
        p.rotate = true;
        break;
      case 'T':
        p.postscriptFont = value;
        break;
      default:
        break;
    }
  }
  // The port goes only to the chosen interface's field (1 when no "/P" was given); for the third
  // interface it is dropped.
  if (p.interface == TPlotInterface::Serial) p.comPort = static_cast<int>(port);
  if (p.interface == TPlotInterface::Parallel) p.lptPort = static_cast<int>(port);
  return p;
}

Ui::TPlotFields PlotFieldsOf(const TSettings& s, const TPlotParameters& p) {
  Ui::TPlotFields f;
  f.program = p.program;
  f.outputCode = p.outputCode;
  f.interface = static_cast<int>(p.interface);
  f.comPort = IntText(p.comPort);
  f.lptPort = IntText(p.lptPort);
  f.outputDir = p.outputDir;
  // With fit scale the edit shows "1", so unchecking the box starts from scale 1.
  f.fitScale = p.scale == 0;
  f.scale = f.fitScale ? "1" : NumberText(s, p.scale);
  f.rotate = p.rotate;
  f.xOffset = NumberText(s, p.xOffset);
  f.yOffset = NumberText(s, p.yOffset);
  f.textWidth = NumberText(s, p.textWidth);
  f.postscriptFont = p.postscriptFont;
  return f;
}

TPlotParameters PlotParametersOf(const Ui::TPlotFields& f) {
  TPlotParameters p;
  p.program = f.program;
  // Codes outside 1..5 fall back to 1, interfaces outside 1..3 to Parallel.
  p.outputCode = f.outputCode >= 1 && f.outputCode <= 5 ? f.outputCode : 1;
  p.interface = f.interface >= 1 && f.interface <= 3 ? static_cast<TPlotInterface>(f.interface)
                                                     : TPlotInterface::Parallel;
  p.comPort = static_cast<int>(ParseInt(f.comPort));
  p.lptPort = static_cast<int>(ParseInt(f.lptPort));
  p.outputDir = f.outputDir;
  p.scale = f.fitScale ? 0 : ParseReal(f.scale);
  p.rotate = f.rotate;
  p.xOffset = ParseReal(f.xOffset);
  p.yOffset = ParseReal(f.yOffset);
  p.textWidth = ParseReal(f.textWidth);
  p.postscriptFont = f.postscriptFont;
  return p;
}

Ui::TPlotSettings PlotSettingsForm(const TCadTarget& tg, const std::string& line, int helpNumber) {
  Ui::TPlotSettings form;
  // The controls come from parsing the line, while form.line keeps the line as given for the Ui.
  form.fields = PlotFieldsOf(tg.settings, PlotParametersOfLine(tg.settings, line));
  form.line = line;
  form.temporaryDirectory = CadTempDirectory(tg.settings);
  form.postscriptFonts = PostscriptFonts();
  form.helpNumber = helpNumber;
  // Hints only from help level 1 up; each pair joins a control name to a help number, and several
  // controls share one number.
  if (tg.settings.HelpLevel >= 1) {
    const std::pair<const char*, int> hints[] = {
        {"RadioGroup_outcode", help::PlotOutputCode},
        {"Edit_com", help::PlotPort},
        {"Edit_lpt", help::PlotPort},
        {"Edit_scale", help::PlotScale},
        {"CheckBox_scale", help::PlotScale},
        {"Edit_outdir", help::PlotOutputFile},
        {"ComboBox_psfont", help::PlotPostscriptFont},
        {"CheckBox_rotate", help::PlotRotate},
        {"Edit_xnull", help::PlotOffset},
        {"Edit_ynull", help::PlotOffset},
        {"Edit_textbreitenfaktor", help::PlotTextWidth},
        {"Edit_lyntraxPath", help::PlotProgramDir},
    };
    for (const auto& [control, number] : hints) {
      form.hints.emplace_back(control, HelpText(tg.settings, tg.io.messages, number));
    }
  }
  // The settings are copied into the callback so it never refers to tg after this function
  // returns.
  const TSettings settings = tg.settings;
  form.commandLine = [settings](const Ui::TPlotFields& fields) {
    return PlotCommandLine(settings, PlotParametersOf(fields));
  };
  return form;
}

bool EditPlotSettings(const TCadTarget& tg, std::string& line, int helpNumber) {
  // Stored lines are code page 850 like every text of the settings; the
  // form shows and hands back UTF-8.
  Ui::TPlotSettings form = PlotSettingsForm(tg, Cp850ToUtf8(line), helpNumber);
  // On cancel line is left unchanged.
  if (!tg.io.ui.EditPlotSettings(form)) return false;
  line = Utf8ToCp850(form.line);
  return true;
}

}  // namespace zod9
