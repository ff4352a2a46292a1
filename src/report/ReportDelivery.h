#pragma once
// What happens to a written report when the channel closes: the copy for
// people (UTF-8), the text viewer, the printer, the word processor, the
// browser, the spreadsheet export.

#include <string>

namespace zod9 {

struct Workspace;

// "Annuaire provisoire" with a trailing separator.
std::string ReportTemporaryDirectory(const Workspace& ws);

// Copies a code page 850 report line by line, converted for the screen.
// False (message shown, AbortFlag set) when it cannot be read or written.
bool WriteConvertedCopy(Workspace& ws, const std::string& source, const std::string& target);

// Starts a configured outside program with one argument. A program that
// does not exist gives "<program> not found"; false when nothing started.
bool StartConfiguredProgram(Workspace& ws, const std::string& program, const std::string& argument);

// Delivers the closed report file of the channel to its device.
// The report file of the command-line mode: the data file's name with
// ".txt" in the current directory.
std::string BatchReportName(const Workspace& ws);
// The file a tab-separated text becomes: the command line's table file, or
// "$$" + number + ".txt" in the temporary directory.
std::string TabTextCopyName(const Workspace& ws);

void DeliverReport(Workspace& ws);

}  // namespace zod9
