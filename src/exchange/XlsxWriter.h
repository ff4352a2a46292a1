#pragma once
// Writes a sheet as a one-sheet workbook file (.xlsx, Office Open XML), the
// format spreadsheet programs open and save. Text cells are inline strings
// that keep their blanks; numbers are numeric cells.

#include <string>

#include "exchange/Sheet.h"

namespace zod9 {

// The worksheet part: the cells row by row.
std::string WorksheetXml(const TSheet& sheet);

// Writes the workbook to path (replaced as a whole once complete). False
// with the reason in error.
bool WriteWorkbookFile(const std::string& path, const TSheet& sheet, const std::string& sheetName,
                       std::string& error);

}  // namespace zod9
