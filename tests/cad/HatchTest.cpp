// The hatch engine: line placement, its limits and their messages, and the
// arc points of the contour builder.

#include <gtest/gtest.h>

#include "cad/Hatch.h"
#include "cad/ShaftDrawingTestSupport.h"

namespace zod9::test {
namespace {

struct THatchFixture : TCadFixture {
  THatchFixture() {
    log = Record(true);
    ws.settings.TempDir = dir.Dir();
    CadOpen(ws, cdScreen);
  }
  std::shared_ptr<TRecording> log;
};

TEST(Hatch, RectangleLinesEndOnTheContourAtTheirAngle) {
  THatchFixture f;
  HatchRectangle(f.ws, 45, 2, 0, 0, 10, 10);
  const auto lines = Ops(*f.log, "LINE", "3");
  // Intercepts -10..10 in steps of 2·√2: lines strictly inside the square.
  EXPECT_EQ(lines.size(), 7u);
  for (const auto& l : lines) {
    const auto& n = l.numbers;
    EXPECT_NEAR(static_cast<double>((n[3] - n[1]) / (n[2] - n[0])), 1.0, 1e-9);
    for (Real v : n) {
      EXPECT_GE(v, -1e-9L);
      EXPECT_LE(v, 10 + 1e-9L);
    }
  }
  // Mode 1: the contour is a closed polyline on layer 5.
  EXPECT_EQ(Ops(*f.log, "VERTEX", "5").size(), 5u);
}

TEST(Hatch, AngleZeroDrawsTheContourOnly) {
  THatchFixture f;
  HatchRectangle(f.ws, 0, 1, 0, 0, 10, 5);
  EXPECT_EQ(Ops(*f.log, "VERTEX", "5").size(), 5u);
  EXPECT_TRUE(Ops(*f.log, "LINE").empty());
}

TEST(Hatch, ModesPlaceContourAndLines) {
  for (const auto& [mode, vertices, lineLayer] :
       {std::tuple{0, 5u, "19"}, {1, 5u, "3"}, {2, 0u, "3"}}) {
    THatchFixture f;
    CadSetLayer(f.ws, 19);
    SetHatchContourMode(f.ws, mode);
    HatchRectangle(f.ws, -45, 3, 0, 0, 10, 10);
    EXPECT_EQ(Ops(*f.log, "VERTEX").size(), vertices) << mode;
    EXPECT_FALSE(Ops(*f.log, "LINE", lineLayer).empty()) << mode;
    EXPECT_EQ(Ops(*f.log, "LINE").size(), Ops(*f.log, "LINE", lineLayer).size()) << mode;
  }
}

TEST(Hatch, CapacityAndIntersectionLimits) {
  THatchFixture f;
  for (int k = 0; k < kHatchPointCapacity + 1; ++k) HatchAddPoint(f.ws, k, 0);
  EXPECT_EQ(f.ws.cad.hatch.count, kHatchPointCapacity);
  EXPECT_EQ(f.ws.messages.Error(1), "Schraffurfehler");
  HatchPolygon(f.ws, kHatchPointCapacity + 1, 45, 1);
  EXPECT_EQ(f.ws.messages.Error(2), "Fatal  : n schraff !");
  EXPECT_TRUE(Ops(*f.log, "VERTEX").empty());

  // A comb with six teeth: a horizontal-ish line crosses it twelve times.
  THatchFixture g;
  HatchReset(g.ws);
  HatchAddPoint(g.ws, 0, 0);
  for (int k = 0; k < 6; ++k) {
    HatchAddPoint(g.ws, 2 * k + 0.5L, 10);
    HatchAddPoint(g.ws, 2 * k + 1.5L, 1);
  }
  HatchAddPoint(g.ws, 12, 0);
  HatchCurrent(g.ws, 0, 1, 0.5L);
  EXPECT_TRUE(g.ws.messages.AbortFlag);
  EXPECT_EQ(g.ws.messages.Error(1), "Fatal  : schraff schnittp");
}

TEST(Hatch, ALineThroughAVertexDoesNotCountIt) {
  // The only hatch line y = x passes through the corner (0, 0) and crosses
  // the hypotenuse: one intersection, so nothing is drawn.
  THatchFixture f;
  HatchReset(f.ws);
  for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {0, 10}}) HatchAddPoint(f.ws, x, y);
  HatchCurrent(f.ws, 0, 45, 10 * std::cos(kPi / 4));
  EXPECT_TRUE(Ops(*f.log, "LINE").empty());
}

TEST(Hatch, DegenerateInputEndsWithoutLines) {
  for (Real spacing : {Real{-2}, Real{0}}) {
    THatchFixture f;
    HatchReset(f.ws);
    for (int k = 0; k < 3; ++k) HatchAddPoint(f.ws, k, k);  // all on one hatch line
    HatchCurrent(f.ws, 0, 45, spacing);
    EXPECT_TRUE(Ops(*f.log, "LINE").empty());
  }
}

TEST(Hatch, ContourBuilderApproximatesArcs) {
  THatchFixture f;
  HatchBeginContour(f.ws, 0);
  HatchVertex(f.ws, 10, 0, kPi);  // half circle of radius 5 around (5, 0)
  HatchVertex(f.ws, 0, 0, 0);
  HatchVertex(f.ws, 10, 0, 0);
  // 180° / 15 = 12 steps: 13 points for the arc after the first point.
  const THatchState& h = f.ws.cad.hatch;
  ASSERT_EQ(h.count, 1 + 13 + 1);
  for (int k = 2; k <= 14; ++k) {
    EXPECT_NEAR(static_cast<double>(std::hypot(h.x[k] - 5, h.y[k])), 5.0, 1e-9) << k;
  }
  EXPECT_NEAR(static_cast<double>(h.y[8]), 5.0, 1e-9);  // counter-clockwise: over the top
  EXPECT_EQ(Ops(*f.log, "VERTEX").size(), 3u);
  EXPECT_NEAR(static_cast<double>(Ops(*f.log, "VERTEX")[0].numbers[2]), 1.0, 1e-12);  // tan(π/4)
}

}  // namespace
}  // namespace zod9::test
