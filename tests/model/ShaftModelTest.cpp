#include <gtest/gtest.h>

#include "model/ShaftModel.h"

namespace zod9 {
namespace {

// A stepped shaft: a cylinder 0..100 of 40/10 and a cone 100..250 from 40 to 25.
TShaftModel TwoSectionShaft() {
  TShaftModel m;
  m.SectionCount = 2;
  m.TotalLength = 250;
  m.Sections[1] = {0, 40, 40, 10, 10};
  m.Sections[2] = {100, 40, 25, 10, 0};
  SetEndMarker(m);
  return m;
}

TEST(ShaftModel, InitialValues) {
  TShaftModel m;
  EXPECT_EQ(m.SectionCount, 0);
  EXPECT_EQ(m.TotalLength, 100);
  EXPECT_EQ(m.KeepTotalLength, 1);
  EXPECT_EQ(m.Sections[101].Rn, 0.5L);
  EXPECT_EQ(m.Sections[57].SectionFactors[9], 1.0L);
  EXPECT_EQ(m.AddedMasses[52].rho, 7.8L);
  EXPECT_EQ(m.NotchZones[20].BetaKt, 1.0L);
  EXPECT_EQ(m.GearLoads[2].Ft, 5000);
  EXPECT_EQ(m.GearLoads[1].Fr, 1200);
  EXPECT_NEAR(static_cast<double>(m.GearLoads[1].AlphaN), 0.3490658503988659, 1e-15);
  EXPECT_EQ(m.Material.Name, "42CrMo4");
  EXPECT_EQ(m.Material.MaterialNumber, "1.7225");
  EXPECT_EQ(m.Material.Hypothesis, 3);
  EXPECT_EQ(m.Supports.Kind, 2);
  EXPECT_EQ(m.Supports.xB, 1060);
  EXPECT_EQ(m.Supports.cE, 50000);
  EXPECT_EQ(m.Supports.PitchDiaB, 10);
  EXPECT_EQ(m.Settings.SegmentCount, 1000);
  EXPECT_EQ(m.Settings.StressMode, 4);
  EXPECT_EQ(m.Settings.Eps, 0.001L);
  EXPECT_TRUE(m.Settings.BendingVibrations);
  EXPECT_EQ(m.Drive.Speed, 15);
  EXPECT_EQ(m.DrawingSettings.LastDimensionMode, 3);
  EXPECT_EQ(m.ReservedValue, 1);
  EXPECT_EQ(m.ReservedCode, 1);
}

TEST(ShaftModel, EndMarkerOfAFullList) {
  TShaftModel m;
  m.SectionCount = kMaxSections;
  m.TotalLength = 500;
  m.Sections[1].x0 = 12.5L;
  for (int i = 2; i <= kMaxSections; ++i) m.Sections[i].x0 = 12.5L + 5 * (i - 1);
  SetEndMarker(m);
  EXPECT_EQ(m.Sections[kMaxSections + 1].x0, 512.5L);
}

TEST(ShaftModel, DiametersAlongTheShaft) {
  const TShaftModel m = TwoSectionShaft();
  struct Case {
    long double x, outer, inner;
  };
  // The cone runs 100..250: De = 40 - 15 (x - 100) / 150, Di = 10 - 10 (x - 100) / 150.
  const Case cases[] = {
      {0, 40, 10},        // start of the cylinder
      {99.999L, 40, 10},  // end value equals start value: returned directly
      {100, 40, 10},      // a section starts at its own x0
      {175, 32.5L, 5},    // middle of the cone
      {250, 25, 0},       // the end marker
      {310, 19, -4},      // beyond the last section: extended linearly
      {-10, 40, 10},      // before the first section: the first section's values
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(static_cast<double>(DiameterOutAt(m, c.x)), static_cast<double>(c.outer), 1e-12)
        << "x = " << static_cast<double>(c.x);
    EXPECT_NEAR(static_cast<double>(DiameterInAt(m, c.x)), static_cast<double>(c.inner), 1e-12)
        << "x = " << static_cast<double>(c.x);
  }
  EXPECT_EQ(SectionAt(m, 99.999L), 1);
  EXPECT_EQ(SectionAt(m, 100), 2);
  EXPECT_EQ(SectionAt(TShaftModel(), 5), 0);
  EXPECT_EQ(DiameterOutAt(TShaftModel(), 5), 0);
}

TEST(ShaftModel, ZeroLengthConeDoesNotDivideByZero) {
  TShaftModel m;
  m.SectionCount = 1;
  m.TotalLength = 0;
  m.Sections[1] = {0, 30, 20, 0, 0};
  SetEndMarker(m);
  EXPECT_EQ(DiameterOutAt(m, 0), 30);
}

TEST(ShaftModel, LargestOuterDiameter) {
  EXPECT_EQ(LargestOuterDiameter(TShaftModel()), 0.1L);
  TShaftModel m = TwoSectionShaft();
  m.Sections[2].Den = 55;
  EXPECT_EQ(LargestOuterDiameter(m), 55);
}

TEST(ShaftModel, ResetsKeepTheOtherHalf) {
  TShaftModel m = TwoSectionShaft();
  m.PointForces.Append({100, 50, 0, "F 1"});
  m.Torques.Append({1e5L, 20, "T 1"});
  m.AddedMasses.Append(TAddedMass{});
  m.NotchZones.Append(TNotchZone{});
  m.GearLoads.count = 1;

  TShaftModel geometryCleared = m;
  ResetGeometry(geometryCleared);
  EXPECT_EQ(geometryCleared.SectionCount, 0);
  EXPECT_EQ(geometryCleared.TotalLength, 0);
  EXPECT_EQ(geometryCleared.AddedMasses.count, 0);
  EXPECT_EQ(geometryCleared.NotchZones.count, 0);
  EXPECT_EQ(geometryCleared.GearLoads.count, 0);
  EXPECT_EQ(geometryCleared.PointForces.count, 1);
  EXPECT_EQ(geometryCleared.Torques.count, 1);

  TShaftModel loadsCleared = m;
  ResetLoads(loadsCleared);
  EXPECT_EQ(loadsCleared.PointForces.count, 0);
  EXPECT_EQ(loadsCleared.Torques.count, 0);
  EXPECT_EQ(loadsCleared.GearLoads.count, 0);
  EXPECT_EQ(loadsCleared.SectionCount, 2);
  EXPECT_EQ(loadsCleared.TotalLength, 250);
  EXPECT_EQ(loadsCleared.AddedMasses.count, 1);
}

TEST(ShaftModel, ListsStopAtTheirCapacity) {
  TShaftModel m;
  for (int i = 1; i <= kMaxAxialForces; ++i) EXPECT_TRUE(m.AxialForces.Append({1, 1, "Fx"}));
  EXPECT_FALSE(m.AxialForces.Append({2, 2, "Fx 11"}));
  EXPECT_EQ(m.AxialForces.count, kMaxAxialForces);
  EXPECT_EQ(m.AxialForces[kMaxAxialForces].Fx, 1);
  EXPECT_EQ(Capacity(TModelList::AddedMasses), 52);
  EXPECT_EQ(CapacityMessage(TModelList::LineLoads),
            "Trop de charges lin\x82"
            "aires !");
}

// What a run with two gear loads, shaft weight as line loads and three
// sections appends: per gear two line loads, one moment and one axial force,
// and one line load per section.
void AppendDerivedLoadsOfARun(TShaftModel& m) {
  MarkDerivedLoadsStart(m);
  for (int gear = 1; gear <= 2; ++gear) {
    m.LineLoads.Append({1, 0, 1, 0, "gear"});
    m.LineLoads.Append({1, 0, 1, 90, "gear"});
    m.BendingMoments.Append({1, 0, 0, "gear"});
    m.AxialForces.Append({1, 0, "gear"});
  }
  for (int section = 1; section <= 3; ++section) m.LineLoads.Append({-1, 0, 1, 0, "G"});
  m.ResultsValid = true;
}

TEST(ShaftModel, UndoRemovesWhatTheRunAppended) {
  TShaftModel m;
  m.LineLoads.Append({5, 10, 20, 0, "q 1"});
  m.BendingMoments.Append({1000, 30, 0, "M 1"});
  AppendDerivedLoadsOfARun(m);
  ASSERT_EQ(m.LineLoads.count, 1 + 7);
  ASSERT_EQ(m.BendingMoments.count, 1 + 2);
  ASSERT_EQ(m.AxialForces.count, 2);

  UndoDerivedLoads(m);
  EXPECT_EQ(m.LineLoads.count, 1);
  EXPECT_EQ(m.LineLoads[1].Name, "q 1");
  EXPECT_EQ(m.BendingMoments.count, 1);
  EXPECT_EQ(m.AxialForces.count, 0);
  EXPECT_FALSE(m.ResultsValid);

  // A second undo finds nothing left to remove.
  UndoDerivedLoads(m);
  EXPECT_EQ(m.LineLoads.count, 1);
  EXPECT_EQ(m.BendingMoments.count, 1);
}

TEST(ShaftModel, UndoAfterARunThatAppendedFewerThanCounted) {
  // One place left: the run can append only one of its seven before the
  // list is full. Counting back 7 would remove six of the entries before it.
  TShaftModel m;
  constexpr int kCapacity = decltype(m.LineLoads)::kCapacity;
  for (int i = 1; i < kCapacity; ++i) m.LineLoads.Append({1, 0, 1, 0, "user"});
  AppendDerivedLoadsOfARun(m);
  ASSERT_EQ(m.LineLoads.count, kCapacity);
  UndoDerivedLoads(m);
  EXPECT_EQ(m.LineLoads.count, kCapacity - 1);
  EXPECT_EQ(m.LineLoads[kCapacity - 1].Name, "user");
}

TEST(ShaftModel, UndoAfterAnAbortedRunStillRemovesDerivedEntries) {
  TShaftModel m;
  MarkDerivedLoadsStart(m);
  m.PointForces.Append({10, 0, 0, "C"});
  m.PointForces.Append({10, 0, 90, "C"});
  // The run stopped on a fatal error: no valid results, derived entries present.
  ASSERT_FALSE(m.ResultsValid);
  UndoDerivedLoads(m);
  EXPECT_EQ(m.PointForces.count, 0);
}

}  // namespace
}  // namespace zod9
