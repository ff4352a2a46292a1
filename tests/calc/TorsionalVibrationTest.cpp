#include <gtest/gtest.h>

#include <cmath>

#include "calc/ShaftFixtures.h"
#include "calc/TorsionalVibration.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

constexpr long double kInvTwoPi = 0.15915494309189533577L;

double D(long double v) {
  return static_cast<double>(v);
}

struct TorsionalVibrationTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  TShaftModel& m = ws.model;

  void SetUp() override { test::UniformShaft(m); }
  // Spring rate G·Ip/ℓ of the uniform shaft between two positions, N·m/rad.
  long double SpringRate(long double length) const {
    return m.Material.G * 2 * test::CircleInertia(40) / length / 1000;
  }
};

// Two equal discs on a uniform shaft: f = (1/2π)·√(2c/J), c = G·Ip/ℓ. The
// grid sums Dx/(G·Ip) over the stations from one disc to the other, both
// included: ℓ + Dx instead of ℓ, so c is low by Dx/(ℓ + Dx) and f by half
// of that.
TEST_F(TorsionalVibrationTest, TwoEqualDiscs) {
  test::AddDisc(m, 200);
  test::AddDisc(m, 800);
  ASSERT_TRUE(Calculate(ws));
  const TTorsionTable table = TorsionalFrequencies(ws.model, ws.results, ws.messages);
  ASSERT_EQ(table.rows.size(), 1u);
  const TTorsionRow& row = table.rows[0];
  EXPECT_EQ(row.i, 1);
  EXPECT_EQ(row.j, 2);
  const long double c = SpringRate(600);
  const long double j = m.AddedMasses[1].J;
  const long double f = kInvTwoPi * std::sqrt(2 * c / j);
  const long double grid = ws.results.Dx / 600;
  EXPECT_NEAR(D(row.cD), D(c), 1.01 * D(grid * c));
  EXPECT_NEAR(D(row.f), D(f), 0.51 * D(grid * f));
  EXPECT_NEAR(D(row.omega), D(2 * 3.14159265358979323846L * row.f), 1e-12);
  EXPECT_NEAR(D(row.n), D(60 * row.f), 1e-12);
  // One pair: the system's speed is that of the pair.
  ASSERT_TRUE(table.hasDunkerley);
  EXPECT_NEAR(D(table.dunkerleySpeed), D(row.n), 1e-9);
}

TEST_F(TorsionalVibrationTest, FewerThanTwoMassesGiveNoRows) {
  ASSERT_TRUE(Calculate(ws));
  EXPECT_TRUE(TorsionalFrequencies(ws.model, ws.results, ws.messages).rows.empty());
  test::AddDisc(m, 500);
  ASSERT_TRUE(Calculate(ws));
  const TTorsionTable table = TorsionalFrequencies(ws.model, ws.results, ws.messages);
  EXPECT_TRUE(table.rows.empty());
  EXPECT_FALSE(table.hasDunkerley);
}

// Pairs in list order, whatever the positions; the Dunkerley speed over all
// of them is 60/√Σ 1/f².
TEST_F(TorsionalVibrationTest, EveryPairAndTheSystemSpeed) {
  test::AddDisc(m, 900);
  test::AddDisc(m, 100, 160);
  test::AddDisc(m, 500, 120);
  test::AddDisc(m, 500, 100);  // at the same place as the third: no shaft between
  ASSERT_TRUE(Calculate(ws));
  const TTorsionTable table = TorsionalFrequencies(ws.model, ws.results, ws.messages);
  const int pairs[][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
  ASSERT_EQ(table.rows.size(), 6u);
  long double sum = 0;
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(table.rows[k].i, pairs[k][0]);
    EXPECT_EQ(table.rows[k].j, pairs[k][1]);
    if (table.rows[k].f > 0) sum += 1 / (table.rows[k].f * table.rows[k].f);
  }
  // The pair 1-2 spans 800 mm, in either order of the positions.
  EXPECT_NEAR(D(table.rows[0].cD), D(SpringRate(800)),
              1.01 * D(ws.results.Dx / 800 * SpringRate(800)));
  // Two discs at one place: one station between them, the stiffest pair.
  EXPECT_NEAR(D(table.rows[5].cD), D(SpringRate(ws.results.Dx)), 1e-9 * D(table.rows[5].cD));
  ASSERT_TRUE(table.hasDunkerley);
  EXPECT_NEAR(D(table.dunkerleySpeed), D(60 / std::sqrt(sum)), 1e-9);
  EXPECT_EQ(TorsionPairLabel(3, 12), "03-12");
}

// A clamped shaft gets the clamp as a mass of 10000 kg·m² after the others;
// the list of masses stays the user's.
TEST_F(TorsionalVibrationTest, ClampIsAFurtherMass) {
  m.Supports.Kind = 1;
  m.Supports.xClamp = 0;
  test::AddDisc(m, 600);
  ASSERT_TRUE(Calculate(ws));
  const TTorsionTable table = TorsionalFrequencies(ws.model, ws.results, ws.messages);
  EXPECT_EQ(m.AddedMasses.count, 1);
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_EQ(table.rows[0].j, 2);
  const long double c = table.rows[0].cD;
  const long double j = m.AddedMasses[1].J;
  EXPECT_NEAR(D(table.rows[0].f), D(kInvTwoPi * std::sqrt(c * (1 / j + 1 / kClampJ))), 1e-9);
}

// A mass without moment of inertia stops the table at its first pair.
TEST_F(TorsionalVibrationTest, ZeroMomentOfInertiaIsFatal) {
  test::AddDisc(m, 200);
  test::AddDisc(m, 800);
  test::AddDisc(m, 500, 60, 60);  // De = Di: neither mass nor J
  ASSERT_TRUE(Calculate(ws));
  ASSERT_FALSE(ws.messages.FatalFlag);
  const TTorsionTable table = TorsionalFrequencies(ws.model, ws.results, ws.messages);
  EXPECT_TRUE(ws.messages.FatalFlag);
  EXPECT_EQ(ws.messages.Error(ws.messages.ErrorCount), "Fatal  : J Masse = 0 !");
  ASSERT_EQ(table.rows.size(), 1u);  // 1-2 only
  EXPECT_FALSE(table.hasDunkerley);
  for (const TTorsionRow& row : table.rows) EXPECT_TRUE(std::isfinite(D(row.f)));
}

}  // namespace
}  // namespace zod9
