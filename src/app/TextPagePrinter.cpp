#include "app/TextPagePrinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "app/PrintFont.h"
#include "app/QtText.h"

namespace zod9 {

bool PrintTextPagesOn(QPrinter& printer, const Ui::TTextPrintJob& job, int first, int last) {
  const int count = static_cast<int>(job.pages.size());
  first = std::max(first, 1);
  last = std::min(last, count);
  if (first > last) return false;
  printer.setDocName(ToQt(job.documentName));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.setFont(QFont(PrintFontOf(job.font), &printer));
  const qreal lineHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height() /
                           static_cast<qreal>(std::max(job.linesPerPage, 1));
  const qreal ascent = QFontMetricsF(painter.font(), &printer).ascent();
  for (int page = first; page <= last; ++page) {
    if (page > first) printer.newPage();
    qreal top = 0;
    for (const std::string& line : job.pages[static_cast<size_t>(page - 1)]) {
      painter.drawText(QPointF(0, top + ascent), ToQt(line));
      top += lineHeight;
    }
  }
  return painter.end();
}

}  // namespace zod9
