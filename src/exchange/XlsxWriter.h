#pragma once
// Writes a sheet as a one-sheet workbook file (.xlsx, Office Open XML), the
// format spreadsheet programs open and save. Text cells are inline strings
// that keep their blanks; numbers are numeric cells.

#include <string>
#include <vector>

#include "exchange/Sheet.h"

namespace zod9 {

// The worksheet part: the cells row by row.
std::string WorksheetXml(const TSheet& sheet);

// Writes the workbook to path (replaced as a whole once complete). False
// with the reason in error.
bool WriteWorkbookFile(const std::string& path, const TSheet& sheet, const std::string& sheetName,
                       std::string& error);

// A sheet too long to hold, written row by row into a file of its own:
// the head, the rows (numbered from 1, cells from column A), then the tail.
extern const char* const kWorksheetHead;
inline constexpr const char* kWorksheetRowsStart = "<sheetData>";
inline constexpr const char* kWorksheetTail = "</sheetData></worksheet>";
std::string WorksheetRowXml(int row, const std::vector<TSheetCell>& cells);

// The workbook of a sheet part written that way (the file is read, not kept).
bool WriteWorkbookFileWithSheetPart(const std::string& path, const std::string& sheetPartFile,
                                    const std::string& sheetName, std::string& error);

}  // namespace zod9
