// Display list records, palette and the zoom arithmetic of the drawing window.

#include <gtest/gtest.h>

#include "report/DrawingPalette.h"
#include "report/DrawingWindowMapping.h"

namespace zod9 {
namespace {

TDrawingWindow Window() {
  TDrawingWindow w;
  w.SetScreen(800, 600);
  EXPECT_TRUE(w.Header(0, 0, 160, 120));
  return w;
}

TEST(DrawingWindow, ZoomInAndOutReturnsToTheSameRectangle) {
  TDrawingWindow w = Window();
  const TWorldRect before = w.Shown();
  for (int i = 0; i < 3; ++i) w.ProcessKey(TDrawingKey::Plus, 1.02L, 0.02L);
  EXPECT_LT(w.Shown().xmax - w.Shown().xmin, before.xmax - before.xmin);
  for (int i = 0; i < 3; ++i) w.ProcessKey(TDrawingKey::Minus, 1.02L, 0.02L);
  EXPECT_NEAR(w.Shown().xmin, before.xmin, 1e-9);
  EXPECT_NEAR(w.Shown().ymax, before.ymax, 1e-9);
}

TEST(DrawingWindow, RubberBandInEitherDirectionZoomsAlike) {
  TDrawingWindow a = Window();
  TDrawingWindow b = Window();
  EXPECT_TRUE(a.RubberBandZoom(100, 100, 300, 250, 800, 600));
  EXPECT_TRUE(b.RubberBandZoom(300, 250, 100, 100, 800, 600));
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
  EXPECT_FALSE(w.Header(0, 0, 0, 10));
  EXPECT_TRUE(w.SetWindow(false, false, 0, 0, 1, 1, {0, 0, 800, 600}));
  EXPECT_EQ(w.ToPixel(0, 0).y, 600);
  EXPECT_EQ(w.ToPixel(400, 300).x, 400);
  EXPECT_EQ(w.list.Records().back(), "10;0;0;800;600;0;0;800;600");
}

TEST(DrawingWindow, ColoursStylesAndRecords) {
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
  list.Line(1e20L, -0.000012345678L, 0, 1);
  EXPECT_EQ(list.Records(),
            (std::vector<std::string>{"8;12", "6;1.5;2;a;b", "4;1E+20;-1.2345678E-05;0;1"}));
  TDisplayRecord record;
  ASSERT_TRUE(ParseDisplayRecord(list.Records()[1], record));
  EXPECT_EQ(record.text, "a;b");
  EXPECT_FALSE(ParseDisplayRecord("4;1;x", record));
}

}  // namespace
}  // namespace zod9
