/*
 * Writes the message list of a run in one of three ways: as a section inside a report, as its own
 * report on the screen, or on the unattended channel. WriteErrorReport sets the header lines,
 * opens the output, writes the page header, WriteErrorSection and the page end, then closes.
 * AbortFlag is checked after opening and before each message, to stop early.
 */
#include "report/ErrorReport.h"

#include "base/Translation.h"
#include "config/ConfigFile.h"
#include "messages/ErrorTexts.h"
#include "messages/MessageKinds.h"
#include "messages/Messages.h"
#include "report/LayoutStyle.h"
#include "report/OutputChannel.h"

namespace zod9 {

std::string ProgramHeading() {
  return std::string("AX9+") + " V" + kProgramVersion;
}

void SetShaftHeaderLines(const TReportChannel& ch, const std::string& heading, int totalPages) {
  const TTitleBlock& t = ch.title;
  SetHeaderLines(ch, heading, NameNumberLine(t.drawingName, t.drawingNumber), t.info1, t.info2, "",
                 totalPages);
}

void WriteErrorSection(const TReportChannel& ch) {
  const TSettings& s = ch.settings;
  const TTextDevice d = ch.out.device;
  // Tab-text and batch-text output gets one tab-separated line per message (message, cause,
  // remedy) and no rules, so each message stays one row.
  const bool spreadsheet = d == tdTabText || d == tdBatchText;
  // When a sink is attached, every message goes to it as its three parts, and no report lines are
  // written. This path does not check AbortFlag.
  if (ch.out.sink) {
    for (int i = 1; i <= ch.io.messages.ErrorCount; ++i) {
      ch.out.sink->Message(ShownErrorEntry(ch.io.messages, i),
                           ErrorCause(ch.io.messages, ch.settings, i),
                           ErrorRemedy(ch.io.messages, ch.settings, i));
    }
    return;
  }
  ReportLine(ch, "");
  ReportLine(ch, TrCp850("AVERTISSEMENTS ET MESSAGE D'ERREURS"));
  if (!spreadsheet) {
    ReportLine(ch, ThickRule(s));
    ReportLine(ch, "");
    ReportLine(ch, ThinRule(s));
  }
  const int count = ch.io.messages.ErrorCount;
  for (int i = 1; i <= count && !ch.io.messages.AbortFlag; ++i) {
    const std::string message = ShownErrorEntry(ch.io.messages, i);
    if (spreadsheet) {
      ReportRawLine(ch, message + "\t" + ErrorCause(ch.io.messages, ch.settings, i) + "\t" +
                            ErrorRemedy(ch.io.messages, ch.settings, i));
      continue;
    }
    ReportRow(ch, message);
    ReportWrapped(ch, ErrorCause(ch.io.messages, ch.settings, i));
    ReportWrapped(ch, ErrorRemedy(ch.io.messages, ch.settings, i));
    // In HTML the rule writes nothing but closes the entry's table.
    if (d == tdHtml || s.ReportLayout != 4) ReportLine(ch, ThinRule(s));
  }
}

void ListErrorsUnattended(const TUserIo& io) {
  for (int i = 1; i <= io.messages.ErrorCount; ++i) {
    ShowCaptionedMessage(io, "AX9+", ShownMessage(io.messages.FullError(i)));
  }
}

void WriteErrorReport(const TReportChannel& ch) {
  TMessages& m = ch.io.messages;
  // With no messages the user sees a short notice instead of an empty report. A fatal run shows
  // the list dialog rather than a report file.
  if (m.ErrorCount == 0) {
    ShowMessageText(ch.io, TrCp850("Aucune erreur dans les calculs"));
    return;
  }
  if (m.FatalFlag) {
    ShowErrorList(ch.io, ch.settings);
    return;
  }
  const TTitleBlock& t = ch.title;
  SetHeaderLines(ch, ProgramHeading(), TrCp850("Error Messages"),
                 NameNumberLine(t.drawingName, t.drawingNumber), t.info1, t.info2, 1);
  OutputOpen(ch, tdScreen, ch.dataFileName + ".txt");
  if (m.AbortFlag) return;
  RewriteOutput(ch);
  PageHeader(ch, true, 0);
  // The page end is written only if the header did not abort. OutputClose runs in both cases once
  // the output is open.
  if (!m.AbortFlag) {
    WriteErrorSection(ch);
    PageEnd(ch);
  }
  OutputClose(ch);
}

}  // namespace zod9
