#include "report/ReportDelivery.h"

#include <cerrno>
#include <cstdio>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextFields.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "platform/ExternalProgram.h"
#include "report/ReportPrinting.h"
#include "report/ReportText.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {
// The converted copy for the viewer and the text program gets a name of its
// own, created exclusively: a fixed name in a shared directory would let two
// runs overwrite each other, and a link planted there would redirect the write.
std::string WriteViewerCopy(Workspace& ws, const std::string& source) {
  int error = 0;
  const std::string copy = CreateScratchFile(ReportTemporaryDirectory(ws), "outwin.", ".txt", error);
  if (copy.empty()) {
    ShowError(ws, CreateErrorText(error == 0 ? EEXIST : error));
    ws.messages.AbortFlag = true;
    return {};
  }
  if (!WriteConvertedCopy(ws, source, copy)) {
    std::remove(copy.c_str());
    return {};
  }
  return copy;
}

void ShowViewer(Workspace& ws, const std::string& reportFile, const std::string& copy) {
  std::vector<std::string> lines;
  if (!ReadTextLines(copy, lines)) {
    ShowMessageText(ws, Utf8ToCp850(copy) + " not found !");
    return;
  }
  TSettings& s = ws.settings;
  Ui::TTextViewer viewer;
  viewer.caption = "AX9+ - " + copy;
  viewer.lines = std::move(lines);
  viewer.font = {s.PrintFont, s.PrintFontSize, s.PrintFontStyle};
  viewer.left = s.TextWindow.left;
  viewer.top = s.TextWindow.top;
  viewer.width = s.TextWindow.width;
  viewer.height = s.TextWindow.height;
  viewer.print = [&ws, reportFile] { PrintReportFile(ws, reportFile); };
  // The desktop's own text program stands in for the notepad.
  bool exported = false;
  viewer.exportText = [&ws, &exported, copy] {
    exported = StartConfiguredProgram(ws, ws.settings.WordProcessor, copy) || exported;
  };
  ws.ui.ShowTextViewer(viewer);
  s.TextWindow = {viewer.left, viewer.top, viewer.width, viewer.height};
  // A text program started on the copy still reads it.
  if (!exported) std::remove(copy.c_str());
}
}  // namespace

std::string ReportTemporaryDirectory(const Workspace& ws) {
  const std::string dir = DirWithSlash(ws.settings.TempDir);
  return dir.empty() ? TemporaryDirectory() : dir;
}

bool WriteConvertedCopy(Workspace& ws, const std::string& source, const std::string& target) {
  std::vector<std::string> lines;
  if (!ReadTextLines(source, lines)) return CheckFileReadable(ws, source);
  TReportFile copy;
  if (!copy.Create(ws, target)) return false;
  for (const auto& line : lines) copy.Write(ws, DisplayLine(ws.settings, line) + "\r\n");
  return copy.Close(ws);
}

bool StartConfiguredProgram(Workspace& ws, const std::string& program,
                            const std::string& argument) {
  const std::string executable = FindProgram(program);
  if (executable.empty()) {
    ShowError(ws, Utf8ToCp850(TrimBlanks(program)) + " not found");
    return false;
  }
  ws.ui.SetWaitCursor(true);
  if (ws.ui.StartProgram(executable, {argument}, "").status != Ui::TStartStatus::Started) {
    ShowError(ws, Utf8ToCp850(TrimBlanks(program)) + " not started");
    return false;
  }
  return true;
}

std::string TabTextCopyName(const Workspace& ws) {
  const TReportOutput& r = ws.report;
  if (!r.deliverTo.empty()) return r.deliverTo;
  return ReportTemporaryDirectory(ws) + "$$" + IntText(r.spreadsheetCount + 1) + ".txt";
}

std::string BatchReportName(const Workspace& ws) {
  std::string bare = BaseNameOf(ws.shell.currentFileName);
  if (bare.empty()) bare = kShortName;
  return CurrentDirectory() + bare + ".txt";
}

void DeliverReport(Workspace& ws) {
  TReportOutput& r = ws.report;
  const std::string temp = ReportTemporaryDirectory(ws);
  switch (r.device) {
    case tdScreen:
      if (const std::string copy = WriteViewerCopy(ws, r.fileName); !copy.empty())
        ShowViewer(ws, r.fileName, copy);
      break;
    case tdFile:
    case tdDosText: {
      const std::string copy = WriteViewerCopy(ws, r.fileName);
      if (copy.empty()) break;
      ws.messages.ShowErrorBoxes = true;
      if (r.device == tdFile) {
        ShowMessageText(ws, Utf8ToCp850(r.fileName) + " " + "et les fichiers Windows" + " " +
                                Utf8ToCp850(copy) + " " + Oem("ont été crées.") + ".");
      }
      break;
    }
    case tdWindowsPrinter:
      PrintReportFile(ws, r.fileName);
      break;
    case tdExternalProgram:
      if (FindProgram(ws.settings.WordProcessor).empty()) {
        ShowError(ws, Utf8ToCp850(TrimBlanks(ws.settings.WordProcessor)) + " not found");
        break;
      }
      ws.ui.SetWaitCursor(true);
      if (const std::string copy = WriteViewerCopy(ws, r.fileName); !copy.empty()) {
        StartConfiguredProgram(ws, ws.settings.WordProcessor, copy);
      }
      break;
    case tdTabText: {
      const std::string target = TabTextCopyName(ws);
      ++r.spreadsheetCount;
      WriteConvertedCopy(ws, r.fileName, target);
      break;
    }
    case tdBatchText:
      ++r.spreadsheetCount;
      WriteConvertedCopy(ws, r.fileName, r.deliverTo.empty() ? BatchReportName(ws) : r.deliverTo);
      break;
    case tdHtml:
      if (!TrimBlanks(ws.settings.HtmlBrowser).empty()) {
        StartConfiguredProgram(ws, ws.settings.HtmlBrowser, r.fileName);
      }
      break;
    case tdPrinterPort:
      break;
  }
}

}  // namespace zod9
