#pragma once
// The spreadsheet menu: the data file to a workbook and back, the
// calculation report and the table of all result curves to a workbook.

#include <string>
#include <vector>

#include "exchange/Sheet.h"

namespace zod9 {

struct Workspace;

// "Start Excel": the stored data file, one line per row in column A.
void StartSheet(Workspace& ws);
// "Export AX9 -> Excel": stores the model first (an unnamed model under a
// name asked for), then sends the data file as a fresh workbook.
void ExportSheet(Workspace& ws);
// "Import Excel -> AX9": column A of the saved workbook read as a data
// file; the current model stays when it does not read.
void ImportSheet(Workspace& ws);
// "Printout -> Excel": the calculation report as tab-separated text, one
// cell per field.
void PrintoutSheet(Workspace& ws);
// "Diagram -> Excel": the result curves at a number of points asked for.
void DiagramSheet(Workspace& ws);

// The data file's lines (code page 850) as column A, and back as the
// bytes of a data file (each line ended by CR LF).
TSheet DataFileSheet(const std::vector<std::string>& lines);
std::string DataFileFromSheet(const TSheet& sheet);

// One line of tab-separated text: numbers become number cells (with ","
// as decimal sign when decimalComma), everything else text.
void PutTabSeparatedLine(TSheet& sheet, int row, const std::string& line, bool decimalComma);

}  // namespace zod9
