/*
 * Data files travel as one line per row of column A, converted between code page 850 and UTF-8 in
 * both directions. An import is written to a scratch data file, read by the normal data-file
 * reader and then deleted. The printout redirects the calculation report into a scratch
 * tab-separated file, restores the report target and device question afterwards, and turns each
 * field into a number cell or a text cell. Most failures show a message and set the workspace's
 * AbortFlag.
 */
#include "shell/SheetCommands.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "calc/StationGrid.h"
#include "exchange/ResultCurvesSheet.h"
#include "exchange/SheetExchange.h"
#include "messages/ErrorTexts.h"
#include "messages/FileChecks.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "model/DataFileReader.h"
#include "platform/ValuePrompts.h"
#include "report/CalculationReport.h"
#include "shell/Calculation.h"
#include "shell/CurrentFile.h"
#include "shell/DataFiles.h"
#include "shell/MainCommands.h"
#include "shell/ReportInputs.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

constexpr int kDiagramSheetHelp = help::TablePoints;

// The configured temporary directory, or the system's when none is set, passed on to
// PrivateTemporaryDirectory.
std::string ScratchDirectory(const Workspace& ws) {
  const std::string dir = DirWithSlash(ws.settings.TempDir);
  return PrivateTemporaryDirectory(dir.empty() ? TemporaryDirectory() : dir);
}

// The stored data file into a fresh workbook of the menu.
void SendDataFile(Workspace& ws) {
  // Without a current name there is no stored file to send.
  if (ws.shell.currentFileName.empty()) {
    ShowMessageText(ws, Oem(Tr("File not found. Use \"File->Save\"")));
    ws.messages.AbortFlag = true;
    return;
  }
  const std::string path = CurrentFilePath(ws);
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines)) {
    // CheckFileReadable reports why the file did not read.
    CheckFileReadable(ws, path);
    ws.messages.AbortFlag = true;
    return;
  }
  SendWorkbook(ws, ws.settings, ws.sheets, ws.sheets.menu, DataFileSheet(lines), "ax9-");
}

// A whole number of the tab-separated text: sign, digits with at most one
// decimal sign, an exponent. Leading zeros ("0001") stay text.
bool TabNumber(std::string_view text, bool decimalComma, double& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // With a decimal comma every comma becomes a point, so "1,5" reads as 1.5. "1,2,3" becomes
  // "1.2.3" and stays text, because scanning stops at the second point.
  std::string t(text);
  if (decimalComma) {
    for (char& c : t) {
      if (c == ',') c = '.';
    }
  }
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  const size_t digitsStart = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  const size_t intDigits = i - digitsStart;
  // "0" and "0.5" pass, but "-007" stays text.
  if (intDigits > 1 && t[digitsStart] == '0') return false;
  size_t fracDigits = 0;
  if (i < t.size() && t[i] == '.') {
    ++i;
    const size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    fracDigits = i - start;
  }
  // A lone sign or a lone "." has no digits and stays text; ".5" and "1." are both accepted.
  if (intDigits + fracDigits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    const size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    // "1e" and "1e+" stay text because the exponent has no digits.
    if (i == start) return false;
  }
  if (i != t.size()) return false;
  // from_chars does not accept a leading '+', so it is skipped. Scanning has already proved t is
  // not empty at this point.
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  const auto [end, error] = std::from_chars(first, t.data() + t.size(), value);
  return error == std::errc() && end == t.data() + t.size() && std::isfinite(value);
}

}  // namespace

// Rows are numbered from 1, one line per row.
TSheet DataFileSheet(const std::vector<std::string>& lines) {
  TSheet sheet;
  int row = 1;
  // The exact conversion, not the display one: a long line or a special
  // character must come back as it was.
  for (const std::string& line : lines) sheet.SetText(row++, 1, Cp850ToUtf8(line));
  return sheet;
}

std::string DataFileFromSheet(const TSheet& sheet) {
  std::string bytes;
  // Every line, the last one included, ends with CR LF.
  for (int row = 1; row <= sheet.LastRow(); ++row)
    bytes += Utf8ToCp850(sheet.Text(row, 1)) + "\r\n";
  return bytes;
}

void PutTabSeparatedLine(TSheet& sheet, int row, const std::string& line, bool decimalComma) {
  int column = 1;
  size_t start = 0;
  // The condition is <= so that a trailing tab yields one last empty field. An empty line still
  // gives one empty text cell in column 1. Example: "a\t1,5\t" with decimalComma gives A "a", B
  // 1.5 and C "".
  while (start <= line.size()) {
    size_t end = line.find('\t', start);
    if (end == std::string::npos) end = line.size();
    const std::string field = line.substr(start, end - start);
    double value = 0;
    if (TabNumber(field, decimalComma, value)) {
      sheet.SetNumber(row, column, value);
    } else {
      sheet.SetText(row, column, field);
    }
    ++column;
    start = end + 1;
  }
}

void StartSheet(Workspace& ws) {
  if (ws.shell.currentFileName.empty()) {
    ShowMessageText(ws, Oem(Tr("You must save your input data before you can use Excel interface "
                               "(Menu \"File -> Save\")")));
    ws.messages.AbortFlag = true;
    return;
  }
  // Only the send runs under the wait cursor; the name check above returns without it.
  ws.ui.SetWaitCursor(true);
  SendDataFile(ws);
  ws.ui.SetWaitCursor(false);
}

void ExportSheet(Workspace& ws) {
  // An unnamed model gets its name first; a changed one is stored.
  if (ws.shell.currentFileName.empty()) {
    if (!SaveModelAs(ws)) {
      ws.messages.AbortFlag = true;
      return;
    }
  } else if (ws.model.Modified && !SaveModel(ws)) {
    ws.messages.AbortFlag = true;
    return;
  }
  // A flag raised while saving also stops the send, even when the save reported success.
  if (ws.messages.AbortFlag) return;
  SendDataFile(ws);
}

void ImportSheet(Workspace& ws) {
  TSheet sheet;
  // This reads the workbook held in ws.sheets.menu, the link that StartSheet and ExportSheet send
  // to.
  if (!ReadSavedWorkbook(ws, ws.sheets.menu, sheet)) return;
  if (sheet.LastRow() == 0) {
    ShowError(ws, Utf8ToCp850(ws.sheets.menu.path) + Oem(Tr(" : column A is empty")));
    ws.messages.AbortFlag = true;
    return;
  }
  int errorNumber = 0;
  const std::string scratch =
      CreateScratchFile(ScratchDirectory(ws), "import-", ".ax9", errorNumber);
  bool written = !scratch.empty();
  if (written) {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    out << DataFileFromSheet(sheet);
    out.close();
    // The stream is checked after close, so a failed write or flush counts as not written.
    written = !out.fail();
  }
  if (!written) {
    // A partly written scratch file is removed. When creating it reported no error number, the
    // message falls back to EIO.
    if (!scratch.empty()) std::remove(scratch.c_str());
    ShowError(ws, Utf8ToCp850(ScratchDirectory(ws) + ": " +
                              std::generic_category().message(errorNumber ? errorNumber : EIO)));
    ws.messages.AbortFlag = true;
    return;
  }
  // The reader puts the file in place of the model only when all of it read well.
  UndoDerivedLoads(ws.model);
  const bool read = ReadDataFile(ws, scratch);
  // The scratch file is deleted whether the read succeeded or not.
  std::remove(scratch.c_str());
  if (!read) {
    ws.messages.AbortFlag = true;
    return;
  }
  // The imported model is unsaved and has no valid results yet.
  ws.model.Modified = true;
  ws.model.ResultsValid = false;
}

void PrintoutSheet(Workspace& ws) {
  if (ws.messages.FatalFlag) {
    ShowErrorList(ws);
    return;
  }
  int errorNumber = 0;
  const std::string text = CreateScratchFile(ScratchDirectory(ws), "report-", ".txt", errorNumber);
  if (text.empty()) {
    ShowError(ws, Utf8ToCp850(ScratchDirectory(ws) + ": " +
                              std::generic_category().message(errorNumber)));
    ws.messages.AbortFlag = true;
    return;
  }
  // The report as tab-separated text into this scratch file, without asking for a device.
  const std::string deliverTo = ws.report.deliverTo;
  const bool asked = ws.settings.AskTextDevice;
  ws.report.deliverTo = text;
  ws.settings.AskTextDevice = false;
  const bool written =
      ResultsForOutput(ws) && WriteCalculationReport(ws, CalculationReportInput(ws), tdTabText);
  ws.report.deliverTo = deliverTo;
  ws.settings.AskTextDevice = asked;
  std::vector<std::string> lines;
  const bool read = written && ReadTextLines(text, lines);
  // The scratch report is deleted whether it was read or not.
  std::remove(text.c_str());
  if (!read) {
    ws.messages.AbortFlag = true;
    return;
  }
  TSheet sheet;
  const bool decimalComma = ws.settings.TabTextSeparator != 1;
  for (size_t i = 0; i < lines.size(); ++i)
    PutTabSeparatedLine(sheet, static_cast<int>(i) + 1, lines[i], decimalComma);
  // A local link, not kept in the workspace, so ImportSheet never reads this workbook back; the
  // same holds in DiagramSheet.
  TWorkbookLink printout;
  SendWorkbook(ws, ws.settings, ws.sheets, printout, sheet, "report-");
}

void DiagramSheet(Workspace& ws) {
  TMessages& m = ws.messages;
  if (!ws.model.ResultsValid) {
    EnsureResults(ws);
    if (m.AbortFlag) return;
  }
  // The results can still be invalid after EnsureResults without AbortFlag being set; that case is
  // treated like a fatal one.
  if (m.FatalFlag || !ws.model.ResultsValid) {
    ShowErrorList(ws);
    m.AbortFlag = true;
    return;
  }
  m.HelpNumber = kDiagramSheetHelp;
  // The prompt offers the model's segment count and accepts kMinSegments up to that count.
  const int segments = SegmentsOf(ws.model);
  std::int32_t points = segments;
  ReadInteger(ws, Oem(Tr("Nombre des points (Résolution)")), points, kMinSegments, segments);
  if (m.AbortFlag) return;
  TWorkbookLink diagram;
  SendWorkbook(ws, ws.settings, ws.sheets, diagram,
               ResultCurvesSheet(ws.settings, ws.model, ws.results, points), "diagram-");
}

}  // namespace zod9
