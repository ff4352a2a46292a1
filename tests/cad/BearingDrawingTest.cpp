// Bearing sections: ball geometry, hatch directions of the rings of every
// type, degenerate grooves and data that must not reach a file.

#include <gtest/gtest.h>

#include "cad/BearingDrawing.h"
#include "cad/ShaftDrawing.h"
#include "cad/ShaftDrawingTestSupport.h"

namespace zod9::test {
namespace {

struct TBearingFixture : TCadFixture {
  TBearingFixture() {
    log = Record(true);
    ws.model.Supports.Kind = 2;
    SetSections(ws.model, {{100, 20, 20, 0, 0, 0}});
  }
  TRollingBearing& A() { return ws.model.Supports.Bearings[1]; }
  void Draw() {
    ui.QueueFile(dir.File("b.dxf"));
    DrawShaft(ws, cdDxf, kDrawBearingA, 0);
  }
  std::shared_ptr<TRecording> log;
};

TEST(BearingDrawing, BallRadiusAndPitchOfTheDeepGrooveBearing) {
  EXPECT_NEAR(static_cast<double>(BallRadius(20, 47, 14)), 4.4, 1e-15);
  TBearingFixture f;
  SetBearing(f.A(), 1, "6204", 20, 47, 14, 1, 27.2L, 40.6L);
  f.Draw();
  const auto circles = Ops(*f.log, "CIRCLE", "5");
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(circles[0].numbers, (std::vector<Real>{7, 16.75L, 4.4L}));
  EXPECT_EQ(circles[1].numbers, (std::vector<Real>{7, -16.75L, 4.4L}));
  // The designation above the bearing, height D/35.
  const auto texts = Ops(*f.log, "TEXT", "19");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "6204");
  EXPECT_NEAR(static_cast<double>(texts[0].numbers[1]), 0.51 * 47, 1e-12);
  EXPECT_NEAR(static_cast<double>(texts[0].numbers[2]), 47.0 / 35, 1e-12);
  // Stand-alone: the face lines across the bore.
  EXPECT_TRUE(HasLine(*f.log, 0, -11, 0, 11, "5"));
  EXPECT_EQ(f.ws.cad.hatch.contourMode, 1);
}

struct TTypeCase {
  int type;
  const char* designation;
  Real d, D, B, r, d1, D1, r2;
  bool rising;   // hatched at +45°: outer rings
  bool falling;  // hatched at -45°: inner rings (and the needle bush's cup)
};

// Every ring of every type is hatched; the outer rings rise, the inner fall,
// above and below the axis alike, and no line leaves the bearing.
TEST(BearingDrawing, EveryTypeHatchesItsRingsInTheirDirections) {
  const std::vector<TTypeCase> cases{
      {1, "6207", 35, 72, 17, 1.1L, 46.9L, 62.7L, 0, true, true},
      {1, "6207", 35, 72, 17, 1.1L, 0, 0, 0, true, true},  // shoulders missing
      {2, "1207", 35, 72, 17, 1.1L, 44, 0, 0, true, true},
      {3, "HK3520", 35, 42, 20, 0.8L, 0, 0, 0, false, true},
      {4, "NK40/20", 40, 55, 20, 1, 0, 0, 0.5L, true, false},
      {5, "N207", 35, 72, 17, 1.1L, 0, 0, 0.6L, true, true},
      {5, "NU207", 35, 72, 17, 1.1L, 0, 0, 0.6L, true, true},
      {5, "NJ207", 35, 72, 17, 1.1L, 0, 0, 0.6L, true, true},
      {5, "NUP207", 35, 72, 17, 1.1L, 0, 0, 0.6L, true, true},
      {6, "30207", 35, 72, 18.25L, 1.5L, 0, 0, 0, true, true},
      {7, "22207", 35, 72, 23, 1.1L, 0, 0, 0, true, true},
      {8, "7207", 35, 72, 17, 1.1L, 44, 61, 0.6L, true, true},
  };
  for (const TTypeCase& c : cases) {
    TBearingFixture f;
    SetBearing(f.A(), c.type, c.designation, c.d, c.D, c.B, c.r, c.d1, c.D1, c.r2);
    f.Draw();
    ASSERT_FALSE(f.ws.messages.AbortFlag) << c.designation;
    EXPECT_EQ(f.ws.messages.ErrorCount, 0) << c.designation << " " << f.ws.messages.Error(1);
    EXPECT_EQ(f.ws.cad.skippedPrimitives, 0) << c.designation;
    // Per side (above, below) and direction (rising, falling): count and sum of |y|.
    int count[2][2] = {};
    Real height[2][2] = {};
    for (const auto& l : Ops(*f.log, "LINE", "3")) {
      const auto& n = l.numbers;
      for (Real x : {n[0], n[2]}) {
        EXPECT_GE(x, -1e-9L) << c.designation;
        EXPECT_LE(x, c.B + 1e-9L) << c.designation;
      }
      for (Real y : {n[1], n[3]}) EXPECT_LE(std::fabs(y), c.D / 2 + 1e-9L) << c.designation;
      // A line grazing a corner may be too short to have a measurable slope.
      if (std::hypot(n[2] - n[0], n[3] - n[1]) < 1e-3L) continue;
      const Real slope = (n[3] - n[1]) / (n[2] - n[0]);
      EXPECT_NEAR(static_cast<double>(std::fabs(slope)), 1.0, 1e-9) << c.designation;
      const int side = n[1] + n[3] > 0 ? 0 : 1;
      const int direction = slope > 0 ? 0 : 1;
      ++count[side][direction];
      height[side][direction] += std::fabs(n[1] + n[3]) / 2;
    }
    for (int side : {0, 1}) {
      EXPECT_EQ(count[side][0] > 2, c.rising) << c.designation << " side " << side;
      EXPECT_EQ(count[side][1] > 2, c.falling) << c.designation << " side " << side;
      if (c.rising && c.falling) {
        EXPECT_GT(height[side][0] / count[side][0], height[side][1] / count[side][1])
            << c.designation;
      }
    }
    // Every polyline is closed by its end record.
    EXPECT_EQ(Ops(*f.log, "POLYLINE").size(), Ops(*f.log, "SEQEND").size());
  }
}

TEST(BearingDrawing, DegenerateGrooveClosesTheRingWithoutHatching) {
  // The outer shoulder far above the ball: depth below 0 for the outer rings.
  TBearingFixture f;
  SetBearing(f.A(), 1, "6204", 20, 47, 14, 1, 27.2L, 46);
  f.Draw();
  EXPECT_EQ(f.ws.messages.ErrorCount, 0);
  for (const auto& l : Ops(*f.log, "LINE", "3")) {
    EXPECT_LT(std::fabs(l.numbers[1]), 16.75L);  // only the inner rings
  }
  const auto polylines = Ops(*f.log, "POLYLINE");
  EXPECT_EQ(polylines.size(), 4u);
  EXPECT_EQ(Ops(*f.log, "SEQEND").size(), 4u);
  // The upper outer ring closes along its face y = 23 without groove arcs.
  bool bulge = false;
  for (const auto& v : Ops(*f.log, "VERTEX")) {
    if (Near(std::fabs(v.numbers[1]), 23) && v.numbers[2] != 0) bulge = true;
  }
  EXPECT_FALSE(bulge);
}

TEST(BearingDrawing, AngularContactRingShapes) {
  TBearingFixture f;
  SetBearing(f.A(), 8, "7204", 20, 47, 14, 1, 27.2L, 40.6L, 0.6L);
  f.Draw();
  // The outer ring reaches the ball's outermost point on the right face.
  EXPECT_TRUE(HasLine(*f.log, 14, 10, 14, 16.75L + 4.4L, "5"));
  EXPECT_TRUE(HasLine(*f.log, 0, -10, 0, -20.3L, "5"));
}

TEST(BearingDrawing, UnknownTypeAndImpossibleFrameDrawOnlyTheDesignation) {
  for (const auto& [type, d, D] : {std::tuple{9, 20, 47}, {1, 50, 47}}) {
    TBearingFixture f;
    SetBearing(f.A(), type, "X", d, D, 14);
    f.Draw();
    EXPECT_TRUE(Ops(*f.log, "LINE").empty());
    EXPECT_EQ(Ops(*f.log, "TEXT", "19").size(), 1u);
  }
}

}  // namespace
}  // namespace zod9::test
