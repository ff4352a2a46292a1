#include "report/OutputChannel.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextFields.h"
#include "config/ConfigFile.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "report/LayoutStyle.h"
#include "report/ReportDelivery.h"
#include "report/ReportText.h"
#include "shell/CurrentFile.h"
#include "shell/Workspace.h"
#include "messages/HelpNumbers.h"

namespace zod9 {

namespace {
constexpr const char* kMargin = "       ";
constexpr const char* kLineEnd = "\r\n";
constexpr int kFrameLineStart = 71;  // blanks a framed header line starts from
constexpr size_t kFrameLineLength = 72;

bool IsSpreadsheet(TTextDevice d) {
  return d == tdTabText || d == tdBatchText;
}

// Style 4 and any style without rules.
bool IsCompact(const TSettings& s) {
  return s.ReportLayout < 1 || s.ReportLayout > 3;
}

bool IsRule(const TSettings& s, const std::string& text) {
  return text == kNoLine || text == ThinRule(s) || text == ThickRule(s);
}

std::string ProgramTitleAndVersion() {
  return std::string(kProgramTitle) + " V" + kProgramVersion;
}

// HTML content: converted for the screen, markup characters escaped.
std::string Html(const Workspace& ws, const std::string& text) {
  return HtmlEscaped(DisplayLine(ws.settings, text));
}

void Write(Workspace& ws, const std::string& bytes) {
  ws.report.file.Write(ws, bytes);
}

void CloseHtmlTable(Workspace& ws) {
  if (!ws.report.tableOpen) return;
  ReportRawLine(ws, "</TABLE>");
  ws.report.tableOpen = false;
}

void OpenHtmlTable(Workspace& ws) {
  if (ws.report.tableOpen) return;
  ReportRawLine(ws, "<TABLE BORDER = \"2\" WIDTH= \"100%\">");
  ws.report.tableOpen = true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

void BreakPage(Workspace& ws);

// The common path of ReportLine and ReportLineStart. markup: the text is
// HTML already (the channel's own header).
void LineOut(Workspace& ws, const std::string& text, bool lineEnd, bool markup = false) {
  TReportOutput& r = ws.report;
  const TSettings& s = ws.settings;
  const std::string end = lineEnd ? kLineEnd : "";
  // "No line" is nothing at all: not counted, and an open table stays open.
  if (text == kNoLine) return;
  if (IsSpreadsheet(r.device)) {
    if (IsRule(s, text)) return;
    Write(ws, text + end);
    return;
  }
  if (r.device == tdHtml) {
    CloseHtmlTable(ws);
    ++r.lineCount;
    if (IsRule(s, text)) return;
    Write(ws, "<br>" + (markup ? text : Html(ws, text)) + end);
    return;
  }
  ++r.lineCount;
  if (r.lineCount >= s.LinesPerPage && !r.writingHeader) BreakPage(ws);
  Write(ws, kMargin + text + end);
}

// An empty line that breaks no page: after a page header, so that a page
// too short for its header cannot break again and again.
void EmptyLineAfterHeader(Workspace& ws) {
  const bool was = ws.report.writingHeader;
  ws.report.writingHeader = true;
  ReportLine(ws, "");
  ws.report.writingHeader = was;
}

void BreakPage(Workspace& ws) {
  TReportOutput& r = ws.report;
  if (ws.settings.HeaderMode == 2) {
    Write(ws, std::string("\f") + kLineEnd);
    r.lineCount = 0;
  } else if (r.repeatHeader) {
    PageEnd(ws);
    PageHeader(ws, false, r.headerKind);
    EmptyLineAfterHeader(ws);
  } else {
    PageEnd(ws);
  }
}

// A framed header line: the side at column 1, the text at column 6, the
// side at column 70, each insertion moving the rest right, cut to 72.
std::string FramedLine(const TSettings& s, const std::string& text) {
  std::string line(kFrameLineStart, ' ');
  InsertAtColumn(line, FrameSide(s), 1);
  InsertAtColumn(line, text, 6);
  InsertAtColumn(line, FrameSide(s), 70);
  return line.substr(0, kFrameLineLength);
}

// The data file as the header's third line names it.
std::string DataFileText(const Workspace& ws) {
  if (ws.shell.currentFileName.empty()) return {};
  const std::string path = CurrentFilePath(ws);
  const std::string file = FileNameOf(path);
  const std::string name = BaseNameOf(path);
  if (ws.settings.ArchiveMode) return Utf8ToCp850(name);
  const size_t dot = file.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : "." + file.substr(dot + 1);
  const std::string dir = DirectoryOf(path);
  if (dir.size() + name.size() > 69) return Utf8ToCp850(name + extension);
  return Utf8ToCp850(dir + name + extension);
}

std::string StampDate(const Workspace& ws) {
  return DateText(ws.settings, ws.report.stamp.date);
}

std::string StampTime(const Workspace& ws) {
  return TimeText(ws.report.stamp.hour, ws.report.stamp.minute);
}

TReportStamp Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min};
}

void SpreadsheetHeader(Workspace& ws) {
  const TTitleBlock& title = ws.model.Title;
  ReportRawLine(ws, ProgramTitleAndVersion() + "\t" + StampDate(ws) + "\t" + StampTime(ws));
  // A report names the file it becomes, not its scratch file.
  const std::string shown = ws.report.device == tdBatchText ? BatchReportName(ws)
                            : !ws.report.scratchFile.empty() ? TabTextCopyName(ws)
                                                            : ws.report.fileName;
  ReportRawLine(ws, Utf8ToCp850(TrimBlanks(shown)));
  ReportRawLine(ws, title.headerLine);
  ReportRawLine(ws, title.info1);
  ReportRawLine(ws, title.info2);
  ReportRawLine(ws, " ");
}

void HtmlHeader(Workspace& ws) {
  const std::string title = Html(ws, ProgramTitleAndVersion());
  ReportRawLine(ws, "<!-- " + TrimBlanks(ws.report.fileName) + " -->");
  ReportRawLine(ws, "<HTML>");
  // The text is UTF-8; without saying so a browser guesses another set.
  ReportRawLine(ws, "<head><meta charset=\"utf-8\"><title>" + title + "</title></head>");
  ReportRawLine(ws, "<BODY BGCOLOR=\"C0C0C0\">");
  ReportRawLine(ws, "<hr>");
  LineOut(ws, "<h4>" + title + "</h4>", true, true);
  ReportRawLine(ws, "<hr>");
  for (int i = 1; i < kHeaderLineCount; ++i) {
    const std::string& line = ws.report.headerLines[static_cast<size_t>(i)];
    if (!line.empty()) ReportRawLine(ws, "<h5>" + Html(ws, line) + "</h5>");
  }
  ReportRawLine(ws, "<hr>");
}

void FramedHeader(Workspace& ws, bool first, int kind) {
  TReportOutput& r = ws.report;
  const TSettings& s = ws.settings;
  if (r.pauseEachPage && !AskYesNoCancel(ws, Oem("Insérer le papier.  Continuer ?"))) {
    ws.messages.AbortFlag = true;
    return;
  }
  if (s.HeaderMode == 2 && !first) {
    ReportRawLine(ws, " ");
    return;
  }
  if (IsCompact(s) && !first && r.lineCount < s.LinesPerPage / 2) return;
  r.lineCount = 0;
  r.headerKind = kind;
  ++r.pageNumber;
  const int printed = first ? 1 : r.pageNumber;

  const bool was = r.writingHeader;
  r.writingHeader = true;
  if (IsCompact(s)) ReportLine(ws, "");
  for (int i = 0; i < s.HeaderSpaceLines; ++i) ReportLine(ws, "");
  ReportLine(ws, FrameTop(s));

  std::string a(kFrameLineStart, ' ');
  InsertAtColumn(a, FrameSide(s), 1);
  InsertAtColumn(a, r.headerLines[0], 6);
  if (s.HeaderMode != 2) {
    if (r.totalPages == 0) {
      InsertAtColumn(a, "pg." + IntPad(printed, 2), 64);
    } else {
      InsertAtColumn(a, "pg." + IntPad(printed, 2) + "/" + IntPad(r.totalPages, 2), 60);
    }
  }
  InsertAtColumn(a, FrameSide(s), 70);
  ReportLine(ws, a.substr(0, kFrameLineLength));

  std::string b(kFrameLineStart, ' ');
  InsertAtColumn(b, FrameSide(s), 1);
  InsertAtColumn(b, StampDate(ws), 53);
  InsertAtColumn(b, StampTime(ws), 64);
  InsertAtColumn(b, FrameSide(s), 70);
  ReportLine(ws, b.substr(0, kFrameLineLength));

  ReportLine(ws, FramedLine(s, DataFileText(ws)));
  ReportLine(ws, FrameMiddle(s));
  for (int i = 1; i <= 4; ++i) {
    const std::string& line = r.headerLines[static_cast<size_t>(i)];
    if (i == 4 && line.empty()) continue;
    ReportLine(ws, FramedLine(s, line));
  }
  ReportLine(ws, FrameBottom(s));
  r.writingHeader = was;
}

// A scratch file of this run in the temporary directory: a name no other
// run can hold, so two runs at once never write into each other's report.
// When none can be created, a name whose creation then reports the failure
// (and no scratch file to remove later).
void OpenOnScratchFile(Workspace& ws, const char* stem, const char* extension) {
  TReportOutput& r = ws.report;
  const std::string dir = ReportTemporaryDirectory(ws);
  int error = 0;
  r.scratchFile = CreateScratchFile(dir, stem, extension, error);
  r.fileName = r.scratchFile.empty() ? dir + stem + extension : r.scratchFile;
}

// The save dialog for an output file; false (and AbortFlag) when cancelled.
bool AskOutputName(Workspace& ws, const std::string& proposal, const std::string& extension) {
  TFileDialogRequest request;
  request.directory = ws.shell.fileDirectory;
  request.fileName = proposal;
  request.filter = "*." + extension + "|*." + extension;
  const auto chosen = ws.ui.SaveFileDialog(request);
  if (!chosen || TrimBlanks(*chosen).empty()) {
    ws.messages.AbortFlag = true;
    return false;
  }
  std::string name = TrimBlanks(*chosen);
  if (FileNameOf(name).find('.') == std::string::npos) name += "." + extension;
  ws.report.fileName = name;
  return true;
}

const char* const kDeviceTexts[kOfferedDevices] = {
    "Ecran",
    "Imprimante",
    "Fichier",
    "Imprimante Windows",
    "programm text externe",
    "TXT File (Excel, QPRO ...)",
    "HTML File (Netscape, Internet Explorer ...)",
};
}  // namespace

void SetHeaderLines(Workspace& ws, const std::string& heading, const std::string& line1,
                    const std::string& line2, const std::string& line3, const std::string& line4,
                    int totalPages) {
  TReportOutput& r = ws.report;
  const std::string title =
      heading.empty() ? std::string(kProgramTitle) + "  V" + kProgramVersion : heading;
  const std::string* lines[kHeaderLineCount] = {&title, &line1, &line2, &line3, &line4};
  for (int i = 0; i < kHeaderLineCount; ++i) {
    r.headerLines[static_cast<size_t>(i)] = lines[i]->substr(0, kHeaderLineLength);
  }
  r.totalPages = totalPages;
  r.pageNumber = 0;
  r.lineCount = 0;
}

std::string NameNumberLine(const std::string& name, const std::string& number) {
  return PadRight(PadRight(name, 39) + "No.: " + number, 72);
}

void OutputOpen(Workspace& ws, int kind, const std::string& name) {
  TReportOutput& r = ws.report;
  TMessages& m = ws.messages;
  const TSettings& s = ws.settings;
  std::string proposal = name.empty() ? ws.shell.currentFileName : name;
  if (proposal.find('.') == std::string::npos) proposal += ".txt";

  for (int i = 1; i <= kOfferedDevices; ++i) SetChoice(ws, i, kDeviceTexts[i - 1]);
  if (kind == kOutputChoicesOnly) return;

  if (r.file.IsOpen()) r.file.Close(ws);
  r.opened = false;
  r.tableOpen = false;
  r.scratchFile.clear();

  int device = s.TextDevice >= tdScreen && s.TextDevice <= tdBatchText ? s.TextDevice : tdScreen;
  m.HelpNumber = help::OutputDevice;
  if (kind >= tdScreen && kind <= tdBatchText) {
    device = kind;
  } else if (s.AskTextDevice) {
    SelectFromList(ws, "Edition", kOfferedDevices, device);
    if (m.AbortFlag) return;
  }
  r.device = static_cast<TTextDevice>(device);
  r.pauseEachPage = false;

  const std::string temp = ReportTemporaryDirectory(ws);
  switch (r.device) {
    case tdScreen:
    case tdWindowsPrinter:
    case tdExternalProgram:
      OpenOnScratchFile(ws, "$OUT", ".TMP");
      break;
    case tdPrinterPort:
      r.fileName = r.printerPortPrefix + IntText(std::max(s.PrinterPort, 1) - 1);
      m.HelpNumber = help::PauseEachPage;
      r.pauseEachPage = AskYesNoCancel(ws, Oem("Pause après chaques pages ?"));
      if (m.AbortFlag) return;
      break;
    case tdFile:
      m.HelpNumber = help::ReportFileName;
      if (!AskOutputName(ws, proposal, "txt")) return;
      if (!CheckNewFileName(ws, r.fileName)) return;
      break;
    case tdTabText:
    case tdBatchText:
      m.HelpNumber = help::ReportFileName;
      if (s.AskTextDevice) {
        if (!AskOutputName(ws, proposal, "txt")) return;
        if (!CheckNewFileName(ws, r.fileName)) return;
      } else {
        OpenOnScratchFile(ws, "$$$", ".txt");
      }
      break;
    case tdHtml:
      m.HelpNumber = help::ReportFileName;
      if (TrimBlanks(s.HtmlBrowser).empty()) {
        if (!AskOutputName(ws, BaseNameOf(proposal) + ".htm", "htm")) return;
      } else {
        r.fileName = temp + kShortName + ".htm";
      }
      if (!CheckNewFileName(ws, r.fileName)) return;
      break;
    case tdDosText: {
      r.fileName = temp + "OUTDOS.TXT";
      TReportFile probe;
      if (!probe.Create(ws, r.fileName) || !probe.Close(ws)) return;
      break;
    }
  }
  r.lineCount = 0;
  r.pageNumber = 0;
  r.stamp = Now();
  r.opened = true;
}

void RewriteOutput(Workspace& ws) {
  TReportOutput& r = ws.report;
  if (!r.opened || ws.messages.AbortFlag) return;
  if (!r.file.Create(ws, r.fileName)) return;
  if (r.device == tdPrinterPort) {
    // Printer set-up codes kept beside the data go to the printer first.
    const std::string setup = CurrentDirectory() + "TEXT.HXP";
    std::string bytes;
    if (FileExists(setup) && ReadWholeFile(setup, bytes)) Write(ws, bytes);
  }
}

void PageHeader(Workspace& ws, bool first, int kind) {
  TReportOutput& r = ws.report;
  if (ws.messages.AbortFlag) return;
  if (IsSpreadsheet(r.device) || r.device == tdHtml) {
    if (!first && r.pageNumber != 0) return;
    if (r.device == tdHtml) {
      HtmlHeader(ws);
    } else {
      SpreadsheetHeader(ws);
    }
    ++r.pageNumber;
    return;
  }
  FramedHeader(ws, first, kind);
}

void ReportLine(Workspace& ws, const std::string& text) {
  LineOut(ws, text, true);
}

void ReportLineStart(Workspace& ws, const std::string& text) {
  LineOut(ws, text, false);
}

void ReportRawLine(Workspace& ws, const std::string& text) {
  Write(ws, text + kLineEnd);
}

void ReportContinue(Workspace& ws, const std::string& text, bool lineEnd) {
  Write(ws, lineEnd ? text + kLineEnd : text);
}

void ReportRow(Workspace& ws, const std::string& text) {
  if (text == kNoLine) return;
  if (ws.report.device != tdHtml) {
    ReportLine(ws, text);
    return;
  }
  OpenHtmlTable(ws);
  ReportRawLine(ws, "<TR><TD>" + Html(ws, text) + "</TD></TR>");
}

void ReportWrapped(Workspace& ws, const std::string& text) {
  constexpr size_t kWrapLimit = 72;
  constexpr size_t kPieceLength = 64;
  if (text.empty()) return;
  const TTextDevice d = ws.report.device;
  if (IsSpreadsheet(d) || d == tdHtml || text.size() <= kWrapLimit) {
    ReportRow(ws, text);
    return;
  }
  for (const auto& piece : WrapAtBlanks(text, kPieceLength)) ReportRow(ws, piece);
}

void ReportRow4(Workspace& ws, const std::string& c1, const std::string& c2, const std::string& c3,
                const std::string& c4) {
  const TTextDevice d = ws.report.device;
  if (IsSpreadsheet(d)) {
    ReportRawLine(ws, c1 + "\t" + c2 + "\t" + c3 + "\t" + NormaliseSeparator(ws.settings, c4));
    return;
  }
  if (d == tdHtml) {
    OpenHtmlTable(ws);
    ReportRawLine(ws, "<TR><TD>" + Html(ws, c1) + "</TD><TD>" + Html(ws, c2) + "</TD><TD>" +
                          Html(ws, c3) + "</TD><TD><DIV ALIGN=RIGHT>" + Html(ws, c4) +
                          "</DIV></TD></TR>");
    return;
  }
  std::string line(68, ' ');
  InsertAtColumn(line, c1, 1);
  InsertAtColumn(line, c2, 35);
  InsertAtColumn(line, c3, 44);
  InsertAtColumn(line, c4, 56);
  ReportLine(ws, line.substr(0, kFrameLineLength));
  if (!IsCompact(ws.settings)) ReportLine(ws, ThinRule(ws.settings));
}

void EnsureRoom(Workspace& ws, int kind) {
  if (ws.messages.AbortFlag) return;
  if (ws.report.lineCount <= std::max(ws.settings.LinesPerPage - 10, 10)) return;
  PageEnd(ws);
  PageHeader(ws, false, kind);
  EmptyLineAfterHeader(ws);
}

void PageEnd(Workspace& ws) {
  TReportOutput& r = ws.report;
  const TSettings& s = ws.settings;
  if (IsSpreadsheet(r.device) || r.device == tdHtml) return;
  if (IsCompact(s) && r.lineCount < s.LinesPerPage / 2) return;
  if (r.device == tdScreen || r.device == tdWindowsPrinter) {
    Write(ws, std::string("\f") + kLineEnd);
  } else if (r.device == tdPrinterPort) {
    Write(ws, "\f");
  }
  r.lineCount = 0;
}

void SetRepeatHeader(Workspace& ws, bool flag) {
  ws.report.repeatHeader = flag;
}

void OutputClose(Workspace& ws) {
  TReportOutput& r = ws.report;
  const TSettings& s = ws.settings;
  if (!r.opened) {
    ws.ui.SetWaitCursor(false);
    return;
  }
  r.opened = false;
  const TTextDevice d = r.device;
  if ((d == tdScreen || d == tdPrinterPort || d == tdWindowsPrinter) && r.lineCount > 0 &&
      (s.HeaderMode == 2 || IsCompact(s))) {
    Write(ws, "\f");
  }
  if (d == tdHtml) {
    CloseHtmlTable(ws);
    ReportRawLine(ws, "</BODY>");
    ReportRawLine(ws, "</HTML>");
  }
  const bool written = r.file.IsOpen();
  r.file.Close(ws);
  if (written && !ws.messages.AbortFlag) DeliverReport(ws);
  // Scratch files never outlive their report; the external program's stays
  // when the program could not be started.
  if (!r.scratchFile.empty() && d != tdExternalProgram) std::remove(r.scratchFile.c_str());
  r.scratchFile.clear();
  ws.ui.SetWaitCursor(false);
}

}  // namespace zod9
