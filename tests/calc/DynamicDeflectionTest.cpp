#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/CalcStep.h"
#include "calc/DynamicDeflection.h"
#include "calc/ForcedResponse.h"
#include "calc/ShaftFixtures.h"
#include "calc/Statics.h"
#include "calc/StationGrid.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

constexpr long double kTwoPi = 6.28318530717958647692528676655900577L;

double D(long double v) {
  return static_cast<double>(v);
}

bool Listed(const Workspace& ws, const std::string& text) {
  for (int i = 1; i <= ws.messages.ErrorCount; ++i) {
    if (ws.messages.Error(i) == text.substr(0, 36)) return true;
  }
  return false;
}

// A stepped shaft on the supports of the code with loads in both planes
// and three discs, at a coarse grid.
void ShaftWithDiscs(TShaftModel& m, int kind, int segments) {
  test::SteppedShaftOnSupports(m, kind, segments);
  m.Supports.AngleA = 15;
  m.Supports.AngleB = 15;
  m.Supports.PitchDiaA = 60;
  test::AddDisc(m, 300, 160);
  test::AddDisc(m, 700, 200, 50, 30);
  test::AddDisc(m, 1100, 120);
  m.Settings.BendingVibrations = true;
  m.Settings.DynamicPasses = 4;
  m.Settings.Damping = 0.15L;
}

// The passes as written: every pass appends the centrifugal forces of the
// masses, from the latest solve, and solves the whole shaft. Starts from a
// calculation without the dynamic deflection; returns W of the last pass.
std::vector<long double> SolveEveryPass(Workspace& ws) {
  TShaftModel& m = ws.model;
  TShaftResults& r = ws.results;
  // The reactions of C..E the run appended are not there while it passes.
  const int kind = m.Supports.Kind;
  const int further = kind >= 4 && kind <= 6 ? 2 * (kind - 3) : 0;
  m.PointForces.count -= further;
  const int forces = m.PointForces.count;
  const long double omega = kTwoPi * m.Drive.Speed;
  for (int pass = 1; pass <= m.Settings.DynamicPasses; ++pass) {
    std::vector<TPointForce> appended;
    for (const TAddedMass& a : m.AddedMasses) {
      const TStationResult& st = r.Station(StationOf(r.Geometry, a.x));
      appended.push_back({omega * omega * a.m * st.W * 0.001L, a.x, st.PhiW, ""});
    }
    for (const TPointForce& f : appended) m.PointForces.Append(f);
    EXPECT_TRUE(ReSolveStatics(test::TStepRun(ws), 0));
    m.PointForces.count = forces;
  }
  std::vector<long double> w;
  for (int i = 0; i <= r.StationCount; ++i) w.push_back(r.Station(i).W);
  return w;
}

// Against the passes solved one by one, for every support arrangement: the
// passes before the last run on superposed deflections, which agree with
// whole solves to rounding.
TEST(DynamicDeflection, SameAsSolvingEveryPass) {
  for (int kind : {1, 2, 3, 4, 6}) {
    const std::string label = "code " + std::to_string(kind);
    ScriptedUi ui;
    Workspace ws(ui);
    ShaftWithDiscs(ws.model, kind, 60);
    ASSERT_TRUE(Calculate(ws)) << label;
    ASSERT_GT(ws.results.FKull, 0) << label;
    ws.model.Drive.Speed = 0.6L * ws.results.FKull;
    ASSERT_TRUE(Calculate(ws)) << label;
    const TShaftResults statics = ws.results;
    const std::vector<long double> literal = SolveEveryPass(ws);

    ScriptedUi dynamicUi;
    Workspace dyn(dynamicUi);
    dyn.model = ws.model;
    UndoDerivedLoads(dyn.model);
    dyn.model.Settings.DynamicDeflection = true;
    ASSERT_TRUE(Calculate(dyn)) << label;
    const TShaftResults& r = dyn.results;
    EXPECT_FALSE(dyn.messages.FatalFlag) << label;

    const long double fKull = r.FKull;
    const long double eta = dyn.model.Drive.Speed / fKull;
    const long double theta = 0.15L;
    const long double v =
        1 / std::sqrt(eta * eta * 4 * theta * theta + (1 - eta * eta) * (1 - eta * eta));
    EXPECT_NEAR(D(r.Amplification), D(v), 1e-15) << label;
    EXPECT_NEAR(D(r.FDamped), D(std::sqrt(1 - 2 * theta * theta) * fKull), 1e-12) << label;

    const long double largest = *std::max_element(literal.begin(), literal.end());
    const long double tolerance = 1e-12L * largest;
    for (int i = 0; i <= r.StationCount; ++i) {
      ASSERT_NEAR(D(r.Station(i).WDyn), D(literal[static_cast<size_t>(i)] * v), D(tolerance))
          << label << " station " << i;
    }
    const long double smallest = *std::min_element(literal.begin(), literal.end());
    EXPECT_NEAR(D(r.maximum.WDyn), D(largest * v), D(tolerance)) << label;
    EXPECT_NEAR(D(r.minimum.WDyn), D(smallest * v), D(tolerance)) << label;
    EXPECT_EQ(r.StationMaxWDyn, std::max_element(literal.begin(), literal.end()) - literal.begin())
        << label;
    // The passes must matter, or the comparison shows nothing.
    EXPECT_GT(r.maximum.WDyn, 1.2L * statics.maximum.W) << label;

    // The static curves of the run are those without the centrifugal forces.
    for (int i = 0; i <= r.StationCount; ++i) {
      ASSERT_EQ(r.Station(i).W, statics.Station(i).W) << label << " station " << i;
      ASSERT_EQ(r.Station(i).M, statics.Station(i).M) << label << " station " << i;
    }
    EXPECT_EQ(r.StationMaxW, statics.StationMaxW) << label;
    EXPECT_EQ(r.maximum.W, statics.maximum.W) << label;
    UndoDerivedLoads(dyn.model);
    EXPECT_EQ(dyn.model.PointForces.count, 2) << label;
  }
}

// One disc at mid-span and a force there; without bending vibrations V = 1
// and the curve is the deflection after the passes. Each pass adds the
// centrifugal force ω²·m·W·0.001 at the disc, so with the compliance
// g = W_static / F there, W_p = W_s + r·W_(p-1) with r = ω²·m·0.001·g, and
// after P passes W = W_s·(1 − r^(P+1)) / (1 − r), to rounding.
TEST(DynamicDeflection, OneDiscFollowsTheGeometricSeries) {
  for (int passes : {1, 3, 10}) {
    ScriptedUi ui;
    Workspace ws(ui);
    TShaftModel& m = ws.model;
    test::UniformShaft(m);
    const long double force = 500;
    m.PointForces.Append({force, 500, 0, "F 1"});
    test::AddDisc(m, 500);
    m.Settings.DynamicDeflection = true;
    m.Settings.DynamicPasses = passes;
    m.Drive.Speed = 30;
    ASSERT_TRUE(Calculate(ws));
    const TShaftResults& r = ws.results;
    const long double ws0 = r.Station(500).W;
    const long double omega = kTwoPi * m.Drive.Speed;
    const long double ratio = omega * omega * m.AddedMasses[1].m * 0.001L * ws0 / force;
    ASSERT_GT(ratio, 0.3L);
    ASSERT_LT(ratio, 0.9L);
    const long double expected = ws0 * (1 - std::pow(ratio, passes + 1)) / (1 - ratio);
    EXPECT_EQ(r.Amplification, 1);
    EXPECT_EQ(r.FDamped, 0);
    EXPECT_NEAR(D(r.Station(500).WDyn), D(expected), 1e-12 * D(expected)) << passes;
    EXPECT_EQ(r.StationMaxWDyn, 500) << passes;
  }
}

struct DynamicRefusal : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  TShaftModel& m = ws.model;
  TShaftResults& r = ws.results;
  TShaftResults statics;

  void SetUp() override {
    ShaftWithDiscs(m, 2, 60);
    ASSERT_TRUE(Calculate(ws));
    m.Drive.Speed = 0.5L * r.FKull;
    ASSERT_TRUE(Calculate(ws));
    statics = r;
    m.Settings.DynamicDeflection = true;
  }
  // A refused evaluation keeps the static deflection as the dynamic one and
  // the static curves.
  void ExpectStaticCurves() {
    EXPECT_TRUE(ws.messages.FatalFlag);
    EXPECT_EQ(r.FDamped, 0);
    for (int i = 0; i <= r.StationCount; ++i) {
      ASSERT_EQ(r.Station(i).WDyn, statics.Station(i).W) << i;
      ASSERT_EQ(r.Station(i).W, statics.Station(i).W) << i;
    }
    EXPECT_EQ(r.maximum.WDyn, statics.maximum.W);
  }
};

// k = 1 − 2θ² must stay positive: θ = 0.7 gives k = 0.02, 0.708 gives k < 0.
TEST_F(DynamicRefusal, DampingUpToTheLimit) {
  m.Settings.Damping = 0.7L;
  ASSERT_TRUE(Calculate(ws));
  EXPECT_FALSE(ws.messages.FatalFlag);
  EXPECT_NEAR(D(r.FDamped), D(std::sqrt(0.02L) * r.FKull), 1e-12);
  EXPECT_FALSE(Listed(ws, "Erreur : theta > 0.707 !"));

  m.Settings.Damping = 0.708L;
  ASSERT_TRUE(Calculate(ws));
  EXPECT_TRUE(Listed(ws, "Erreur : theta > 0.707 !"));
  ExpectStaticCurves();
}

TEST_F(DynamicRefusal, NoRoomForTheCentrifugalForces) {
  // Three discs need three places among the 100 radial forces.
  UndoDerivedLoads(m);  // as every editor does first
  while (m.PointForces.count < kMaxPointForces - 2) m.PointForces.Append({1, 600, 0, "F"});
  const int forces = m.PointForces.count;
  statics = [&] {
    m.Settings.DynamicDeflection = false;
    EXPECT_TRUE(Calculate(ws));
    m.Settings.DynamicDeflection = true;
    return r;
  }();
  ASSERT_TRUE(Calculate(ws));
  EXPECT_TRUE(Listed(ws, "Erreur : F > 100 (dyn)"));
  ExpectStaticCurves();
  UndoDerivedLoads(m);
  EXPECT_EQ(m.PointForces.count, forces);
  EXPECT_EQ(m.PointForces[1].F, 2000);
}

// On three supports the pass also needs two places for the reactions of C:
// 96 forces, three discs and C are one too many, 95 fit.
TEST(DynamicDeflection, RoomForTheFurtherSupports) {
  for (int forces : {95, 96}) {
    ScriptedUi ui;
    Workspace ws(ui);
    ShaftWithDiscs(ws.model, 4, 60);
    while (ws.model.PointForces.count < forces) ws.model.PointForces.Append({1, 600, 0, "F"});
    ws.model.Settings.DynamicDeflection = true;
    ws.model.Drive.Speed = 5;
    ASSERT_TRUE(Calculate(ws));
    EXPECT_EQ(Listed(ws, "Erreur : F > 100 (dyn)"), forces == 96) << forces;
    EXPECT_FALSE(Listed(ws, "Fatal  : Fr > 100")) << forces;
    EXPECT_EQ(ws.messages.FatalFlag, forces == 96) << forces;
  }
}

TEST(DynamicDeflection, WithoutMassesNothingIsComputed) {
  ScriptedUi ui;
  Workspace ws(ui);
  test::UniformShaft(ws.model);
  ws.model.PointForces.Append({500, 500, 0, "F 1"});
  ws.model.Settings.DynamicDeflection = true;
  ws.model.Drive.Speed = 0;
  ASSERT_TRUE(Calculate(ws));
  for (int i = 0; i <= ws.results.StationCount; ++i) ASSERT_EQ(ws.results.Station(i).WDyn, 0);
  EXPECT_EQ(ws.results.maximum.WDyn, 0);
  EXPECT_EQ(ws.results.Amplification, 0);
}

// Amplitude ratio of the damped single-degree-of-freedom system,
// 1/√((1 − η²)² + 4θ²η²): 1 at rest, 1/(2θ) at resonance, 1/(η² − 1)
// undamped above it.
TEST(ForcedResponse, AmplitudeAndDampedFrequency) {
  struct Case {
    long double theta, f0, fz, y;
  };
  const Case cases[] = {{0.1L, 50, 0, 1},       {0.1L, 50, 50, 5},     {0.25L, 20, 20, 2},
                        {0, 50, 100, 1.0L / 3}, {0, 50, 25, 4.0L / 3}, {0.3L, 0, 10, 0},
                        {0, 50, 50, 1e32L},     {0, 50, -50, 1e32L}};
  for (const Case& c : cases) {
    EXPECT_NEAR(D(ResponseAmplitude(c.theta, c.f0, c.fz)), D(c.y), 1e-15 * D(c.y))
        << D(c.theta) << " " << D(c.fz);
  }
  EXPECT_NEAR(D(DampedNaturalFrequency(0.6L, 50)), 40, 1e-13);
  EXPECT_EQ(DampedNaturalFrequency(1, 50), 50);
  EXPECT_EQ(DampedNaturalFrequency(-1.5L, 50), 50);
}

}  // namespace
}  // namespace zod9
