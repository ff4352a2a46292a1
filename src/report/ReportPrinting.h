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

// Prints the report file through the print dialog; pdfName is the file
// proposed when the pages go into a PDF file. A missing file gives
// "<name> not found !".
void PrintReportFile(const TUserIo& io, const TSettings& settings, const std::string& path,
                     const std::string& pdfName);

// The PDF file a printed report proposes: the data file's name with ".pdf"
// in the data file's folder; for a model not yet stored, "ax9.pdf" in the
// current directory. dataFileName is the name without directory (or a
// whole path when it holds a "."), dataDirectory ends in a separator.
std::string ReportPdfName(const std::string& dataFileName, const std::string& dataDirectory);

}  // namespace zod9
