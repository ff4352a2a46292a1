#pragma once
// The summary sheet "QUICK": the extremes, the support forces, the bearing
// lives and the error messages as four drawn tables on one sheet.

#include <string>
#include <vector>

#include "base/NumberFormat.h"

namespace zod9 {

struct TDrawingJob;

// The index of the summary sheet among the unattended drawings.
inline constexpr int kSummarySheetIndex = 9;

// One drawn table: top left corner, text height, column widths in
// characters and the rows (the first is the heading row).
struct TSheetTable {
  Real x = 0;
  Real y = 0;
  Real textHeight = 2.2L;
  std::vector<int> widths;
  std::vector<std::vector<std::string>> rows;
};

// The four tables with the results of the workspace (extremes, support
// forces, bearing lives, messages).
std::vector<TSheetTable> SummarySheetTables(const TDrawingJob& job);

// The command: results first (a fatal calculation shows the error list),
// then the sheet on the device (0 asks, 3 screen).
void ShowSummarySheet(const TDrawingJob& job, int device);
// Unattended: the sheet on a file device (1 DXF, 2 IGES, 5 TXT); other devices
// produce nothing. False when the sheet was not written.
bool ProduceSummarySheet(const TDrawingJob& job, int device);

}  // namespace zod9
