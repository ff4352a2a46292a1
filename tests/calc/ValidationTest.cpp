/*
 * Checks what CheckModel reports for a model, on a three-section shaft that passes the check
 * unchanged. The main table changes one thing per case and expects a given message in the list,
 * plus set or cleared FatalFlag and AbortFlag. Further tests cover the "dx > L/5" warning as the
 * section count changes, what a failed Calculate leaves behind, and runs of degenerate models that
 * must keep every station value finite. Each case builds its own ScriptedUi and Workspace, so
 * flags and messages never carry from one case to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/CodePage.h"
#include "calc/ShaftFixtures.h"
#include "calc/Validation.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

// Messages are numbered from 1 to ErrorCount, so the loop starts at 1 and includes ErrorCount.
std::vector<std::string> Listed(const Workspace& ws) {
  std::vector<std::string> list;
  for (int i = 1; i <= ws.messages.ErrorCount; ++i) list.push_back(ws.messages.Error(i));
  return list;
}

// A three-section shaft 0..600 on A at 50 and B at 550.
void ThreeSections(TShaftModel& m) {
  // The fixture's sections are replaced below, and the supports move inward so that both lie
  // between 0 and 600.
  test::UniformShaft(m, 600, 40);
  m.SectionCount = 3;
  m.Sections[1] = {0, 30, 30, 0, 0, 1};
  m.Sections[2] = {200, 40, 40, 0, 0, 1};
  m.Sections[3] = {400, 30, 30, 0, 0, 0.5L};
  // Runs after SectionCount and all three sections are set, so it works on the final layout, with
  // steps at 200 and 400.
  SetEndMarker(m);
  m.Supports.xA = 50;
  m.Supports.xB = 550;
}

// One check case: the name is printed with any failure, change edits the base model, and fatal and
// cancel are the expected FatalFlag and AbortFlag after the check.
struct Case {
  const char* name;
  std::function<void(TShaftModel&)> change;
  std::string message;
  bool fatal;
  bool cancel;
};

TEST(Validation, FindingsAndTheirEffects) {
  // In this table, findings on the shaft geometry itself and the "Fr > 94" overflow set both
  // flags. Support, load, material and settings findings set at most FatalFlag, and warnings and
  // notes set neither.
  const Case cases[] = {
      {"no section", [](TShaftModel& m) { m.SectionCount = 0; }, "pas d'arbre defini !", true,
       true},
      {"zero length", [](TShaftModel& m) { m.TotalLength = 0; }, "longitude totale invalide !",
       true, true},
      {"last section beyond the end", [](TShaftModel& m) { m.TotalLength = 400; },
       "longitude totale inconsistent !", true, true},
      {"no diameter", [](TShaftModel& m) { m.Sections[2].De0 = m.Sections[2].Den = 0; },
       "Fatal  : De = 0 !  (2)", true, true},
      {"sections out of order", [](TShaftModel& m) { m.Sections[3].x0 = 200; },
       "Erreur : Arbre: x2 >= x3 !", true, true},
      {"short section", [](TShaftModel& m) { m.Sections[2].x0 = 399.5L; },
       "longitude minimum x2->x3 !", false, false},
      {"radius too large", [](TShaftModel& m) { m.Sections[1].Rn = 6; }, "r1 trop grand(e) !",
       false, false},
      {"no radius at a step", [](TShaftModel& m) { m.Sections[2].Rn = 0; }, "Fatal  : r = 0 !  (2)",
       true, true},
      {"support outside", [](TShaftModel& m) { m.Supports.xB = 601; },
       "Fatal  : Palier au dehors de l'arbre !", true, false},
      {"clamp outside",
       [](TShaftModel& m) {
         m.Supports.Kind = 1;
         m.Supports.xClamp = -1;
       },
       "Fatal  : Palier au dehors de l'arbre !", true, false},
      {"coincident supports", [](TShaftModel& m) { m.Supports.xB = 50; },
       "Fatal  : Palier xa = xb !", true, false},
      {"thrust pair reversed",
       [](TShaftModel& m) {
         m.Supports.Kind = 3;
         // With Kind 3, A at 560 lies past B at 550, so the pair is in the wrong order.
         m.Supports.xA = 560;
       },
       "Erreur : Palier xa > xb !", true, false},
      {"line load without length",
       [](TShaftModel& m) {
         m.LineLoads.Append({1, 100, 100, 0, "q"});
       },
       Oem("Fatal  : Charge linéaire 1: x1=x2"), false, false},
      {"line load outside",
       [](TShaftModel& m) {
         m.LineLoads.Append({1, 100, 700, 0, "q"});
       },
       Oem("Charge linéaire au dehors (de) Arbre (1) !"), false, false},
      {"force outside",
       [](TShaftModel& m) {
         m.PointForces.Append({1, -5, 0, "F"});
       },
       "Force au dehors (de) Arbre (1) !", false, false},
      {"torque outside",
       [](TShaftModel& m) {
         m.Torques.Append({0, 650, "T"});
       },
       "Moment d'un couple au dehors (de) Arbre (1) !", true, false},
      {"mass on the end", [](TShaftModel& m) { m.AddedMasses.Append(TAddedMass{}); },
       "Masse au dehors (de) Arbre (1) !", false, false},
      {"torques do not balance",
       [](TShaftModel& m) {
         m.Torques.Append({601, 300, "T"});
       },
       "Somme Mt <> 0 !", false, false},
      {"notch zone reversed",
       [](TShaftModel& m) {
         // The zone is given from 300 back to 250, the wrong way round.
         m.NotchZones.Append({1, 1, 1, 300, 250, "K"});
       },
       "Erreur : beta k: x2 > x1 (1)", true, false},
      {"notch factor below one",
       [](TShaftModel& m) {
         m.NotchZones.Append({1, 0.9L, 1, 250, 300, "K"});
       },
       "Averti.: beta kb < 1 (1)", false, false},
      {"notch zone over a step",
       [](TShaftModel& m) {
         // 150..250 crosses the step at 200 between sections 1 and 2.
         m.NotchZones.Append({1, 1, 1, 150, 250, "K"});
       },
       "Averti.: betaKi * betaKW (1)", false, false},
      {"notch zones overlap",
       [](TShaftModel& m) {
         // 250..300 and 280..350 overlap, so the note names both zone indices.
         m.NotchZones.Append({1, 1, 1, 250, 300, "K"});
         m.NotchZones.Append({1, 1, 1, 280, 350, "K"});
       },
       "Note   : betaKi * betaKj (1,2)", false, false},
      {"no modulus", [](TShaftModel& m) { m.Material.E = 0; },
       Oem("Fatal  : Coeff. d'élasticité = 0 !"), true, false},
      {"surface factor", [](TShaftModel& m) { m.Material.SurfaceOk = 0.9L; }, "Erreur : ok < 1 !",
       true, false},
      {"DIN 743 without Rm", [](TShaftModel& m) { m.Settings.StressMode = 4; }, "Fatal  : Rm = 0 !",
       true, false},
      {"stiffness with critical speeds",
       [](TShaftModel& m) {
         m.Settings.BendingVibrations = true;
         m.Settings.RespectStiffness = true;
       },
       "Averti.: Kull !", false, false},
      {"no room for the further supports' forces",
       [](TShaftModel& m) {
         // With C, D and E in use, 95 user forces already pass the limit of 94 that the message
         // names.
         m.Supports.Kind = 6;
         m.Supports.xC = m.Supports.xD = m.Supports.xE = 300;
         for (int i = 0; i < 95; ++i) m.PointForces.Append({1, 300, 0, "F"});
       },
       "Fatal  : Fr > 94", true, true},
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    Workspace ws(ui);
    ThreeSections(ws.model);
    c.change(ws.model);
    CheckModel(ws);
    const auto listed = Listed(ws);
    // The expected text is cut to its first 36 characters and then matched exactly against a
    // listed entry. Longer messages therefore have to appear in the list at that length.
    EXPECT_NE(std::find(listed.begin(), listed.end(), c.message.substr(0, 36)), listed.end())
        << c.name;
    EXPECT_EQ(ws.messages.FatalFlag, c.fatal) << c.name;
    EXPECT_EQ(ws.messages.AbortFlag, c.cancel) << c.name;
  }
}

TEST(Validation, ACleanModelHasNoFindings) {
  ScriptedUi ui;
  Workspace ws(ui);
  ThreeSections(ws.model);
  CheckModel(ws);
  EXPECT_EQ(Listed(ws), std::vector<std::string>{});
}

TEST(Validation, SectionsLongerThanAFifthAsMasses) {
  // On a 1000 mm shaft, L/5 is 200. Four sections of 250 exceed it and give exactly one warning,
  // not one per section. Five sections of 200 do not exceed it and give none.
  for (int sections : {4, 5}) {
    ScriptedUi ui;
    Workspace ws(ui);
    test::UniformShaft(ws.model, 1000, 40);
    ws.model.SectionCount = sections;
    for (int k = 1; k <= sections; ++k)
      ws.model.Sections[k] = {1000.0L * (k - 1) / sections, 40, 40};
    ws.model.Settings.StepsAsMasses = true;
    CheckModel(ws);
    const auto listed = Listed(ws);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Averti.: dx > L/5 !"),
              sections == 4 ? 1 : 0);
  }
}

TEST(Validation, FailedCheckAppendsNothingAndLeavesNoResults) {
  ScriptedUi ui;
  Workspace ws(ui);
  ThreeSections(ws.model);
  // A gear load and the shaft weight as a line load are set, so the test can see that the run
  // failing on E = 0 adds no line loads or bending moments.
  ws.model.GearLoads.count = 1;
  ws.model.Settings.ShaftWeightAsLineLoad = true;
  ws.model.Material.E = 0;
  EXPECT_FALSE(Calculate(ws));
  EXPECT_EQ(ws.model.LineLoads.count, 0);
  EXPECT_EQ(ws.model.BendingMoments.count, 0);
  EXPECT_FALSE(ws.model.ResultsValid);
  // An output command shows the list instead of its output.
  ws.messages.commandLine.clear();
  EXPECT_FALSE(ResultsForOutput(ws));
  // The one "select" entry on the scripted UI is where the message list is shown in place of the
  // output.
  EXPECT_EQ(ui.Entries("select").size(), 1u);
}

// Degenerate models run to their end without a crash and without a value
// that is not a number in the station records.
TEST(Validation, DegenerateModelsNeverGiveNaN) {
  // Each entry breaks one thing in the base model. Some of these may make Calculate fail, and that
  // outcome is accepted.
  const std::function<void(TShaftModel&)> models[] = {
      [](TShaftModel& m) { m.Sections[2].Di0 = m.Sections[2].Din = 40; },  // no wall
      [](TShaftModel& m) { m.Sections[2].Di0 = 60; },                      // bore wider than shaft
      [](TShaftModel& m) { m.Material.G = 0; },
      [](TShaftModel& m) { m.Settings.SegmentCount = 0; },
      [](TShaftModel& m) { m.Settings.SegmentCount = 1000000; },
      [](TShaftModel& m) {
        m.Material.rho = 0;
        m.Settings.ShaftWeightAsLineLoad = true;
      },
      [](TShaftModel& m) {
        m.Settings.MassWeightAsLineLoad = true;
        m.AddedMasses.Append({0, 0, 0, 7.8L, 5, 0.1L, 300, 0, 0, "m 1"});
      },
      [](TShaftModel& m) {
        m.GearLoads.count = 2;
        m.GearLoads[2].b = 0;
      },
      [](TShaftModel& m) { m.Supports.Kind = 9; },
  };
  int index = 0;
  for (const auto& change : models) {
    ScriptedUi ui;
    Workspace ws(ui);
    ThreeSections(ws.model);
    // A point force is present in every model, so the station values are not all zero.
    ws.model.PointForces.Append({1000, 300, 0, "F"});
    change(ws.model);
    Calculate(ws);
    // Station values are checked only when a run ends with valid results and no fatal finding.
    if (ws.model.ResultsValid && !ws.messages.FatalFlag) {
      // Stations run from 0 to StationCount, both included.
      for (int i = 0; i <= ws.results.StationCount; ++i) {
        const TStationResult& st = ws.results.Station(i);
        for (long double v : {st.Q, st.M, st.Slope, st.W, st.Twist, st.PhiW, st.I}) {
          ASSERT_TRUE(std::isfinite(v)) << "model " << index << " station " << i;
        }
      }
    }
    ++index;
  }
}

}  // namespace
}  // namespace zod9
