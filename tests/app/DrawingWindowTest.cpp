// The drawing window widget: keys, mouse, rubber band, replay colours and
// printing, driven through real Qt events on the offscreen platform.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QRubberBand>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/DrawingWindow.h"
#include "cad/CadState.h"
#include "cad/DrawingPalette.h"
#include "cad/View3D.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

class DrawingWindowWidget : public testing::Test {
 protected:
  DrawingWindowWidget() {
    // A 400 x 300 drawing area shown pixel for pixel in a 400 x 300 widget.
    ws.settings.DrawingAreaWidth = 399;
    ws.settings.DrawingAreaHeight = 299;
    window().SetScreen(399, 299);
    EXPECT_TRUE(window().Header(0, 0, 160, 120));
    widget.resize(400, 300);
    widget.show();
  }

  TDrawingWindow& window() { return ws.cad.window; }

  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&widget, &event);
  }
  void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
    // A move carries no button of its own but holds the one pressed.
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, widget.mapToGlobal(at), changed, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
  }
  void Band(QPointF from, QPointF to) {
    Mouse(QEvent::MouseButtonPress, from);
    Mouse(QEvent::MouseMove, (from + to) / 2);
    Mouse(QEvent::MouseMove, to);
    Mouse(QEvent::MouseButtonRelease, to);
  }

  // A horizontal and a vertical line of one palette colour, 3 pixels wide.
  void DrawCross(int paletteIndex) {
    window().list.SetLineWidth(3);
    window().list.SetColor(paletteIndex);
    window().list.Line(10, 60, 150, 60);
    window().list.Line(80, 10, 80, 110);
  }
  QImage Picture() { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // The widget pixel of a world point under the mapping of the window.
  QPoint WidgetPixel(Real x, Real y) {
    const TPixelPoint s = window().ToPixel(x, y);
    const QPointF w = widget.ToWidget(static_cast<double>(s.x), static_cast<double>(s.y));
    return {static_cast<int>(std::floor(w.x())), static_cast<int>(std::floor(w.y()))};
  }

  ScriptedUi ui;
  Workspace ws{ui};
  TFkorvgra widget{ws};
};

void ExpectSameRect(const TWorldRect& a, const TWorldRect& b, double tolerance) {
  EXPECT_NEAR(static_cast<double>(a.xmin), static_cast<double>(b.xmin), tolerance);
  EXPECT_NEAR(static_cast<double>(a.xmax), static_cast<double>(b.xmax), tolerance);
  EXPECT_NEAR(static_cast<double>(a.ymin), static_cast<double>(b.ymin), tolerance);
  EXPECT_NEAR(static_cast<double>(a.ymax), static_cast<double>(b.ymax), tolerance);
}

bool IsRed(QRgb c) {
  return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}
bool IsDark(QRgb c) {
  return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90;
}

TEST_F(DrawingWindowWidget, DenseCurveKeepsEachColumnsLowestAndHighestPoint) {
  // 3000 connected segments over some 300 pixel columns, zigzagging
  // between 40 and 80 with one spike to 100; then one short line alone.
  window().list.SetLineWidth(3);
  window().list.SetColor(12);
  Real x = 20, y = 40;
  for (int i = 1; i <= 3000; ++i) {
    const Real nx = 20 + 120.0L * i / 3000;
    const Real ny = i == 1500 ? 100 : (i % 2 == 0 ? 40 : 80);
    window().list.Line(x, y, nx, ny);
    x = nx;
    y = ny;
  }
  window().list.Line(10, 20, 10, 30);
  widget.Replay();
  const QImage image = Picture();
  const Real spikeX = 20 + 120.0L * 1500 / 3000;
  EXPECT_TRUE(IsRed(image.pixel(WidgetPixel(spikeX, 99))));
  for (Real at : {30.0L, 75.0L, 120.0L}) {
    EXPECT_TRUE(IsRed(image.pixel(WidgetPixel(at, 42)))) << static_cast<double>(at);
    EXPECT_TRUE(IsRed(image.pixel(WidgetPixel(at, 78)))) << static_cast<double>(at);
    EXPECT_TRUE(IsDark(image.pixel(WidgetPixel(at, 30)))) << static_cast<double>(at);
  }
  EXPECT_TRUE(IsRed(image.pixel(WidgetPixel(10, 25))));
}

TEST_F(DrawingWindowWidget, PlusThenMinusReturnsToTheSameRectangle) {
  ws.settings.Zoom = 1.5L;
  const TWorldRect full = window().Shown();
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Plus, Qt::KeypadModifier);
  const TWorldRect in = window().Shown();
  EXPECT_LT(in.xmax - in.xmin, (full.xmax - full.xmin) / 3);
  Key(Qt::Key_Plus);  // the plain key zooms as well
  EXPECT_LT(window().Shown().xmax - window().Shown().xmin, in.xmax - in.xmin);
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Minus, i % 2 ? Qt::KeypadModifier : Qt::NoModifier);
  ExpectSameRect(window().Shown(), full, 1e-9);
}

TEST_F(DrawingWindowWidget, KeysPanAndEscapeOrF5ResetTheZoom) {
  const TWorldRect full = window().Shown();
  const TZoomRect fullZoom = window().Zoom();
  struct TCase {
    int key;
    Real dx;  // expected shift of the shown rectangle in zoom-rectangle widths
    Real dy;
  };
  const Real pan = 0.1L;
  ws.settings.Pan = pan;
  const TCase cases[] = {{Qt::Key_Left, -pan, 0},      {Qt::Key_Right, pan, 0},
                         {Qt::Key_Up, 0, pan},         {Qt::Key_Down, 0, -pan},
                         {Qt::Key_PageUp, 0, 5 * pan}, {Qt::Key_PageDown, 0, -5 * pan}};
  for (const int reset : {Qt::Key_Escape, Qt::Key_F5}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.key);
      Key(Qt::Key_Plus);
      const TWorldRect zoomed = window().Shown();
      Key(c.key);
      // A zoom-rectangle width in world units.
      const TZoomRect z = window().Zoom();
      const TPixelRect& v = window().Viewport();
      const Real w =
          (z.x2 - z.x1) / (v.right - v.left) * (window().World().xmax - window().World().xmin);
      const Real h =
          (z.y2 - z.y1) / (v.bottom - v.top) * (window().World().ymax - window().World().ymin);
      EXPECT_NEAR(static_cast<double>(window().Shown().xmin - zoomed.xmin),
                  static_cast<double>(c.dx * w), 1e-9);
      EXPECT_NEAR(static_cast<double>(window().Shown().ymin - zoomed.ymin),
                  static_cast<double>(c.dy * h), 1e-9);
      Key(reset);
      ExpectSameRect(window().Shown(), full, 1e-12);
      EXPECT_EQ(window().Zoom().x2, fullZoom.x2);
    }
  }
}

TEST_F(DrawingWindowWidget, RubberBandZoomsAlikeInEitherDirection) {
  const TWorldRect full = window().Shown();
  const Real sx = window().ScaleX();
  Band({300, 250}, {100, 100});
  EXPECT_FALSE(widget.findChild<QRubberBand*>()->isVisible());
  const TWorldRect backwards = window().Shown();
  // The band (pixels 100 to 300, centres at n - 0.5 in screen terms) fills
  // the picture across, centred; the proportions of the drawing stay.
  const Real bandLeft = full.xmin + (99.5L - window().Viewport().left) / sx;
  const Real bandRight = full.xmin + (299.5L - window().Viewport().left) / sx;
  EXPECT_LE(static_cast<double>(backwards.xmin), static_cast<double>(bandLeft) + 1e-9);
  EXPECT_GE(static_cast<double>(backwards.xmax), static_cast<double>(bandRight) - 1e-9);
  EXPECT_NEAR(static_cast<double>(backwards.xmin), static_cast<double>(bandLeft),
              static_cast<double>(0.01L * (bandRight - bandLeft)));
  EXPECT_NEAR(static_cast<double>(backwards.xmin + backwards.xmax),
              static_cast<double>(bandLeft + bandRight), 1e-9);
  EXPECT_EQ(window().ScaleX(), window().ScaleY());
  Key(Qt::Key_Escape);
  Band({100, 100}, {300, 250});
  ExpectSameRect(window().Shown(), backwards, 1e-12);

  // A band without width or height changes nothing.
  const TZoomRect zoom = window().Zoom();
  Band({50, 50}, {50, 200});
  Band({50, 50}, {200, 50});
  EXPECT_EQ(window().Zoom().x1, zoom.x1);
  EXPECT_EQ(window().Zoom().y2, zoom.y2);

  // At twice the size the same band, twice as large, zooms the same way.
  Key(Qt::Key_Escape);
  widget.resize(800, 600);
  Band({600, 500}, {200, 200});
  ExpectSameRect(window().Shown(), backwards, 1e-9);
}

TEST_F(DrawingWindowWidget, RubberBandIsVisibleWhileDragging) {
  Mouse(QEvent::MouseButtonPress, {40, 40});
  Mouse(QEvent::MouseMove, {120, 90});
  const QRubberBand* band = widget.findChild<QRubberBand*>();
  ASSERT_NE(band, nullptr);
  EXPECT_TRUE(band->isVisible());
  EXPECT_EQ(band->geometry(), QRect(QPoint(40, 40), QPoint(120, 90)));
  Mouse(QEvent::MouseButtonRelease, {120, 90});
  EXPECT_FALSE(band->isVisible());
}

TEST_F(DrawingWindowWidget, RightClickResetsAndDoubleClickResetsEverything) {
  DrawCross(4);
  const QPoint centre = WidgetPixel(80, 60);
  ASSERT_TRUE(IsRed(Picture().pixel(centre)));
  const TWorldRect full = window().Shown();

  Band({150, 100}, {250, 200});
  Mouse(QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton);
  ExpectSameRect(window().Shown(), full, 1e-12);

  // Zoomed, the vertical line leaves its column.
  auto redInColumn = [](const QImage& image, int x) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) count += IsRed(image.pixel(x, y));
    return count;
  };
  ASSERT_GT(redInColumn(Picture(), centre.x()), 200);
  Band({10, 10}, {150, 250});
  EXPECT_LT(redInColumn(Picture(), centre.x()), 10);
  Mouse(QEvent::MouseButtonPress, {30, 30});
  Mouse(QEvent::MouseButtonRelease, {30, 30});
  Mouse(QEvent::MouseButtonDblClick, {30, 30});
  Mouse(QEvent::MouseButtonRelease, {30, 30});
  // The window is back on the unit window, the zoom covers the whole screen
  // and the drawing is shown whole again (within the one-pixel border).
  EXPECT_EQ(window().World().xmax, 1);
  EXPECT_EQ(window().Zoom().x1, 0);
  EXPECT_EQ(window().Zoom().x2, 399);
  const QImage reset = Picture();
  int lit = 0;
  for (int x = centre.x() - 2; x <= centre.x() + 2; ++x) lit = std::max(lit, redInColumn(reset, x));
  EXPECT_GT(lit, 200);
}

// Over the 3D view a drag with the left button turns the shaft: new angles,
// a new picture; the zoom keys work on the turned view, and Ctrl with the
// drag still draws the rubber band.
TEST_F(DrawingWindowWidget, DraggingTurnsThe3DView) {
  test::TTempDir dir;
  ws.settings.TempDir = dir.Dir();
  ws.settings.Edit3D = false;
  TShaftModel& m = ws.model;
  m.SectionCount = 2;
  m.Section(1).De0 = m.Section(1).Den = 30;
  m.Section(2).x0 = 60;
  m.Section(2).De0 = m.Section(2).Den = 50;
  m.TotalLength = 140;
  SetEndMarker(m);
  DrawShaft3D(ws, cdScreen);
  ASSERT_FALSE(ws.messages.AbortFlag);
  const auto angles = ws.settings.View3D;
  const QImage before = Picture();

  Mouse(QEvent::MouseButtonPress, {200, 150});
  Mouse(QEvent::MouseMove, {230, 140});
  Mouse(QEvent::MouseMove, {260, 130});
  Mouse(QEvent::MouseButtonRelease, {260, 130});
  EXPECT_EQ(widget.findChild<QRubberBand*>(), nullptr);
  EXPECT_NE(ws.settings.View3D, angles);
  EXPECT_NE(Picture(), before);

  // Zooming in keeps the turned view.
  const auto turned = ws.settings.View3D;
  const TWorldRect full = window().Shown();
  Key(Qt::Key_Plus);
  EXPECT_LT(window().Shown().xmax - window().Shown().xmin, full.xmax - full.xmin);
  EXPECT_EQ(ws.settings.View3D, turned);

  // Ctrl + drag: the rubber band, no turn.
  auto ctrl = [this](QEvent::Type type, QPointF at) {
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, widget.mapToGlobal(at), changed, held, Qt::ControlModifier);
    QCoreApplication::sendEvent(&widget, &event);
  };
  ctrl(QEvent::MouseButtonPress, {100, 100});
  ctrl(QEvent::MouseMove, {200, 200});
  const QRubberBand* band = widget.findChild<QRubberBand*>();
  ASSERT_NE(band, nullptr);
  EXPECT_TRUE(band->isVisible());
  ctrl(QEvent::MouseButtonRelease, {200, 200});
  EXPECT_EQ(ws.settings.View3D, turned);

  // Another drawing on the screen: the drag is the rubber band again.
  window().list.Clear();
  Mouse(QEvent::MouseButtonPress, {40, 40});
  Mouse(QEvent::MouseMove, {120, 90});
  EXPECT_TRUE(band->isVisible());
  Mouse(QEvent::MouseButtonRelease, {120, 90});
  EXPECT_EQ(ws.settings.View3D, turned);
}

TEST_F(DrawingWindowWidget, PaletteColoursAndMonochrome) {
  // Drawing colour numbers 1 and 256 both give palette 12 (red); a repeated
  // colour adds no record.
  window().list.SetColor(GetColorTurbo(256));
  const size_t records = window().list.Records().size();
  window().list.SetColor(GetColorTurbo(1));
  EXPECT_EQ(window().list.Records().size(), records);
  window().list.Line(10, 90, 150, 90);
  DrawCross(4);

  QImage colour = Picture();
  EXPECT_TRUE(IsRed(colour.pixel(WidgetPixel(40, 90))));
  EXPECT_TRUE(IsRed(colour.pixel(WidgetPixel(40, 60))));
  EXPECT_TRUE(IsDark(colour.pixel(5, 5)));  // the configured background, black

  ws.settings.ColourGraphics = false;
  QImage mono = Picture();
  EXPECT_TRUE(IsDark(mono.pixel(WidgetPixel(40, 60))));
  EXPECT_TRUE(IsDark(mono.pixel(WidgetPixel(40, 90))));
  EXPECT_EQ(mono.pixel(5, 5), qRgb(255, 255, 255));
  for (int y = 0; y < mono.height(); ++y) {
    for (int x = 0; x < mono.width(); ++x) {
      const QRgb c = mono.pixel(x, y);
      ASSERT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)) << x << "," << y;
    }
  }
}

// A colour that would hardly show on the background is drawn so that it
// does: the schema's dark blue on the black screen, yellow on paper.
TEST_F(DrawingWindowWidget, FaintColoursStandOutOnScreenAndPaper) {
  DrawCross(9);  // blue
  const QImage screen = Picture();
  const QRgb background = screen.pixel(5, 5);
  const QRgb line = screen.pixel(WidgetPixel(40, 60));
  EXPECT_GE(ContrastRatio(line & 0xFFFFFF, background & 0xFFFFFF), kReadableContrast);
  EXPECT_GT(qBlue(line), qRed(line));  // still blue

  window().list.Clear();
  ASSERT_TRUE(window().Header(0, 0, 160, 120));
  DrawCross(14);  // yellow
  QImage page(840, 1188, QImage::Format_RGB32);
  page.setDotsPerMeterX(4000);
  page.setDotsPerMeterY(4000);
  page.fill(Qt::white);
  ws.settings.PrintColourMode = 2;
  ASSERT_TRUE(widget.PrintDrawingOn(page));
  const TScreenPoint at = window().ToScreen(80, 90);  // on the vertical line of the cross
  const TPixelPoint p = window().PrinterPoint(
      at.x, at.y,
      window().PrintMapping(840, 1188, page.logicalDpiX() / 25.4L, page.logicalDpiY() / 25.4L));
  const QRgb printed = page.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  EXPECT_GE(ContrastRatio(printed & 0xFFFFFF, 0xFFFFFF), kReadableContrast);
  EXPECT_GT(qRed(printed), qBlue(printed));  // still a yellow, darker
}

// Text of about 2 pixels (a footer of a large drawing) is drawn legibly.
TEST_F(DrawingWindowWidget, TinyTextIsDrawnAtALegibleSize) {
  window().list.SetColor(14);
  window().list.SetTextStyle(2, 0.4L, 0.8L, 0);
  window().list.OutTextXY(20, 60, "HHHH");
  const QImage image = Picture();
  const QRgb background = image.pixel(2, 2);
  const QPoint base = WidgetPixel(20, 60);
  int firstRow = -1, lastRow = -1;
  for (int y = std::max(0, base.y() - 30); y <= base.y() + 2; ++y) {
    for (int x = base.x(); x < std::min(image.width(), base.x() + 60); ++x) {
      if (image.pixel(x, y) == background) continue;
      if (firstRow < 0) firstRow = y;
      lastRow = y;
    }
  }
  ASSERT_GE(firstRow, 0);
  EXPECT_GE(lastRow - firstRow + 1, 6) << "text " << lastRow - firstRow + 1 << " pixels high";
}

// Texts are fitted to their fields by characters times the width the
// drawing sets; wide letters, or a text raised to the legible minimum, must
// not run past that on the screen.
TEST_F(DrawingWindowWidget, TextNeverRunsWiderThanItsCharacterWidths) {
  struct TCase {
    Real width, height;  // world units; 2.5 pixels each
  };
  for (const TCase c : {TCase{1.6L, 2}, TCase{4, 5}}) {
    window().list.Clear();
    window().list.SetColor(14);
    window().list.SetTextStyle(2, c.width, c.height, 0);
    window().list.OutTextXY(20, 60, "WWMMWWMM");
    widget.update();
    const QImage image = Picture();
    const QRgb background = image.pixel(2, 2);
    const QPoint base = WidgetPixel(20, 60);
    int lastColumn = -1;
    for (int y = std::max(0, base.y() - 40); y <= base.y() + 4; ++y) {
      for (int x = base.x(); x < image.width(); ++x) {
        if (image.pixel(x, y) != background) lastColumn = std::max(lastColumn, x);
      }
    }
    ASSERT_GE(lastColumn, 0) << c.height;
    const double room = 8 * static_cast<double>(c.width) * 2.5;
    EXPECT_LE(lastColumn - base.x(), room + 1) << "height " << static_cast<double>(c.height);
    EXPECT_GE(lastColumn - base.x(), 0.5 * room) << "height " << static_cast<double>(c.height);
  }
}

TEST_F(DrawingWindowWidget, ReplayDrawsEveryKindOfRecord) {
  window().list.SetColor(14);  // yellow
  window().list.SetLineWidth(3);
  window().list.Circle(40, 60, 20);
  window().list.Arc(120, 60, 20, 0, 90);
  const Real corners[8] = {60, 10, 100, 10, 100, 30, 60, 30};
  window().list.Solid(corners);
  window().list.SetTextStyle(2, 5, 10, 0);
  window().list.OutTextXY(60, 90, "WWWW");
  const QImage image = Picture();
  auto yellow = [&](Real x, Real y) {
    const QRgb c = image.pixel(WidgetPixel(x, y));
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80;
  };
  EXPECT_TRUE(yellow(40, 80));    // top of the circle
  EXPECT_FALSE(yellow(40, 60));   // not filled
  EXPECT_TRUE(yellow(140, 60));   // start of the arc (0 degrees)
  EXPECT_TRUE(yellow(120, 80));   // end of the arc (90 degrees)
  EXPECT_FALSE(yellow(100, 60));  // 180 degrees: not part of the arc
  EXPECT_TRUE(yellow(80, 20));    // inside the solid
  // The text starts at its point and rises above the base line.
  int textPixels = 0;
  const QPoint base = WidgetPixel(60, 90);
  const QPoint top = WidgetPixel(60 + 20, 90 + 10);
  for (int y = top.y(); y < base.y(); ++y) {
    for (int x = base.x(); x < top.x(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (qRed(c) > 128 && qBlue(c) < 100) ++textPixels;
    }
  }
  EXPECT_GT(textPixels, 20);
}

TEST_F(DrawingWindowWidget, PrinterPageUsesThePrintMapping) {
  DrawCross(4);
  window().list.SetColor(15);  // white on paper prints black
  window().list.Line(10, 30, 150, 30);
  QImage page(840, 1188, QImage::Format_RGB32);
  page.setDotsPerMeterX(4000);  // 4 pixels per millimetre: a page 210 mm wide
  page.setDotsPerMeterY(4000);
  auto print = [&] {
    page.fill(Qt::white);
    ASSERT_TRUE(widget.PrintDrawingOn(page));
  };
  // The screen position of a world point on the page: origins and drawing
  // units in millimetres of the page.
  auto pagePoint = [&](Real x, Real y) {
    const TScreenPoint s = window().ToScreen(x, y);
    const TPixelPoint p = window().PrinterPoint(
        s.x, s.y,
        window().PrintMapping(840, 1188, page.logicalDpiX() / 25.4L, page.logicalDpiY() / 25.4L));
    return QPoint(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  ws.settings.PrintColourMode = 2;
  print();
  EXPECT_TRUE(IsRed(page.pixel(pagePoint(40, 60))));
  EXPECT_TRUE(IsDark(page.pixel(pagePoint(40, 30))));

  const QPoint unmoved = pagePoint(40, 60);
  window().printParameters = {0.5L, 0.5L, 21, 42, 0};
  print();
  const QPoint moved = pagePoint(40, 60);
  // 21 mm and half a millimetre per drawing unit from the screen's left edge.
  const TScreenPoint screen = window().ToScreen(40, 60);
  const double mm = page.logicalDpiX() / 25.4;
  EXPECT_NEAR(moved.x(), 21 * mm + 0.5 * mm * static_cast<double>(screen.x / window().ScaleX()), 2);
  EXPECT_TRUE(IsRed(page.pixel(moved)));
  EXPECT_FALSE(IsRed(page.pixel(unmoved)));

  window().printParameters.colourMode = 1;  // monochrome
  print();
  EXPECT_TRUE(IsDark(page.pixel(moved)));

  // With the border set, a frame goes around the world window.
  ws.settings.PrintBorder = true;
  print();
  EXPECT_TRUE(IsDark(page.pixel(pagePoint(0, 60) + QPoint(1, 0))));
}

// A 200 x 50 rectangle printed at scale 1 into a PDF and rendered by an
// outside reader measures 200 x 50 mm on the paper.
TEST_F(DrawingWindowWidget, PdfAtScaleOneMeasuresOneToOne) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftoppm";
  ASSERT_TRUE(window().Header(-20, -60, 220, 60));
  window().list.Line(0, -25, 200, -25);
  window().list.Line(200, -25, 200, 25);
  window().list.Line(200, 25, 0, 25);
  window().list.Line(0, 25, 0, -25);
  ws.settings.PrintOrientation = 2;  // landscape: 297 mm across
  test::TTempDir dir;
  ASSERT_TRUE(widget.PrintDrawingToPdf(QString::fromStdString(dir.File("scale.pdf"))));
  constexpr int kDpi = 254;  // 10 pixels per millimetre
  const std::string command = "pdftoppm -r " + std::to_string(kDpi) + " -gray -singlefile '" +
                              dir.File("scale.pdf") + "' '" + dir.File("scale") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  QImage image(QString::fromStdString(dir.File("scale.pgm")));
  ASSERT_FALSE(image.isNull());
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) >= 128) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, left);
  // The outer edges include one line width (4 device pixels at 600 dpi, 0.17 mm).
  EXPECT_NEAR((right - left + 1) / 10.0, 200 + 0.17, 0.5);
  EXPECT_NEAR((bottom - top + 1) / 10.0, 50 + 0.17, 0.5);
}

TEST_F(DrawingWindowWidget, PdfPrintWritesAPdfFile) {
  DrawCross(4);
  test::TTempDir dir;
  const QString path = QString::fromStdString(dir.File("drawing.pdf"));
  ASSERT_TRUE(widget.PrintDrawingToPdf(path));
  QFile pdf(path);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_EQ(pdf.read(5), QByteArray("%PDF-"));
  EXPECT_GT(pdf.size(), 500);

  // A file that cannot be created is reported, not printed.
  EXPECT_FALSE(widget.PrintDrawingToPdf(QString::fromStdString(dir.File("no/such/x.pdf"))));
  EXPECT_FALSE(ui.Boxes(TBoxKind::Error).empty());

  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  // Without a printer the dialog asks for a PDF file instead.
  const std::string chosen = dir.File("chosen.pdf");
  ws.messages.AbortFlag = false;  // as every command does first
  ui.QueueFile(chosen);
  EXPECT_TRUE(widget.PrintDrawingWithDialog());
  EXPECT_TRUE(QFile::exists(QString::fromStdString(chosen)));
  ui.QueueFile(std::nullopt);
  EXPECT_FALSE(widget.PrintDrawingWithDialog());
  EXPECT_TRUE(ws.messages.AbortFlag);
}

}  // namespace
}  // namespace zod9
