#pragma once
// A column table with a heading row, written through the output channel:
// tab-separated on the spreadsheet text device, an HTML table in HTML, and
// fixed columns framed by rules elsewhere.

#include <array>
#include <string>
#include <vector>

#include "report/ReportOutput.h"

namespace zod9 {

inline constexpr int kMaxTableColumns = 9;
inline constexpr size_t kTableCellLength = 60;

struct TReportColumn {
  int width = 0;  // 0 ends the column list
  std::string heading;
};

class TReportTable {
 public:
  // Writes the heading row.
  TReportTable(const TReportChannel& ch, const std::vector<TReportColumn>& columns);
  ~TReportTable();
  TReportTable(const TReportTable&) = delete;
  TReportTable& operator=(const TReportTable&) = delete;

  // Cells in column order; missing cells are empty.
  void AddRow(const std::vector<std::string>& cells);
  // Ends the table (the HTML table is closed); the destructor does it too.
  void Free();

 private:
  void WriteRow(const std::vector<std::string>& cells, bool heading);

  TReportChannel ch_;
  std::array<int, kMaxTableColumns> widths_{};
  int columnCount_ = 0;
  bool freed_ = false;
};

}  // namespace zod9
