#pragma once
// Report pages on a printer: each line at the left edge, the line height
// the printable height divided by the lines per page.

#include "platform/Ui.h"

class QPrinter;

namespace zod9 {

// Prints pages first..last (1-based, clamped to the job) on an already
// set-up printer. False when the printer could not be started.
bool PrintTextPagesOn(QPrinter& printer, const Ui::TTextPrintJob& job, int first, int last);

}  // namespace zod9
