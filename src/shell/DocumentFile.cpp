#include "shell/DocumentFile.h"

#include <ostream>

#include "base/CodePage.h"
#include "base/LocalNames.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "document/CalculationDocument.h"
#include "document/HtmlDocument.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "report/ErrorReport.h"
#include "shell/Calculation.h"
#include "shell/CurrentFile.h"
#include "shell/ReportInputs.h"
#include "shell/Workspace.h"

namespace zod9 {

bool WriteHtmlDocumentFile(Workspace& ws, const std::string& path) {
  const TReportChannel channel = ws;
  const TDrawingJob drawings = ws;
  const TCalculationReportInput report = CalculationReportInput(ws);
  const std::string shown = LocalFileName(CurrentFilePath(ws));
  const TCalculationDocument doc = BuildCalculationDocument({channel, report, drawings, shown});
  if (ws.messages.AbortFlag) return false;
  const TSaveResult saved = WriteFileReplacing(path, [&doc](std::ostream& out) {
    WriteHtmlDocument(out, doc);
    return static_cast<bool>(out);
  });
  if (!saved.ok) {
    ShowError(ws, Utf8ToCp850(Placed(
                      Tr("fichier %1 : %2 (%3)"),
                      {path, Cp850ToUtf8(CreateErrorText(saved.errorNumber)), saved.error})));
    return false;
  }
  return true;
}

bool WriteBatchHtmlDocument(Workspace& ws) {
  if (!ResultsForOutput(ws)) {
    if (ws.messages.FatalFlag) ListErrorsUnattended(ws);
    return false;
  }
  std::string bare = LocalBaseName(ws.shell.currentFileName);
  if (bare.empty()) bare = kShortName;
  // The drawings of a command-line run ask nothing.
  const bool batch = ws.shell.cadBatchMode;
  ws.shell.cadBatchMode = true;
  const bool written = WriteHtmlDocumentFile(ws, CurrentDirectory() + bare + ".html");
  ws.shell.cadBatchMode = batch;
  return written;
}

}  // namespace zod9
