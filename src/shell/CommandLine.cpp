#include "shell/CommandLine.h"

#include <charconv>

#include "base/Paths.h"
#include "cad/ShaftDrawing.h"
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
#include "shell/ReportInputs.h"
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

bool ReadNamedFile(Workspace& ws, const TUnattendedJobs& jobs, const std::string& name) {
  return jobs.readDataFile(ws, NormaliseSlashes(name)) && !ws.messages.AbortFlag;
}
}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& params) {
  TCommandLine command;
  if (params.empty()) return command;
  const std::string& first = params[0];
  if (first == "?" || first == "/?") {
    command.mode = TStartMode::Help;
    return command;
  }
  command.fileName = first;
  command.mode = TStartMode::Open;
  if (params.size() < 2) return command;
  const std::string& second = params[1];
  if (second == "/E" || second == "/e" || second == "/G") {
    command.mode = TStartMode::NameOnly;
  } else if (second == "/I" || second == "/i") {
    command.mode = TStartMode::Report;
  } else if (UpperCase(second.substr(0, 4)) == "/CAD") {
    command.mode = TStartMode::Cad;
    if (second.size() >= 5) command.device = WholeNumber(std::string_view(second).substr(4, 1));
    if (second.size() >= 7) command.index = WholeNumber(std::string_view(second).substr(6));
  } else if (UpperCase(second.substr(0, 4)) == "/TAB") {
    command.mode = TStartMode::Table;
    const std::string_view rest = std::string_view(second).substr(4);
    const size_t colon = rest.find(':');
    command.index = WholeNumber(rest.substr(0, colon));
    // A points text that is not a whole number is refused when the table is written.
    command.points = colon == std::string_view::npos ? 0 : WholeNumber(rest.substr(colon + 1));
    if (colon != std::string_view::npos && command.points == 0) command.points = -1;
  } else if (UpperCase(second) == "/JSON") {
    command.mode = TStartMode::Json;
  }
  return command;
}

std::string HelpHeading() {
  return "AX9+ Command Line Mode";
}

std::vector<std::string> HelpLines() {
  return {"",
          "zod9 Filename [/I] [/CADi:j] [/NOGUI]",
          "",
          "/I       -> TXT file",
          "",
          "/CADi:j  -> CAD File",
          "            i: 1=DXF, 2=IGS, 5=TXT",
          "            j: index (1,2,3, ..)",
          "",
          "/NOGOUI  -> No GUI, exit on fatal error",
          "",
          "",
          "",
          "/?       -> Help",
          "",
          "",
          "Example: zod9 test.ax9             ->  GUI",
          "Example: zod9 test.ax9 /I /NOGUI   ->  test.txt",
          "Example: zod9 test.ax9 /CAD1:1     ->  test.dxf",
          "Example: zod9 test.edi /E /NOGUI   ->  test.edi"};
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
  jobs.writeJson = [](Workspace& ws, const std::string& fileName) {
    // The model as read, before the calculation appends its derived loads.
    const auto asRead = ModelAsRead(ws.model);
    const bool calculated = ResultsForOutput(ws) && !ws.messages.AbortFlag;
    return WriteBatchJson(ws, JsonResultInput(ws), *asRead, ws.shell.currentFileName, fileName,
                          calculated);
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
      return {true, 0};
    default:
      break;
  }
  shell.currentFileName = command.fileName;
  shell.fileDirectory.clear();
  switch (command.mode) {
    case TStartMode::NameOnly:
      return {};
    case TStartMode::Report:
      if (!ReadNamedFile(ws, jobs, command.fileName)) return {true, 1};
      shell.currentFileName = BaseNameOf(command.fileName);
      if (!jobs.writeReport(ws)) return {true, 1};
      return {true, 0};
    case TStartMode::Table:
      if (!ReadNamedFile(ws, jobs, command.fileName)) return {true, 1};
      shell.currentFileName = BaseNameOf(command.fileName);
      if (!jobs.writeTable(ws, command.index, command.points)) return {true, 1};
      return {true, 0};
    case TStartMode::Json:
      if (!ReadNamedFile(ws, jobs, command.fileName)) return {true, 1};
      shell.currentFileName = BaseNameOf(command.fileName);
      if (!jobs.writeJson(ws, command.fileName)) return {true, 1};
      return {true, 0};
    case TStartMode::Cad:
      if (!ReadNamedFile(ws, jobs, command.fileName)) return {true, 1};
      shell.currentFileName = BaseNameOf(command.fileName);
      {
        shell.cadBatchMode = true;
        bool drawn = true;
        if (command.index >= 1 && command.index <= kLastDrawingIndex) {
          drawn = jobs.produceDrawing(ws, command.device, command.index);
        }
        shell.cadBatchMode = false;
        // A drawing that was refused (its message is shown) is no success.
        return {true, drawn ? 0 : 1};
      }
    default:
      break;
  }
  // Normal open of the named file in the window.
  if (command.fileName.find('.') == std::string::npos) {
    ShowMessageText(ws, std::string("Agrandissement .") + kDataExtension + " " + "Indiquer");
    return {true, 0};
  }
  ws.messages.ShowErrorBoxes = false;
  const bool read = ReadNamedFile(ws, jobs, command.fileName);
  shell.openedFromCommandLine = true;
  ws.messages.ShowErrorBoxes = true;
  if (!read) {
    ws.messages.AbortFlag = false;
    if (!CheckNewFileName(ws, NormaliseSlashes(command.fileName))) return {true, 0};
    ResetGeometry(ws.model);
    ResetLoads(ws.model);
  }
  return {};
}

}  // namespace zod9
