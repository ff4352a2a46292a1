#include "report/ErrorReport.h"

#include "config/ConfigFile.h"
#include "messages/ErrorTexts.h"
#include "messages/Messages.h"
#include "report/LayoutStyle.h"
#include "report/OutputChannel.h"
#include "shell/Workspace.h"

namespace zod9 {

std::string ProgramHeading() {
  return std::string("AX9+") + " V" + kProgramVersion;
}

void SetShaftHeaderLines(Workspace& ws, const std::string& heading, int totalPages) {
  const TTitleBlock& t = ws.model.Title;
  SetHeaderLines(ws, heading, NameNumberLine(t.drawingName, t.drawingNumber), t.info1, t.info2, "",
                 totalPages);
}

void WriteErrorSection(Workspace& ws) {
  const TSettings& s = ws.settings;
  const TTextDevice d = ws.report.device;
  const bool spreadsheet = d == tdTabText || d == tdBatchText;
  ReportLine(ws, "");
  ReportLine(ws, "AVERTISSEMENTS ET MESSAGE D'ERREURS");
  if (!spreadsheet) {
    ReportLine(ws, ThickRule(s));
    ReportLine(ws, "");
    ReportLine(ws, ThinRule(s));
  }
  const int count = ws.messages.ErrorCount;
  for (int i = 1; i <= count && !ws.messages.AbortFlag; ++i) {
    const std::string& message = ws.messages.Error(i);
    if (spreadsheet) {
      ReportRawLine(ws, message + "\t" + ErrorCause(ws.messages, ws.settings, i) + "\t" +
                            ErrorRemedy(ws.messages, ws.settings, i));
      continue;
    }
    ReportRow(ws, message);
    ReportWrapped(ws, ErrorCause(ws.messages, ws.settings, i));
    ReportWrapped(ws, ErrorRemedy(ws.messages, ws.settings, i));
    // In HTML the rule writes nothing but closes the entry's table.
    if (d == tdHtml || s.ReportLayout != 4) ReportLine(ws, ThinRule(s));
  }
}

void ListErrorsUnattended(Workspace& ws) {
  for (int i = 1; i <= ws.messages.ErrorCount; ++i) {
    ShowCaptionedMessage(ws, "AX9+", ws.messages.FullError(i));
  }
}

void WriteErrorReport(Workspace& ws) {
  TMessages& m = ws.messages;
  if (m.ErrorCount == 0) {
    ShowMessageText(ws, "Aucune erreur dans les calculs");
    return;
  }
  if (m.FatalFlag) {
    ShowErrorList(ws);
    return;
  }
  const TTitleBlock& t = ws.model.Title;
  SetHeaderLines(ws, ProgramHeading(), "Error Messages",
                 NameNumberLine(t.drawingName, t.drawingNumber), t.info1, t.info2, 1);
  OutputOpen(ws, tdScreen, ws.shell.currentFileName + ".txt");
  if (m.AbortFlag) return;
  RewriteOutput(ws);
  PageHeader(ws, true, 0);
  if (!m.AbortFlag) {
    WriteErrorSection(ws);
    PageEnd(ws);
  }
  OutputClose(ws);
}

}  // namespace zod9
