/*
 * Writes a calculation document as an A4 PDF through Qt. PaintingApplication supplies an offscreen
 * GUI application when the process has none, because WritePdfDocument refuses to work without one.
 * WritePdfDocument runs TPdfLayout over every block first: a vertical cursor decides page breaks,
 * and each page collects painting steps. Only then is everything painted, so every footer already
 * knows the page count. Tables get their column widths from FitTable, pictures their size from
 * DrawingBox, and SVG text goes through ColouredStrokes before it is rendered. The PDF is built in
 * memory and copied to the stream only after painting has ended successfully.
 */
#include "app/PdfDocument.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/QtText.h"
#include "config/ConfigFile.h"
#include "document/CalculationDocument.h"

namespace zod9 {

namespace {

// A4 portrait; the running header and footer lie in the top and bottom
// margins.
constexpr double kPageWidthMm = 210;
// Page size and margins in millimetres: the text band runs from 20 to 279 mm down the page and is
// 210 - 18 - 15 = 177 mm wide.
constexpr double kPageHeightMm = 297;
constexpr double kLeftMm = 18;
constexpr double kRightMm = 15;
constexpr double kTopMm = 20;
constexpr double kBottomMm = 18;
// Every layout length is in device dots at this resolution, and the writer is set to the same
// value, so what is measured matches what is painted; 1 mm is 1200 / 25.4, about 47.24 dots.
constexpr double kDotsPerInch = 1200;

// Font sizes in points; a table that does not fit shrinks from kTablePt to kSmallestTablePt in
// half-point steps, so six sizes are tried.
constexpr double kTextPt = 9.5;
constexpr double kTablePt = 8.5;
constexpr double kSmallestTablePt = 6;
constexpr double kRunningPt = 7.5;

// Every text in the document uses this one family, which differs only in size, weight and slant.
QFont Font(double points, bool bold = false, bool italic = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // No ligatures: "ff" stays two letters for a reader who searches or
  // copies the text.
  font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// The picture as Qt's SVG renderer draws it in its paper colours. The
// drawing strokes in "currentColor", set once at its root, and each layer
// group names its colour; the renderer takes the stroke's colour where the
// stroke is set, so every element that names a colour sets its stroke
// there again.
std::string ColouredStrokes(const std::string& svg) {
  // Tags are copied up to, but not including, their '>'; text between tags is copied unchanged,
  // and the '>' goes out with the next chunk. For example, <g color="red"> becomes <g color="red"
  // stroke="currentColor">. A tag that already has a stroke is left as it is.
  std::string out;
  out.reserve(svg.size() + svg.size() / 16);
  size_t from = 0;
  // An unterminated '<' ends the loop, and the final append copies the rest as it stands.
  for (size_t open = svg.find('<'); open != std::string::npos; open = svg.find('<', from)) {
    const size_t close = svg.find('>', open);
    if (close == std::string::npos) break;
    std::string_view tag(svg.data() + open, close - open);
    out.append(svg, from, open - from);
    out.append(tag);
    if (tag.find(" color=\"") != std::string_view::npos &&
        tag.find(" stroke=\"") == std::string_view::npos) {
      // Before the "/" of an empty element.
      if (out.back() == '/') {
        out.insert(out.size() - 1, " stroke=\"currentColor\"");
      } else {
        out += " stroke=\"currentColor\"";
      }
    }
    // from points at the '>', so the next append copies the tag's end along with the text that
    // follows.
    from = close;
  }
  out.append(svg, from, std::string::npos);
  return out;
}

// Lays the blocks out page by page as painting steps; the pages are painted
// once their number is known.
class TPdfLayout {
 public:
  // The page band is converted to dots once, and the first page is opened here, so Add always has
  // a page to append to.
  TPdfLayout(QPaintDevice& device, const TCalculationDocument& doc)
      : device_(device),
        doc_(doc),
        top_(Mm(kTopMm)),
        bottom_(Mm(kPageHeightMm - kBottomMm)),
        left_(Mm(kLeftMm)),
        width_(Mm(kPageWidthMm - kLeftMm - kRightMm)) {
    NewPage();
  }

  // next: the block that follows, which a heading stays with.
  void Lay(const TDocumentBlock& b, const TDocumentBlock* next) {
    // Only headings use next, to stay on a page with the start of the following block.
    switch (b.kind) {
      case TBlockKind::Heading:
        LayHeading(b, next);
        break;
      case TBlockKind::Paragraph:
        LayParagraph(b.text);
        break;
      case TBlockKind::KeyValues:
        LayValues(b);
        break;
      case TBlockKind::Table:
        LayGrid(b);
        break;
      case TBlockKind::Drawing:
        LayDrawing(b);
        break;
      case TBlockKind::Messages:
        LayMessages(b);
        break;
    }
  }

  // Second pass: the first page is already open in the writer, so newPage is called only between
  // pages. The running texts go onto each page after its steps, numbered i + 1 of count.
  void Paint(QPdfWriter& pdf, QPainter& p) const {
    const int count = static_cast<int>(pages_.size());
    for (int i = 0; i < count; ++i) {
      if (i > 0) pdf.newPage();
      for (const TStep& step : pages_[static_cast<size_t>(i)]) step(p);
      PaintRunningTexts(p, i + 1, count);
    }
  }

  int PageCount() const { return static_cast<int>(pages_.size()); }

 private:
  using TStep = std::function<void(QPainter&)>;

  struct TCellText {
    QString text;
    bool bold = false;
    bool right = false;
  };

  // For example, the 20 mm top margin is 20 * 1200 / 25.4, about 944.9 dots.
  double Mm(double mm) const { return mm * kDotsPerInch / 25.4; }

  void NewPage() {
    pages_.emplace_back();
    y_ = top_;
  }
  // A cursor within one dot of the top counts as the top. This skips the spacing before a block
  // and stops Need from opening empty pages.
  bool AtTop() const { return y_ <= top_ + 1; }
  double Room() const { return bottom_ - y_; }
  // A new page unless height fits below what is there.
  void Need(double height) {
    // A block taller than a whole page that starts at the top stays where it is; no new page could
    // hold it either.
    if (height > Room() && !AtTop()) NewPage();
  }
  // Steps run only after the whole layout, so each one captures its fonts, texts and rectangles by
  // value.
  void Add(TStep step) { pages_.back().push_back(std::move(step)); }

  QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, &device_); }

  // Heights are measured on the PDF device itself. Empty text still takes one line, and the 1e9
  // height leaves the wrap unconstrained vertically.
  double TextHeight(const QFont& font, double width, const QString& text, int flags) const {
    if (text.isEmpty()) return Metrics(font).height();
    return Metrics(font).boundingRect(QRectF(0, 0, width, 1e9), flags, text).height();
  }

  // The height of what must stand on one page at the start of a block.
  double StartHeight(const TDocumentBlock& b) const {
    // This estimates the start of the next block for a heading's keep-with-next. Key values,
    // tables and messages all fall to the default, a fixed 20 mm.
    switch (b.kind) {
      case TBlockKind::Heading:
        return TextHeight(Font(b.level <= 1 ? 14 : 11, true), width_, ToQt(b.text),
                          Qt::TextWordWrap) +
               Mm(12);
      case TBlockKind::Paragraph:
        return TextHeight(Font(kTextPt), width_, ToQt(b.text), Qt::TextWordWrap);
      case TBlockKind::Drawing: {
        const TDrawingBox box = DrawingBox(b);
        return box.height + box.captionHeight + Mm(4);
      }
      default:
        // A table's heading and first rows.
        return Mm(20);
    }
  }

  // A level of 1 or less is a chapter, at 14 pt with a rule under it; deeper levels are 11 pt
  // without a rule.
  void LayHeading(const TDocumentBlock& b, const TDocumentBlock* next) {
    const bool chapter = b.level <= 1;
    const QFont font = Font(chapter ? 14 : 11, true);
    const QString text = ToQt(b.text);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const double height = TextHeight(font, width_, text, flags);
    // A heading at the top of a page gets no space above it.
    const double before = AtTop() ? 0 : Mm(chapter ? 7 : 5);
    const double after = Mm(chapter ? 3 : 2);
    // A heading stays with the start of what it heads.
    Need(before + height + after + (next ? StartHeight(*next) : 0));
    if (!AtTop()) y_ += before;
    const QRectF rect(left_, y_, width_, height);
    // The rule is 0.4 mm thick and lies one rule width below the text box.
    const double rule = Mm(0.4);
    Add([font, text, flags, rect, chapter, rule](QPainter& p) {
      p.setFont(font);
      p.setPen(Qt::black);
      p.drawText(rect, flags, text);
      if (chapter) {
        p.setPen(QPen(Qt::black, rule));
        p.drawLine(QPointF(rect.left(), rect.bottom() + rule),
                   QPointF(rect.right(), rect.bottom() + rule));
      }
    });
    y_ += height + after;
  }

  void LayParagraph(const std::string& paragraph) {
    const QFont font = Font(kTextPt);
    const QString text = ToQt(paragraph);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // A paragraph is laid in one piece; it moves to a new page only when it does not fit and the
    // cursor is not at the top.
    const double height = TextHeight(font, width_, text, flags);
    Need(height);
    const QRectF rect(left_, y_, width_, height);
    Add([font, text, flags, rect](QPainter& p) {
      p.setFont(font);
      p.setPen(Qt::black);
      p.drawText(rect, flags, text);
    });
    y_ += height + Mm(1);
  }

  // When any row has a symbol or unit, there are four columns (label, symbol, value, unit) at
  // 52/12/24/12 percent of the width, otherwise two at 40/60. There is no heading row.
  void LayValues(const TDocumentBlock& b) {
    if (b.values.empty()) return;
    // Labelled texts without symbol or unit take two columns.
    const bool symbols = std::any_of(b.values.begin(), b.values.end(),
                                     [](const TKeyValue& kv) { return !kv.symbol.empty(); });
    const bool units = std::any_of(b.values.begin(), b.values.end(),
                                   [](const TKeyValue& kv) { return !kv.unit.empty(); });
    const bool both = symbols || units;
    std::vector<std::vector<TCellText>> rows;
    for (const TKeyValue& kv : b.values) {
      // Values are right-aligned only in the four-column form, and only when LooksNumeric accepts
      // them.
      const TCellText value{ToQt(kv.value), false, both && LooksNumeric(kv.value)};
      if (both) {
        rows.push_back({{ToQt(kv.label)}, {ToQt(kv.symbol)}, value, {ToQt(kv.unit)}});
      } else {
        rows.push_back({{ToQt(kv.label)}, value});
      }
    }
    if (both) {
      LayTable({}, rows, {0.52, 0.12, 0.24, 0.12});
    } else {
      LayTable({}, rows, {0.4, 0.6});
    }
  }

  // The column count is the longest of the header and all rows, and shorter ones are padded with
  // empty cells. For example, a 3-entry header with a 5-cell row gives 5 columns, the last two
  // header cells blank. No columns means nothing is laid.
  void LayGrid(const TDocumentBlock& b) {
    size_t columns = b.header.size();
    for (const auto& row : b.rows) columns = std::max(columns, row.size());
    if (columns == 0) return;
    std::vector<TCellText> header;
    for (size_t i = 0; i < columns; ++i) {
      header.push_back({i < b.header.size() ? ToQt(b.header[i]) : QString(), true, false});
    }
    std::vector<std::vector<TCellText>> rows;
    for (const auto& row : b.rows) {
      std::vector<TCellText> cells;
      for (size_t i = 0; i < columns; ++i) {
        const std::string cell = i < row.size() ? row[i] : std::string();
        cells.push_back({ToQt(cell), false, LooksNumeric(cell)});
      }
      rows.push_back(std::move(cells));
    }
    LayTable(header, rows, {});
  }

  // Always three columns with translated, bold headings; an empty message list still lays the
  // heading row.
  void LayMessages(const TDocumentBlock& b) {
    std::vector<TCellText> header = {{TrQt("Message"), true, false},
                                     {TrQt("document", "Cause"), true, false},
                                     {TrQt("document", "Remède"), true, false}};
    std::vector<std::vector<TCellText>> rows;
    for (const TMessageEntry& m : b.messages) {
      rows.push_back({{ToQt(m.message)}, {ToQt(m.cause)}, {ToQt(m.remedy)}});
    }
    LayTable(header, rows, {0.4, 0.3, 0.3});
  }

  // Column widths for the texts: the given shares of the text width, or
  // else as the texts need, narrowed to the text width by wrapping at
  // blanks first, then by a smaller font, last by wrapping anywhere.
  struct TTableFit {
    QFont font;
    QFont bold;
    std::vector<double> widths;
    int wrap = Qt::TextWordWrap;
  };

  // The column count comes from the header or, without one, from the first row, and shares must
  // hold at least that many entries. For each size, natural is the widest line and least the
  // widest word of each column, both including 2 × 1.2 mm padding.
  TTableFit FitTable(const std::vector<TCellText>& header,
                     const std::vector<std::vector<TCellText>>& rows,
                     const std::vector<double>& shares) const {
    const size_t columns =
        header.empty() ? (rows.empty() ? 0 : rows.front().size()) : header.size();
    const double pad = Mm(1.2);
    TTableFit fit;
    // The 1e-9 tolerance keeps the 6 pt step despite rounding in the repeated subtraction.
    for (double points = kTablePt; points >= kSmallestTablePt - 1e-9; points -= 0.5) {
      fit.font = Font(points);
      fit.bold = Font(points, true);
      std::vector<double> natural(columns, 2 * pad), least(columns, 2 * pad);
      auto measure = [&](const TCellText& cell, size_t i) {
        const QFontMetricsF fm = Metrics(cell.bold ? fit.bold : fit.font);
        for (const QString& line : cell.text.split('\n')) {
          natural[i] = std::max(natural[i], fm.horizontalAdvance(line) + 2 * pad);
          for (const QString& word : line.split(' ', Qt::SkipEmptyParts)) {
            least[i] = std::max(least[i], fm.horizontalAdvance(word) + 2 * pad);
          }
        }
      };
      for (size_t i = 0; i < header.size() && i < columns; ++i) measure(header[i], i);
      for (const auto& row : rows)
        for (size_t i = 0; i < row.size() && i < columns; ++i) measure(row[i], i);
      fit.widths.assign(columns, 0);
      bool fits = true;
      // With shares given, the table fits when each column's widest word fits its share.
      if (!shares.empty()) {
        for (size_t i = 0; i < columns; ++i) {
          fit.widths[i] = width_ * shares[i];
          fits = fits && least[i] <= fit.widths[i];
        }
      } else {
        double sumNatural = 0, sumLeast = 0;
        for (size_t i = 0; i < columns; ++i) {
          sumNatural += natural[i];
          sumLeast += least[i];
        }
        // Natural widths that fit are stretched in proportion to fill the whole text width.
        if (sumNatural <= width_) {
          for (size_t i = 0; i < columns; ++i) fit.widths[i] = natural[i] * width_ / sumNatural;
        } else if (sumLeast <= width_) {
          const double spare = width_ - sumLeast;
          const double wanted = sumNatural - sumLeast;
          for (size_t i = 0; i < columns; ++i) {
            fit.widths[i] = least[i] + spare * (natural[i] - least[i]) / wanted;
          }
        } else {
          fits = false;
          for (size_t i = 0; i < columns; ++i) fit.widths[i] = natural[i] * width_ / sumNatural;
        }
      }
      if (fits) return fit;
    }
    // Words longer than their column: broken where the column ends.
    fit.wrap = Qt::TextWrapAnywhere;
    return fit;
  }

  void LayTable(const std::vector<TCellText>& header,
                const std::vector<std::vector<TCellText>>& rows,
                const std::vector<double>& shares) {
    const TTableFit fit = FitTable(header, rows, shares);
    const size_t columns = fit.widths.size();
    if (columns == 0) return;
    const double padX = Mm(1.2);
    const double padY = Mm(0.5);
    const double line = Mm(0.2);
    // A row is as tall as its tallest cell, at least one line of the plain font, plus the top and
    // bottom padding.
    auto rowHeight = [&](const std::vector<TCellText>& cells) {
      double height = 0;
      for (size_t i = 0; i < cells.size() && i < columns; ++i) {
        height = std::max(height,
                          TextHeight(cells[i].bold ? fit.bold : fit.font, fit.widths[i] - 2 * padX,
                                     cells[i].text, Qt::AlignLeft | Qt::AlignTop | fit.wrap));
      }
      return std::max(height, Metrics(fit.font).height()) + 2 * padY;
    };
    auto layRow = [&](const std::vector<TCellText>& cells, double height, bool heading) {
      // A row taller than a page is cut at the page's end, never drawn over it.
      const double shown = std::min(height, bottom_ - y_);
      double x = left_;
      for (size_t i = 0; i < columns; ++i) {
        const QRectF cell(x, y_, fit.widths[i], shown);
        // Missing cells are drawn as empty bordered cells, so every row spans all columns.
        const TCellText text = i < cells.size() ? cells[i] : TCellText{};
        const QFont font = text.bold ? fit.bold : fit.font;
        int flags = fit.wrap | Qt::AlignTop;
        flags |= heading ? Qt::AlignHCenter : (text.right ? Qt::AlignRight : Qt::AlignLeft);
        // The text is clipped to its cell, so text cut by a page end or by a narrow column stays
        // inside the grid.
        Add([cell, text, font, flags, padX, padY, line, heading](QPainter& p) {
          if (heading) p.fillRect(cell, QColor(0xee, 0xee, 0xee));
          p.setPen(QPen(QColor(0x99, 0x99, 0x99), line));
          p.setBrush(Qt::NoBrush);
          p.drawRect(cell);
          p.save();
          p.setClipRect(cell);
          p.setFont(font);
          p.setPen(Qt::black);
          p.drawText(cell.adjusted(padX, padY, -padX, -padY), flags, text.text);
          p.restore();
        });
        x += fit.widths[i];
      }
      y_ += shown;
    };

    const double headerHeight = header.empty() ? 0 : rowHeight(header);
    // The 2 mm gap, the heading row and the first row must share a page before the table starts.
    Need(Mm(2) + headerHeight + (rows.empty() ? 0 : rowHeight(rows.front())));
    if (!AtTop()) y_ += Mm(2);
    if (!header.empty()) layRow(header, headerHeight, true);
    for (const auto& row : rows) {
      const double height = rowHeight(row);
      // A row that does not fit starts a new page, unless the cursor is already at the top of a
      // table without heading, where a new page would stay empty.
      if (height > Room() && !(AtTop() && header.empty())) {
        NewPage();
        // The heading row again above the rest of the table.
        if (!header.empty()) layRow(header, headerHeight, true);
      }
      layRow(row, height, false);
    }
    // 3 mm of space follows every table.
    y_ += Mm(3);
  }

  // Sizes in dots; a zero width or height means the block draws nothing.
  struct TDrawingBox {
    double width = 0;
    double height = 0;
    double captionHeight = 0;
  };

  QFont CaptionFont() const { return Font(kTextPt - 0.5, false, true); }
  static constexpr int kCaptionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

  // The size a picture takes on the page: diagrams two to a page, the
  // shaft drawings as large as a page allows, a logo small; never larger
  // than drawn, always in proportion.
  TDrawingBox DrawingBox(const TDocumentBlock& b) const {
    TDrawingBox box;
    if (b.svg.empty()) return box;
    double wMm = static_cast<double>(b.widthMm);
    double hMm = static_cast<double>(b.heightMm);
    // View-box units are taken as millimetres; a view box without area gives an empty box.
    if (wMm <= 0 || hMm <= 0) {
      QSvgRenderer renderer(QByteArray::fromStdString(b.svg));
      wMm = renderer.viewBoxF().width();
      hMm = renderer.viewBoxF().height();
      if (!(wMm > 0 && hMm > 0)) return box;
    }
    const bool logo = b.text.empty();
    const bool diagram = b.drawing.index == 0 && !logo;
    box.captionHeight = logo ? 0 : TextHeight(CaptionFont(), width_, ToQt(b.text), kCaptionFlags);
    const double gap = Mm(3);
    const double pageRoom = bottom_ - top_;
    double maxHeight = pageRoom - box.captionHeight - 2 * gap;
    if (diagram) maxHeight = pageRoom / 2 - box.captionHeight - 2 * gap;
    if (logo) maxHeight = Mm(35);
    const double maxWidth = logo ? Mm(80) : width_;
    // Capping at 1.0 keeps pictures from being enlarged, and one scale for both sides keeps their
    // proportions.
    const double scale = std::min({1.0, maxWidth / Mm(wMm), maxHeight / Mm(hMm)});
    box.width = Mm(wMm) * scale;
    box.height = Mm(hMm) * scale;
    return box;
  }

  // The SVG is rewritten once during layout, and each painting step builds its own renderer from
  // the copied bytes. Logos sit at the left margin, and other pictures are centred with their
  // caption 1 mm below.
  void LayDrawing(const TDocumentBlock& b) {
    const TDrawingBox box = DrawingBox(b);
    if (box.width <= 0 || box.height <= 0) return;
    const QByteArray svg = QByteArray::fromStdString(ColouredStrokes(b.svg));
    const bool logo = b.text.empty();
    const QFont captionFont = CaptionFont();
    const QString caption = ToQt(b.text);
    const int captionFlags = kCaptionFlags;
    const double captionHeight = box.captionHeight;
    const double gap = Mm(3);
    const double w = box.width;
    const double h = box.height;
    // The picture, its caption and a gap above and below must fit on one page together.
    Need(gap + h + captionHeight + gap);
    if (!AtTop()) y_ += gap;
    const QRectF target(logo ? left_ : left_ + (width_ - w) / 2, y_, w, h);
    Add([svg, target](QPainter& p) {
      QSvgRenderer renderer(svg);
      p.save();
      renderer.render(&p, target);
      p.restore();
    });
    y_ += h;
    if (!logo) {
      y_ += Mm(1);
      const QRectF rect(left_, y_, width_, captionHeight);
      Add([captionFont, caption, captionFlags, rect](QPainter& p) {
        p.setFont(captionFont);
        p.setPen(Qt::black);
        p.drawText(rect, captionFlags, caption);
      });
      y_ += captionHeight;
    }
    y_ += gap;
  }

  // The header holds the file name on the left and the date on the right above a rule. The footer,
  // below its rule, holds the title and "page / count". Each text is elided in the middle to half
  // the width less 2 mm, so the two sides never meet. The header stands 11 mm from the top, and
  // the footer rule at 283 mm.
  void PaintRunningTexts(QPainter& p, int page, int count) const {
    const QFont font = Font(kRunningPt);
    const QFontMetricsF fm = Metrics(font);
    p.setFont(font);
    p.setPen(QColor(0x44, 0x44, 0x44));
    const double half = width_ / 2 - Mm(2);
    const double headY = Mm(kTopMm - 9);
    const double footY = Mm(kPageHeightMm - kBottomMm + 4);
    const double height = fm.height();
    auto put = [&](double y, const QString& text, int align) {
      p.drawText(QRectF(align == Qt::AlignLeft ? left_ : left_ + width_ - half, y, half, height),
                 align | Qt::AlignTop, fm.elidedText(text, Qt::ElideMiddle, half));
    };
    put(headY, ToQt(doc_.fileName), Qt::AlignLeft);
    put(headY, ToQt(doc_.date), Qt::AlignRight);
    put(footY + Mm(1), ToQt(doc_.title), Qt::AlignLeft);
    put(footY + Mm(1), QString("%1 / %2").arg(page).arg(count), Qt::AlignRight);
    p.setPen(QPen(QColor(0x88, 0x88, 0x88), Mm(0.3)));
    p.drawLine(QPointF(left_, headY + height + Mm(1)),
               QPointF(left_ + width_, headY + height + Mm(1)));
    p.drawLine(QPointF(left_, footY), QPointF(left_ + width_, footY));
  }

  QPaintDevice& device_;
  const TCalculationDocument& doc_;
  const double top_;
  const double bottom_;
  const double left_;
  const double width_;
  double y_ = 0;
  std::vector<std::vector<TStep>> pages_;
};

// Qt's notes on standard error ("XDG_RUNTIME_DIR not set", fonts) are not
// the program's messages; an unattended run keeps them off.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    fprintf(stderr, "%s\n", qPrintable(message));
    abort();
  }
}

}  // namespace

// Null means an application already exists and stays in use. Otherwise the quiet handler is
// installed for the whole process, and the caller owns the new application and must keep it alive
// while writing. Qt needs argc and argv to outlive the application, hence the statics.
std::unique_ptr<QGuiApplication> PaintingApplication() {
  if (QCoreApplication::instance()) return nullptr;
  qInstallMessageHandler(QuietQtMessages);
  // Painting needs the fonts, not a screen: whatever the session's display
  // or platform, the offscreen one, and none of the user's arguments.
  static int argc = 3;
  static char name[] = "zod9";
  static char platform[] = "-platform";
  static char offscreen[] = "offscreen";
  static char* argv[] = {name, platform, offscreen, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

bool WritePdfDocument(std::ostream& out, const TCalculationDocument& doc) {
  // A plain core application has no fonts or painting, so only a GUI application is accepted.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Portrait);
    // With zero margins the layout itself places everything on the sheet, including the running
    // texts inside the margins.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // The same resolution as kDotsPerInch, so every Mm length is a device dot.
    pdf.setResolution(static_cast<int>(kDotsPerInch));
    pdf.setTitle(ToQt(doc.title));
    pdf.setCreator(QStringLiteral("zod9 ") + QString::fromLatin1(kProgramVersion));
    TPdfLayout layout(pdf, doc);
    // The layout pass runs over all blocks before any painting, so page breaks and the page count
    // are final.
    for (size_t i = 0; i < doc.blocks.size(); ++i) {
      layout.Lay(doc.blocks[i], i + 1 < doc.blocks.size() ? &doc.blocks[i + 1] : nullptr);
    }
    QPainter painter;
    // On failure nothing is written to out.
    if (!painter.begin(&pdf)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    layout.Paint(pdf, painter);
    if (!painter.end()) return false;
  }
  const QByteArray& bytes = buffer.data();
  out.write(bytes.constData(), bytes.size());
  // The result is the stream's state after the write.
  return static_cast<bool>(out);
}

}  // namespace zod9
