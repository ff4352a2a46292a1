#pragma once
// The report output channel: every text output (report, input listing,
// result tables, error report, change history) opens it, writes lines,
// rows and tables through it, and closes it. The channel chooses the
// device, frames and numbers the pages, and converts the code page 850
// text for the device.

#include <string>

#include "report/ReportOutput.h"

namespace zod9 {

inline constexpr int kOutputChoicesOnly = 90;  // OutputOpen kind: fill ChoiceList only
inline constexpr int kOfferedDevices = 7;      // devices the user may choose

// Stores the five header lines, each cut to 65 characters; an empty heading
// becomes the program title and version. Pages and lines count from 0 again.
void SetHeaderLines(const TReportChannel& ch, const std::string& heading, const std::string& line1,
                    const std::string& line2, const std::string& line3, const std::string& line4,
                    int totalPages);
// 72 characters: name from column 1, "No.: " + number from column 40.
std::string NameNumberLine(const std::string& name, const std::string& number);

// kind 0: the configured device (or the user's choice), 1..9: that device,
// kOutputChoicesOnly: only the device texts into ChoiceList 1..7. AbortFlag
// set here leaves the channel closed.
void OutputOpen(const TReportChannel& ch, int kind, const std::string& name);
// Creates the output file; reports call it before the first line.
void RewriteOutput(const TReportChannel& ch);
void PageHeader(const TReportChannel& ch, bool first, int kind);
void ReportLine(const TReportChannel& ch, const std::string& text);
// Begins a line without ending it (table rows).
void ReportLineStart(const TReportChannel& ch, const std::string& text);
// A line exactly as given (the tab-separated and HTML forms of a report).
void ReportRawLine(const TReportChannel& ch, const std::string& text);
// A one-cell row: a table row in HTML, a plain line elsewhere.
void ReportRow(const TReportChannel& ch, const std::string& text);
// Long texts on paged devices wrap at blanks into rows of at most 64 characters.
void ReportWrapped(const TReportChannel& ch, const std::string& text);
// Label, symbol, unit, value.
void ReportRow4(const TReportChannel& ch, const std::string& c1, const std::string& c2,
                const std::string& c3, const std::string& c4);
// A new page with its header when less than ten lines are left.
void EnsureRoom(const TReportChannel& ch, int kind);
void PageEnd(const TReportChannel& ch);
void SetRepeatHeader(const TReportChannel& ch, bool flag);
// Finishes the output and delivers it to its device.
void OutputClose(const TReportChannel& ch);

// Continues the line begun by ReportLineStart; ends it when lineEnd is set.
void ReportContinue(const TReportChannel& ch, const std::string& text, bool lineEnd);

}  // namespace zod9
