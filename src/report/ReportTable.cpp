#include "report/ReportTable.h"

#include "base/TextFields.h"
#include "report/LayoutStyle.h"
#include "report/OutputChannel.h"
#include "report/ReportText.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {
std::string Cell(const std::vector<std::string>& cells, int i) {
  const size_t k = static_cast<size_t>(i);
  return k < cells.size() ? cells[k].substr(0, kTableCellLength) : std::string();
}
}  // namespace

TReportTable::TReportTable(Workspace& ws, const std::vector<TReportColumn>& columns) : ws_(ws) {
  std::vector<std::string> headings;
  for (const auto& column : columns) {
    if (column.width <= 0 || columnCount_ == kMaxTableColumns) break;
    widths_[static_cast<size_t>(columnCount_++)] = column.width;
    headings.push_back(column.heading);
  }
  if (ws_.report.device == tdHtml) {
    // A table inside an open row table would not be valid HTML.
    if (ws_.report.tableOpen) {
      ReportRawLine(ws_, "</TABLE>");
      ws_.report.tableOpen = false;
    }
    ReportRawLine(ws_, "<TABLE BORDER = \"1\" WIDTH= \"100%\">");
  } else {
    ReportLine(ws_, ThickRule(ws_.settings));
  }
  WriteRow(headings, true);
  if (ws_.report.device != tdHtml) ReportLine(ws_, ThickRule(ws_.settings));
}

TReportTable::~TReportTable() {
  Free();
}

void TReportTable::AddRow(const std::vector<std::string>& cells) {
  if (freed_) return;
  WriteRow(cells, false);
  if (ws_.report.device != tdHtml) ReportLine(ws_, ThinRule(ws_.settings));
}

void TReportTable::Free() {
  if (freed_) return;
  freed_ = true;
  if (ws_.report.device == tdHtml) ReportRawLine(ws_, "</TABLE>");
}

void TReportTable::WriteRow(const std::vector<std::string>& cells, bool heading) {
  if (columnCount_ == 0) return;
  const TTextDevice device = ws_.report.device;
  if (device == tdHtml) {
    std::string row = "<TR>";
    for (int i = 0; i < columnCount_; ++i) {
      const std::string text = HtmlEscaped(DisplayLine(ws_.settings, Cell(cells, i)));
      if (heading) {
        row += "<TD><CENTER>" + text + "</CENTER></TD>";
      } else if (i == 0) {
        row += "<TD>" + text + "</TD>";
      } else {
        row += "<TD><DIV ALIGN=RIGHT>" + text + "</DIV></TD>";
      }
    }
    ReportRawLine(ws_, row + "</TR>");
    return;
  }
  if (device == tdTabText) {
    ReportLineStart(ws_, Cell(cells, 0));
    for (int i = 1; i < columnCount_; ++i) ReportContinue(ws_, "\t" + Cell(cells, i), false);
    ReportContinue(ws_, "", true);
    return;
  }
  std::string written = PadRight(Cell(cells, 0), widths_[0]);
  ReportLineStart(ws_, written);
  for (int i = 1; i < columnCount_; ++i) {
    std::string text = PadRight(Cell(cells, i), widths_[static_cast<size_t>(i)]);
    // A value that fills its column would run into its neighbour: the
    // column widens by one blank instead.
    if (!written.empty() && written.back() != ' ' && !text.empty() && text.front() != ' ')
      text.insert(text.begin(), ' ');
    ReportContinue(ws_, text, false);
    written = std::move(text);
  }
  ReportContinue(ws_, " ", true);
}

}  // namespace zod9
