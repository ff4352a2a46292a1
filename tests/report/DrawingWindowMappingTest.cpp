// Display list records, palette and the zoom arithmetic of the drawing window.

#include <gtest/gtest.h>

#include <cmath>

#include "cad/DrawingPalette.h"
#include "cad/DrawingWindowMapping.h"

namespace zod9 {
namespace {

// Each test that starts from Window() gets an 800 x 600 screen and a 160 x 120 world. If Header
// refused that world, the EXPECT_TRUE would mark the calling test as failed; the window is still
// returned.
TDrawingWindow Window() {
  TDrawingWindow w;
  w.SetScreen(800, 600);
  EXPECT_TRUE(w.Header(0, 0, 160, 120));
  return w;
}

TEST(DrawingWindow, ZoomInAndOutReturnsToTheSameRectangle) {
  TDrawingWindow w = Window();
  const TWorldRect before = w.Shown();
  // Three Plus keys with factor 1.02 must shrink the shown width. Three Minus keys with the same
  // factor must then undo them to within 1e-9, so a zoom in and a zoom out are expected to be
  // exact inverses.
  for (int i = 0; i < 3; ++i) w.ProcessKey(TDrawingKey::Plus, 1.02L, 0.02L);
  EXPECT_LT(w.Shown().xmax - w.Shown().xmin, before.xmax - before.xmin);
  for (int i = 0; i < 3; ++i) w.ProcessKey(TDrawingKey::Minus, 1.02L, 0.02L);
  EXPECT_NEAR(w.Shown().xmin, before.xmin, 1e-9);
  EXPECT_NEAR(w.Shown().ymax, before.ymax, 1e-9);
}

TEST(DrawingWindow, RubberBandInEitherDirectionZoomsAlike) {
  TDrawingWindow a = Window();
  TDrawingWindow b = Window();
  // The same band is given corner to corner in one window and in reverse in the other, and the
  // test expects both to end on the same rectangle.
  EXPECT_TRUE(a.RubberBandZoom(100, 100, 300, 250, 800, 600));
  EXPECT_TRUE(b.RubberBandZoom(300, 250, 100, 100, 800, 600));
  // A band from x 5 to x 5 has no width. It is refused and leaves b as the previous band set it,
  // which the comparisons with a below rely on.
  EXPECT_FALSE(b.RubberBandZoom(5, 5, 5, 50, 800, 600));
  EXPECT_EQ(a.Shown().xmin, b.Shown().xmin);
  EXPECT_EQ(a.Shown().ymax, b.Shown().ymax);
  // The world point under the band's corner stays in view.
  const TPixelPoint p = a.ToPixel(a.Shown().xmin, a.Shown().ymin);
  EXPECT_EQ(p.x, a.Viewport().left);
}

TEST(DrawingWindow, EmptyWorldIsRefusedAndMappingIsExact) {
  TDrawingWindow w;
  w.SetScreen(800, 600);
  // A world of zero width is refused. After SetWindow with these arguments, world (0,0) is
  // expected on pixel row 600, the bottom, and world x 400 on pixel column 400: one to one, with y
  // turned over.
  EXPECT_FALSE(w.Header(0, 0, 0, 10));
  EXPECT_TRUE(w.SetWindow(false, false, 0, 0, 1, 1, {0, 0, 800, 600}));
  EXPECT_EQ(w.ToPixel(0, 0).y, 600);
  EXPECT_EQ(w.ToPixel(400, 300).x, 400);
  // The last display record is compared as literal text, its fields separated by semicolons.
  EXPECT_EQ(w.list.Records().back(), "10;0;0;800;600;0;0;800;600");
}

TEST(DrawingWindow, ReplayedWindowRecordKeepsTheZoom) {
  TDrawingWindow w = Window();
  w.ProcessKey(TDrawingKey::Plus, 1.5L, 0.02L);
  const TWorldRect zoomed = w.Shown();
  TDisplayRecord header;
  // The first record of the list must be the window record. Its first four numbers are replayed
  // below as the viewport and the next four as the world.
  ASSERT_TRUE(ParseDisplayRecord(w.list.Records().front(), header));
  ASSERT_EQ(header.code, TDisplayCode::Window);
  const auto& n = header.numbers;
  TWindowMapping replay = w;
  // A window record of another world keeps the zoom rectangle; an empty one changes nothing.
  replay.ReplayWindow({1, 1, 799, 599}, {0, 0, 320, 240});
  // A world of 320 x 240 is twice the original 160 x 120, so the kept zoom rectangle is expected
  // at twice the zoomed xmax.
  EXPECT_NEAR(replay.Shown().xmax, 2 * zoomed.xmax, 1e-9);
  replay.ReplayWindow({0, 0, 10, 10}, {5, 5, 5, 9});
  // The empty world {5,5,5,9} changed nothing, so the viewport of the previous replay, with right
  // edge 799, is still in place.
  EXPECT_EQ(replay.Viewport().right, 799);
  // Replaying the header record's own numbers must restore w's zoomed rectangle exactly:
  // EXPECT_EQ, with no tolerance.
  replay.ReplayWindow({static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2]),
                       static_cast<int>(n[3])},
                      {n[4], n[5], n[6], n[7]});
  EXPECT_EQ(replay.Shown().xmin, zoomed.xmin);
  EXPECT_EQ(replay.Shown().ymax, zoomed.ymax);
  EXPECT_EQ(replay.ToScreen(40, 30).x, w.ToScreen(40, 30).x);
  // Unrounded and rounded positions agree up to half a pixel.
  const TScreenPoint s = w.ToScreen(41.3L, 17.9L);
  const TPixelPoint p = w.ToPixel(41.3L, 17.9L);
  EXPECT_LE(std::fabs(static_cast<double>(s.x) - static_cast<double>(p.x)), 0.5);
  EXPECT_LE(std::fabs(static_cast<double>(s.y) - static_cast<double>(p.y)), 0.5);
}

TEST(DrawingWindow, RegenRestoresTheLimitAndKeepsTheZoom) {
  TDrawingWindow w = Window();
  w.ProcessKey(TDrawingKey::Plus, 1.5L, 0.02L);
  w.ProcessKey(TDrawingKey::Right, 1.5L, 0.1L);
  const TWorldRect zoomed = w.Shown();
  const TZoomRect zoom = w.Zoom();
  // Replaying a record with a 0..1 world replaces the world limits. The ASSERT below confirms that
  // before Regen is tested.
  w.ReplayWindow(w.Viewport(), {0, 0, 1, 1});
  ASSERT_NE(w.World().xmax, 160);
  const size_t records = w.list.Records().size();
  const int repaints = w.repaintRequests;
  // Regen is expected to bring back the 160 x 120 world from Header, keep the zoom rectangle and
  // the shown area, and add exactly one display record and one repaint request.
  w.Regen();
  EXPECT_EQ(w.World().xmax, 160);
  EXPECT_EQ(w.World().ymax, 120);
  EXPECT_EQ(w.Zoom().x1, zoom.x1);
  EXPECT_EQ(w.Zoom().y2, zoom.y2);
  EXPECT_NEAR(w.Shown().xmin, zoomed.xmin, 1e-12);
  EXPECT_NEAR(w.Shown().ymax, zoomed.ymax, 1e-12);
  EXPECT_EQ(w.list.Records().size(), records + 1);
  EXPECT_EQ(w.repaintRequests, repaints + 1);
}

TEST(DrawingWindow, PrintParametersStartAtOriginZeroAndScaleOne) {
  TDrawingWindow w = Window();
  // Before printParameters are set, the mapping has origin 0 and scale 1 in both directions, and
  // colour mode 0.
  const TPrintMapping m = w.PrintMapping(4800, 6600);
  EXPECT_EQ(m.originX, 0);
  EXPECT_EQ(m.originY, 0);
  EXPECT_EQ(m.scaleX, 1);
  EXPECT_EQ(m.scaleY, 1);
  EXPECT_EQ(w.printParameters.colourMode, 0);
  w.printParameters = {2, 0.5L, 42, 21, 1};
  // Both origins in millimetres of a page 210 mm wide; a drawing to scale
  // prints 2 and 0.5 mm per drawing unit.
  const Real mm = 4800 / 210.0L;
  // mm = 4800 / 210 is about 22.857 pixels per millimetre. Origins of 42 and 21 mm therefore give
  // 42 x 22.857 = 960 and 21 x 22.857 = 480 pixels.
  const TPixelPoint o = w.PrinterPoint(0, 0, w.PrintMapping(4800, 6600));
  EXPECT_EQ(o.x, 960);
  EXPECT_EQ(o.y, 480);
  const TScreenPoint a = w.ToScreen(10, 10);
  const TScreenPoint b = w.ToScreen(110, 60);
  const TPixelPoint pa = w.PrinterPoint(a.x, a.y, w.PrintMapping(4800, 6600));
  const TPixelPoint pb = w.PrinterPoint(b.x, b.y, w.PrintMapping(4800, 6600));
  // From x 10 to x 110 is 100 drawing units; at 2 mm each that is 200 x 22.857, about 4571 pixels.
  // In y, 50 units at 0.5 mm is about 571 pixels, with paper y growing as drawing y falls. Both
  // must hold within 1.5 pixels.
  EXPECT_NEAR(static_cast<double>(pb.x - pa.x), static_cast<double>(100 * 2 * mm), 1.5);
  EXPECT_NEAR(static_cast<double>(pa.y - pb.y), static_cast<double>(50 * 0.5L * mm), 1.5);

  // Absurd scales give positions far off the page, not an overflow.
  w.printParameters = {1e300L, -1e300L, -42, 21, 1};
  const TPixelPoint far = w.PrinterPoint(400, 300, w.PrintMapping(4800, 6600));
  EXPECT_GT(far.x, 1e15);
  EXPECT_LT(far.y, -1e15);
}

// A drawing keeps its proportions in any drawing area and sits in its middle;
// printed at scale 1 one drawing unit is one millimetre.
TEST(DrawingWindow, DrawingsToScaleOnScreenAndPaper) {
  for (const auto& [width, height] :
       {std::pair{1023, 599}, std::pair{639, 479}, std::pair{500, 700}}) {
    TDrawingWindow w;
    w.SetScreen(width, height);
    // The world is 240 x 120 around a 200 x 50 part. The part's width-to-height ratio of 4 must
    // survive every screen shape in the loop.
    ASSERT_TRUE(w.Header(-20, -60, 220, 60));  // a 200 x 50 shaft with room around it
    const TScreenPoint a = w.ToScreen(0, -25);
    const TScreenPoint b = w.ToScreen(200, 25);
    EXPECT_NEAR(static_cast<double>((b.x - a.x) / (a.y - b.y)), 4.0, 1e-9) << width;
    const TScreenPoint c = w.ToScreen(100, 0);
    // The part's centre, world (100, 0), is expected within half a pixel of the viewport's centre.
    EXPECT_NEAR(static_cast<double>(c.x), (w.Viewport().left + w.Viewport().right) / 2.0, 0.5);
    EXPECT_NEAR(static_cast<double>(c.y), (w.Viewport().top + w.Viewport().bottom) / 2.0, 0.5);
    // A4 at 600 dpi.
    const Real mm = 600 / 25.4L;
    // A4 at 600 dpi is 4960 x 7016 pixels. With mm = 600 / 25.4, about 23.62 pixels per
    // millimetre, the 200 mm part spans about 4724 pixels whatever the screen size was.
    const TPrintMapping page = w.PrintMapping(4960, 7016, mm, mm);
    const TPixelPoint pa = w.PrinterPoint(a.x, a.y, page);
    const TPixelPoint pb = w.PrinterPoint(b.x, b.y, page);
    EXPECT_NEAR(static_cast<double>((pb.x - pa.x) / mm), 200, 0.1) << width;
    EXPECT_NEAR(static_cast<double>((pa.y - pb.y) / mm), 50, 0.1) << width;
    // ScaleX() times 10 is used as a screen length, and at scale 1 it is expected to print as 10
    // mm.
    EXPECT_NEAR(static_cast<double>(w.PrinterLength(w.ScaleX() * 10, page) / mm), 10, 1e-9);
  }
}

TEST(DrawingWindow, ColoursStylesAndRecords) {
  // Colour 256 is expected to give the same result as colour 1.
  EXPECT_EQ(GetColorTurbo(256), GetColorTurbo(1));
  EXPECT_EQ(GetColorTurbo(1), 12);
  EXPECT_EQ(GetColorTurbo(9), 2);
  EXPECT_EQ(SetLineStyleName("HIDDEN"), 3);
  EXPECT_EQ(SetLineStyleName("STRICHPUNKT"), 2);
  EXPECT_EQ(SetLineStyleName("CONTINUOUS"), 0);
  TDisplayList list;
  list.SetColor(12);
  list.SetColor(12);
  list.SetColor(16);
  list.OutTextXY(1.5L, 2, "a;b");
  // The expected record shows very large and very small numbers written in exponent form with
  // eight significant digits: 1E+20 and -1.2345678E-05.
  list.Line(1e20L, -0.000012345678L, 0, 1);
  // Five calls give three records: the repeated SetColor(12) and the SetColor(16) add none. The
  // text a;b keeps its semicolon inside its record.
  EXPECT_EQ(list.Records(),
            (std::vector<std::string>{"8;12", "6;1.5;2;a;b", "4;1E+20;-1.2345678E-05;0;1"}));
  TDisplayRecord record;
  ASSERT_TRUE(ParseDisplayRecord(list.Records()[1], record));
  // Parsing must give back a;b whole, so the text is not split at its semicolon.
  EXPECT_EQ(record.text, "a;b");
  // A record with a field that is not a number is refused.
  EXPECT_FALSE(ParseDisplayRecord("4;1;x", record));
}

}  // namespace
}  // namespace zod9
