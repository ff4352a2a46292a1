#pragma once
// The error section of the reports and the error report of the view command.

#include <string>

namespace zod9 {

struct Workspace;

// Header lines shared by the reports: the given heading, the shaft's name
// and number, its two information lines.
void SetShaftHeaderLines(Workspace& ws, const std::string& heading, int totalPages);
// "AX9+ V" + version.
std::string ProgramHeading();

// The messages of the list with their causes and remedies.
void WriteErrorSection(Workspace& ws);
// The unattended modes: nobody waits for the list dialog, so the messages
// go where the batch channel shows its boxes (standard error).
void ListErrorsUnattended(Workspace& ws);
// The messages as a report on the screen.
void WriteErrorReport(Workspace& ws);

}  // namespace zod9
