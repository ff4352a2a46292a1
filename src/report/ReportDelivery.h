#pragma once
// What happens to a written report when the channel closes: the copy for
// people (UTF-8), the text viewer, the printer, the word processor, the
// browser, the spreadsheet export.

#include <string>

#include "report/ReportOutput.h"

namespace zod9 {

// "Annuaire provisoire" with a trailing separator.
std::string ReportTemporaryDirectory(const TSettings& settings);

// Copies a code page 850 report line by line, converted for the screen.
// False (message shown, AbortFlag set) when it cannot be read or written.
bool WriteConvertedCopy(const TUserIo& io, const TSettings& settings, const std::string& source,
                        const std::string& target);

// Starts a configured outside program with one argument. A program that
// does not exist gives "<program> not found"; false when nothing started.
bool StartConfiguredProgram(const TUserIo& io, const std::string& program,
                            const std::string& argument);

// Delivers the closed report file of the channel to its device.
// The report file of the command-line mode: the data file's name with
// ".txt" in the current directory.
std::string BatchReportName(const std::string& dataFileName);
// The file a tab-separated text becomes: the command line's table file, or
// "$$" + number + ".txt" in the temporary directory.
std::string TabTextCopyName(const TReportOutput& out, const TSettings& settings);

void DeliverReport(const TReportChannel& ch);

}  // namespace zod9
