#include <gtest/gtest.h>

#include <cmath>

#include "calc/CalcStep.h"
#include "calc/DerivedLoads.h"
#include "calc/MassProperties.h"
#include "calc/ShaftFixtures.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

double D(long double v) {
  return static_cast<double>(v);
}
constexpr long double kPi = 3.14159265358979323846264338327950288L;

TEST(MassProperties, HollowFrustumCentroid) {
  // Solid cone from d to a point: a quarter of the length from the base.
  EXPECT_NEAR(D(HollowFrustumCentroid(40, 0, 0, 0, 100)), 25, 1e-12);
  EXPECT_NEAR(D(HollowFrustumCentroid(0, 40, 0, 0, 100)), 75, 1e-12);
  // A cylinder, solid or with a bore, keeps its middle.
  EXPECT_NEAR(D(HollowFrustumCentroid(40, 40, 20, 20, 100)), 50, 1e-12);
  // A widening cone lies nearer its wide end, and a bore widening the same
  // way pulls the centroid back towards the start.
  const long double solid = HollowFrustumCentroid(20, 40, 0, 0, 100);
  EXPECT_GT(solid, 50);
  EXPECT_LT(HollowFrustumCentroid(20, 40, 10, 30, 100), solid);
  // Zero volume falls back to the middle instead of dividing by zero.
  EXPECT_EQ(HollowFrustumCentroid(40, 40, 40, 40, 100), 50);
}

TEST(MassProperties, ShaftMassCentroidAndInertia) {
  ScriptedUi ui;
  Workspace ws(ui);
  TShaftModel& m = ws.model;
  test::UniformShaft(m, 300, 40);
  m.SectionCount = 2;
  m.Sections[1] = {0, 40, 40, 20, 20};
  m.Sections[2] = {100, 40, 20, 0, 0};
  SetEndMarker(m);
  ASSERT_TRUE(ComputeShaftMass(test::TStepRun(ws)));
  // Hollow cylinder 40/20 x 100 mm of 7.8 kg/dm³.
  const long double m1 = 7.8L * kPi / 4 * (40 * 40 - 20 * 20) * 100 * 1e-6L;
  EXPECT_NEAR(D(m.Sections[1].SectionMass), D(m1), 1e-12);
  EXPECT_NEAR(D(m.Sections[1].SectionCentroid), 50, 1e-12);
  // J = m/2 (R² + r²) in kg·m².
  EXPECT_NEAR(D(m.Sections[1].SectionJ), D(m1 / 2 * (0.02L * 0.02L + 0.01L * 0.01L)), 1e-15);
  // Cone 40 -> 20 over 200 mm: V = π h/12 (D² + Dd + d²), J = π ρ h (D⁵ - d⁵) / (160 (D - d)).
  const long double m2 = 7.8L * kPi * 200 / 12 * (1600 + 800 + 400) * 1e-6L;
  EXPECT_NEAR(D(m.Sections[2].SectionMass), D(m2), 1e-12);
  const long double j2 =
      kPi * 7.8L * 200 * (std::pow(40.0L, 5) - std::pow(20.0L, 5)) / (160 * 20) * 1e-12L;
  EXPECT_NEAR(D(m.Sections[2].SectionJ), D(j2), 1e-15);
  // The narrowing cone's centroid lies in its wide first half.
  EXPECT_LT(m.Sections[2].SectionCentroid, 200);
  EXPECT_NEAR(D(ws.results.ShaftMass), D(m1 + m2), 1e-12);
  EXPECT_NEAR(D(ws.results.CentreOfGravity),
              D((m1 * 50 + m2 * m.Sections[2].SectionCentroid) / (m1 + m2)), 1e-9);
}

struct PreparationTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  TShaftModel& m = ws.model;
  void SetUp() override { test::UniformShaft(m, 1000, 40); }
};

TEST_F(PreparationTest, GearWheelBecomesLineLoadsMomentAndAxialForce) {
  m.GearLoads.count = 1;
  TGearLoad& g = m.GearLoads[1];
  g.x = 300;
  g.b = 40;
  g.PhiPos = 30;
  g.dw = 120;
  g.Ft = 4000;
  g.Fr = 1500;
  g.Fx = 800;
  g.HelixHand = 2;  // turns the axial force
  ASSERT_TRUE(Calculate(ws));
  ASSERT_EQ(m.LineLoads.count, 2);
  EXPECT_EQ(m.LineLoads[1].q, -1500.0L / 40);
  EXPECT_EQ(m.LineLoads[1].x1, 280);
  EXPECT_EQ(m.LineLoads[1].x2, 320);
  EXPECT_EQ(m.LineLoads[1].w, 30);
  EXPECT_EQ(m.LineLoads[2].q, 4000.0L / 40);
  EXPECT_EQ(m.LineLoads[2].w, 120);
  EXPECT_EQ(m.LineLoads[2].Name, "(Roue dent");
  ASSERT_EQ(m.BendingMoments.count, 1);
  EXPECT_EQ(m.BendingMoments[1].Mb, -800 * 120 / 2);
  ASSERT_EQ(m.AxialForces.count, 1);
  EXPECT_EQ(m.AxialForces[1].Fx, 800);
  UndoDerivedLoads(m);
  EXPECT_EQ(m.LineLoads.count + m.BendingMoments.count + m.AxialForces.count, 0);
}

TEST_F(PreparationTest, WeightsAsLineLoads) {
  m.Settings.ShaftWeightAsLineLoad = true;
  m.Settings.MassWeightAsLineLoad = true;
  TAddedMass wheel;
  wheel.De = 200;
  wheel.Di = 40;
  wheel.b = 50;
  wheel.x = 600;
  wheel.Name = "m 1";
  // The mass dialog derives mass and inertia from the dimensions.
  wheel.m = 7.8L * 0.5L * (4 - 0.16L) * kPi / 4;
  m.AddedMasses.Append(wheel);
  ASSERT_TRUE(Calculate(ws));
  ASSERT_EQ(m.LineLoads.count, 2);
  // The shaft's weight spread over its section, pointing at 180°.
  EXPECT_NEAR(D(m.LineLoads[1].q * 1000), D(ws.results.ShaftMass * 9.81L), 1e-9);
  EXPECT_EQ(m.LineLoads[1].w, 180);
  EXPECT_EQ(m.LineLoads[1].Name, "Partie1");
  // The mass as given before the run, spread over its width.
  EXPECT_EQ(m.LineLoads[2].x1, 575);
  EXPECT_EQ(m.LineLoads[2].x2, 625);
  EXPECT_EQ(m.LineLoads[2].Name, "m 1");
  // The run gives every attached mass its mass and inertia from the dimensions.
  const long double mass = 7.8L * 0.5L * (4 - 0.16L) * kPi / 4;
  EXPECT_NEAR(D(m.AddedMasses[1].m), D(mass), 1e-12);
  EXPECT_NEAR(D(m.AddedMasses[1].J), D(mass / 8 * (0.04L + 0.0016L)), 1e-15);
  EXPECT_NEAR(D(ws.results.TotalJ), D(ws.results.ShaftJ + m.AddedMasses[1].J), 1e-15);
  // Both weights hang on the supports.
  EXPECT_NEAR(D(ws.results.ReactionXy[kSupportA] + ws.results.ReactionXy[kSupportB]),
              D((ws.results.ShaftMass + m.AddedMasses[1].m) * 9.81L), 1e-9);
}

TEST_F(PreparationTest, SectionsAsMasses) {
  m.Settings.StepsAsMasses = true;
  m.SectionCount = 5;
  for (int k = 1; k <= 5; ++k) m.Sections[k] = {200.0L * (k - 1), 40, 40, 10, 10, 0.5L};
  ASSERT_TRUE(Calculate(ws));
  ASSERT_EQ(m.AddedMasses.count, 5);
  const TAddedMass& first = m.AddedMasses[1];
  EXPECT_EQ(first.Name, "Partie1");
  EXPECT_EQ(first.x, 100);
  // The equivalent ring of the section has the section's outer diameter and width.
  EXPECT_NEAR(D(first.De), 40, 1e-9);
  EXPECT_NEAR(D(first.b), 200, 1e-9);
  EXPECT_NEAR(D(first.m), D(m.Sections[1].SectionMass), 1e-12);
  UndoDerivedLoads(m);
  EXPECT_EQ(m.AddedMasses.count, 0);
}

// The user's fifty line loads, two gear wheels, the weights of a hundred
// sections and of every attached mass all find room in the list.
TEST_F(PreparationTest, WeightsOfAHundredSectionsFitAfterTheUsersLineLoads) {
  m.Settings.ShaftWeightAsLineLoad = true;
  m.Settings.MassWeightAsLineLoad = true;
  m.SectionCount = kMaxSections;
  for (int k = 1; k <= kMaxSections; ++k) m.Sections[k] = {10.0L * (k - 1), 40, 40, 0, 0, 0.5L};
  for (int i = 0; i < kMaxLineLoads; ++i) m.LineLoads.Append({0.1L, 0, 1000, 180, "q"});
  for (int k = 1; k <= kMaxGearLoads; ++k) {
    TGearLoad gear;
    gear.x = 200.0L * k;
    gear.dw = 100;
    gear.Fr = 0;  // the gears' forces act in the plane x-z only
    m.GearLoads.Append(gear);
  }
  for (int k = 1; k <= kMaxAddedMasses; ++k) {
    test::AddDisc(m, 15.0L * k + 5, 60, 40, 5);
    m.AddedMasses[k].m = 7.8L * 0.05L * (0.36L - 0.16L) * kPi / 4;  // as the mass dialog gives it
  }
  ASSERT_TRUE(Calculate(ws));
  EXPECT_FALSE(ws.messages.FatalFlag);
  EXPECT_TRUE(ui.Boxes(TBoxKind::Error).empty());
  for (int i = 1; i <= ws.messages.ErrorCount; ++i) {
    EXPECT_EQ(ws.messages.FullError(i).find("qmax"), std::string::npos) << ws.messages.FullError(i);
  }
  ASSERT_EQ(m.LineLoads.count, kMaxLineLoads + 2 * kMaxGearLoads + kMaxSections + kMaxAddedMasses);
  EXPECT_EQ(m.LineLoads[kMaxLineLoads + 2 * kMaxGearLoads + kMaxSections].Name, "Partie100");
  // The whole weight hangs on the supports: the shaft's and the masses' as
  // line loads beside the user's 50 x 0.1 N/mm over the length.
  long double masses = 0;
  for (int k = 1; k <= kMaxAddedMasses; ++k) masses += m.AddedMasses[k].m;
  EXPECT_NEAR(D(ws.results.ReactionXy[kSupportA] + ws.results.ReactionXy[kSupportB]),
              D((ws.results.ShaftMass + masses) * 9.81L + kMaxLineLoads * 0.1L * 1000), 1e-6);
  UndoDerivedLoads(m);
  EXPECT_EQ(m.LineLoads.count, kMaxLineLoads);  // the user's fifty stay
}

TEST_F(PreparationTest, ResultsOnDemand) {
  m.PointForces.Append({1000, 500, 0, "F"});
  EXPECT_TRUE(ResultsForOutput(ws));
  EXPECT_TRUE(m.ResultsValid);
  const long double w = ws.results.Station(500).W;
  m.PointForces[1].F = 9999;  // without an edit that undoes, the results stay
  EXPECT_TRUE(EnsureResults(ws));
  EXPECT_EQ(ws.results.Station(500).W, w);
}

}  // namespace
}  // namespace zod9

namespace zod9 {
namespace {

TEST_F(PreparationTest, DinModeNeedsADinMaterial) {
  m.Settings.StressMode = 4;
  // 42CrMo4, quenched and tempered, DIN 743 type 1.
  m.Material.Din743Type = 1;
  m.Material.Rm = 1100;
  m.Material.Re = 900;
  m.Material.SigmaZdW = 440;
  m.Material.SigmaBW = 550;
  m.Material.TauTW = 330;
  m.PointForces.Append({1000, 500, 0, "F"});
  ASSERT_TRUE(Calculate(ws));
  ASSERT_EQ(ws.messages.ErrorCount, 1);
  EXPECT_EQ(ws.messages.Error(1), "Erreur : Material DIN 743 !");
  EXPECT_FALSE(ws.messages.FatalFlag);
  m.Material.MaterialSource = 4;
  ASSERT_TRUE(Calculate(ws));
  EXPECT_EQ(ws.messages.ErrorCount, 0);
}

}  // namespace
}  // namespace zod9
