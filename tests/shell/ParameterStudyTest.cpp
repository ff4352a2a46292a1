// The parameter study of the window, driven as its dialog drives it: the
// model's fields offered, a choice checked, the variants run and listed
// against calculations of the same models made by hand, the diagram drawn,
// the files and the DXF written, and a variant taken over.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/ParameterStudy.h"
#include "shell/Workspace.h"
#include "shell/editor/ModelState.h"
#include "study/ModelPaths.h"
#include "study/StudyVariants.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

// Each test starts from the gearbox example copied into its own temporary directory and read from
// there, so the example file itself is not touched; ScriptedUi stands in for the dialog, and
// Workspace is built on it.
struct ParameterStudyTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir dir;

  void SetUp() override {
    test::UseTestFolders(ws, dir);
    const std::string copy = dir.File("gearbox_input_shaft.ax9");
    std::filesystem::copy_file(test::ExamplePath("gearbox_input_shaft"), copy);
    // An ASSERT in SetUp stops the test when the copy cannot be read, so no test runs against an
    // empty model.
    ASSERT_TRUE(ReadDataFile(ws, copy));
  }
  // The study as the dialog runs it, with the script's choice.
  void Study(std::function<bool(Ui::TParameterStudy&)> script) {
    // The script must be queued before the command runs, because the command takes the dialog from
    // the scripted UI; the script gets the dialog's state and returns the dialog's answer.
    ui.QueueParameterStudy(std::move(script));
    RunParameterStudyCommand(ws);
  }
  // Returns the position of the field with that path in the order offered, or -1 when the model
  // offers no such field; tests use -1 to check that a field is absent.
  static int FieldOf(const Ui::TParameterStudy& s, const std::string& path) {
    for (size_t k = 0; k < s.fields.size(); ++k)
      if (s.fields[k].path == path) return static_cast<int>(k);
    return -1;
  }
  // Outputs are pairs of a label and its ticked flag; this gives the first label that matches, or
  // -1.
  static int OutputOf(const Ui::TParameterStudy& s, const std::string& label) {
    for (size_t k = 0; k < s.outputs.size(); ++k)
      if (s.outputs[k].first == label) return static_cast<int>(k);
    return -1;
  }
  // The study reads the cancel flag while it runs. With the flag already set, no variant is
  // calculated (0 of 5 rows). finished is then handed the dialog's own state, as the dialog does
  // after a run.
  static void Run(Ui::TParameterStudy& s, bool cancelled = false) {
    const std::atomic<bool> cancel{cancelled};
    s.run(cancel, {});
    s.finished(s);
  }
  // The third section's diameter from 30 to 40 mm in 4 steps, with the
  // fatigue safety and the shaft mass.
  static void Choose(Ui::TParameterStudy& s) {
    // A variable is the field index, then start, end and step count as text. The path index counts
    // from 0, so sections[2] is the model's Sections[3] ("Gradin 3"). Four steps from 30 to 40
    // give five values, 30, 32.5, 35, 37.5 and 40, at a spacing of (40 - 30) / 4 = 2.5.
    s.variables[0] = {FieldOf(s, "model.sections[2].de0_mm"), "30", "40", "4"};
    // Untick every offered result first, so only the two below are produced whatever the dialog
    // ticks by default.
    for (auto& [label, ticked] : s.outputs) ticked = false;
    s.outputs[static_cast<size_t>(OutputOf(s, "Masse de l'arbre [kg]"))].second = true;
    s.outputs[static_cast<size_t>(OutputOf(s, "Sécurité contre la rupture par fatigue DIN 743"))]
        .second = true;
  }
  // The model is captured and given its stored form, so the tests can compare what would be saved
  // before and after a take-over.
  std::string Stored() { return StoredForm(ws, CaptureModel(ws)); }
};

TEST_F(ParameterStudyTest, VariantsEqualTheirModelsCalculatedByHand) {
  // A copy of the unvaried model, so each hand calculation changes only the diameter.
  const TShaftModel before = ws.model;
  Ui::TParameterStudy seen;
  Study([&](Ui::TParameterStudy& s) {
    // The fields are the model's, with its values; a support the model
    // does not have is not offered.
    const int diameter = FieldOf(s, "model.sections[2].de0_mm");
    EXPECT_GE(diameter, 0);
    EXPECT_EQ(s.fields[static_cast<size_t>(diameter)].group, "Gradin 3");
    EXPECT_EQ(s.fields[static_cast<size_t>(diameter)].label, "de0 [mm]");
    EXPECT_GE(FieldOf(s, "model.supports.x_b_mm"), 0);
    EXPECT_EQ(FieldOf(s, "model.supports.x_c_mm"), -1);
    EXPECT_EQ(FieldOf(s, "model.sections[6].de0_mm"), -1);
    EXPECT_GE(OutputOf(s, "Durée de vie Lna du roulement A [h]"), 0);
    Choose(s);
    // An empty string from check means the choice is accepted.
    EXPECT_EQ(s.check(s), "");
    Run(s);
    // The state is copied so it can be checked after the dialog has closed.
    seen = s;
    return false;
  });
  // Four steps give 5 variants, one row each.
  ASSERT_EQ(seen.rows.size(), 5u);
  ASSERT_EQ(seen.columns.size(), 5u);  // #, the diameter, two results, the state
  EXPECT_EQ(seen.columns[1], "Gradin 3: de0 [mm]");
  const std::vector<std::string> paths = {"results.mass.shaft_mass_kg",
                                          "results.safety.din743.fatigue.s_min"};
  // Column order: the offers' order (fatigue first), whatever the ticking order.
  EXPECT_EQ(seen.columns[2], "Sécurité contre la rupture par fatigue DIN 743");
  for (size_t k = 0; k < 5; ++k) {
    TShaftModel model = before;
    // This is the same value the study sets for variant k; for example, k = 3 gives 30 + 7.5 =
    // 37.5.
    model.Sections[3].De0 = 30 + 2.5L * static_cast<Real>(k);
    // The numbers come back in the order of paths, so numbers[0] is the mass and numbers[1] the
    // fatigue safety, while the study's columns put fatigue first.
    const std::vector<double> numbers = DocumentNumbers(model, CalcInputs(ws), paths);
    EXPECT_EQ(seen.rows[k][1], (std::vector<std::string>{"30", "32.5", "35", "37.5", "40"}[k]));
    char fatigue[32], mass[32];
    // The cells are compared as text, so this holds only while the study writes six significant
    // digits, as %.6g does.
    std::snprintf(fatigue, sizeof fatigue, "%.6g", numbers[1]);
    std::snprintf(mass, sizeof mass, "%.6g", numbers[0]);
    EXPECT_EQ(seen.rows[k][2], fatigue) << k;
    EXPECT_EQ(seen.rows[k][3], mass) << k;
    EXPECT_EQ(seen.rows[k][4], "ok");
  }
  EXPECT_NE(seen.summary.find("5 de 5 variantes"), std::string::npos) << seen.summary;
  // The study leaves the model alone, and draws its diagram on the screen.
  EXPECT_EQ(ws.model.Sections[3].De0, before.Sections[3].De0);
  EXPECT_FALSE(ws.model.Modified);
  // The diagram is checked through the text records of the CAD window; drawn is true when any
  // record contains the text.
  const std::vector<std::string>& records = ws.cad.window.list.Records();
  const auto drawn = [&records](const std::string& text) {
    return std::any_of(records.begin(), records.end(),
                       [&text](const std::string& r) { return r.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(drawn("S min = 1.2"));
  EXPECT_TRUE(drawn("de0 [mm]"));
}

// Each case changes one thing in an otherwise accepted choice and expects check to name the
// reason.
TEST_F(ParameterStudyTest, RefusedChoicesSayWhy) {
  struct TCase {
    const char* from;
    const char* to;
    const char* steps;
    bool outputs;
    const char* expected;
  };
  const TCase cases[] = {
      {"30", "40", "0", true, "pas : un nombre entier de 1 à 1000"},
      {"30", "abc", "4", true, "fin n'est pas un nombre"},
      {"35", "35", "4", true, "début et fin sont égaux"},
      {"30", "40", "4", false, "Choisissez au moins un résultat"},
      {"-5", "40", "4", true, "hors du domaine"},
  };
  Study([&](Ui::TParameterStudy& s) {
    Choose(s);
    const std::vector<std::pair<std::string, bool>> offered = s.outputs;
    for (const TCase& c : cases) {
      s.variables[0] = {FieldOf(s, "model.sections[2].de0_mm"), c.from, c.to, c.steps};
      // When a case wants no outputs, every tick is cleared; otherwise the ticks set by Choose are
      // kept.
      for (auto& [label, ticked] : s.outputs) ticked = c.outputs && ticked;
      const std::string why = s.check(s);
      EXPECT_NE(why.find(c.expected), std::string::npos) << why;
      // Restore the ticks so that the next case starts from the same accepted choice.
      s.outputs = offered;
    }
    // A field index of -1 means no model value is chosen.
    s.variables[0].field = -1;
    EXPECT_NE(s.check(s).find("choisissez une valeur du modèle"), std::string::npos);
    // Two values varied, the second the first again; then too many variants.
    s.variables[0] = {FieldOf(s, "model.sections[2].de0_mm"), "30", "40", "4"};
    s.variables[1] = s.variables[0];
    EXPECT_NE(s.check(s).find("est déjà la valeur variée 1"), std::string::npos);
    // 1000 steps give 1001 values and 100 steps give 101, so 1001 × 101 = 101101 variants, above
    // the 20000 limit.
    s.variables[0].steps = "1000";
    s.variables[1] = {FieldOf(s, "model.supports.x_b_mm"), "150", "160", "100"};
    const std::string many = s.check(s);
    EXPECT_NE(many.find("au plus 20000 dans la fenêtre"), std::string::npos) << many;
    return false;
  });
}

TEST_F(ParameterStudyTest, TwoValuesExportAndTakeOver) {
  const std::string opened = Stored();
  // The queued file is the one the export asks for; the xlsx and results.json files are expected
  // beside it under the same base name.
  ui.QueueFile(dir.File("bearings.csv"));
  Study([&](Ui::TParameterStudy& s) {
    Choose(s);
    s.variables[1] = {FieldOf(s, "model.supports.x_b_mm"), "150", "170", "2"};
    EXPECT_EQ(s.check(s), "");
    Run(s);
    // Five diameters times three positions of support B (150, 160, 170) give 15 rows.
    EXPECT_EQ(s.rows.size(), 15u);
    // The second value changes fastest.
    EXPECT_EQ(s.rows[1][1], "30");
    EXPECT_EQ(s.rows[1][2], "160");
    EXPECT_EQ(s.exportAs("files"), "");
    // Variant 6: diameter 32.5, support B at 170.
    EXPECT_TRUE(s.takeOver(5));
    return true;
  });
  EXPECT_EQ(ws.model.Sections[3].De0, 32.5L);
  EXPECT_EQ(ws.model.Supports.xB, 170);
  // After the take-over the model counts as changed, and its old results are no longer valid.
  EXPECT_TRUE(ws.model.Modified);
  EXPECT_FALSE(ws.model.ResultsValid);
  EXPECT_NE(Stored(), opened);
  const std::string csv = dir.Read("bearings.csv");
  // Sixteen line ends are one header line plus 15 rows.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 16);
  EXPECT_TRUE(std::filesystem::exists(dir.File("bearings.xlsx")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("bearings.results.json")));
  for (const char* name : {"bearings.csv", "bearings.xlsx", "bearings.results.json"})
    std::filesystem::remove(dir.File(name));
}

TEST_F(ParameterStudyTest, ACancelledRunKeepsWhatItHasAndTheDxfIsWritten) {
  ui.QueueFile(dir.File("study.dxf"));
  Study([&](Ui::TParameterStudy& s) {
    Choose(s);
    EXPECT_EQ(s.check(s), "");
    Run(s, true);
    EXPECT_TRUE(s.rows.empty());
    EXPECT_NE(s.summary.find("0 de 5 variantes"), std::string::npos) << s.summary;
    // With no rows the export is refused with this message instead of writing an empty file.
    EXPECT_EQ(s.exportAs("dxf"), "Aucune variante calculée");
    EXPECT_FALSE(s.takeOver(0));
    // A second run without cancelling fills the rows, so the DXF can be written.
    Run(s);
    EXPECT_EQ(s.exportAs("dxf"), "");
    return false;
  });
  const std::string dxf = dir.Read("study.dxf");
  // ENTITIES is the DXF section that holds the drawing, and EOF ends the file; the diagram text
  // must be among them.
  EXPECT_NE(dxf.find("ENTITIES"), std::string::npos);
  EXPECT_NE(dxf.find("S min = 1.2"), std::string::npos);
  EXPECT_NE(dxf.find("EOF"), std::string::npos);
  std::filesystem::remove(dir.File("study.dxf"));
}

// The trailing unit part of a key becomes a bracketed unit: "per" becomes a slash, a bare "per_s"
// becomes 1/s, and a key with no known unit, such as beta_k, stays as it is.
TEST(StudyFieldLabel, NameAndUnit) {
  const std::pair<const char*, const char*> cases[] = {{"de0_mm", "de0 [mm]"},
                                                       {"c_a_n_per_mm", "c_a [N/mm]"},
                                                       {"density_kg_per_dm3", "density [kg/dm³]"},
                                                       {"speed_per_s", "speed [1/s]"},
                                                       {"f_n", "f [N]"},
                                                       {"beta_k", "beta_k"},
                                                       {"mb_nmm", "mb [Nmm]"},
                                                       {"angle_deg", "angle [°]"}};
  for (const auto& [key, label] : cases) EXPECT_EQ(StudyFieldLabel(key), label) << key;
}

// The list is rebuilt from the model on each call, so the offered support fields follow
// Supports.Kind.
TEST(ModelFieldList, OffersTheSupportsTheKindHas) {
  TShaftModel model;
  const auto has = [&model](const std::string& path) {
    const std::vector<TModelFieldEntry> list = ModelFieldList(model);
    return std::any_of(list.begin(), list.end(),
                       [&path](const TModelFieldEntry& e) { return e.path == path; });
  };
  model.Supports.Kind = 1;  // clamp
  EXPECT_TRUE(has("model.supports.x_clamp_mm"));
  EXPECT_FALSE(has("model.supports.x_a_mm"));
  model.Supports.Kind = 4;  // three supports
  EXPECT_FALSE(has("model.supports.x_clamp_mm"));
  EXPECT_TRUE(has("model.supports.x_c_mm"));
  EXPECT_TRUE(has("model.supports.c_c_n_per_mm"));
  EXPECT_FALSE(has("model.supports.x_d_mm"));
  EXPECT_TRUE(has("model.supports.pitch_dia_b_mm"));
  // Every path listed resolves to the number it names.
  model.SectionCount = 2;
  model.Sections[2].De0 = 41;
  for (const TModelFieldEntry& e : ModelFieldList(model)) {
    TModelField field;
    std::string why;
    ASSERT_TRUE(ResolveModelPath(model, e.path, field, why)) << e.path << ": " << why;
    // The resolved field points at the model's number, so its value equals the one listed for that
    // path.
    EXPECT_EQ(*field.value, e.value) << e.path;
    EXPECT_EQ(field.kind, e.kind) << e.path;
  }
}

}  // namespace
}  // namespace zod9
