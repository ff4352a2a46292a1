#pragma once
// Printing a report file on the desktop printer: pages are separated by
// lines that begin with a form feed.

#include <string>
#include <vector>

namespace zod9 {

struct TSettings;
struct TUserIo;

// The lines of each page, converted for the screen. The text after a form
// feed starts the next page; content after the last form feed is a page too.
std::vector<std::vector<std::string>> ReportPages(const TSettings& settings,
                                                  const std::vector<std::string>& lines);

// Prints the report file through the print dialog. A missing file gives
// "<name> not found !".
void PrintReportFile(const TUserIo& io, const TSettings& settings, const std::string& path);

}  // namespace zod9
