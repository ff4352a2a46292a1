#pragma once
// The error section of the reports and the error report of the view command.

#include <string>

#include "report/ReportOutput.h"

namespace zod9 {

// Header lines shared by the reports: the given heading, the shaft's name
// and number, its two information lines.
void SetShaftHeaderLines(const TReportChannel& ch, const std::string& heading, int totalPages);
// "AX9+ V" + version.
std::string ProgramHeading();

// The messages of the list with their causes and remedies.
void WriteErrorSection(const TReportChannel& ch);
// The unattended modes: nobody waits for the list dialog, so the messages
// go where the batch channel shows its boxes (standard error).
void ListErrorsUnattended(const TUserIo& io);
// The messages as a report on the screen.
void WriteErrorReport(const TReportChannel& ch);

}  // namespace zod9
