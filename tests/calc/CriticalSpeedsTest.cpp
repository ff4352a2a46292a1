#include <gtest/gtest.h>

#include <cmath>

#include "base/CodePage.h"
#include "calc/CalcStep.h"
#include "calc/CriticalSpeeds.h"
#include "calc/ShaftFixtures.h"
#include "calc/StationGrid.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

constexpr long double kInvTwoPi = 0.15915494309189533577L;

double D(long double v) {
  return static_cast<double>(v);
}

struct CriticalSpeedsTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  TShaftModel& m = ws.model;
  TShaftResults& r = ws.results;

  void SetUp() override {
    test::UniformShaft(m);
    m.Settings.BendingVibrations = true;
  }
  bool Listed(const std::string& text) const {
    for (int i = 1; i <= ws.messages.ErrorCount; ++i) {
      if (ws.messages.Error(i) == text.substr(0, 36)) return true;
    }
    return false;
  }
  // Energy method over the deflections kept with the masses, masses beyond
  // the supports with negative sign.
  long double KullFromMasses(long double xa, long double xb) const {
    long double s1 = 0, s2 = 0;
    for (const TAddedMass& a : m.AddedMasses) {
      const long double s = a.x > xa && a.x < xb ? a.y : -a.y;
      s1 += s * a.m * 1000;
      s2 += a.y * a.y * a.m;
    }
    return kInvTwoPi * std::sqrt(std::fabs(s1) * 9.81L / s2);
  }
};

// One mass at mid-span of a simply supported massless shaft: both estimates
// are the single-mass frequency (1/2π)·√(g/y), and y is close to the beam
// formula m·g·L³/(48·E·I), exactly: the statics is that of the beam.
TEST_F(CriticalSpeedsTest, OneMassAtMidSpan) {
  m.Settings.Dunkerley = true;
  test::AddDisc(m, 500);
  ASSERT_TRUE(Calculate(ws));
  const TAddedMass& disc = m.AddedMasses[1];
  ASSERT_GT(disc.m, 0);
  const long double single = kInvTwoPi * std::sqrt(9810 / disc.y);
  EXPECT_NEAR(D(disc.f), D(single), 1e-12 * D(single));
  EXPECT_NEAR(D(r.FKull), D(single), 1e-12 * D(single));
  EXPECT_NEAR(D(r.FDunkerley), D(single), 1e-12 * D(single));
  const long double y = disc.m * 9.81L * 1e9L / (48 * m.Material.E * test::CircleInertia(40));
  const long double closed = kInvTwoPi * std::sqrt(9810 / y);
  EXPECT_NEAR(D(r.FKull), D(closed), 1e-12 * D(closed));
}

// Dunkerley's formula bounds the first critical speed from below, the
// energy method from above: f_Dunkerley ≤ f_Kull for masses in the span.
TEST_F(CriticalSpeedsTest, DunkerleyBelowKullAndSingleMassValuesKept) {
  m.Settings.Dunkerley = true;
  test::AddDisc(m, 250);
  test::AddDisc(m, 600, 160);
  test::AddDisc(m, 800, 120);
  ASSERT_TRUE(Calculate(ws));
  EXPECT_GT(r.FDunkerley, 0);
  EXPECT_LT(r.FDunkerley, r.FKull);
  // The values kept with each mass are those of the mass alone on the shaft.
  for (int k = 1; k <= 3; ++k) {
    ScriptedUi otherUi;
    Workspace alone(otherUi);
    test::UniformShaft(alone.model);
    alone.model.Settings.BendingVibrations = true;
    const TAddedMass& mass = m.AddedMasses[k];
    test::AddDisc(alone.model, mass.x, mass.De, mass.Di, mass.b);
    ASSERT_TRUE(Calculate(alone));
    // The same solve, but the integrals are split at the other masses too.
    EXPECT_NEAR(D(mass.y), D(alone.model.AddedMasses[1].y), 1e-14 * D(mass.y)) << k;
    EXPECT_NEAR(D(mass.f), D(alone.model.AddedMasses[1].f), 1e-14 * D(mass.f)) << k;
  }
  long double sum = 0;
  for (const TAddedMass& a : m.AddedMasses) sum += 1 / (a.f * a.f);
  EXPECT_NEAR(D(r.FDunkerley), D(1 / std::sqrt(sum)), 1e-12 * D(r.FDunkerley));
}

// A mass beyond B counts with negative deflection; when the overhang
// outweighs the span, no frequency is formed.
TEST_F(CriticalSpeedsTest, OverhangCountsNegative) {
  m.Supports.xB = 700;
  test::AddDisc(m, 350);
  test::AddDisc(m, 950, 120);
  ASSERT_TRUE(Calculate(ws));
  ASSERT_GT(r.FKull, 0);
  EXPECT_NEAR(D(r.FKull), D(KullFromMasses(0, 700)), 1e-12 * D(r.FKull));
  // The same deflections all counted positive give another frequency.
  long double s1 = 0, s2 = 0;
  for (const TAddedMass& a : m.AddedMasses) {
    s1 += a.y * a.m * 1000;
    s2 += a.y * a.y * a.m;
  }
  EXPECT_GT(std::fabs(D(r.FKull - kInvTwoPi * std::sqrt(s1 * 9.81L / s2))), 1e-3 * D(r.FKull));

  m.AddedMasses[1].b = 5;  // a light disc in the span, the heavy one on the overhang
  m.AddedMasses[2].De = 300;
  m.AddedMasses[2].b = 100;
  ASSERT_TRUE(Calculate(ws));
  EXPECT_EQ(r.FKull, 0);
  EXPECT_TRUE(Listed("Erreur : f biege Kull ! < 0 !"));
}

// A clamped shaft has no span: every mass of a cantilever moves the same way
// under the weights, whatever the (unused) positions of A and B say.
TEST_F(CriticalSpeedsTest, CantileverMassesCountPositive) {
  m.Supports.Kind = 1;
  m.Supports.xClamp = 0;
  m.Supports.xA = 100;
  m.Supports.xB = 300;
  test::AddDisc(m, 500);
  test::AddDisc(m, 900, 150);
  ASSERT_TRUE(Calculate(ws));
  EXPECT_NEAR(D(r.FKull), D(KullFromMasses(-1, 2000)), 1e-12 * D(r.FKull));
}

TEST_F(CriticalSpeedsTest, ResonanceWarningsBySpeed) {
  test::AddDisc(m, 500);
  ASSERT_TRUE(Calculate(ws));
  const long double fKull = r.FKull;
  ASSERT_GT(fKull, 0);
  const std::string resonance = Oem("Averti.: Résonance !");
  const std::string supercritical = "Averti.: Zone surcritique";
  struct Case {
    long double ratio;
    bool resonance, supercritical;
  };
  const Case cases[] = {{0, false, false},   {0.85L, false, false}, {0.9L, true, false},
                        {1, true, false},    {1.15L, true, false},  {1.3L, false, true},
                        {1.5L, false, true}, {1.6L, false, false},  {2, false, false}};
  for (const Case& c : cases) {
    m.Drive.Speed = c.ratio * fKull;
    ASSERT_TRUE(Calculate(ws));
    EXPECT_EQ(Listed(resonance), c.resonance) << D(c.ratio);
    EXPECT_EQ(Listed(supercritical), c.supercritical) << D(c.ratio);
  }
}

// Masses without mass, outside the shaft, at a support: listed messages,
// frequencies 0 or finite, and the user's loads as they were.
TEST_F(CriticalSpeedsTest, BadMassesGiveMessagesAndNoNaN) {
  m.Settings.Dunkerley = true;
  m.PointForces.Append({1000, 300, 30, "F 1"});
  m.LineLoads.Append({2, 100, 400, 0, "q 1"});
  m.BendingMoments.Append({5e4L, 600, 90, "M 1"});
  m.Torques.Append({1e5L, 200, "T 1"});
  m.Torques.Append({-1e5L, 800, "T 2"});
  m.AxialForces.Append({500, 900, "Fx 1"});
  const TShaftModel before = m;

  test::AddDisc(m, 500, 100, 100);  // De = Di: no mass
  ASSERT_TRUE(Calculate(ws));
  EXPECT_EQ(m.AddedMasses[1].m, 0);
  EXPECT_EQ(m.AddedMasses[1].f, 0);
  EXPECT_EQ(r.FKull, 0);
  EXPECT_EQ(r.FDunkerley, 0);
  EXPECT_TRUE(Listed("Erreur : f biege Kull ! !"));
  EXPECT_TRUE(Listed("Erreur : f dunkerley"));

  m.AddedMasses[1] = {};
  m.AddedMasses.count = 0;
  test::AddDisc(m, 1500);  // beyond the end of the shaft
  test::AddDisc(m, 0);     // on support A
  ASSERT_TRUE(Calculate(ws));
  EXPECT_TRUE(Listed("Masse au dehors (de) Arbre (1) !"));
  for (const TAddedMass& a : m.AddedMasses) {
    EXPECT_TRUE(std::isfinite(D(a.y)) && std::isfinite(D(a.f)));
  }
  EXPECT_TRUE(std::isfinite(D(r.FKull)));
  EXPECT_TRUE(std::isfinite(D(r.FDunkerley)));

  UndoDerivedLoads(m);
  ASSERT_EQ(m.PointForces.count, before.PointForces.count);
  ASSERT_EQ(m.LineLoads.count, before.LineLoads.count);
  ASSERT_EQ(m.BendingMoments.count, before.BendingMoments.count);
  ASSERT_EQ(m.Torques.count, before.Torques.count);
  ASSERT_EQ(m.AxialForces.count, before.AxialForces.count);
  EXPECT_EQ(m.PointForces[1].F, 1000);
  EXPECT_EQ(m.PointForces[1].Name, "F 1");
  EXPECT_EQ(m.LineLoads[1].q, 2);
  EXPECT_EQ(m.BendingMoments[1].Mb, 5e4L);
  EXPECT_EQ(m.Torques[2].T, -1e5L);
  EXPECT_EQ(m.AxialForces[1].Fx, 500);
}

// A solve that stops on the way still hands the lists back whole.
TEST_F(CriticalSpeedsTest, StoppedSolveKeepsTheUserLoads) {
  m.Settings.Dunkerley = true;
  for (int k = 1; k <= kMaxPointForces; ++k) m.PointForces.Append({10.0L * k, 5.0L * k, 0, "F"});
  m.LineLoads.Append({2, 100, 400, 0, "q 1"});
  test::AddDisc(m, 500);
  m.AddedMasses[1].m = 10;
  m.Supports.Kind = 9;  // no such support code: the solve stops
  ASSERT_TRUE(PrepareStationGeometry(test::TStepRun(ws)));
  BendingCriticalSpeeds(test::TStepRun(ws), 0);
  EXPECT_TRUE(Listed("Fatal  : Code palier !"));
  EXPECT_EQ(r.FKull, 0);
  ASSERT_EQ(m.PointForces.count, kMaxPointForces);
  for (int k = 1; k <= kMaxPointForces; ++k) EXPECT_EQ(m.PointForces[k].F, 10.0L * k);
  EXPECT_EQ(m.LineLoads.count, 1);
}

}  // namespace
}  // namespace zod9
