#include "shell/CommandLine.h"

#include <charconv>

#include "base/CodePage.h"
#include "base/LocalNames.h"
#include "base/Paths.h"
#include "base/SameFile.h"
#include "base/Translation.h"
#include "cad/ShaftDrawing.h"
#include "cad/SolidProfile.h"
#include "cad/SummarySheet.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "model/DataFileReader.h"
#include "report/CalculationReport.h"
#include "report/ErrorReport.h"
#include "report/JsonResultFile.h"
#include "report/ResultTables.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/DocumentFile.h"
#include "shell/ImportDxfCommand.h"
#include "shell/ImportSolidCommand.h"
#include "shell/ReportInputs.h"
#include "shell/StudyCommand.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {
// The text as a whole number; 0 when it is not one.
int WholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end ? value : 0;
}

// True when the text is a whole number in first..last.
bool NumberIn(std::string_view text, int first, int last) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end && value >= first && value <= last;
}

bool IsSwitch(std::string_view parameter) {
  return !parameter.empty() && parameter.front() == '/';
}

// The switches of this program, wherever they stand.
bool KnownSwitch(const std::string& parameter) {
  for (const char* known : {"/?", "/E", "/e", "/G", "/I", "/i"}) {
    if (parameter == known) return true;
  }
  const std::string upper = UpperCase(parameter);
  return upper == "/NOGUI" || upper == "/JSON" || upper == "/HTML" || upper == "/PDF" ||
         upper == "/IMPORT" || upper == "/STUDY" || upper.starts_with("/THREADS:") ||
         upper.starts_with("/CAD") || upper.starts_with("/TAB");
}

// A first parameter that is a switch rather than a file: a "/" with neither
// a directory nor an extension after it ("/x.ax9" and "/tmp/x" are files).
bool SwitchInPlaceOfTheFile(const std::string& first) {
  return IsSwitch(first) && first.find('/', 1) == std::string::npos &&
         first.find('.') == std::string::npos;
}

// A refusal followed by the command-line help, so that the user sees what
// the program would have understood.
std::string WithTheModes(const std::string& refusal) {
  std::string text = refusal + "\n\n" + Oem(HelpHeading());
  for (const std::string& line : HelpLines()) text += "\n" + Oem(line);
  return text;
}

// The parameter as a message shows it (the command line is UTF-8).
std::string Shown(const std::string& parameter) {
  return Utf8ToCp850(parameter);
}

// "/CADi:j": the device i before the colon, the drawing index j after it.
void ParseDrawing(const std::string& parameter, TCommandLine& command) {
  const std::string_view rest = std::string_view(parameter).substr(4);
  const size_t colon = rest.find(':');
  const std::string_view device = rest.substr(0, colon);
  const std::string_view index =
      colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  command.device = WholeNumber(device);
  command.index = WholeNumber(index);
  // Only the file devices run unattended: the screen and the plot program need a user.
  if (!NumberIn(device, 1, 2) && !NumberIn(device, 5, 6)) {
    command.refusal = Shown(parameter) + Oem(Tr(" : i = 1 (DXF), 2 (IGS), 5 (TXT) ou 6 (SVG)"));
  } else if (!NumberIn(index, 1, kLastDrawingIndex)) {
    command.refusal = Shown(parameter) + " : j = 1 .. " + std::to_string(kLastDrawingIndex);
  }
}

// "/TABk[:points]": the table kind k, and the number of points after a colon.
void ParseTable(const std::string& parameter, TCommandLine& command) {
  const std::string_view rest = std::string_view(parameter).substr(4);
  const size_t colon = rest.find(':');
  const std::string_view kind = rest.substr(0, colon);
  command.index = WholeNumber(kind);
  // A points text that is not a whole number is refused when the table is
  // written, with the range the model allows.
  command.points = colon == std::string_view::npos ? 0 : WholeNumber(rest.substr(colon + 1));
  if (colon != std::string_view::npos && command.points == 0) command.points = -1;
  if (!NumberIn(kind, 1, kResultTableKinds))
    command.refusal = Shown(parameter) + Oem(Tr(" : 1, 2 ou 3"));
}

// An unattended run that ends with 1 names what failed, for the front end
// to say when the step itself has not.
TCommandLineResult Failed(const TCommandLine& command, const char* what) {
  return {true, 1,
          Shown(command.fileName) + " " + Shown(command.modeSwitch) + " : " + Oem(Tr(what))};
}
// The file an unattended mode writes: in the current directory, named
// after the data file without its last extension.
std::string UnattendedOutputName(const TCommandLine& command, const std::string& path) {
  const char* extension = nullptr;
  switch (command.mode) {
    case TStartMode::Report:
      extension = ".txt";
      break;
    case TStartMode::Table:
      extension = ".tab";
      break;
    case TStartMode::Json:
      extension = ".json";
      break;
    case TStartMode::Html:
      extension = ".html";
      break;
    case TStartMode::Pdf:
      extension = ".pdf";
      break;
    case TStartMode::Import:
      extension = ".ax9";
      break;
    case TStartMode::Study:
      extension = ".csv";
      break;
    case TStartMode::Cad:
      extension = command.device == 1   ? ".dxf"
                  : command.device == 2 ? ".igs"
                  : command.device == 6 ? ".svg"
                                        : ".txt";
      break;
    default:
      return {};
  }
  std::string bare = LocalBaseName(path);
  if (bare.empty()) bare = kShortName;
  return CurrentDirectory() + bare + extension;
}

// True when the output would replace the data file itself (a data file
// named "shaft.txt" and its report).
bool OutputIsTheDataFile(const std::string& output, const std::string& path) {
  return !output.empty() && SameFile(output, path);
}
}  // namespace

bool RunsUnattended(TStartMode mode) {
  switch (mode) {
    case TStartMode::Help:
    case TStartMode::Report:
    case TStartMode::Cad:
    case TStartMode::Table:
    case TStartMode::Json:
    case TStartMode::Html:
    case TStartMode::Pdf:
    case TStartMode::Import:
    case TStartMode::Study:
    case TStartMode::Refused:
      return true;
    case TStartMode::Normal:
    case TStartMode::NameOnly:
    case TStartMode::Open:
      return false;
  }
  return false;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& params) {
  TCommandLine command;
  if (params.empty()) return command;
  // An unknown switch anywhere stops the run before anything is read.
  for (size_t i = 1; i < params.size(); ++i) {
    if (IsSwitch(params[i]) && !KnownSwitch(params[i])) {
      command.mode = TStartMode::Refused;
      command.refusal = WithTheModes(Shown(params[i]) + " : " + Oem(Tr("paramètre inconnu")));
      return command;
    }
  }
  const std::string& first = params[0];
  if (first == "?" || first == "/?") {
    command.mode = TStartMode::Help;
    return command;
  }
  if (SwitchInPlaceOfTheFile(first)) {
    command.mode = TStartMode::Refused;
    command.refusal = WithTheModes(
        Shown(first) + " : " +
        (KnownSwitch(first) ? Oem(Tr("le nom du fichier d'abord")) : Oem(Tr("paramètre inconnu"))));
    return command;
  }
  command.fileName = first;
  command.mode = TStartMode::Open;
  // The mode is the switch after the file name other than "/NOGUI", where
  // ever it stands; two of them would leave one undone.
  const std::string* modeSwitch = nullptr;
  // "/THREADS:n" goes with a study: a number of threads, no mode.
  const std::string* threads = nullptr;
  for (size_t i = 1; i < params.size(); ++i) {
    if (UpperCase(params[i]).starts_with("/THREADS:")) threads = &params[i];
  }
  for (size_t i = 1; i < params.size(); ++i) {
    if (!IsSwitch(params[i]) || UpperCase(params[i]) == "/NOGUI" ||
        UpperCase(params[i]).starts_with("/THREADS:")) {
      continue;
    }
    if (modeSwitch) {
      command.mode = TStartMode::Refused;
      command.refusal = WithTheModes(Shown(*modeSwitch) + " " + Shown(params[i]) + " : " +
                                     Oem(Tr("un seul mode à la fois")));
      return command;
    }
    modeSwitch = &params[i];
  }
  if (!modeSwitch) return command;
  const std::string& second = *modeSwitch;
  command.modeSwitch = second;
  const std::string upper = UpperCase(second);
  if (second == "/E" || second == "/e" || second == "/G") {
    command.mode = TStartMode::NameOnly;
  } else if (second == "/I" || second == "/i") {
    command.mode = TStartMode::Report;
  } else if (upper.starts_with("/CAD")) {
    command.mode = TStartMode::Cad;
    ParseDrawing(second, command);
  } else if (upper.starts_with("/TAB")) {
    command.mode = TStartMode::Table;
    ParseTable(second, command);
  } else if (upper == "/JSON") {
    command.mode = TStartMode::Json;
  } else if (upper == "/HTML") {
    command.mode = TStartMode::Html;
  } else if (upper == "/PDF") {
    command.mode = TStartMode::Pdf;
  } else if (upper == "/IMPORT") {
    command.mode = TStartMode::Import;
  } else if (upper == "/STUDY") {
    command.mode = TStartMode::Study;
  }
  if (threads) {
    const std::string_view count = std::string_view(*threads).substr(9);
    if (command.mode != TStartMode::Study) {
      command.refusal = Shown(*threads) + " : " + Oem(Tr("seulement avec /STUDY"));
    } else if (!NumberIn(count, 1, kMaxStudyThreads)) {
      command.refusal = Shown(*threads) + " : n = 1 .. " + std::to_string(kMaxStudyThreads);
    } else {
      command.threads = WholeNumber(count);
    }
  }
  if (!command.refusal.empty()) command.mode = TStartMode::Refused;
  return command;
}

std::string HelpHeading() {
  return Tr("AX9+ Command Line Mode");
}

namespace {
// The lines as the program has always written them.
std::vector<std::string> HelpLinesAsWritten() {
  return {"",
          "zod9 Filename [/I] [/CADi:j] [/NOGUI]",
          "zod9 Filename /TABk[:points] [/NOGUI]",
          "zod9 Filename /JSON [/NOGUI]",
          "zod9 Filename /HTML [/NOGUI]",
          "zod9 Filename /PDF [/NOGUI]",
          "zod9 Filename.dxf /IMPORT [/NOGUI]",
          "zod9 Study.json /STUDY [/THREADS:n] [/NOGUI]",
          "",
          "/I       -> TXT file",
          "",
          "/CADi:j  -> CAD File",
          "            i: 1=DXF, 2=IGS, 5=TXT, 6=SVG",
          "            j: index (1,2,3, ..)",
          "",
          "/TABk    -> TAB file (result table)",
          "            k: 1=forces, 2=stresses, 3=resultant stresses",
          "            :points  50 .. segment count",
          "",
          "/JSON    -> JSON file (model and results)",
          "",
          "/HTML    -> HTML file (calculation document)",
          "/PDF     -> PDF file (calculation document, A4)",
          "/IMPORT  -> AX9 file (shaft geometry from a DXF contour or a STEP/IGES solid)",
          "/STUDY   -> CSV, XLSX and JSON files (design study)",
          "",
          "/NOGUI   -> No GUI, exit on fatal error",
          "",
          "",
          "",
          "/?       -> Help",
          "",
          "",
          "Example: zod9 test.ax9             ->  GUI",
          "Example: zod9 test.ax9 /I /NOGUI   ->  test.txt",
          "Example: zod9 test.ax9 /CAD1:1     ->  test.dxf",
          "Example: zod9 test.ax9 /CAD6:1     ->  test.svg",
          "Example: zod9 test.ax9 /TAB1       ->  test.tab",
          "Example: zod9 test.ax9 /JSON       ->  test.json",
          "Example: zod9 test.ax9 /HTML       ->  test.html",
          "Example: zod9 test.ax9 /PDF        ->  test.pdf",
          "Example: zod9 test.dxf /IMPORT     ->  test.ax9",
          "Example: zod9 s.json /STUDY        ->  s.csv",
          "Example: zod9 test.edi /E /NOGUI   ->  test.edi"};
}
}  // namespace

std::vector<std::string> HelpLines() {
  std::vector<std::string> lines = HelpLinesAsWritten();
  // Each line in the language of the texts; the switches and file names in
  // them are the same in every language.
  for (std::string& line : lines) {
    if (!line.empty()) line = Tr("command line", line);
  }
  return lines;
}

TUnattendedJobs UnattendedJobs() {
  TUnattendedJobs jobs;
  jobs.readDataFile = [](Workspace& ws, const std::string& path) { return ReadDataFile(ws, path); };
  jobs.writeReport = [](Workspace& ws) {
    if (!ResultsForOutput(ws)) {
      if (ws.messages.FatalFlag) ListErrorsUnattended(ws);
      return false;
    }
    return WriteBatchReport(ws, CalculationReportInput(ws));
  };
  jobs.writeTable = [](Workspace& ws, int kind, int points) {
    if (!CheckBatchTable(ws, ws.model, kind, points)) return false;
    if (!ResultsForOutput(ws)) {
      if (ws.messages.FatalFlag) ListErrorsUnattended(ws);
      return false;
    }
    return WriteBatchTable(ws, ws.model, ws.results, kind, points);
  };
  jobs.produceDrawing = [](Workspace& ws, int device, int index) {
    if (index == kSummarySheetIndex) return ProduceSummarySheet(ws, device);
    return ProduceDrawing(ws, device, index);
  };
  jobs.writeHtml = [](Workspace& ws) { return WriteBatchHtmlDocument(ws); };
  jobs.writePdf = [](Workspace& ws) { return WriteBatchDocument(ws, TDocumentFormat::Pdf); };
  jobs.writeJson = [](Workspace& ws, const std::string& fileName) {
    // The model as read, before the calculation appends its derived loads.
    const auto asRead = ModelAsRead(ws.model);
    const bool calculated = ResultsForOutput(ws) && !ws.messages.AbortFlag;
    return WriteBatchJson(ws, JsonResultInput(ws), *asRead, ws.shell.currentFileName, fileName,
                          calculated);
  };
  jobs.importDxf = [](Workspace& ws, const std::string& path, const std::string& output) {
    if (IsSolidFileName(path)) return ImportSolidUnattended(ws, path, output);
    return ImportDxfUnattended(ws, path, output);
  };
  return jobs;
}

TCommandLineResult EvaluateCommandLine(Workspace& ws, const TCommandLine& command,
                                       const TUnattendedJobs& jobs) {
  TShellState& shell = ws.shell;
  switch (command.mode) {
    case TStartMode::Normal:
      return {};
    case TStartMode::Help:
      ws.ui.ShowTextWindow(HelpHeading(), HelpLines());
      return {true, 0, {}};
    case TStartMode::Refused:
      ws.messages.ShowErrorBoxes = true;
      ShowError(ws, command.refusal);
      return {true, 1, command.refusal.substr(0, command.refusal.find('\n'))};
    default:
      break;
  }
  // A "\" is part of a name that the file system has; otherwise it separates.
  const std::string path = ResolveGivenPath(command.fileName);
  shell.currentFileName = path;
  shell.fileDirectory.clear();
  if (command.mode == TStartMode::NameOnly) return {};

  if (RunsUnattended(command.mode)) {
    if (OutputIsTheDataFile(UnattendedOutputName(command, path), path)) {
      ShowError(ws, Oem(Placed(Tr("Erreur : %1 serait remplacé par le résultat !"), {path})));
      return Failed(command, "the output would replace the data file");
    }
    if (command.mode == TStartMode::Import) {
      if (!jobs.importDxf || !jobs.importDxf(ws, path, UnattendedOutputName(command, path))) {
        return Failed(command, "no data file written");
      }
      return {true, 0, {}};
    }
    if (command.mode == TStartMode::Study) {
      if (RunStudyCommand(ws, path, command.threads) != 0) {
        return Failed(command, "study not completed");
      }
      return {true, 0, {}};
    }
    if (!jobs.readDataFile(ws, path) || ws.messages.AbortFlag) {
      return Failed(command, "not read");
    }
    // The outputs are named after the file without its last extension only.
    shell.currentFileName = LocalFileName(path);
    switch (command.mode) {
      case TStartMode::Report:
        if (!jobs.writeReport(ws)) return Failed(command, "no report written");
        return {true, 0, {}};
      case TStartMode::Table:
        if (!jobs.writeTable(ws, command.index, command.points)) {
          return Failed(command, "no table written");
        }
        return {true, 0, {}};
      case TStartMode::Json:
        if (!jobs.writeJson(ws, path)) return Failed(command, "no JSON file");
        return {true, 0, {}};
      case TStartMode::Html:
        if (!jobs.writeHtml(ws)) return Failed(command, "no document written");
        return {true, 0, {}};
      case TStartMode::Pdf:
        if (!jobs.writePdf || !jobs.writePdf(ws)) return Failed(command, "no document written");
        return {true, 0, {}};
      case TStartMode::Cad: {
        shell.cadBatchMode = true;
        const bool drawn = jobs.produceDrawing(ws, command.device, command.index);
        shell.cadBatchMode = false;
        if (!drawn) return Failed(command, "no drawing written");
        return {true, 0, {}};
      }
      default:
        break;
    }
  }

  // Normal open of the named file in the window.
  if (command.fileName.find('.') == std::string::npos) {
    ShowMessageText(ws, Oem(Placed(Tr("Agrandissement .%1 Indiquer"), {kDataExtension})));
    return {true, 0, {}};
  }
  ws.messages.ShowErrorBoxes = false;
  const bool read = jobs.readDataFile(ws, path) && !ws.messages.AbortFlag;
  shell.openedFromCommandLine = true;
  ws.messages.ShowErrorBoxes = true;
  if (!read) {
    ws.messages.AbortFlag = false;
    if (!CheckNewFileName(ws, path)) return {true, 0, {}};
    ResetGeometry(ws.model);
    ResetLoads(ws.model);
  }
  return {};
}

}  // namespace zod9
