/*
 * Lays report pages out on a QPrinter. ReportPageFont measures every line of the job in the
 * configured print font and shrinks the font until the widest line fits the printable width and a
 * line's ascent plus descent fits its share of the page height. PrintTextPagesOn clamps the page
 * range, names the print document, takes that font and draws each line at the left edge, one line
 * height apart, starting a new printer page between pages.
 */
#include "app/TextPagePrinter.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "app/PrintFont.h"
#include "app/QtText.h"

namespace zod9 {

namespace {

QRectF PrintableRect(QPrinter& printer) {
  return printer.pageLayout().paintRectPixels(printer.resolution());
}

qreal LineHeight(QPrinter& printer, const Ui::TTextPrintJob& job) {
  // A linesPerPage of 0 or less divides by 1. E.g. a printable height of 6000 pixels and 60 lines
  // give 100 pixels a line.
  return PrintableRect(printer).height() / static_cast<qreal>(std::max(job.linesPerPage, 1));
}

}  // namespace

QFont ReportPageFont(QPrinter& printer, const Ui::TTextPrintJob& job) {
  QFont font(PrintFontOf(job.font), &printer);
  const qreal width = PrintableRect(printer).width();
  const qreal lineHeight = LineHeight(printer, job);
  // Shrinks a little at a time: glyph widths do not scale exactly with
  // the point size, so each step is measured again.
  for (int attempt = 0; attempt < 40; ++attempt) {
    const QFontMetricsF metrics(font, &printer);
    qreal widest = 0;
    for (const auto& page : job.pages)
      for (const std::string& line : page)
        widest = std::max(widest, metrics.horizontalAdvance(ToQt(line)));
    const qreal tall = metrics.ascent() + metrics.descent();
    // The smaller of the two ratios wins; e.g. a widest line of 5000 in a width of 4000 gives 0.8,
    // unless the height needs less.
    const qreal fit = std::min(widest > width ? width / widest : 1.0,
                               tall > lineHeight ? lineHeight / tall : 1.0);
    if (fit >= 1.0) break;
    // At most 0.99, so each pass shrinks even when the measured fit is barely under 1; the loop
    // also ends below 1 point or after 40 passes.
    const qreal size = font.pointSizeF() * std::min(fit, 0.99);
    if (size < 1.0) break;
    font.setPointSizeF(size);
  }
  return font;
}

bool PrintTextPagesOn(QPrinter& printer, const Ui::TTextPrintJob& job, int first, int last) {
  const int count = static_cast<int>(job.pages.size());
  first = std::max(first, 1);
  last = std::min(last, count);
  // Also false for a job with no pages, where last becomes 0.
  if (first > last) return false;
  // The print queue and the printer's own "print to file" show this name.
  const QString name = ToQt(job.pdfName.empty() ? job.documentName : job.pdfName);
  printer.setDocName(QFileInfo(name).completeBaseName());
  const QFont font = ReportPageFont(printer, job);
  const qreal lineHeight = LineHeight(printer, job);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.setFont(font);
  // The baseline of each line lies one ascent below its top.
  const qreal ascent = QFontMetricsF(painter.font(), &printer).ascent();
  for (int page = first; page <= last; ++page) {
    // A new printer page only between pages, none before the first.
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
