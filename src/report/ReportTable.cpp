/*
 * Writes one column table in one of three ways: to the channel's sink when one is set, as HTML
 * markup, or as text lines through the report line functions. The constructor fixes the column
 * widths and writes the heading row at once. AddRow then writes each row. Free, or the destructor,
 * ends the table. freed_ makes Free run only once and turns later rows into no-ops. Every cell,
 * heading or value, is cut to kTableCellLength characters.
 */
#include "report/ReportTable.h"

#include "base/TextFields.h"
#include "report/LayoutStyle.h"
#include "report/OutputChannel.h"
#include "report/ReportText.h"

namespace zod9 {

namespace {
// A missing cell becomes empty, so a short row fills its remaining columns with nothing.
std::string Cell(const std::vector<std::string>& cells, int i) {
  const size_t k = static_cast<size_t>(i);
  return k < cells.size() ? cells[k].substr(0, kTableCellLength) : std::string();
}
}  // namespace

TReportTable::TReportTable(const TReportChannel& ch, const std::vector<TReportColumn>& columns)
    : ch_(ch) {
  std::vector<std::string> headings;
  for (const auto& column : columns) {
    // The column list stops at the first width of 0 or less, or at kMaxTableColumns. Row cells
    // beyond columnCount_ are never written.
    if (column.width <= 0 || columnCount_ == kMaxTableColumns) break;
    widths_[static_cast<size_t>(columnCount_++)] = column.width;
    headings.push_back(column.heading);
  }
  // A sink gets neither rules nor markup: only the headings, cut like the cells.
  if (ch_.out.sink) {
    for (std::string& heading : headings) heading = heading.substr(0, kTableCellLength);
    ch_.out.sink->TableBegin(headings);
    return;
  }
  if (ch_.out.device == tdHtml) {
    // A table inside an open row table would not be valid HTML.
    if (ch_.out.tableOpen) {
      // An HTML row table still left open is closed first, and tableOpen is cleared so that
      // nothing closes it a second time.
      ReportRawLine(ch_, "</TABLE>");
      ch_.out.tableOpen = false;
    }
    ReportRawLine(ch_, "<TABLE BORDER = \"1\" WIDTH= \"100%\">");
  } else {
    ReportLine(ch_, ThickRule(ch_.settings));
  }
  WriteRow(headings, true);
  if (ch_.out.device != tdHtml) ReportLine(ch_, ThickRule(ch_.settings));
}

TReportTable::~TReportTable() {
  Free();
}

void TReportTable::AddRow(const std::vector<std::string>& cells) {
  // Once the table is freed, rows are ignored, so a late row cannot land after the closing
  // </TABLE>.
  if (freed_) return;
  if (ch_.out.sink) {
    std::vector<std::string> row;
    for (int i = 0; i < columnCount_; ++i) row.push_back(Cell(cells, i));
    ch_.out.sink->TableRow(row);
    return;
  }
  WriteRow(cells, false);
  if (ch_.out.device != tdHtml) ReportLine(ch_, ThinRule(ch_.settings));
}

void TReportTable::Free() {
  // The destructor calls Free even after an explicit Free. This guard keeps TableEnd and </TABLE>
  // from being written twice.
  if (freed_) return;
  freed_ = true;
  if (ch_.out.sink) {
    ch_.out.sink->TableEnd();
    return;
  }
  if (ch_.out.device == tdHtml) ReportRawLine(ch_, "</TABLE>");
}

void TReportTable::WriteRow(const std::vector<std::string>& cells, bool heading) {
  // A table without columns writes no rows.
  if (columnCount_ == 0) return;
  const TTextDevice device = ch_.out.device;
  if (device == tdHtml) {
    std::string row = "<TR>";
    for (int i = 0; i < columnCount_; ++i) {
      // In HTML the headings are centred, the first column is left-aligned and every other column
      // is right-aligned.
      const std::string text = HtmlEscaped(DisplayLine(ch_.settings, Cell(cells, i)));
      if (heading) {
        row += "<TD><CENTER>" + text + "</CENTER></TD>";
      } else if (i == 0) {
        row += "<TD>" + text + "</TD>";
      } else {
        row += "<TD><DIV ALIGN=RIGHT>" + text + "</DIV></TD>";
      }
    }
    ReportRawLine(ch_, row + "</TR>");
    return;
  }
  if (device == tdTabText) {
    ReportLineStart(ch_, Cell(cells, 0));
    // Tab text is never padded: the cells are joined by tabs, and the closing call ends the line.
    for (int i = 1; i < columnCount_; ++i) ReportContinue(ch_, "\t" + Cell(cells, i), false);
    ReportContinue(ch_, "", true);
    return;
  }
  // Headings and the labels of the first column are cut to their columns;
  // a value longer than its column is written whole and moves the rest of
  // its row to the right.
  auto fitted = [heading](const std::string& cell, int width) {
    if (heading || cell.size() <= static_cast<size_t>(width)) return PadRight(cell, width);
    return cell;
  };
  std::string written = PadRight(Cell(cells, 0), widths_[0]);
  ReportLineStart(ch_, written);
  for (int i = 1; i < columnCount_; ++i) {
    std::string text = fitted(Cell(cells, i), widths_[static_cast<size_t>(i)]);
    // A value that fills its column would run into its neighbour: the
    // column widens by one blank instead.
    if (!written.empty() && written.back() != ' ' && !text.empty() && text.front() != ' ')
      text.insert(text.begin(), ' ');
    ReportContinue(ch_, text, false);
    written = std::move(text);
  }
  // The row ends with one blank and the line break.
  ReportContinue(ch_, " ", true);
}

}  // namespace zod9
