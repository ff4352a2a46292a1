#pragma once
// The shaft sections in a workbook: a heading row, then one row per section
// with x0, De0, Den, Di0, Din and Rn in the length unit. Used by the
// geometry table's spreadsheet buttons and the geometry exchange window.

#include <array>
#include <string>
#include <vector>

#include "exchange/Sheet.h"
#include "exchange/SheetExchange.h"
#include "messages/HelpNumbers.h"
#include "model/ShaftModel.h"

namespace zod9 {

struct TSettings;
struct Workspace;

inline constexpr int kGeometryColumns = 6;
using TGeometryRow = std::array<Real, kGeometryColumns>;  // x0, De0, Den, Di0, Din, Rn

// The section values of the model, in model units.
std::vector<TGeometryRow> GeometryRowsOf(const TShaftModel& model);

// Headings in row 1, the rows from row 2 in the length unit of s; link
// remembers the unit and the exact values written.
TSheet GeometrySheet(const TSettings& s, const std::vector<std::string>& headings,
                     const std::vector<TGeometryRow>& rows, TWorkbookLink& link);

// The rows from row 2 to the first row without any cell, in model units:
// a number written and not changed gives its exact model value, another
// number is in the unit written, a text is read in that unit (0 when it is
// no number). More than kMaxSections rows, or none, are refused with a
// message and AbortFlag (false).
bool GeometryRowsFromSheet(Workspace& ws, const TSheet& sheet, const TWorkbookLink& link,
                           std::vector<TGeometryRow>& rows);

// Sends the rows as a fresh workbook of link; false and AbortFlag on failure.
bool SendGeometry(Workspace& ws, TWorkbookLink& link, const std::vector<std::string>& headings,
                  const std::vector<TGeometryRow>& rows);
// The saved workbook of link as rows; false and AbortFlag when it is not saved,
// cannot be read or is refused.
bool ReadGeometry(Workspace& ws, const TWorkbookLink& link, std::vector<TGeometryRow>& rows);

// The headings of the exchange window in the length unit of s.
std::vector<std::string> GeometryWindowHeadings(const TSettings& s);

// The geometry exchange window ("Edit" > "welle" > "excel"): the sections go
// to a workbook; "OK" takes the saved workbook and the total length back
// into the model, "Quick" and "Zeichnung" take them back and show the
// summary sheet or the shaft drawing. Cancel sets AbortFlag.
void EditGeometrySheet(Workspace& ws);

// The window's help: that of the geometry input.
inline constexpr int kGeometrySheetHelp = help::ExchangeWindow;

}  // namespace zod9
