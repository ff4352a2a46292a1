// The summary of a run the results dock shows: its numbers against the JSON
// document and the report of the same model, the limits it marks, a model
// the check refuses, and taking a run made elsewhere over into the
// workspace.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/MathConstants.h"
#include "base/NumberFormat.h"
#include "calc/Calculate.h"
#include "model/DataFileWriter.h"
#include "platform/ScriptedUi.h"
#include "report/JsonResultFile.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "shell/editor/ResultSummary.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using Json = nlohmann::json;

// Sets the workspace's DbfDir to the built test data before reading the gearbox example, and hands
// back the reader's result so each caller can stop with ASSERT_TRUE when the read fails.
bool ReadGearbox(Workspace& ws) {
  ws.settings.DbfDir = test::kBuiltData;
  return ReadDataFile(ws, test::ExamplePath("gearbox_input_shaft"));
}

// The values come from the same run as the document; the document holds
// them as doubles, which keep 15 digits.
void ExpectSame(const TResultSummary& summary, const std::string& key, const Json& value) {
  // The tolerance is relative plus a tiny absolute part, so an expected 2500 allows 2.5e-6 while
  // an expected 0 allows only 1e-12; a failed ASSERT here returns from this helper alone and the
  // test goes on.
  const TSummaryRow* row = summary.Find(key);
  ASSERT_NE(row, nullptr) << key;
  ASSERT_TRUE(value.is_number()) << key;
  const double expected = value.get<double>();
  EXPECT_NEAR(static_cast<double>(row->number), expected, 1e-9 * std::fabs(expected) + 1e-12)
      << key;
}

// Scans the text line by line and is true as soon as one line holds both pieces, in either order;
// an empty text gives false.
bool HasLineWith(const std::string& text, const std::string& a, const std::string& b) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
  }
  return false;
}

// The gearbox (DIN 743, bearings, finite elements), the fan shaft (attached
// masses: the estimates of the critical speed) and the cantilever (a clamp).
TEST(ResultSummary, RowsAreTheNumbersOfJsonAndReport) {
  // Summed over all three examples, because not every example has bearings or critical-speed
  // estimates; the end of the test demands at least one of each overall.
  int bearings = 0, estimates = 0;
  for (const char* example : {"gearbox_input_shaft", "fan_shaft_with_masses", "cantilever"}) {
    SCOPED_TRACE(example);
    ScriptedUi ui;
    Workspace ws(ui);
    ws.settings.DbfDir = test::kBuiltData;
    ASSERT_TRUE(ReadDataFile(ws, test::ExamplePath(example)));
    // Kept as read, so that the JSON document and the data file for the report are both built from
    // the model as it was before the run.
    const TShaftModel asRead = ws.model;
    const TCalculation run = Calculate(ws.model, CalcInputs(ws));
    ASSERT_TRUE(run.completed);
    const TResultSummary summary = SummariseResults(run, ws.settings);
    ASSERT_TRUE(summary.calculated);
    const Json doc = Json::parse(JsonResultText(
        {run.model, run.results, run.messages, [] { return TTorsionTable{}; }}, asRead, "g", true));
    const Json& r = doc["results"];

    // Each support yields four rows keyed by its letter, and the fr row carries the support's
    // position; counting them lets the clamp branch require that a clamped shaft has no supports.
    int reactions = 0;
    for (const Json& reaction : r["reactions"]) {
      const std::string key = "reaction." + reaction["support"].get<std::string>() + ".";
      ExpectSame(summary, key + "fr", reaction["fr_n"]);
      ExpectSame(summary, key + "fy", reaction["fxy_n"]);
      ExpectSame(summary, key + "fz", reaction["fxz_n"]);
      ExpectSame(summary, key + "fa", reaction["fa_n"]);
      EXPECT_NEAR(static_cast<double>(summary.Find(key + "fr")->x), reaction["x_mm"].get<double>(),
                  1e-9);
      ++reactions;
    }
    // The clamp's moment is N·mm in the document and is expected in the summary scaled by 0.001,
    // so 25000 N·mm must show as 25.
    if (r["clamp"].is_object()) {
      const Json& clamp = r["clamp"];
      ExpectSame(summary, "clamp.f", clamp["f_n"]);
      ExpectSame(summary, "clamp.fa", clamp["axial_n"]);
      ExpectSame(summary, "clamp.m", clamp["m_nmm"].get<double>() * 0.001);
      EXPECT_EQ(reactions, 0);
    } else {
      EXPECT_GE(reactions, 2);
    }

    // With a DIN 743 block the summary must hold the fatigue and yield minima at their positions;
    // without one, only the comparison ratio row is checked.
    const Json& din = r["safety"]["din743"];
    if (din.is_object()) {
      ExpectSame(summary, "safety.fatigue", din["fatigue"]["s_min"]);
      ExpectSame(summary, "safety.yield", din["yield"]["s_min"]);
      EXPECT_NEAR(static_cast<double>(summary.Find("safety.fatigue")->x),
                  din["fatigue"]["x_mm"].get<double>(), 1e-9);
      EXPECT_NEAR(static_cast<double>(summary.Find("safety.yield")->x),
                  din["yield"]["x_mm"].get<double>(), 1e-9);
    } else {
      ExpectSame(summary, "safety.comparison", r["safety"]["ratio_comparison"]);
    }

    ExpectSame(summary, "deformation.deflection", r["extremes"]["deflection_mm"]["value"]);
    // The slope row is in degrees: the document's radians times 180/π, so 0.001 rad must read
    // about 0.0573; the tolerance here is absolute.
    EXPECT_NEAR(static_cast<double>(summary.Find("deformation.slope")->number),
                r["extremes"]["slope_rad"]["value"].get<double>() * 180 / static_cast<double>(kPi),
                1e-12);

    // Each bearing life gives an l10 and an lna row, and the l10 row's label must name the
    // bearing's designation.
    for (const Json& life : r["bearing_lives"]) {
      const std::string key = "bearing." + life["support"].get<std::string>() + ".";
      ExpectSame(summary, key + "l10", life["l10_h"]);
      ExpectSame(summary, key + "lna", life["lna_h"]);
      EXPECT_NE(summary.Find(key + "l10")->label.find(life["designation"].get<std::string>()),
                std::string::npos);
      ++bearings;
    }

    const Json& fe = r["finite_element_modes"];
    // Only the first bending mode becomes a row; with no finite-element modes that row must be
    // absent.
    if (fe.is_object() && !fe["bending"].empty()) {
      ExpectSame(summary, "speed.finite_elements", fe["bending"][0]["n_per_min"]);
    } else {
      EXPECT_EQ(summary.Find("speed.finite_elements"), nullptr);
    }
    const Json& critical = r["bending_critical_speeds"];
    // Kull is expected whenever the estimate block exists, Dunkerley only when the document gives
    // it as a number.
    if (critical.is_object()) {
      ExpectSame(summary, "speed.kull", critical["kull_per_min"]);
      if (critical["dunkerley_per_min"].is_number()) {
        ExpectSame(summary, "speed.dunkerley", critical["dunkerley_per_min"]);
      }
      ++estimates;
    } else {
      EXPECT_EQ(summary.Find("speed.kull"), nullptr);
    }

    // Nothing beyond the document's supports and bearings.
    size_t reactionRows = 0, bearingRows = 0;
    // Booleans add as 0 or 1; a clamp gives exactly three rows (f, fa, m), supports four each and
    // bearings two each, so two supports and one bearing mean 8 and 2.
    for (const TSummaryRow& row : summary.rows) {
      reactionRows += row.group == TSummaryGroup::Reactions;
      bearingRows += row.group == TSummaryGroup::Bearings;
    }
    EXPECT_EQ(reactionRows, r["clamp"].is_object() ? 3 : 4 * r["reactions"].size());
    EXPECT_EQ(bearingRows, 2 * r["bearing_lives"].size());
    EXPECT_EQ(summary.messages.size(), doc["messages"].size());

    // The texts are the report's, in its notation.
    test::TTempDir dir;
    // The model as read is written out as data-file text and run unattended with "/I" to get the
    // text report, whose lines are then matched against the summary's formatted values.
    std::ostringstream data;
    WriteDataFile(data, asRead, ws.documentation, ws.settings);
    const test::TUnattendedRun report = test::RunUnattended(dir, data.str(), "/I", ".txt");
    ASSERT_TRUE(report.written) << report.shown;
    const std::string& text = report.output;
    for (const Json& reaction : r["reactions"]) {
      const std::string letter = reaction["support"];
      const TSummaryRow* fr = summary.Find("reaction." + letter + ".fr");
      // The summary's value and unit must stand on the report's line for that support's Fr,
      // showing that both use the same number formatting.
      EXPECT_TRUE(HasLineWith(text, "Fr" + letter + " : ", ": " + fr->value + " " + fr->unit))
          << fr->value;
    }
    // The report's rows of label, symbol, unit and value are tab-separated
    // text, whose numbers take the separator configured for those.
    if (const TSummaryRow* fatigue = summary.Find("safety.fatigue")) {
      EXPECT_TRUE(HasLineWith(text, "\tS A\t", NormaliseSeparator(ws.settings, fatigue->value)));
    }
    for (const Json& life : r["bearing_lives"]) {
      const TSummaryRow* l10 =
          summary.Find("bearing." + life["support"].get<std::string>() + ".l10");
      EXPECT_TRUE(HasLineWith(text, "L10h", l10->value)) << l10->value;
    }
    if (const TSummaryRow* f1 = summary.Find("speed.finite_elements")) {
      EXPECT_TRUE(HasLineWith(text, "  f1 ", f1->value)) << f1->value;
    }
    if (const TSummaryRow* kull = summary.Find("speed.kull")) {
      EXPECT_TRUE(HasLineWith(text, "Kull", "n = " + kull->value + "/min")) << kull->value;
    }
    // The deflection text must appear on the report's line for the maximum deflection.
    EXPECT_TRUE(HasLineWith(text, "Flèche max", summary.Find("deformation.deflection")->value));
  }
  EXPECT_GE(bearings, 1);
  EXPECT_GE(estimates, 1);
}

// A shaft far too thin fails its safeties; the run says so in its messages.
TEST(ResultSummary, TooThinShaftFailsItsSafeties) {
  struct TCase {
    int stressMode;
    std::vector<std::string> failing;
  };
  // Stress mode 4 is expected to give the fatigue and yield rows, mode 1 the comparison row, as in
  // the first test.
  const TCase cases[] = {{4, {"safety.fatigue", "safety.yield"}}, {1, {"safety.comparison"}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.stressMode);
    ScriptedUi ui;
    Workspace ws(ui);
    ASSERT_TRUE(ReadGearbox(ws));
    ws.model.Settings.StressMode = static_cast<Code>(c.stressMode);
    // Calculated on the unchanged diameters first, as the baseline whose rows must not be marked
    // failed.
    const TCalculation sound = Calculate(ws.model, CalcInputs(ws));
    // Sections are numbered from 1 to SectionCount; scaling all four diameters by 0.15 cuts each
    // section modulus by 0.15³, so stresses grow about 296 times.
    for (int i = 1; i <= ws.model.SectionCount; ++i) {
      TShaftSection& s = ws.model.Section(i);
      s.De0 *= 0.15L;
      s.Den *= 0.15L;
      s.Di0 *= 0.15L;
      s.Din *= 0.15L;
    }
    const TCalculation thin = Calculate(ws.model, CalcInputs(ws));
    ASSERT_TRUE(thin.completed);
    const TResultSummary before = SummariseResults(sound, ws.settings);
    const TResultSummary after = SummariseResults(thin, ws.settings);
    for (const std::string& key : c.failing) {
      ASSERT_NE(after.Find(key), nullptr) << key;
      EXPECT_FALSE(before.Find(key)->failed) << key << " " << before.Find(key)->value;
      EXPECT_TRUE(after.Find(key)->failed) << key << " " << after.Find(key)->value;
      EXPECT_FALSE(after.Find(key)->limit.empty());
    }
    EXPECT_TRUE(after.AnyFailed());
    // Beside the marked rows, at least one of the thin run's messages must carry the severity
    // "error".
    bool errorListed = false;
    for (const TSummaryMessage& m : after.messages) errorListed |= m.severity == "error";
    EXPECT_TRUE(errorListed);
  }
}

// The critical speeds against the shaft speed: resonance fails, the
// supercritical zone warns, far from them nothing is marked.
TEST(ResultSummary, CriticalSpeedsAreHeldAgainstTheShaftSpeed) {
  ScriptedUi ui;
  Workspace ws(ui);
  ASSERT_TRUE(ReadGearbox(ws));
  const TResultSummary first = SummariseResults(Calculate(ws.model, CalcInputs(ws)), ws.settings);
  const TSummaryRow* fe = first.Find("speed.finite_elements");
  ASSERT_NE(fe, nullptr);
  // The summary gives the first mode per minute; dividing by 60 gives the shaft speed in the
  // model's unit, so 3000/min becomes 50 and the ratio 0.9 then sets 45.
  const Real critical = fe->number / 60;  // per second
  struct TCase {
    Real ratio;
    bool failed, warned;
  };
  // At these ratios 0.9 and 1.0 must fail, 1.3 must warn, and 0.5 and 2.0 must stay unmarked.
  for (const TCase& c :
       {TCase{0.5L, false, false}, TCase{1.0L, true, false}, TCase{0.9L, true, false},
        TCase{1.3L, false, true}, TCase{2.0L, false, false}}) {
    SCOPED_TRACE(static_cast<double>(c.ratio));
    ws.model.Drive.Speed = critical * c.ratio;
    const TResultSummary summary =
        SummariseResults(Calculate(ws.model, CalcInputs(ws)), ws.settings);
    const TSummaryRow* row = summary.Find("speed.finite_elements");
    ASSERT_NE(row, nullptr);
    // The first mode must not move with the shaft speed, to a relative 1e-9.
    EXPECT_NEAR(static_cast<double>(row->number), static_cast<double>(fe->number),
                1e-9 * static_cast<double>(fe->number));
    EXPECT_EQ(row->failed, c.failed);
    EXPECT_EQ(row->warned, c.warned);
    // The limit text is filled whether or not the row is marked.
    EXPECT_FALSE(row->limit.empty());
  }
}

TEST(ResultSummary, RefusedModelGivesItsMessagesOnly) {
  ScriptedUi ui;
  Workspace ws(ui);
  ASSERT_TRUE(ReadGearbox(ws));
  // A negative outer diameter on the first section makes the check refuse the model, so the run
  // does not complete.
  ws.model.Section(1).De0 = -40;
  const TCalculation run = Calculate(ws.model, CalcInputs(ws));
  ASSERT_FALSE(run.completed);
  const TResultSummary summary = SummariseResults(run, ws.settings);
  EXPECT_FALSE(summary.calculated);
  EXPECT_TRUE(summary.rows.empty());
  // A refused run keeps exactly the run's messages, none empty, and at least one fatal.
  ASSERT_EQ(summary.messages.size(), RunMessages(run).size());
  ASSERT_FALSE(summary.messages.empty());
  bool fatal = false;
  for (const TSummaryMessage& m : summary.messages) {
    fatal |= m.severity == "fatal";
    EXPECT_FALSE(m.text.empty());
  }
  EXPECT_TRUE(fatal);
}

// A run made of a copy and taken over leaves the workspace as calculating
// it in place does, without a box: the run's boxes join its messages.
TEST(ResultSummary, TakenOverRunEqualsCalculatingInPlace) {
  ScriptedUi ui;
  // Both workspaces share one ScriptedUi, so its list of shown boxes is cleared right before the
  // take-over to count only what the take-over shows.
  Workspace inPlace(ui);
  Workspace taken(ui);
  ASSERT_TRUE(ReadGearbox(inPlace));
  ASSERT_TRUE(ReadGearbox(taken));
  ASSERT_TRUE(Calculate(inPlace));
  taken.model.Modified = true;
  TCalculation run = Calculate(taken.model, CalcInputs(taken));
  // An extra error box added to the run must come out as the last message rather than as a shown
  // box, making the error count one more than in place.
  run.errorBoxes.push_back("Trop de moments de flexion !");
  // Saved while the run went on: still saved afterwards.
  taken.model.Modified = false;
  ui.shown.clear();
  TakeCalculation(taken, std::move(run));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_TRUE(taken.model.ResultsValid);
  EXPECT_FALSE(taken.model.Modified);
  EXPECT_EQ(taken.model.LineLoads.count, inPlace.model.LineLoads.count);
  EXPECT_EQ(taken.results.StationCount, inPlace.results.StationCount);
  EXPECT_EQ(taken.results.Reaction, inPlace.results.Reaction);
  EXPECT_EQ(taken.results.MinSD, inPlace.results.MinSD);
  ASSERT_EQ(taken.messages.ErrorCount, inPlace.messages.ErrorCount + 1);
  // Messages are numbered from 1; those of the in-place run must come first, in the same order.
  for (int i = 1; i <= inPlace.messages.ErrorCount; ++i) {
    EXPECT_EQ(taken.messages.FullError(i), inPlace.messages.FullError(i));
  }
  EXPECT_EQ(taken.messages.FullError(taken.messages.ErrorCount), "Trop de moments de flexion !");
}

}  // namespace
}  // namespace zod9
