/*
 * Tests the duty-cycle evaluation: ApplyDutyCase scaling each kind of load, DutyCycleOf combining
 * several load cases into bearing lives by Miner's rule and naming the governing case, and the
 * faults that refuse a cycle. Cases come from Case, and each calculation gets a workspace of its
 * own through TRun. A single-case reference is made by writing a case's model to a data file,
 * reading it back and calculating it alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/CodePage.h"
#include "calc/DutyCycleRun.h"
#include "calc/ShaftFixtures.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/DutyCycleCommand.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

// The example shaft from the data directory; every gearbox test starts by reading it.
const std::string kGearbox = std::string(ZOD9_DATA_DIR) + "/examples/gearbox_input_shaft.ax9";

// Takes the speed in 1/min and stores it per second, so 1450 1/min becomes about 24.17. The other
// fields keep the defaults of TDutyCase.
TDutyCase Case(const char* name, Real share, Real perMinute, Real factor) {
  TDutyCase c;
  c.Name = name;
  c.Share = share;
  c.Speed = perMinute / 60;
  c.Factor = factor;
  return c;
}

// Each TRun has its own scripted UI and workspace, so the messages of one calculation never mix
// with another's.
struct TRun {
  ScriptedUi ui;
  Workspace ws{ui};
  // The material of the example comes from the built catalogues.
  TRun() { ws.settings.DbfDir = ZOD9_BIN_DATA_DIR; }
};

// Joins every listed message, one per line, so a failed assertion can show them.
std::string Listed(const Workspace& ws) {
  std::string text;
  for (int i = 1; i <= ws.messages.ErrorCount; ++i) text += ws.messages.FullError(i) + "\n";
  return text;
}

// Hours as the report gives them.
Real Hours(Real mio, Real speedPerSecond) {
  // n turns the speed back into 1/min. mio·1e6 revolutions divided by n gives minutes, and
  // dividing by 60 gives hours. For example, 10 mio at 25/s gives n = 1500 and 1e7/1500/60 ≈ 111.1
  // h.
  const Real n = speedPerSecond * 60;
  return mio * 1e6L / n / 60;
}

TEST(DutyCycle, LoadFactorsScaleEachKindOfLoad) {
  TShaftModel m;
  m.PointForces.Append({100, 1, 0, "F"});
  m.LineLoads.Append({2, 0, 10, 0, "q"});
  m.BendingMoments.Append({300, 1, 0, "M"});
  m.Torques.Append({400, 1, "T"});
  m.AxialForces.Append({500, 1, "Fx"});
  m.GearLoads.Append(TGearLoad{});
  // Factor 2 applies to every load on top of that kind's own factor. 600 1/min becomes Speed 10
  // per second.
  TDutyCase c = Case("", 100, 600, 2);
  c.ForceFactor = 3, c.MomentFactor = 5, c.TorqueFactor = 7, c.AxialFactor = 11;
  c.GearFactor = 13;
  ApplyDutyCase(m, c);
  EXPECT_EQ(m.Drive.Speed, 10);
  // For example, 100·2·3 = 600. The line load also takes the force factor, 2·2·3 = 12. Moments get
  // 300·2·5, the torque 400·2·7, the axial force 500·2·11, and the gear loads 2·13 = 26.
  EXPECT_EQ(m.PointForces[1].F, 600);
  EXPECT_EQ(m.LineLoads[1].q, 12);
  EXPECT_EQ(m.BendingMoments[1].Mb, 3000);
  EXPECT_EQ(m.Torques[1].T, 5600);
  EXPECT_EQ(m.AxialForces[1].Fx, 11000);
  const TGearLoad g;
  EXPECT_EQ(m.GearLoads[1].Ft, 26 * g.Ft);
  EXPECT_EQ(m.GearLoads[1].Fx, 26 * g.Fx);
  EXPECT_EQ(m.GearLoads[1].Fr, 26 * g.Fr);
  // Positions and directions stay.
  EXPECT_EQ(m.LineLoads[1].x2, 10);
}

// 60 % of the time at full load and 1450 1/min, 40 % at half load and
// 2900 1/min: each bearing's life is Miner's sum over the two cases
// calculated alone from data files of their own.
TEST(DutyCycle, TwoCasesOnTheGearboxFollowMinersRule) {
  test::TTempDir dir;
  TRun cycle;
  ASSERT_TRUE(ReadDataFile(cycle.ws, kGearbox));
  cycle.ws.model.DutyCycle.Cases.Append(Case("Full", 60, 1450, 1));
  cycle.ws.model.DutyCycle.Cases.Append(Case("Half", 40, 2900, 0.5L));

  // Indexed from 1 by case and by bearing, like the model's lists; row and column 0 stay unused.
  Real l10[3][3] = {}, lna[3][3] = {}, load[3][3] = {}, sa[3] = {};
  for (int i = 1; i <= 2; ++i) {
    TRun writer;
    // DutyCaseModel gives the scaled model of case i. Clearing its cycle makes the written file a
    // plain single case.
    writer.ws.model = DutyCaseModel(cycle.ws.model, i);
    writer.ws.model.DutyCycle.Cases.count = 0;
    const std::string path = dir.File("case" + std::to_string(i) + ".ax9");
    ASSERT_TRUE(WriteDataFile(writer.ws, path));
    TRun single;
    ASSERT_TRUE(ReadDataFile(single.ws, path));
    ASSERT_TRUE(Calculate(single.ws)) << i << Listed(single.ws);
    sa[i] = single.ws.results.MinSD;
    for (int k = 1; k <= 2; ++k) {
      const TRollingBearing& b = single.ws.model.Supports.Bearings[k];
      ASSERT_GT(b.L10, 0);
      l10[i][k] = Hours(b.L10, single.ws.model.Drive.Speed);
      lna[i][k] = Hours(b.Lna, single.ws.model.Drive.Speed);
      load[i][k] = b.P;
    }
  }
  const TDutyCycleResult r = DutyCycleOf(cycle.ws);
  ASSERT_TRUE(r.valid) << r.fault;
  ASSERT_EQ(r.cases.size(), 2u);
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    const TDutyCycleBearing& b = r.bearings[static_cast<size_t>(k)];
    ASSERT_TRUE(b.present);
    // Miner's rule in hours weights the reciprocal lives by the time shares. Lives of 1000 h and
    // 500 h give 1/(0.0006 + 0.0008) ≈ 714 h.
    const Real l10Cycle = 1 / (0.6L / l10[1][k] + 0.4L / l10[2][k]);
    const Real lnaCycle = 1 / (0.6L / lna[1][k] + 0.4L / lna[2][k]);
    // The files keep seven decimals.
    EXPECT_NEAR(b.L10h, l10Cycle, 1e-6L * l10Cycle);
    EXPECT_NEAR(b.Lnah, lnaCycle, 1e-6L * lnaCycle);
    // The equivalent load and speed give the same nominal life at one load.
    const Real n = 0.6L * 1450 + 0.4L * 2900;
    EXPECT_NEAR(b.equivalentSpeed, n, 1e-9L);
    // Each case's load is cubed and weighted by its share of revolutions, share·speed, then
    // divided by the mean speed n = 870 + 1160 = 2030 1/min.
    const Real p = std::cbrt(
        (0.6L * 1450 * std::pow(load[1][k], 3) + 0.4L * 2900 * std::pow(load[2][k], 3)) / n);
    EXPECT_NEAR(b.equivalentLoad, p, 1e-6L * p);
    const Real c = cycle.ws.model.Supports.Bearings[k].C;
    // (C/P)³ million revolutions at n 1/min, taken with the bearing's C, must give the same hours
    // as the Miner sum.
    EXPECT_NEAR(std::pow(c / b.equivalentLoad, 3) * 1e6L / (60 * n), b.L10h, 1e-6L * b.L10h);
  }
  // Full load governs the shaft.
  EXPECT_EQ(r.governing, 1);
  EXPECT_EQ(r.governingYield, 1);
  EXPECT_EQ(r.cases[0].name, "Full");
  // cases is indexed from 0 while sa is indexed by case number, so case 1 is cases[0].
  EXPECT_NEAR(r.cases[0].minSD, sa[1], 1e-6L * sa[1]);
  EXPECT_LT(r.cases[0].minSD, r.cases[1].minSD);
}

TEST(DutyCycle, OneCaseAtTheFullShareReproducesTheSingleCase) {
  TRun run;
  ASSERT_TRUE(ReadDataFile(run.ws, kGearbox));
  ASSERT_TRUE(Calculate(run.ws)) << Listed(run.ws);
  // Speed is then set to the model's own value per second, so the case is the model unchanged.
  // That is why the results are compared exactly, with no tolerance.
  TDutyCase only = Case("Only", 100, 0, 1);
  only.Speed = run.ws.model.Drive.Speed;
  run.ws.model.DutyCycle.Cases.Append(only);
  const TDutyCycleResult r = DutyCycleOf(run.ws);
  ASSERT_TRUE(r.valid) << r.fault;
  EXPECT_EQ(r.cases[0].minSD, run.ws.results.MinSD);
  EXPECT_EQ(r.cases[0].minSF, run.ws.results.MinSF);
  for (int k = 1; k <= 2; ++k) {
    const TRollingBearing& b = run.ws.model.Supports.Bearings[k];
    const TDutyCycleBearing& c = r.bearings[static_cast<size_t>(k)];
    EXPECT_EQ(c.L10h, Hours(b.L10, run.ws.model.Drive.Speed));
    EXPECT_EQ(c.Lnah, Hours(b.Lna, run.ws.model.Drive.Speed));
    EXPECT_EQ(r.cases[0].bearings[static_cast<size_t>(k)].P, b.P);
  }
}

TEST(DutyCycle, RefusedCyclesNameTheCaseAndLeaveTheSingleCase) {
  struct Bad {
    const char* what;
    void (*change)(TDutyCycle&);
    const char* message;
  };
  // Each entry changes one field of an otherwise valid two-case cycle. Shares of 60 and 39 make
  // the 99 % sum, and Speed −1 per second is reported as −60 1/min.
  const Bad cases[] = {
      {"shares short of 100", [](TDutyCycle& c) { c.Cases[2].Share = 39; },
       "font 99 % au lieu de 100 %"},
      {"negative share", [](TDutyCycle& c) { c.Cases[2].Share = -40; },
       "Cas de charge 2 (Half) : part du temps négative (-40 %)"},
      {"negative factor", [](TDutyCycle& c) { c.Cases[1].GearFactor = -1; },
       "Cas de charge 1 (Full) : facteur de charge négatif (-1)"},
      {"negative speed", [](TDutyCycle& c) { c.Cases[2].Speed = -1; },
       "Cas de charge 2 (Half) : vitesse négative (-60 1/min)"},
      {"speed 0 with bearings", [](TDutyCycle& c) { c.Cases[2].Speed = 0; },
       "Cas de charge 2 (Half) : vitesse 0"},
  };
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.what);
    TRun run;
    ASSERT_TRUE(ReadDataFile(run.ws, kGearbox));
    run.ws.model.DutyCycle.Cases.Append(Case("Full", 60, 1450, 1));
    run.ws.model.DutyCycle.Cases.Append(Case("Half", 40, 2900, 0.5L));
    bad.change(run.ws.model.DutyCycle);
    const TDutyCycleResult r = DutyCycleOf(run.ws);
    EXPECT_FALSE(r.valid);
    EXPECT_NE(r.fault.find(Oem(bad.message)), std::string::npos) << r.fault;
    // The model's own case is calculated; the list says why the cycle is not.
    EXPECT_TRUE(Calculate(run.ws)) << Listed(run.ws);
    bool listed = false;
    // The refused cycle must appear in the run's list as the fault prefixed with "Erreur : ",
    // while the single case still calculates.
    for (int i = 1; i <= run.ws.messages.ErrorCount; ++i)
      listed = listed || run.ws.messages.FullError(i) == "Erreur : " + r.fault;
    EXPECT_TRUE(listed);
  }
  // A case of speed 0 is fine where no bearing needs a life.
  TDutyCycle cycle;
  cycle.Cases.Append(Case("Still", 100, 0, 1));
  // The flag decides whether speed 0 is refused: false passes the cycle, true gives a fault.
  EXPECT_EQ(DutyCycleFault(cycle, false), "");
  EXPECT_NE(DutyCycleFault(cycle, true), "");
  // Rounded shares pass.
  cycle.Cases[1].Share = 33.3L;
  cycle.Cases.Append(Case("b", 33.3L, 60, 1));
  cycle.Cases.Append(Case("c", 33.3L, 60, 1));
  EXPECT_EQ(DutyCycleFault(cycle, false), "");
}

// A case whose own calculation is refused (its scaled force is beyond any
// use) makes the cycle fault name it; no number of it reaches the outputs.
TEST(DutyCycle, ACaseWithoutResultsStopsTheCycle) {
  TRun run;
  TShaftModel& m = run.ws.model;
  test::UniformShaft(m, 1000, 40);
  m.PointForces.Append({3000, 250, 0, "F"});
  m.Drive.Speed = 25;
  for (int k = 1; k <= 2; ++k) {
    TRollingBearing& b = m.Supports.Bearings[k];
    b.BearingType = 1, b.Designation = "6205";
    // Both bearings get the same data, so each has a life to combine.
    b.d = 25, b.D = 52, b.B = 15, b.C = 14800, b.C0 = 7800;
    b.NuN = 68, b.Theta = 40, b.Clearance = 2;
  }
  m.DutyCycle.Cases.Append(Case("Full", 50, 1500, 1));
  // A factor of 1e12 raises the 3000 force to 3e15, and this case's calculation stops with a fatal
  // message.
  m.DutyCycle.Cases.Append(Case("Overload", 50, 1500, 1e12L));
  const TDutyCycleResult r = DutyCycleOf(run.ws);
  EXPECT_FALSE(r.valid);
  EXPECT_NE(r.fault.find("Cas de charge 2 (Overload) : pas de r"), std::string::npos) << r.fault;
  EXPECT_NE(r.fault.find("Fatal"), std::string::npos) << r.fault;
  ASSERT_EQ(r.cases.size(), 2u);
  EXPECT_TRUE(r.cases[0].calculated);
  EXPECT_FALSE(r.cases[1].calculated);
  // With one case uncalculated, the first bearing gets no cycle life.
  EXPECT_FALSE(r.bearings[1].present);
}

}  // namespace
}  // namespace zod9
