/*
 * Replays the drawing core's display list, record by record, onto this widget or onto a printer or
 * PDF page. One private replay class does the drawing for both targets. A TReplayTarget set up per
 * target gives it the coordinate map, pen scaling, minimum text height and colour rules. On the
 * screen the configured drawing area is scaled uniformly into the client area through ClientScale
 * and ClientOrigin; on paper it goes through the window's print mapping. Mouse and key handlers
 * only change the engine window's zoom, pan or 3D view and then repaint, so every picture comes
 * from the list. DrawnMapping rebuilds the mapping of the list's first window record, so clicks
 * and rubber bands convert positions with the mapping the picture was drawn with.
 */
#include "app/DrawingWindow.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRubberBand>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <functional>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/Paths.h"
#include "base/Translation.h"
#include "cad/DisplayList.h"
#include "cad/DrawingPalette.h"
#include "cad/View3D.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

// Palette index that a printer target draws black so that it shows on white paper.
constexpr int kWhite = 15;
// A single pause of the replay; a longer one in a damaged list would
// freeze the program.
constexpr int kLongestSleepMs = 10000;
// Coordinates beyond this many device pixels are clipped before drawing:
// the rasteriser loses precision far outside the page.
constexpr double kFar = 1e6;

// The background colour setting is a platform colour value (0x00BBGGRR);
// system colour codes (negative or above 24 bits) fall back to black.
QColor BackgroundColour(int value) {
  // The low byte is red, so 0x0000FF gives pure red and 0xFF0000 gives pure blue.
  if (value < 0 || value > 0xFFFFFF) return Qt::black;
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The midpoint of Qt's 0..255 lightness; on a light background the replay starts in black,
// otherwise in white.
bool IsLight(const QColor& c) {
  return c.lightness() >= 128;
}

// Where the replay draws: the widget or a printer page.
struct TReplayTarget {
  // The screen uses ToWidget here and printing uses the window's PrinterPoint, so everything after
  // the mapping is shared.
  std::function<QPointF(const TScreenPoint&)> map;  // screen position -> device
  double lengthX = 1;                               // device pixels per screen pixel
  double lengthY = 1;
  // Multiplies the record's line width: the client scale on the screen and a fixed 4 on paper.
  double penFactor = 1;
  // The screen sets 1 so that lines shrunk by a small client scale never vanish.
  double minPenWidth = 0;
  double minTextPixels = 0;  // smaller text is drawn at this height
  bool monochrome = false;
  bool printer = false;      // white paper: palette white prints black; no pauses
  bool wholePixels = false;  // positions rounded to screen pixels first, as on the screen
  bool frame = false;        // a frame through the corners of the drawing's world window
  QColor initialColour = Qt::white;
  QColor background = Qt::black;  // what the colours must stand out from (paper: white)
  // The visible device area; circles and solids that miss it are skipped, and farRect_ is built
  // from it.
  QRectF deviceRect;
};

// Liang-Barsky: clips the segment to the rectangle; false when nothing is left.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& r) {
  // Parametric form: t0 is the latest entry and t1 the earliest exit along a->b, and the four
  // pairs test the left, right, top and bottom edges. Example: a=(-10,5), b=(10,5), rect 0..100 x
  // 0..10 gives t0=0.5 from the left edge, so a becomes (0,5) and b stays (10,5).
  double t0 = 0;
  double t1 = 1;
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge, so it is wholly outside when its start lies beyond
    // it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  // The start is kept because a is overwritten before b is computed from it.
  const QPointF start = a;
  a = start + QPointF(dx * t0, dy * t0);
  b = start + QPointF(dx * t1, dy * t1);
  return true;
}

bool Finite(const QPointF& p) {
  return std::isfinite(p.x()) && std::isfinite(p.y());
}

// One pass over the list. It carries the pen, colour, text style and pending column run from
// record to record and is built afresh for each paint or page.
class TReplay {
 public:
  TReplay(QPainter& painter, const TWindowMapping& mapping, const TSettings& settings,
          const TReplayTarget& target)
      : p_(painter), mapping_(mapping), settings_(settings), t_(target) {
    // Segments are clipped to this rectangle and text anchored outside it is dropped.
    farRect_ = t_.deviceRect.adjusted(-kFar, -kFar, kFar, kFar);
    colour_ = t_.monochrome ? QColor(Qt::black) : t_.initialColour;
  }

  // Transparent mode keeps text from filling its box. Records that do not parse are skipped. The
  // final flush draws a column run that no later record ended.
  void Run(const std::vector<std::string>& records) {
    p_.setBackgroundMode(Qt::TransparentMode);
    ApplyPen();
    TDisplayRecord r;
    for (const std::string& line : records) {
      if (!ParseDisplayRecord(line, r)) continue;
      Apply(r);
    }
    FlushColumn();
  }

 private:
  // With wholePixels each world point is first rounded to an integer screen pixel, as in the
  // configured drawing area; paper uses the fractional screen position.
  QPointF Map(Real x, Real y) const {
    if (!t_.wholePixels) return t_.map(mapping_.ToScreen(x, y));
    const TPixelPoint p = mapping_.ToPixel(x, y);
    return t_.map({static_cast<Real>(p.x), static_cast<Real>(p.y)});
  }

  // A palette colour that would hardly show on the background (dark blue
  // on black, yellow on paper) is drawn lighter or darker.
  QColor Colour(int index) const {
    // Monochrome overrides every index. The background is masked to its RGB bits before
    // ReadableColour compares against it.
    if (t_.monochrome) return Qt::black;
    if (t_.printer && index == kWhite) return Qt::black;
    const std::uint32_t background = t_.background.rgb() & 0xFFFFFF;
    return QColor(static_cast<QRgb>(ReadableColour(PaletteColour(index), background)));
  }

  // The style index is clamped to 0..3 and the width is at least 1 before scaling. Example: on a
  // screen with scale 0.5, width 0 gives max(1, 1*0.5)=1 pixel; on paper, width 3 gives 12.
  void ApplyPen() {
    static constexpr Qt::PenStyle kStyles[4] = {Qt::SolidLine, Qt::DotLine, Qt::DashDotLine,
                                                Qt::DashLine};
    const double width = std::max(t_.minPenWidth, std::max(lineWidth_, 1) * t_.penFactor);
    QPen pen(colour_, width, kStyles[std::clamp(lineStyle_, 0, 3)], Qt::RoundCap, Qt::RoundJoin);
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
  }

  // Non-finite points and segments wholly outside farRect_ draw nothing.
  void Line(QPointF a, QPointF b) {
    if (!Finite(a) || !Finite(b) || !ClipSegment(a, b, farRect_)) return;
    p_.drawLine(a, b);
  }

  // A curve of many stations puts dozens of connected segments into one
  // pixel column; they are drawn as one stroke from the column's lowest to
  // its highest point, which looks the same and keeps a repaint fast.
  struct TColumnRun {
    bool active = false;
    double column = 0;
    QPointF first, last;
    double top = 0, bottom = 0;
    int segments = 0;
  };

  // A segment extends the run only if it starts exactly where the run ended and both ends lie in
  // the run's column (floor of x). A segment that crosses columns is drawn at once; one inside a
  // column starts a new run. Example: (3.2,10)-(3.7,12) then (3.7,12)-(3.9,8) make one run in
  // column 3 with top 8 and bottom 12.
  void CurveSegment(QPointF a, QPointF b) {
    // A non-finite end breaks the chain, so the pending run is drawn and this segment is not.
    if (!Finite(a) || !Finite(b)) {
      FlushColumn();
      return;
    }
    const double ca = std::floor(a.x());
    const double cb = std::floor(b.x());
    TColumnRun& run = run_;
    if (run.active && a == run.last && ca == run.column && cb == run.column) {
      run.top = std::min(run.top, b.y());
      run.bottom = std::max(run.bottom, b.y());
      run.last = b;
      ++run.segments;
      return;
    }
    FlushColumn();
    if (ca != cb) {
      Line(a, b);
      return;
    }
    run = {true, ca, a, b, std::min(a.y(), b.y()), std::max(a.y(), b.y()), 1};
  }

  // A run of one segment keeps its true slope; longer runs become one vertical line at the first
  // point's x from top to bottom.
  void FlushColumn() {
    if (!run_.active) return;
    run_.active = false;
    if (run_.segments == 1) {
      Line(run_.first, run_.last);
    } else {
      Line(QPointF(run_.first.x(), run_.top), QPointF(run_.first.x(), run_.bottom));
    }
  }

  // The box of a circle, or an empty rectangle when it cannot be seen.
  QRectF CircleBox(Real cx, Real cy, Real r) const {
    // normalized() orders the corners whichever way the mapping turns y. The one-pixel margin lets
    // a circle just outside still show its pen. The default QRectF returned otherwise is null,
    // which callers test.
    const QRectF box = QRectF(Map(cx - r, cy + r), Map(cx + r, cy - r)).normalized();
    if (!Finite(box.topLeft()) || !Finite(box.bottomRight())) return {};
    if (box.width() > kFar || box.height() > kFar) return {};
    if (!box.adjusted(-1, -1, 1, 1).intersects(t_.deviceRect)) return {};
    return box;
  }

  void Apply(const TDisplayRecord& r) {
    const std::vector<Real>& n = r.numbers;
    // Records with too few numbers are ignored rather than read past their end.
    auto has = [&](size_t count) { return n.size() >= count; };
    // A pending run is drawn before a colour or style record changes the pen, so it keeps the pen
    // it was started with.
    if (r.code != TDisplayCode::Line) FlushColumn();
    switch (r.code) {
      case TDisplayCode::Circle:
        if (has(3)) {
          const QRectF box = CircleBox(n[0], n[1], n[2]);
          if (!box.isNull()) p_.drawEllipse(box);
        }
        break;
      case TDisplayCode::Line:
        if (has(4)) CurveSegment(Map(n[0], n[1]), Map(n[2], n[3]));
        break;
      case TDisplayCode::Arc:
        if (has(5)) Arc(n[0], n[1], n[2], n[3], n[4]);
        break;
      case TDisplayCode::Text:
        if (has(2)) Text(n[0], n[1], r.text);
        break;
      case TDisplayCode::Solid:
        if (has(8)) Solid(n);
        break;
      case TDisplayCode::Color:
        if (has(1)) {
          colour_ = Colour(static_cast<int>(n[0]));
          ApplyPen();
        }
        break;
      case TDisplayCode::TextStyle:
        if (has(4)) {
          textWidth_ = n[1];
          textHeight_ = n[2];
          textAngle_ = n[3];
        }
        break;
      case TDisplayCode::Window:
        if (has(8)) Window(n);
        break;
      case TDisplayCode::LineStyle:
        if (has(1)) {
          lineStyle_ = static_cast<int>(n[0]);
          ApplyPen();
        }
        break;
      case TDisplayCode::LineWidth:
        if (has(1)) {
          // Clamped before the int conversion so a huge or negative width cannot overflow it.
          lineWidth_ = static_cast<int>(std::clamp<Real>(n[0], 0, 1000));
          ApplyPen();
        }
        break;
      case TDisplayCode::Sleep:
        // Only on the screen and only for positive values, capped at kLongestSleepMs; the pause
        // holds up the paint in progress.
        if (has(1) && !t_.printer && n[0] > 0) {
          QThread::msleep(static_cast<unsigned long>(std::min<Real>(n[0], kLongestSleepMs)));
        }
        break;
    }
  }

  // Screen coordinates are clamped to plus or minus 1e6 before the int conversion; n[4..7] is the
  // world rectangle. The frame is drawn once, through the world window of the first window record.
  void Window(const std::vector<Real>& n) {
    auto pixel = [](Real v) { return static_cast<int>(std::clamp<Real>(v, -1e6L, 1e6L)); };
    mapping_.ReplayWindow({pixel(n[0]), pixel(n[1]), pixel(n[2]), pixel(n[3])},
                          {n[4], n[5], n[6], n[7]});
    if (t_.frame && !framed_) {
      framed_ = true;
      const TWorldRect& w = mapping_.World();
      const QPointF c[4] = {Map(w.xmin, w.ymin), Map(w.xmax, w.ymin), Map(w.xmax, w.ymax),
                            Map(w.xmin, w.ymax)};
      for (int i = 0; i < 4; ++i) Line(c[i], c[(i + 1) % 4]);
    }
  }

  // fmod keeps the sign, so start 350 and end 10 give -340 and then 20 degrees. Qt counts angles
  // in sixteenths of a degree, so a start of 90 becomes 1440.
  void Arc(Real cx, Real cy, Real r, Real start, Real end) {
    const QRectF box = CircleBox(cx, cy, r);
    if (box.isNull()) return;
    double span = std::fmod(static_cast<double>(end - start), 360.0);
    if (span <= 0) span += 360;  // equal angles draw the whole circle
    p_.drawArc(box, static_cast<int>(std::lround(static_cast<double>(start) * 16)),
               static_cast<int>(std::lround(span * 16)));
  }

  // Takes the four corners from n[0..7]. Any non-finite corner drops the solid. One reaching past
  // farRect_ is cut to it. The fill uses the current colour and no outline, and save/restore keeps
  // the pen for later records.
  void Solid(const std::vector<Real>& n) {
    QPolygonF polygon;
    for (int i = 0; i < 4; ++i) {
      const QPointF q = Map(n[2 * i], n[2 * i + 1]);
      if (!Finite(q)) return;
      polygon << q;
    }
    if (!polygon.boundingRect().intersects(t_.deviceRect)) return;
    if (!farRect_.contains(polygon.boundingRect())) {
      polygon = polygon.intersected(QPolygonF(farRect_));
    }
    p_.save();
    p_.setPen(Qt::NoPen);
    p_.setBrush(colour_);
    p_.drawPolygon(polygon);
    p_.restore();
  }

  // The device height is text height times ScaleY times the height factor (1 when the setting is
  // not positive) times lengthY. The check !(pixelHeight >= 1) also rejects NaN. Until a TextStyle
  // record arrives the height is 0, so such text is skipped.
  void Text(Real x, Real y, const std::string& utf8) {
    if (utf8.empty()) return;
    const QPointF at = Map(x, y);
    if (!Finite(at) || !farRect_.contains(at)) return;
    const Real heightFactor = settings_.TextHeightFactor > 0 ? settings_.TextHeightFactor : 1;
    const double pixelHeight =
        static_cast<double>(textHeight_ * mapping_.ScaleY() * heightFactor) * t_.lengthY;
    const double charWidth =
        static_cast<double>(textWidth_ * mapping_.ScaleX() * settings_.GraphicsTextWidthFactor) *
        t_.lengthX;
    if (!(pixelHeight >= 1) || pixelHeight > 20000) return;  // unreadable or absurd
    const double drawnHeight = std::max(pixelHeight, t_.minTextPixels);
    QFont font(QString::fromStdString(settings_.GraphicsFont));
    font.setPixelSize(static_cast<int>(std::lround(drawnHeight)));
    const int style = settings_.GraphicsFontStyle;
    // Style bits: 1 bold, 2 italic, 4 underline, 8 strike-out.
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    const QString text = QString::fromStdString(utf8);
    // Measured on the painter's device, so a printer's resolution is taken into account.
    const QFontMetricsF metrics(font, p_.device());
    const double average = metrics.averageCharWidth();
    const double natural = metrics.horizontalAdvance(text);
    double scaleX = 1;
    if (charWidth > 0 && average > 0 && natural > 0) {
      // Text raised to the legible minimum keeps its proportions, but no text
      // runs wider than the drawing gives it (characters times the width the
      // drawing sets), so that texts fitted to a field stay inside it.
      const double proportional = charWidth * drawnHeight / pixelHeight / average;
      // Example: charWidth 10, pixelHeight and drawnHeight 10, average 8 gives proportional 1.25;
      // four characters with a natural width of 36 give room 40/36 = 1.11, so scaleX is 1.11.
      const double room = charWidth * static_cast<double>(text.size()) / natural;
      scaleX = std::clamp(std::min(proportional, room), 0.01, 40.0);
    }
    p_.save();
    p_.setFont(font);
    p_.translate(at);
    // Qt rotates clockwise on a y-down device, so the angle is negated for a positive angle to
    // turn the text counterclockwise on the page.
    p_.rotate(-static_cast<double>(textAngle_));
    p_.scale(scaleX, 1);
    // The point is the start of the base line, as in the drawing files.
    p_.drawText(QPointF(0, 0), text);
    p_.restore();
  }

  QPainter& p_;
  // A copy: window records change it during the pass without touching the engine's window.
  TWindowMapping mapping_;
  const TSettings& settings_;
  TReplayTarget t_;
  QRectF farRect_;
  QColor colour_;
  int lineStyle_ = 0;
  int lineWidth_ = 1;
  Real textWidth_ = 0;
  Real textHeight_ = 0;
  Real textAngle_ = 0;
  TColumnRun run_;
  bool framed_ = false;
};

// The hourglass for as long as it lives.
class TWaitCursor {
 public:
  // Restored in the destructor, so the cursor comes back on every exit from the scope.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace

// StrongFocus lets keys reach keyPressEvent. The opaque-paint attribute matches paintEvent, which
// fills the whole rectangle first.
TFkorvgra::TFkorvgra(Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(80, 60);
}

TFkorvgra::~TFkorvgra() = default;

// update() schedules a paint; RepaintWaiting paints at once instead.
void TFkorvgra::Replay() {
  update();
}

void TFkorvgra::Regen() {
  ws_.cad.window.Regen();
  RepaintWaiting();
}

void TFkorvgra::RepaintWaiting() {
  TWaitCursor wait;
  repaint();
}

// The drawing area spans pixels 0..ScreenWidth, so it is one wider than that value. Example: 639 x
// 479 becomes 640 x 480; a 1280 x 720 widget gives min(2, 1.5) = 1.5. The 1e-6 floor keeps
// ToScreen's division finite in an empty widget.
double TFkorvgra::ClientScale() const {
  const TDrawingWindow& w = ws_.cad.window;
  const double sw = w.ScreenWidth() + 1.0;
  const double sh = w.ScreenHeight() + 1.0;
  return std::max(1e-6, std::min(width() / sw, height() / sh));
}

// Centres the leftover space; in the example above, x = (1280 - 960) / 2 = 160 and y = 0.
QPointF TFkorvgra::ClientOrigin() const {
  const TDrawingWindow& w = ws_.cad.window;
  const double f = ClientScale();
  return {(width() - f * (w.ScreenWidth() + 1.0)) / 2,
          (height() - f * (w.ScreenHeight() + 1.0)) / 2};
}

QPointF TFkorvgra::ToWidget(double screenX, double screenY) const {
  // Screen pixel n covers [n, n + 1): its centre keeps one-pixel lines sharp.
  const double f = ClientScale();
  return ClientOrigin() + QPointF((screenX + 0.5) * f, (screenY + 0.5) * f);
}

// The exact inverse of ToWidget.
QPointF TFkorvgra::ToScreen(const QPointF& widgetPoint) const {
  const double f = ClientScale();
  const QPointF d = (widgetPoint - ClientOrigin()) / f;
  return {d.x() - 0.5, d.y() - 0.5};
}

QPointF TFkorvgra::WorldToWidget(double x, double y) const {
  const TScreenPoint p = DrawnMapping().ToScreen(x, y);
  return ToWidget(static_cast<double>(p.x), static_cast<double>(p.y));
}

// Y is flipped: world y grows as screen y falls below the viewport bottom. A zero scale returns
// the origin.
QPointF TFkorvgra::WidgetToWorld(const QPointF& widgetPoint) const {
  const TWindowMapping m = DrawnMapping();
  const QPointF screen = ToScreen(widgetPoint);
  const double sx = static_cast<double>(m.ScaleX());
  const double sy = static_cast<double>(m.ScaleY());
  if (sx == 0 || sy == 0) return {};
  return {static_cast<double>(m.Shown().xmin) + (screen.x() - m.Viewport().left) / sx,
          static_cast<double>(m.Shown().ymin) + (m.Viewport().bottom - screen.y()) / sy};
}

// Only the first window record counts. If that record has fewer than 8 numbers, the window's own
// mapping is returned unchanged.
TWindowMapping TFkorvgra::DrawnMapping() const {
  const TDrawingWindow& window = ws_.cad.window;
  TWindowMapping mapping = window;
  TDisplayRecord r;
  for (const std::string& line : window.list.Records()) {
    if (!ParseDisplayRecord(line, r) || r.code != TDisplayCode::Window) continue;
    if (r.numbers.size() < 8) break;
    const auto& n = r.numbers;
    auto pixel = [](Real v) { return static_cast<int>(std::clamp<Real>(v, -1e6L, 1e6L)); };
    mapping.ReplayWindow({pixel(n[0]), pixel(n[1]), pixel(n[2]), pixel(n[3])},
                         {n[4], n[5], n[6], n[7]});
    break;
  }
  return mapping;
}

// Monochrome paints on white. The replay starts from the engine window's mapping and its records.
void TFkorvgra::paintEvent(QPaintEvent*) {
  const TSettings& s = ws_.settings;
  const bool mono = !s.ColourGraphics;
  const QColor background = mono ? QColor(Qt::white) : BackgroundColour(s.BackgroundColour);
  QPainter painter(this);
  painter.fillRect(rect(), background);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const double f = ClientScale();
  TReplayTarget target;
  target.map = [this](const TScreenPoint& p) {
    return ToWidget(static_cast<double>(p.x), static_cast<double>(p.y));
  };
  target.lengthX = target.lengthY = f;
  target.penFactor = f;
  target.minPenWidth = 1;
  // Text on the screen stays legible however far the drawing is zoomed out.
  target.minTextPixels = 8;
  target.wholePixels = true;
  target.monochrome = mono;
  target.initialColour = IsLight(background) ? QColor(Qt::black) : QColor(Qt::white);
  target.background = background;
  target.deviceRect = QRectF(rect());
  TReplay(painter, ws_.cad.window, s, target).Run(ws_.cad.window.list.Records());
  // The overlay comes after the replay, in its own save/restore, so it lies on top of the picture.
  if (overlay) {
    painter.save();
    overlay(painter);
    painter.restore();
  }
}

bool TFkorvgra::PrintDrawing(QPrinter& printer) {
  return PrintDrawingOn(printer);
}

// end() reports whether the device finished the page, and that is the result.
bool TFkorvgra::PrintDrawingOn(QPaintDevice& device) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  PaintPage(painter, device);
  return painter.end();
}

// Dots per inch divided by 25.4 gives device pixels per millimetre. The window's own colour mode
// wins when it is nonzero; mode 1 prints monochrome. lengthX and lengthY are the printed size of
// one screen pixel.
void TFkorvgra::PaintPage(QPainter& painter, QPaintDevice& device) {
  const TDrawingWindow& window = ws_.cad.window;
  const TSettings& s = ws_.settings;
  const TPrintMapping page = window.PrintMapping(
      device.width(), device.height(), device.logicalDpiX() / 25.4L, device.logicalDpiY() / 25.4L);
  const int mode = window.printParameters.colourMode != 0 ? window.printParameters.colourMode
                                                          : s.PrintColourMode;
  TReplayTarget target;
  target.map = [&window, page](const TScreenPoint& p) {
    const TPixelPoint q = window.PrinterPoint(p.x, p.y, page);
    return QPointF(static_cast<double>(q.x), static_cast<double>(q.y));
  };
  target.lengthX = static_cast<double>(window.PrinterLength(1, page));
  target.lengthY = static_cast<double>(window.PrinterLengthY(1, page));
  target.penFactor = 4;
  target.monochrome = mode == 1 || !s.ColourGraphics;
  target.printer = true;
  target.frame = s.PrintBorder;
  target.initialColour = Qt::black;
  target.background = Qt::white;
  target.deviceRect = QRectF(0, 0, device.width(), device.height());
  painter.setRenderHint(QPainter::Antialiasing);
  TReplay(painter, window, s, target).Run(window.list.Records());
}

// The file name is checked before anything is written. Orientation 1 is portrait and any other
// value landscape. A failure sets AbortFlag and shows a message.
bool TFkorvgra::PrintDrawingToPdf(const QString& path) {
  if (!CheckNewFileName(ws_, path.toStdString(), false)) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setResolution(600);
  printer.setPageOrientation(ws_.settings.PrintOrientation == 1 ? QPageLayout::Portrait
                                                                : QPageLayout::Landscape);
  if (PrintDrawing(printer)) return true;
  ws_.messages.AbortFlag = true;
  ShowError(ws_,
            Placed(TrCp850(Oem("fichier %1 erreur d'accès au fichier !")), {path.toStdString()}));
  return false;
}

bool TFkorvgra::PrintDrawingWithDialog() {
  // With no printer installed, the page goes into a PDF whose name the user picks; a cancel sets
  // AbortFlag.
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    TFileDialogRequest request;
    request.caption = "PDF";
    const std::string name = ws_.shell.currentFileName;
    request.fileName = name.empty() ? "drawing.pdf" : BaseNameOf(name) + ".pdf";
    request.directory = ws_.shell.fileDirectory;
    request.filter = "PDF (*.pdf)|*.pdf";
    const std::optional<std::string> path = ws_.ui.SaveFileDialog(request);
    if (!path) {
      ws_.messages.AbortFlag = true;
      return false;
    }
    return PrintDrawingToPdf(QString::fromStdString(*path));
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(ws_.settings.PrintOrientation == 1 ? QPageLayout::Portrait
                                                                : QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) {
    ws_.messages.AbortFlag = true;
    return false;
  }
  if (PrintDrawing(printer)) return true;
  ws_.messages.AbortFlag = true;
  return false;
}

// Keys are translated to the engine's own key set. The engine applies the Zoom and Pan settings,
// and the repaint happens at once.
bool TFkorvgra::processKey(int key) {
  TDrawingKey k;
  switch (key) {
    case Qt::Key_Escape:
      k = TDrawingKey::Escape;
      break;
    case Qt::Key_F5:
      k = TDrawingKey::F5;
      break;
    case Qt::Key_Left:
      k = TDrawingKey::Left;
      break;
    case Qt::Key_Right:
      k = TDrawingKey::Right;
      break;
    case Qt::Key_Up:
      k = TDrawingKey::Up;
      break;
    case Qt::Key_Down:
      k = TDrawingKey::Down;
      break;
    case Qt::Key_PageUp:
      k = TDrawingKey::PageUp;
      break;
    case Qt::Key_PageDown:
      k = TDrawingKey::PageDown;
      break;
    case Qt::Key_Plus:
      k = TDrawingKey::Plus;
      break;
    case Qt::Key_Minus:
      k = TDrawingKey::Minus;
      break;
    default:
      return false;
  }
  ws_.cad.window.ProcessKey(k, ws_.settings.Zoom, ws_.settings.Pan);
  repaint();
  return true;
}

void TFkorvgra::keyPressEvent(QKeyEvent* event) {
  if (processKey(event->key())) {
    event->accept();
  } else {
    QWidget::keyPressEvent(event);
  }
}

void TFkorvgra::mousePressEvent(QMouseEvent* event) {
  // The right button resets the zoom. The left button without Ctrl turns the view only while the
  // 3D view's recorded generation equals the list's; otherwise it starts a rubber band, created
  // once and then reused.
  if (event->button() == Qt::RightButton) {
    ws_.cad.window.ResetZoom();
    repaint();
  } else if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ControlModifier) &&
             ws_.cad.view3D.screenGeneration == ws_.cad.window.list.Generation()) {
    turning_ = true;
    turnFrom_ = event->position().toPoint();
  } else if (event->button() == Qt::LeftButton) {
    banding_ = true;
    bandStart_ = event->position().toPoint();
    if (!band_) band_ = std::make_unique<QRubberBand>(QRubberBand::Rectangle, this);
    band_->setGeometry(QRect(bandStart_, QSize()));
    band_->show();
  }
  event->accept();
}

void TFkorvgra::mouseMoveEvent(QMouseEvent* event) {
  if (turning_) {
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - turnFrom_;
    // Each move turns by the step since the last position, so 100 pixels sideways turn 50 degrees.
    if (!moved.isNull()) {
      turnFrom_ = at;
      // Half a degree a pixel: across the window is about a half turn.
      constexpr double kRadiansPerPixel = 0.5 * static_cast<double>(kPi) / 180;
      TurnScreenView3D(ws_, moved.x() * kRadiansPerPixel, moved.y() * kRadiansPerPixel);
      repaint();
    }
  } else if (banding_ && band_) {
    band_->setGeometry(QRect(bandStart_, event->position().toPoint()).normalized());
  }
  event->accept();
}

void TFkorvgra::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && turning_) {
    turning_ = false;
    event->accept();
    return;
  }
  if (event->button() != Qt::LeftButton || !banding_) return;
  banding_ = false;
  if (band_) band_->hide();
  const QPoint end = event->position().toPoint();
  // A click, not a band: the drawing position goes to whoever asked for it.
  if ((end - bandStart_).manhattanLength() <= 2) {
    if (clicked) clicked(WidgetToWorld(end));
    event->accept();
    return;
  }
  // A band with zero width or height zooms nothing. Otherwise the corners go to screen coordinates
  // and are read with the drawn mapping; the repaint happens only if the zoom was accepted.
  if (end.x() == bandStart_.x() || end.y() == bandStart_.y()) return;
  const QPointF a = ToScreen(bandStart_);
  const QPointF b = ToScreen(end);
  if (ws_.cad.window.RubberBandZoomScreen(DrawnMapping(), a.x(), a.y(), b.x(), b.y())) {
    RepaintWaiting();
  }
  event->accept();
}

void TFkorvgra::mouseDoubleClickEvent(QMouseEvent* event) {
  // Other buttons are treated as a press, so a right double-click resets the zoom again.
  if (event->button() != Qt::LeftButton) {
    mousePressEvent(event);
    return;
  }
  // Cancels the band started by the double-click's first press before restoring the drawing's full
  // window.
  banding_ = false;
  if (band_) band_->hide();
  TDrawingWindow& w = ws_.cad.window;
  w.RestoreLimit();
  w.ResetZoom();
  w.ReSetWindow();
  repaint();
  event->accept();
}

}  // namespace zod9
