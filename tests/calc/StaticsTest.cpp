#include <gtest/gtest.h>

#include <cmath>

#include "calc/ShaftFixtures.h"
#include "calc/Statics.h"
#include "calc/StationGrid.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

double D(long double v) {
  return static_cast<double>(v);
}

struct StaticsTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  TShaftModel& m = ws.model;
  TShaftResults& r = ws.results;

  void SetUp() override { test::UniformShaft(m); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> list;
    for (int i = 1; i <= ws.messages.ErrorCount; ++i) list.push_back(ws.messages.Error(i));
    return list;
  }
  bool Listed(const std::string& text) const {
    // The list keeps the first 36 characters of a message.
    for (const auto& msg : Messages()) {
      if (msg == text.substr(0, 36)) return true;
    }
    return false;
  }
};

TEST(StationGrid, StationOfAPositionRoundsTiesToEven) {
  TStationGeometry grid;
  grid.n = 4;
  grid.x0 = 10;
  grid.length = 8;  // stations every 2 mm
  struct Case {
    long double x;
    int station;
  };
  const Case cases[] = {{10, 0},     {11, 0}, {13, 2}, {15, 2},    {17, 4},
                        {18.99L, 4}, {5, 0},  {99, 4}, {12.9L, 1}, {14.2L, 2}};
  for (const Case& c : cases) EXPECT_EQ(StationOf(grid, c.x), c.station) << D(c.x);
}

TEST(StationGrid, DirectionsOfPairs) {
  EXPECT_EQ(Direction(0, 0), 90);
  EXPECT_EQ(Direction(0, -1), -90);
  EXPECT_NEAR(D(Direction(1, 1)), 45, 1e-12);
  EXPECT_NEAR(D(Direction(-1, 1)), 135, 1e-12);
  EXPECT_NEAR(D(Direction(-1, -1)), 225, 1e-12);
  EXPECT_NEAR(D(Direction(1, -1)), -45, 1e-12);
}

TEST_F(StaticsTest, ClampCarriesTheTorque) {
  m.Supports.Kind = 1;
  m.Supports.xClamp = 0;
  m.Torques.Append({50000, 1000, "T 1"});
  ASSERT_TRUE(Calculate(ws));
  EXPECT_NEAR(D(r.Station(500).T), -50000, 1e-9);
  EXPECT_NEAR(D(r.Station(999).T), -50000, 1e-9);
  EXPECT_NEAR(D(r.Station(1000).T), 0, 1e-9);
  // Twist of a uniform shaft: T·x/(G·Ip), here up to the torque at the end.
  const long double ip = 2 * test::CircleInertia(40);
  for (int i : {1, 500, 1000}) {
    const long double expected =
        -50000 * r.Station(i).X / (m.Material.G * ip) * 180 / 3.14159265358979323846L;
    EXPECT_NEAR(D(r.Station(i).Twist / expected), 1.0, 1e-12) << i;
  }
  EXPECT_TRUE(Listed("Somme Mt <> 0 !"));
}

// A moment load Mb at a on A-B: reactions ±Mb/L, the moment Mb·x/L left of
// it and −Mb·(L − x)/L right of it, 0 at both ends.
TEST_F(StaticsTest, BendingMomentLoad) {
  m.BendingMoments.Append({1e5L, 300, 0, "M 1"});
  ASSERT_TRUE(Calculate(ws));
  EXPECT_NEAR(D(r.ReactionXy[kSupportA] + r.ReactionXy[kSupportB]), 0, 1e-9);
  EXPECT_NEAR(D(r.ReactionXy[kSupportB]), -100, 1e-9);
  EXPECT_NEAR(D(r.Station(299).Mxy), 100 * 299, 1e-7);
  // The station of the load shows the value just right of it.
  EXPECT_NEAR(D(r.Station(300).Mxy), 100 * 300 - 1e5, 1e-7);
  EXPECT_NEAR(D(r.Station(999).Mxy), -100, 1e-7);
  EXPECT_NEAR(D(r.Station(0).Wxy), 0, 1e-18);
  EXPECT_NEAR(D(r.Station(1000).Wxy), 0, 1e-18);
}

TEST_F(StaticsTest, ThrustPairInXArrangement) {
  m.Supports.Kind = 3;
  m.Supports.AngleA = 15;
  m.Supports.AngleB = 15;
  m.Supports.PitchDiaA = 0;  // no thrust moments: the reactions stay those of the force
  m.Supports.PitchDiaB = 0;
  m.PointForces.Append({1000, 250, 0, "F 1"});  // A carries 750, B 250: a > b
  ASSERT_TRUE(Calculate(ws));
  const long double a = 750 * std::tan(15 * 3.14159265358979323846L / 180);
  EXPECT_NEAR(D(r.AxialA), D(1.25L * a), 1e-9);
  EXPECT_NEAR(D(r.AxialB), D(-1.25L * a), 1e-9);
  EXPECT_NEAR(D(r.InducedAxialA), D(a), 1e-9);
  // The two thrust moments are appended (each 0 here) and undone by the next run.
  EXPECT_EQ(m.BendingMoments.count, 2);
  UndoDerivedLoads(m);
  EXPECT_EQ(m.BendingMoments.count, 0);
}

// No room for the thrust moments after the user's twenty: the results would
// miss them, so the run is fatal and lists why besides the box.
TEST_F(StaticsTest, ThrustMomentsWithoutRoomAreFatal) {
  m.Supports.Kind = 3;
  m.Supports.AngleA = m.Supports.AngleB = 15;
  m.PointForces.Append({1000, 250, 0, "F 1"});
  for (int k = 1; k <= kMaxBendingMoments; ++k) m.BendingMoments.Append({1, 500, 0, "M"});
  Calculate(ws);
  EXPECT_EQ(ui.Boxes(TBoxKind::Error), std::vector<std::string>{"Trop de moments de flexion !"});
  EXPECT_TRUE(ws.messages.FatalFlag);
  EXPECT_TRUE(Listed("Erreur : Mb !"));
  UndoDerivedLoads(m);
  EXPECT_EQ(m.BendingMoments.count, kMaxBendingMoments);
}

TEST_F(StaticsTest, SpringRatesActOnlyWhenRespected) {
  m.PointForces.Append({1000, 400, 0, "F 1"});
  ASSERT_TRUE(Calculate(ws));
  const long double rigid = r.Station(400).Wxy;
  m.Supports.cA = 10;
  m.Supports.cB = 20;
  ASSERT_TRUE(Calculate(ws));
  EXPECT_EQ(r.Station(400).Wxy, rigid);
  m.Settings.RespectStiffness = true;
  ASSERT_TRUE(Calculate(ws));
  // The supports sink by reaction / spring rate: A by -600/10, B by -400/20.
  EXPECT_NEAR(D(r.Station(400).Wxy - rigid), D(60 * 0.6L + 20 * 0.4L), 1e-9);
  EXPECT_NEAR(D(r.Station(0).Wxy), 60, 1e-12);
  // A rigid A (no spring rate) leaves B its spring.
  m.Supports.cA = 0;
  ASSERT_TRUE(Calculate(ws));
  EXPECT_NEAR(D(r.Station(400).Wxy - rigid), D(20 * 0.4L), 1e-9);
  EXPECT_EQ(r.Station(0).Wxy, 0);
  EXPECT_NEAR(D(r.Station(1000).Wxy), 20, 1e-12);
}

// Continuous beam over three supports, equal spans l under q: the middle
// reaction is 1.25·q·l, the outer ones 0.375·q·l (three-moment equation).
// The solve is direct: the tolerance Eps no longer matters.
TEST_F(StaticsTest, TwoEqualSpansUnderUniformLoad) {
  m.Supports.Kind = 4;
  m.Supports.xC = 500;
  m.LineLoads.Append({2, 0, 1000, 0, "q 1"});
  for (long double eps : {0.001L, 0.0L}) {
    m.Settings.Eps = eps;
    ASSERT_TRUE(Calculate(ws));
    EXPECT_NEAR(D(r.ReactionXy[kSupportC] / (-1.25L * 2 * 500)), 1.0, 1e-9);
    EXPECT_NEAR(D(r.ReactionXy[kSupportA] / (-0.375L * 2 * 500)), 1.0, 1e-9);
    EXPECT_NEAR(D(r.ReactionXy[kSupportB] / (-0.375L * 2 * 500)), 1.0, 1e-9);
    EXPECT_EQ(ws.messages.ErrorCount, 0);
    EXPECT_NEAR(D(r.Station(500).Wxy), 0, 1e-15);
  }
  // The reaction of C is appended as two radial forces for later solves.
  ASSERT_EQ(m.PointForces.count, 2);
  EXPECT_EQ(m.PointForces[1].Name, "Palier C");
  EXPECT_EQ(m.PointForces[2].w, 90);
}

TEST_F(StaticsTest, RepeatedRunsLeaveTheSameLoadLists) {
  m.Supports.Kind = 5;
  m.Supports.xC = 300;
  m.Supports.xD = 700;
  m.Settings.ShaftWeightAsLineLoad = true;
  m.LineLoads.Append({1, 0, 1000, 0, "q 1"});
  ASSERT_TRUE(Calculate(ws));
  const int forces = m.PointForces.count, lines = m.LineLoads.count;
  const long double c = r.ReactionXy[kSupportC];
  ASSERT_TRUE(Calculate(ws));
  EXPECT_EQ(m.PointForces.count, forces);
  EXPECT_EQ(m.LineLoads.count, lines);
  EXPECT_EQ(r.ReactionXy[kSupportC], c);
  EXPECT_EQ(m.LineLoads[2].Name, "Partie1");
}

TEST_F(StaticsTest, BucklingWithoutTransverseLoad) {
  m.Settings.Buckling = true;
  m.AxialForces.Append({-5000, 1000, "Fx 1"});
  ASSERT_TRUE(Calculate(ws));
  EXPECT_TRUE(Listed("Averti.: Fr=0 ! (Flambage)"));
  EXPECT_EQ(r.BucklingIncrement, 0);
  EXPECT_EQ(m.PointForces.count, 0);
}

TEST_F(StaticsTest, BucklingAmplifiesTheDeflection) {
  m.Settings.Buckling = true;
  m.PointForces.Append({100, 500, 0, "F 1"});
  m.AxialForces.Append({-20000, 1000, "Fx 1"});  // compression, B free to move axially
  ASSERT_TRUE(Calculate(ws));
  EXPECT_GT(r.BucklingIncrement, 0);
  EXPECT_EQ(m.PointForces.count, 1);
  m.AxialForces[1].Fx = 20000;  // tension straightens the shaft
  ASSERT_TRUE(Calculate(ws));
  EXPECT_LT(r.BucklingIncrement, 0);
}

TEST_F(StaticsTest, BucklingNeedsTwoSupports) {
  m.Settings.Buckling = true;
  m.Supports.Kind = 4;
  m.Supports.xC = 500;
  m.PointForces.Append({100, 250, 0, "F 1"});
  ASSERT_TRUE(Calculate(ws));
  EXPECT_TRUE(Listed("Averti.: Pliage pour 2 d\x82pots\xEF"));
}

}  // namespace
}  // namespace zod9
