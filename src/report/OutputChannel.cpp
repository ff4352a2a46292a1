/*
 * Writes reports to one device chosen when the channel opens: paged text (screen, printer port,
 * file, Windows printer, external program, DOS text), tab-separated text, HTML, or a sink object
 * that takes lines and four-column rows directly. Callers run OutputOpen, then RewriteOutput to
 * create the file, PageHeader, then the line and row functions, and finally OutputClose, which
 * hands the written file to DeliverReport and removes the scratch file. All state lives in ch.out.
 * lineCount drives page breaks in LineOut, and writingHeader holds them off while a header is
 * written. pageNumber and totalPages number the frames, and tableOpen marks an HTML table that any
 * plain line closes.
 */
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
#include "base/Translation.h"
#include "config/ConfigFile.h"
#include "messages/FileChecks.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "report/LayoutStyle.h"
#include "report/ReportDelivery.h"
#include "report/ReportText.h"

namespace zod9 {

namespace {
// Placed before every line on a paged device, never in spreadsheet or HTML output.
constexpr const char* kMargin = "       ";
constexpr const char* kLineEnd = "\r\n";
// A framed line starts as this many blanks and grows with each insertion; the result is then cut
// to kFrameLineLength.
constexpr int kFrameLineStart = 71;  // blanks a framed header line starts from
constexpr size_t kFrameLineLength = 72;

// Spreadsheet devices drop rules, keep no line count and never break pages.
bool IsSpreadsheet(TTextDevice d) {
  return d == tdTabText || d == tdBatchText;
}

// Style 4 and any style without rules.
bool IsCompact(const TSettings& s) {
  // Layout 4 and 0 are both compact; compact layouts print no thin rule under rows and skip the
  // page end on a page less than half full.
  return s.ReportLayout < 1 || s.ReportLayout > 3;
}

// Compares with the current style's rules, so plain text equal to a rule also counts as one: in
// style 3, a line of 70 blanks is treated as a rule.
bool IsRule(const TSettings& s, const std::string& text) {
  return text == kNoLine || text == ThinRule(s) || text == ThickRule(s);
}

std::string ProgramTitleAndVersion() {
  return OemTr(kProgramTitle) + " V" + kProgramVersion;
}

// HTML content: converted for the screen, markup characters escaped.
std::string Html(const TReportChannel& ch, const std::string& text) {
  // The text is converted for the screen first, and the escaping then acts on the converted text.
  return HtmlEscaped(DisplayLine(ch.settings, text));
}

void Write(const TReportChannel& ch, const std::string& bytes) {
  ch.out.file.Write(ch.io, bytes);
}

void CloseHtmlTable(const TReportChannel& ch) {
  // Only a table that is actually open is closed, so callers may call this before any line.
  if (!ch.out.tableOpen) return;
  ReportRawLine(ch, "</TABLE>");
  ch.out.tableOpen = false;
}

void OpenHtmlTable(const TReportChannel& ch) {
  if (ch.out.tableOpen) return;
  ReportRawLine(ch, "<TABLE BORDER = \"2\" WIDTH= \"100%\">");
  ch.out.tableOpen = true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// BreakPage and LineOut reach each other through PageHeader and ReportLine.
void BreakPage(const TReportChannel& ch);

// The common path of ReportLine and ReportLineStart. markup: the text is
// HTML already (the channel's own header).
void LineOut(const TReportChannel& ch, const std::string& text, bool lineEnd, bool markup = false) {
  TReportOutput& r = ch.out;
  const TSettings& s = ch.settings;
  const std::string end = lineEnd ? kLineEnd : "";
  // "No line" is nothing at all: not counted, and an open table stays open.
  if (text == kNoLine) return;
  // A sink receives only non-blank text that is not a rule, without a line end, and nothing is
  // counted.
  if (r.sink) {
    if (!IsRule(s, text) && !TrimBlanks(text).empty()) r.sink->Line(text);
    return;
  }
  // Spreadsheet text is written without margin or count, and rules are left out.
  if (IsSpreadsheet(r.device)) {
    if (IsRule(s, text)) return;
    Write(ch, text + end);
    return;
  }
  if (r.device == tdHtml) {
    // Any ordinary line ends an open table, so rows from ReportRow stay in one table until the
    // next plain line.
    CloseHtmlTable(ch);
    // HTML output is counted even though it never breaks a page here.
    ++r.lineCount;
    if (IsRule(s, text)) return;
    // Each line is preceded by <br>; markup text from the channel's own header is not escaped
    // again.
    Write(ch, "<br>" + (markup ? text : Html(ch, text)) + end);
    return;
  }
  // Paged devices: the line that brings the count to LinesPerPage first breaks the page and is
  // then written on the new one. For example, with LinesPerPage 60 and lineCount 59, the count
  // becomes 60 and BreakPage runs first. While writingHeader is set no break happens, so a header
  // longer than a page cannot recurse.
  ++r.lineCount;
  if (r.lineCount >= s.LinesPerPage && !r.writingHeader) BreakPage(ch);
  Write(ch, kMargin + text + end);
}

// An empty line that breaks no page: after a page header, so that a page
// too short for its header cannot break again and again.
void EmptyLineAfterHeader(const TReportChannel& ch) {
  // The previous flag is restored, not cleared, so a call made inside a header leaves the flag
  // set.
  const bool was = ch.out.writingHeader;
  ch.out.writingHeader = true;
  ReportLine(ch, "");
  ch.out.writingHeader = was;
}

void BreakPage(const TReportChannel& ch) {
  TReportOutput& r = ch.out;
  // HeaderMode 2 gets a form feed only, with no header, and the count restarts at 0.
  if (ch.settings.HeaderMode == 2) {
    Write(ch, std::string("\f") + kLineEnd);
    r.lineCount = 0;
  } else if (r.repeatHeader) {
    PageEnd(ch);
    PageHeader(ch, false, r.headerKind);
    EmptyLineAfterHeader(ch);
  } else {
    PageEnd(ch);
  }
}

// A framed header line: the side at column 1, the text at column 6, the
// side at column 70, each insertion moving the rest right, cut to 72.
std::string FramedLine(const TSettings& s, const std::string& text) {
  std::string line(kFrameLineStart, ' ');
  InsertAtColumn(line, FrameSide(s), 1);
  InsertAtColumn(line, text, 6);
  // The right side is inserted after the text, so it lands at column 70 whatever the text's
  // length.
  InsertAtColumn(line, FrameSide(s), 70);
  return line.substr(0, kFrameLineLength);
}

// The data file as the header's third line names it.
std::string DataFileText(const TReportChannel& ch) {
  // An empty data file name gives an empty third header line.
  if (ch.dataFileName.empty()) return {};
  // The name itself when it holds a ".", otherwise directory + name + ".ax9".
  const std::string path = ch.dataFileName.find('.') != std::string::npos
                               ? ch.dataFileName
                               : ch.dataDirectory + ch.dataFileName + "." + kDataExtension;
  const std::string file = FileNameOf(path);
  const std::string name = BaseNameOf(path);
  // Archive mode shows only the bare name, with neither directory nor extension.
  if (ch.settings.ArchiveMode) return Utf8ToCp850(name);
  // The extension comes from the last dot of the file part; a file part with no dot gives none.
  const size_t dot = file.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : "." + file.substr(dot + 1);
  const std::string dir = DirectoryOf(path);
  // When directory and name together exceed 69 characters, the directory is dropped so the text
  // fits inside the frame.
  if (dir.size() + name.size() > 69) return Utf8ToCp850(name + extension);
  return Utf8ToCp850(dir + name + extension);
}

std::string StampDate(const TReportChannel& ch) {
  return DateText(ch.settings, ch.out.stamp.date);
}

std::string StampTime(const TReportChannel& ch) {
  return TimeText(ch.out.stamp.hour, ch.out.stamp.minute);
}

TReportStamp Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the corrections.
  return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min};
}

void SpreadsheetHeader(const TReportChannel& ch) {
  const TTitleBlock& title = ch.title;
  // Title, date and time are tab-separated cells on the first row.
  ReportRawLine(ch, ProgramTitleAndVersion() + "\t" + StampDate(ch) + "\t" + StampTime(ch));
  // A report names the file it becomes, not its scratch file.
  const std::string shown = ch.out.device == tdBatchText  ? BatchReportName(ch.dataFileName)
                            : !ch.out.scratchFile.empty() ? TabTextCopyName(ch.out, ch.settings)
                                                          : ch.out.fileName;
  // A batch text names the report it is delivered as, a tab text on a scratch file names its later
  // copy, and any other output names its own file.
  ReportRawLine(ch, Utf8ToCp850(TrimBlanks(shown)));
  ReportRawLine(ch, title.headerLine);
  ReportRawLine(ch, title.info1);
  ReportRawLine(ch, title.info2);
  ReportRawLine(ch, " ");
}

void HtmlHeader(const TReportChannel& ch) {
  const std::string title = Html(ch, ProgramTitleAndVersion());
  ReportRawLine(ch, "<!-- " + TrimBlanks(ch.out.fileName) + " -->");
  ReportRawLine(ch, "<HTML>");
  // The text is UTF-8; without saying so a browser guesses another set.
  ReportRawLine(ch, "<head><meta charset=\"utf-8\"><title>" + title + "</title></head>");
  ReportRawLine(ch, "<BODY BGCOLOR=\"C0C0C0\">");
  ReportRawLine(ch, "<hr>");
  // Goes through LineOut with markup set, so the already escaped title is counted and preceded by
  // <br>.
  LineOut(ch, "<h4>" + title + "</h4>", true, true);
  ReportRawLine(ch, "<hr>");
  // Index 0, the heading, is not written here, and empty header lines are left out.
  for (int i = 1; i < kHeaderLineCount; ++i) {
    const std::string& line = ch.out.headerLines[static_cast<size_t>(i)];
    if (!line.empty()) ReportRawLine(ch, "<h5>" + Html(ch, line) + "</h5>");
  }
  ReportRawLine(ch, "<hr>");
}

void FramedHeader(const TReportChannel& ch, bool first, int kind) {
  TReportOutput& r = ch.out;
  const TSettings& s = ch.settings;
  // Only printer-port output pauses. A false answer sets AbortFlag and writes no header.
  if (r.pauseEachPage && !AskYesNoCancel(ch.io, OemTr("Insérer le papier.  Continuer ?"))) {
    ch.io.messages.AbortFlag = true;
    return;
  }
  // In HeaderMode 2 only the first page gets a frame; later pages get one uncounted blank line.
  if (s.HeaderMode == 2 && !first) {
    ReportRawLine(ch, " ");
    return;
  }
  // Compact layouts skip a later header on a page less than half full, for example at lineCount 29
  // of 60, matching PageEnd, which then writes no form feed.
  if (IsCompact(s) && !first && r.lineCount < s.LinesPerPage / 2) return;
  r.lineCount = 0;
  r.headerKind = kind;
  ++r.pageNumber;
  // The first header always shows page 1, although pageNumber is still counted up.
  const int printed = first ? 1 : r.pageNumber;

  const bool was = r.writingHeader;
  // Header lines never trigger a page break, however long the header is.
  r.writingHeader = true;
  if (IsCompact(s)) ReportLine(ch, "");
  for (int i = 0; i < s.HeaderSpaceLines; ++i) ReportLine(ch, "");
  ReportLine(ch, FrameTop(s));

  std::string a(kFrameLineStart, ' ');
  InsertAtColumn(a, FrameSide(s), 1);
  InsertAtColumn(a, r.headerLines[0], 6);
  if (s.HeaderMode != 2) {
    // totalPages 0 prints only the page number at column 64; with a total, the longer text starts
    // at column 60 so it ends before the side at 70.
    if (r.totalPages == 0) {
      InsertAtColumn(a, OemTr("pg.") + IntPad(printed, 2), 64);
    } else {
      InsertAtColumn(a, OemTr("pg.") + IntPad(printed, 2) + "/" + IntPad(r.totalPages, 2), 60);
    }
  }
  InsertAtColumn(a, FrameSide(s), 70);
  ReportLine(ch, a.substr(0, kFrameLineLength));

  std::string b(kFrameLineStart, ' ');
  InsertAtColumn(b, FrameSide(s), 1);
  // Date at column 53 and time at column 64, both taken from the stamp made at open time.
  InsertAtColumn(b, StampDate(ch), 53);
  InsertAtColumn(b, StampTime(ch), 64);
  InsertAtColumn(b, FrameSide(s), 70);
  ReportLine(ch, b.substr(0, kFrameLineLength));

  ReportLine(ch, FramedLine(s, DataFileText(ch)));
  ReportLine(ch, FrameMiddle(s));
  for (int i = 1; i <= 4; ++i) {
    const std::string& line = r.headerLines[static_cast<size_t>(i)];
    if (i == 4 && line.empty()) continue;
    ReportLine(ch, FramedLine(s, line));
  }
  ReportLine(ch, FrameBottom(s));
  r.writingHeader = was;
}

// A scratch file of this run in the temporary directory: a name no other
// run can hold, so two runs at once never write into each other's report.
// When none can be created, a name whose creation then reports the failure
// (and no scratch file to remove later).
void OpenOnScratchFile(const TReportChannel& ch, const char* stem, const char* extension) {
  TReportOutput& r = ch.out;
  const std::string dir = ReportTemporaryDirectory(ch.settings);
  int error = 0;
  r.scratchFile = CreateScratchFile(dir, stem, extension, error);
  // Fallback name, for example the temporary directory plus "$OUT.TMP"; scratchFile stays empty,
  // so OutputClose removes nothing.
  r.fileName = r.scratchFile.empty() ? dir + stem + extension : r.scratchFile;
}

// The save dialog for an output file; false (and AbortFlag) when cancelled.
bool AskOutputName(const TReportChannel& ch, const std::string& proposal,
                   const std::string& extension) {
  TFileDialogRequest request;
  request.directory = ch.dataDirectory;
  request.fileName = proposal;
  // The same pattern serves as filter text and filter, for example "*.txt|*.txt".
  request.filter = "*." + extension + "|*." + extension;
  const auto chosen = ch.io.ui.SaveFileDialog(request);
  // A dialog result that is missing or blank counts as cancelled.
  if (!chosen || TrimBlanks(*chosen).empty()) {
    ch.io.messages.AbortFlag = true;
    return false;
  }
  std::string name = TrimBlanks(*chosen);
  // An extension is added only when the file part has no dot: "rep" becomes "rep.txt", but
  // "rep.v1" stays as it is.
  if (FileNameOf(name).find('.') == std::string::npos) name += "." + extension;
  ch.out.fileName = name;
  return true;
}

// Entry i-1 is offered as choice i, matching the device numbers the list returns.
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

void SetHeaderLines(const TReportChannel& ch, const std::string& heading, const std::string& line1,
                    const std::string& line2, const std::string& line3, const std::string& line4,
                    int totalPages) {
  TReportOutput& r = ch.out;
  // An empty heading becomes the program title and version.
  const std::string title =
      heading.empty() ? OemTr(kProgramTitle) + "  V" + kProgramVersion : heading;
  const std::string* lines[kHeaderLineCount] = {&title, &line1, &line2, &line3, &line4};
  for (int i = 0; i < kHeaderLineCount; ++i) {
    // Each line is cut to kHeaderLineLength characters.
    r.headerLines[static_cast<size_t>(i)] = lines[i]->substr(0, kHeaderLineLength);
  }
  // 0 means no total is printed in the frame, and numbering starts again.
  r.totalPages = totalPages;
  r.pageNumber = 0;
  r.lineCount = 0;
}

std::string NameNumberLine(const std::string& name, const std::string& number) {
  // The name is padded to 39 characters so "No.: " starts at column 40; the whole line is then
  // padded to 72.
  return PadRight(PadRight(name, 39) + OemTr("No.: ") + number, 72);
}

void OutputOpen(const TReportChannel& ch, int kind, const std::string& name) {
  TReportOutput& r = ch.out;
  TMessages& m = ch.io.messages;
  const TSettings& s = ch.settings;
  std::string proposal = name.empty() ? ch.dataFileName : name;
  // ".txt" is added only to a proposal that has no dot.
  if (proposal.find('.') == std::string::npos) proposal += ".txt";

  // The device texts are set on every call, including one that only asks for the choices.
  for (int i = 1; i <= kOfferedDevices; ++i)
    SetChoice(ch.io.messages, i, OemTr(kDeviceTexts[i - 1]));
  // With kOutputChoicesOnly the channel state is left untouched.
  if (kind == kOutputChoicesOnly) return;

  // A file left open by an earlier report is closed first.
  if (r.file.IsOpen()) r.file.Close(ch.io);
  // A sink needs no file and no questions; the channel counts as opened at once.
  if (r.sink) {
    // The values as the unattended report writes them; no file, no pages.
    r.device = tdBatchText;
    r.tableOpen = false;
    r.scratchFile.clear();
    r.lineCount = 0;
    r.pageNumber = 0;
    r.stamp = Now();
    r.opened = true;
    return;
  }
  // opened stays false until every question has succeeded, so any early return leaves the channel
  // closed.
  r.opened = false;
  r.tableOpen = false;
  r.scratchFile.clear();

  // A configured device outside the tdScreen..tdBatchText range falls back to the screen.
  int device = s.TextDevice >= tdScreen && s.TextDevice <= tdBatchText ? s.TextDevice : tdScreen;
  m.HelpNumber = help::OutputDevice;
  // A device kind given by the caller is used without asking; otherwise the list is shown only
  // when AskTextDevice is set.
  if (kind >= tdScreen && kind <= tdBatchText) {
    device = kind;
  } else if (s.AskTextDevice) {
    SelectFromList(ch.io, OemTr("Edition"), kOfferedDevices, device);
    if (m.AbortFlag) return;
  }
  r.device = static_cast<TTextDevice>(device);
  r.pauseEachPage = false;

  const std::string temp = ReportTemporaryDirectory(ch.settings);
  switch (r.device) {
    case tdScreen:
    case tdWindowsPrinter:
    case tdExternalProgram:
      OpenOnScratchFile(ch, "$OUT", ".TMP");
      break;
    case tdPrinterPort:
      // Port number PrinterPort minus 1, with the port at least 1, so PrinterPort 0 and 1 both
      // give prefix + "0".
      r.fileName = r.printerPortPrefix + IntText(std::max(s.PrinterPort, 1) - 1);
      m.HelpNumber = help::PauseEachPage;
      r.pauseEachPage = AskYesNoCancel(ch.io, OemTr("Pause après chaques pages ?"));
      if (m.AbortFlag) return;
      break;
    case tdFile:
      m.HelpNumber = help::ReportFileName;
      if (!AskOutputName(ch, proposal, "txt")) return;
      if (!CheckNewFileName(ch.io, r.fileName)) return;
      break;
    case tdTabText:
    case tdBatchText:
      m.HelpNumber = help::ReportFileName;
      // A name is asked only when the device list is asked; otherwise a scratch "$$$" file is
      // written and delivered later under TabTextCopyName.
      if (s.AskTextDevice) {
        if (!AskOutputName(ch, proposal, "txt")) return;
        if (!CheckNewFileName(ch.io, r.fileName)) return;
      } else {
        OpenOnScratchFile(ch, "$$$", ".txt");
      }
      break;
    case tdHtml:
      m.HelpNumber = help::ReportFileName;
      // Without a browser the user saves the .htm file; with one, a fixed name in the temporary
      // directory is used.
      if (TrimBlanks(s.HtmlBrowser).empty()) {
        if (!AskOutputName(ch, BaseNameOf(proposal) + ".htm", "htm")) return;
      } else {
        r.fileName = temp + kShortName + ".htm";
      }
      if (!CheckNewFileName(ch.io, r.fileName)) return;
      break;
    case tdDosText: {
      r.fileName = temp + "OUTDOS.TXT";
      TReportFile probe;
      // The DOS file is created and closed at once, so a failure stops opening before any report
      // is written.
      if (!probe.Create(ch.io, r.fileName) || !probe.Close(ch.io)) return;
      break;
    }
  }
  r.lineCount = 0;
  r.pageNumber = 0;
  // One stamp per report: every page header shows the same date and time.
  r.stamp = Now();
  r.opened = true;
}

void RewriteOutput(const TReportChannel& ch) {
  TReportOutput& r = ch.out;
  // Does nothing for a closed or aborted channel or a sink, which has no file.
  if (!r.opened || ch.io.messages.AbortFlag || r.sink) return;
  if (!r.file.Create(ch.io, r.fileName)) return;
  // The printer port first gets the raw bytes of TEXT.HXP from the current directory; a missing or
  // unreadable file is skipped without a message.
  if (r.device == tdPrinterPort) {
    // Printer set-up codes kept beside the data go to the printer first.
    const std::string setup = CurrentDirectory() + "TEXT.HXP";
    std::string bytes;
    if (FileExists(setup) && ReadWholeFile(setup, bytes)) Write(ch, bytes);
  }
}

void PageHeader(const TReportChannel& ch, bool first, int kind) {
  TReportOutput& r = ch.out;
  if (ch.io.messages.AbortFlag || r.sink) return;
  if (IsSpreadsheet(r.device) || r.device == tdHtml) {
    // Spreadsheet and HTML output get one header: a call with first false writes one only while
    // pageNumber is still 0.
    if (!first && r.pageNumber != 0) return;
    if (r.device == tdHtml) {
      HtmlHeader(ch);
    } else {
      SpreadsheetHeader(ch);
    }
    ++r.pageNumber;
    return;
  }
  FramedHeader(ch, first, kind);
}

void ReportLine(const TReportChannel& ch, const std::string& text) {
  LineOut(ch, text, true);
}

void ReportLineStart(const TReportChannel& ch, const std::string& text) {
  LineOut(ch, text, false);
}

void ReportRawLine(const TReportChannel& ch, const std::string& text) {
  // A sink receives only non-blank lines; other lines are written without margin or count.
  if (ch.out.sink) {
    if (!TrimBlanks(text).empty()) ch.out.sink->Line(text);
    return;
  }
  Write(ch, text + kLineEnd);
}

void ReportContinue(const TReportChannel& ch, const std::string& text, bool lineEnd) {
  // Writes straight to the file: no margin, no count, no sink and no HTML escaping.
  Write(ch, lineEnd ? text + kLineEnd : text);
}

void ReportRow(const TReportChannel& ch, const std::string& text) {
  if (text == kNoLine) return;
  // On a sink or any device other than HTML, a row is an ordinary line.
  if (ch.out.device != tdHtml || ch.out.sink) {
    ReportLine(ch, text);
    return;
  }
  OpenHtmlTable(ch);
  ReportRawLine(ch, "<TR><TD>" + Html(ch, text) + "</TD></TR>");
}

void ReportWrapped(const TReportChannel& ch, const std::string& text) {
  constexpr size_t kWrapLimit = 72;
  constexpr size_t kPieceLength = 64;
  if (text.empty()) return;
  const TTextDevice d = ch.out.device;
  // Text of 72 characters or fewer passes whole; a longer text on a paged device is split at
  // blanks into pieces of at most 64 characters.
  if (IsSpreadsheet(d) || d == tdHtml || text.size() <= kWrapLimit) {
    ReportRow(ch, text);
    return;
  }
  for (const auto& piece : WrapAtBlanks(text, kPieceLength)) ReportRow(ch, piece);
}

void ReportRow4(const TReportChannel& ch, const std::string& c1, const std::string& c2,
                const std::string& c3, const std::string& c4) {
  const TTextDevice d = ch.out.device;
  if (ch.out.sink) {
    ch.out.sink->Row4(c1, c2, c3, c4);
    return;
  }
  if (IsSpreadsheet(d)) {
    // One tab-separated row; the fourth cell goes through NormaliseSeparator.
    ReportRawLine(ch, c1 + "\t" + c2 + "\t" + c3 + "\t" + NormaliseSeparator(ch.settings, c4));
    return;
  }
  if (d == tdHtml) {
    OpenHtmlTable(ch);
    ReportRawLine(ch, "<TR><TD>" + Html(ch, c1) + "</TD><TD>" + Html(ch, c2) + "</TD><TD>" +
                          Html(ch, c3) + "</TD><TD><DIV ALIGN=RIGHT>" + Html(ch, c4) +
                          "</DIV></TD></TR>");
    return;
  }
  // Each piece at its column; one that would touch the piece before it
  // moves right by a blank, and nothing of a piece is cut.
  std::string line;
  const std::pair<const std::string*, size_t> pieces[] = {
      {&c1, 1}, {&c2, 35}, {&c3, 44}, {&c4, 56}};
  // For example, a 9-character c1 is padded to column 35 for c2. A 40-character c1 instead gets
  // one blank, so c2 starts at column 42. Empty pieces take no space.
  for (const auto& [piece, column] : pieces) {
    if (piece->empty()) continue;
    const size_t at = column - 1;
    if (line.size() < at) {
      line.append(at - line.size(), ' ');
    } else if (!line.empty()) {
      line += ' ';
    }
    line += *piece;
  }
  // Short rows are padded to 72 characters.
  if (line.size() < kFrameLineLength) line.append(kFrameLineLength - line.size(), ' ');
  ReportLine(ch, line);
  // Non-compact layouts put a thin rule under every row.
  if (!IsCompact(ch.settings)) ReportLine(ch, ThinRule(ch.settings));
}

void EnsureRoom(const TReportChannel& ch, int kind) {
  if (ch.io.messages.AbortFlag || ch.out.sink) return;
  if (ch.out.lineCount <= std::max(ch.settings.LinesPerPage - 10, 10)) return;
  PageEnd(ch);
  PageHeader(ch, false, kind);
  EmptyLineAfterHeader(ch);
}

void PageEnd(const TReportChannel& ch) {
  TReportOutput& r = ch.out;
  const TSettings& s = ch.settings;
  if (IsSpreadsheet(r.device) || r.device == tdHtml || r.sink) return;
  if (IsCompact(s) && r.lineCount < s.LinesPerPage / 2) return;
  // The screen and the Windows printer get a form feed with a line end, the printer port a bare
  // form feed, and other devices nothing; the count resets in every case.
  if (r.device == tdScreen || r.device == tdWindowsPrinter) {
    Write(ch, std::string("\f") + kLineEnd);
  } else if (r.device == tdPrinterPort) {
    Write(ch, "\f");
  }
  r.lineCount = 0;
}

void SetRepeatHeader(const TReportChannel& ch, bool flag) {
  ch.out.repeatHeader = flag;
}

void OutputClose(const TReportChannel& ch) {
  TReportOutput& r = ch.out;
  const TSettings& s = ch.settings;
  // A closed channel still gets the wait cursor turned off.
  if (!r.opened) {
    ch.io.ui.SetWaitCursor(false);
    return;
  }
  r.opened = false;
  if (r.sink) {
    ch.io.ui.SetWaitCursor(false);
    return;
  }
  const TTextDevice d = r.device;
  // A final form feed when lines remain and the layout is HeaderMode 2 or compact.
  if ((d == tdScreen || d == tdPrinterPort || d == tdWindowsPrinter) && r.lineCount > 0 &&
      (s.HeaderMode == 2 || IsCompact(s))) {
    Write(ch, "\f");
  }
  if (d == tdHtml) {
    CloseHtmlTable(ch);
    ReportRawLine(ch, "</BODY>");
    ReportRawLine(ch, "</HTML>");
  }
  // Only a file created by RewriteOutput is delivered; delivery is skipped after an abort.
  const bool written = r.file.IsOpen();
  r.file.Close(ch.io);
  if (written && !ch.io.messages.AbortFlag) DeliverReport(ch);
  // Scratch files never outlive their report; the external program's stays
  // when the program could not be started.
  if (!r.scratchFile.empty() && d != tdExternalProgram) std::remove(r.scratchFile.c_str());
  r.scratchFile.clear();
  ch.io.ui.SetWaitCursor(false);
}

}  // namespace zod9
