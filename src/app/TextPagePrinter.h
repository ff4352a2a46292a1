#pragma once
// Report pages on a printer: each line at the left edge, the line height
// the printable height divided by the lines per page.

#include <QFont>

#include "platform/Ui.h"

class QPrinter;

namespace zod9 {

// The job's font on this printer, made smaller where the widest line of
// the job would run past the printable width or a line would be taller
// than its share of the page: a report keeps its columns on every page
// and no line leaves the page frame. Never larger than configured.
QFont ReportPageFont(QPrinter& printer, const Ui::TTextPrintJob& job);

// Prints pages first..last (1-based, clamped to the job) on an already
// set-up printer. False when the printer could not be started.
bool PrintTextPagesOn(QPrinter& printer, const Ui::TTextPrintJob& job, int first, int last);

}  // namespace zod9
