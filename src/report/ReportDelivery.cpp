/*
 * Hands a closed report file to its device. The screen gets a converted copy shown in a viewer,
 * and a file or DOS text gets a converted copy beside it. The Windows printer prints the report,
 * while the external program and the browser are started on a copy or on the file. Tab-separated
 * and batch texts are converted into their final file. WriteConvertedCopy runs each line through
 * DisplayLine. WriteViewerCopy makes each viewer copy a unique scratch file, which is removed
 * after viewing unless a text program was started on it.
 */
#include "report/ReportDelivery.h"

#include <cerrno>
#include <cstdio>

#include "base/CodePage.h"
#include "base/LocalNames.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextFields.h"
#include "base/Translation.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "platform/ExternalProgram.h"
#include "report/ReportPrinting.h"
#include "report/ReportText.h"

namespace zod9 {

namespace {
// The converted copy for the viewer and the text program gets a name of its
// own, created exclusively: a fixed name in a shared directory would let two
// runs overwrite each other, and a link planted there would redirect the write.
std::string WriteViewerCopy(const TReportChannel& ch, const std::string& source) {
  int error = 0;
  const std::string copy =
      CreateScratchFile(ReportTemporaryDirectory(ch.settings), "outwin.", ".txt", error);
  // No name could be created: the create error is shown, with error 0 reported as EEXIST, and
  // AbortFlag is set.
  if (copy.empty()) {
    ShowError(ch.io, CreateErrorText(error == 0 ? EEXIST : error));
    ch.io.messages.AbortFlag = true;
    return {};
  }
  // A failed write removes the half-written copy and returns an empty name.
  if (!WriteConvertedCopy(ch.io, ch.settings, source, copy)) {
    std::remove(copy.c_str());
    return {};
  }
  return copy;
}

void ShowViewer(const TReportChannel& ch, const std::string& reportFile, const std::string& copy) {
  std::vector<std::string> lines;
  // A copy that cannot be read back is reported by name, and no viewer opens.
  if (!ReadTextLines(copy, lines)) {
    ShowMessageText(ch.io, Utf8ToCp850(Placed(Tr("%1 not found !"), {copy})));
    return;
  }
  TSettings& s = ch.settings;
  Ui::TTextViewer viewer;
  viewer.caption = "AX9+ - " + copy;
  viewer.lines = std::move(lines);
  // Font and window come from the settings; the window is written back after the viewer closes.
  viewer.font = {s.PrintFont, s.PrintFontSize, s.PrintFontStyle};
  viewer.left = s.TextWindow.left;
  viewer.top = s.TextWindow.top;
  viewer.width = s.TextWindow.width;
  viewer.height = s.TextWindow.height;
  // Printing uses the original report file, not the converted copy.
  viewer.print = [&ch, reportFile] {
    PrintReportFile(ch.io, ch.settings, reportFile,
                    ReportPdfName(ch.dataFileName, ch.dataDirectory));
  };
  // The desktop's own text program stands in for the notepad.
  bool exported = false;
  viewer.exportText = [&ch, &exported, copy] {
    // exported stays true once any start has succeeded, even if a later one fails.
    exported = StartConfiguredProgram(ch.io, ch.settings.WordProcessor, copy) || exported;
  };
  ch.io.ui.ShowTextViewer(viewer);
  s.TextWindow = {viewer.left, viewer.top, viewer.width, viewer.height};
  // A text program started on the copy still reads it.
  if (!exported) std::remove(copy.c_str());
}
}  // namespace

std::string ReportTemporaryDirectory(const TSettings& settings) {
  // With an empty configured directory the system's temporary directory is used.
  const std::string dir = DirWithSlash(settings.TempDir);
  return dir.empty() ? TemporaryDirectory() : dir;
}

bool WriteConvertedCopy(const TUserIo& io, const TSettings& settings, const std::string& source,
                        const std::string& target) {
  std::vector<std::string> lines;
  // An unreadable source returns the result of CheckFileReadable, which reports the problem.
  if (!ReadTextLines(source, lines)) return CheckFileReadable(io, source);
  TReportFile copy;
  if (!copy.Create(io, target)) return false;
  // Each line is converted and ends with CR LF.
  for (const auto& line : lines) copy.Write(io, DisplayLine(settings, line) + "\r\n");
  return copy.Close(io);
}

bool StartConfiguredProgram(const TUserIo& io, const std::string& program,
                            const std::string& argument) {
  const std::string executable = FindProgram(program);
  if (executable.empty()) {
    ShowError(io, Utf8ToCp850(Placed(Tr("%1 not found"), {TrimBlanks(program)})));
    return false;
  }
  // The wait cursor stays on after a start; OutputClose turns it off.
  io.ui.SetWaitCursor(true);
  if (io.ui.StartProgram(executable, {argument}, "").status != Ui::TStartStatus::Started) {
    ShowError(io, Utf8ToCp850(Placed(Tr("%1 not started"), {TrimBlanks(program)})));
    return false;
  }
  return true;
}

std::string TabTextCopyName(const TReportOutput& r, const TSettings& settings) {
  // The command line's target wins; otherwise "$$" + (spreadsheetCount + 1). The header names the
  // copy before DeliverReport counts it up, so both name the same file: first $$1.txt, then
  // $$2.txt.
  if (!r.deliverTo.empty()) return r.deliverTo;
  return ReportTemporaryDirectory(settings) + "$$" + IntText(r.spreadsheetCount + 1) + ".txt";
}

std::string BatchReportName(const std::string& dataFileName) {
  std::string bare = LocalBaseName(dataFileName);
  // An empty base name falls back to kShortName.
  if (bare.empty()) bare = kShortName;
  return CurrentDirectory() + bare + ".txt";
}

void DeliverReport(const TReportChannel& ch) {
  TReportOutput& r = ch.out;
  const std::string temp = ReportTemporaryDirectory(ch.settings);
  switch (r.device) {
    case tdScreen:
      if (const std::string copy = WriteViewerCopy(ch, r.fileName); !copy.empty())
        ShowViewer(ch, r.fileName, copy);
      break;
    case tdFile:
    case tdDosText: {
      const std::string copy = WriteViewerCopy(ch, r.fileName);
      if (copy.empty()) break;
      // Error boxes are switched on after file output; only tdFile tells the user about the two
      // files, while DOS text stays silent.
      ch.io.messages.ShowErrorBoxes = true;
      if (r.device == tdFile) {
        ShowMessageText(ch.io,
                        Utf8ToCp850(Placed(Tr("%1 et les fichiers Windows %2 ont été crées.."),
                                           {r.fileName, copy})));
      }
      break;
    }
    case tdWindowsPrinter:
      PrintReportFile(ch.io, ch.settings, r.fileName,
                      ReportPdfName(ch.dataFileName, ch.dataDirectory));
      break;
    case tdExternalProgram:
      // The program is checked before the copy is made, so a missing program leaves no copy
      // behind.
      if (FindProgram(ch.settings.WordProcessor).empty()) {
        ShowError(ch.io,
                  Utf8ToCp850(Placed(Tr("%1 not found"), {TrimBlanks(ch.settings.WordProcessor)})));
        break;
      }
      ch.io.ui.SetWaitCursor(true);
      if (const std::string copy = WriteViewerCopy(ch, r.fileName); !copy.empty()) {
        StartConfiguredProgram(ch.io, ch.settings.WordProcessor, copy);
      }
      break;
    case tdTabText: {
      const std::string target = TabTextCopyName(r, ch.settings);
      // The name is taken before the count goes up, matching the name in the spreadsheet header.
      ++r.spreadsheetCount;
      WriteConvertedCopy(ch.io, ch.settings, r.fileName, target);
      break;
    }
    case tdBatchText:
      ++r.spreadsheetCount;
      WriteConvertedCopy(ch.io, ch.settings, r.fileName,
                         r.deliverTo.empty() ? BatchReportName(ch.dataFileName) : r.deliverTo);
      break;
    case tdHtml:
      // HTML is opened only when a browser is configured; otherwise the saved file stays as it is.
      if (!TrimBlanks(ch.settings.HtmlBrowser).empty()) {
        StartConfiguredProgram(ch.io, ch.settings.HtmlBrowser, r.fileName);
      }
      break;
    // The printer port was written directly, so nothing is left to deliver.
    case tdPrinterPort:
      break;
  }
}

}  // namespace zod9
