#pragma once
// The report output channel: every text output (report, input listing,
// result tables, error report, change history) opens it, writes lines,
// rows and tables through it, and closes it. The channel chooses the
// device, frames and numbers the pages, and converts the code page 850
// text for the device.

#include <string>

#include "report/ReportOutput.h"

namespace zod9 {

struct Workspace;

inline constexpr int kOutputChoicesOnly = 90;  // OutputOpen kind: fill ChoiceList only
inline constexpr int kOfferedDevices = 7;      // devices the user may choose

// Stores the five header lines, each cut to 65 characters; an empty heading
// becomes the program title and version. Pages and lines count from 0 again.
void SetHeaderLines(Workspace& ws, const std::string& heading, const std::string& line1,
                    const std::string& line2, const std::string& line3, const std::string& line4,
                    int totalPages);
// 72 characters: name from column 1, "No.: " + number from column 40.
std::string NameNumberLine(const std::string& name, const std::string& number);

// kind 0: the configured device (or the user's choice), 1..9: that device,
// kOutputChoicesOnly: only the device texts into ChoiceList 1..7. AbortFlag
// set here leaves the channel closed.
void OutputOpen(Workspace& ws, int kind, const std::string& name);
// Creates the output file; reports call it before the first line.
void RewriteOutput(Workspace& ws);
void PageHeader(Workspace& ws, bool first, int kind);
void ReportLine(Workspace& ws, const std::string& text);
// Begins a line without ending it (table rows).
void ReportLineStart(Workspace& ws, const std::string& text);
// A line exactly as given (the tab-separated and HTML forms of a report).
void ReportRawLine(Workspace& ws, const std::string& text);
// A one-cell row: a table row in HTML, a plain line elsewhere.
void ReportRow(Workspace& ws, const std::string& text);
// Long texts on paged devices wrap at blanks into rows of at most 64 characters.
void ReportWrapped(Workspace& ws, const std::string& text);
// Label, symbol, unit, value.
void ReportRow4(Workspace& ws, const std::string& c1, const std::string& c2, const std::string& c3,
                const std::string& c4);
// A new page with its header when less than ten lines are left.
void EnsureRoom(Workspace& ws, int kind);
void PageEnd(Workspace& ws);
void SetRepeatHeader(Workspace& ws, bool flag);
// Finishes the output and delivers it to its device.
void OutputClose(Workspace& ws);

// Continues the line begun by ReportLineStart; ends it when lineEnd is set.
void ReportContinue(Workspace& ws, const std::string& text, bool lineEnd);

}  // namespace zod9
