// Design studies: the study file and its checks, the variants against the
// result file of each variant run alone, the same files on any number of
// threads, an interrupted run, and a sizing against its closed form.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "calc/ShaftFixtures.h"
#include "model/DataFileWriter.h"
#include "model/Documentation.h"
#include "platform/BatchUi.h"
#include "shell/Calculation.h"
#include "shell/CommandLine.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "study/StudyFiles.h"
#include "study/StudyRun.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kBuiltData = std::string(ZOD9_BIN_DATA_DIR) + "/";
const std::string kGearbox = kBuiltData + "examples/gearbox_input_shaft.ax9";

// Runs in dir for as long as it lives: the unattended modes write into
// the current directory.
class TWorkingDir {
 public:
  explicit TWorkingDir(const std::string& dir) : previous_(fs::current_path()) {
    fs::current_path(dir);
  }
  ~TWorkingDir() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

void Prepare(Workspace& ws, const test::TTempDir& dir) {
  ws.settings.DbfDir = kBuiltData;
  ws.settings.PltDir = kBuiltData;
  ws.settings.TempDir = dir.Dir();
}

std::string StoredModel(const TShaftModel& model, const TSettings& settings) {
  TDocumentation doc;
  InitDocumentation(doc, settings);
  std::ostringstream out;
  WriteDataFile(out, model, doc, settings);
  return out.str();
}

// The unattended run of the program in dir; its exit code and what it said.
test::TProgramRun RunIn(const test::TTempDir& dir, const std::string& arguments) {
  return test::RunShell("cd '" + dir.Dir() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                        std::string(ZOD9_BINARY) + " " + arguments + " 2>&1");
}

std::vector<std::string> Entries(const test::TTempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Dir())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A plan of the study text over the model in ws.
bool PlanOf(Workspace& ws, const std::string& text, TStudyPlan& plan, std::string& why) {
  TStudy study;
  if (!ParseStudy(text, "", study, why)) return false;
  return PrepareStudy(study, ws.model, CalcInputs(ws), plan, why);
}

TEST(Study, SchemaDescribesTheStudyFilesAndRefusesOthers) {
  test::TTempDir dir;
  const std::string schema = std::string(ZOD9_DATA_DIR) + "/zod9-study.schema.json";
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {R"({"base": "a.ax9", "variables": [{"path": "model.sections[0].de0_mm",
           "linked": ["model.sections[0].den_mm"], "range": {"from": 30, "to": 50, "steps": 4}}],
           "outputs": ["results.mass.shaft_mass_kg"]})",
       true},
      {R"({"base": "a.ax9", "mode": "random", "samples": 100, "seed": 7,
           "variables": [{"path": "model.point_forces[0].f_n", "normal": {"mean": 1000, "sd": 50}},
                         {"path": "model.supports.x_b_mm", "uniform": {"from": 900, "to": 1000}}],
           "outputs": ["results.extremes.bending_stress_mpa.value"]})",
       true},
      {R"({"base": "a.ax9", "mode": "sizing",
           "variables": [{"path": "model.sections[0].de0_mm", "range": {"from": 30, "to": 90}}],
           "objective": {"minimise": "results.mass.shaft_mass_kg"},
           "constraints": [{"output": "results.extremes.bending_stress_mpa.value", "<=": 100}]})",
       true},
      // A grid with no outputs, a variable with two sources, a random study without samples.
      {R"({"base": "a.ax9", "variables": [{"path": "model.x", "values": [1]}]})", false},
      {R"({"base": "a.ax9", "variables": [{"path": "model.x", "values": [1],
           "range": {"from": 1, "to": 2, "steps": 1}}], "outputs": ["results.x"]})",
       false},
      {R"({"base": "a.ax9", "mode": "random", "variables": [{"path": "model.x", "values": [1]}],
           "outputs": ["results.x"]})",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    dir.Write("s.json", c.text);
    const std::string command =
        "/usr/bin/python3 -c \"import json, sys, jsonschema\n"
        "schema = json.load(open(sys.argv[1]))\n"
        "jsonschema.Draft202012Validator.check_schema(schema)\n"
        "jsonschema.Draft202012Validator(schema).validate(json.load(open(sys.argv[2])))\" '" +
        schema + "' '" + dir.File("s.json") + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()) == 0, c.valid);
    // The program's own reading agrees on what it can tell without the model.
    TStudy study;
    std::string why;
    EXPECT_EQ(ParseStudy(c.text, "", study, why), c.valid) << why;
  }
}

TEST(Study, ModelPathsNameTheDocumentsFields) {
  BatchUi ui;
  Workspace ws(ui);
  test::UniformShaft(ws.model);
  ws.model.PointForces.Append({1000, 500, 0, "F"});
  const struct {
    const char* path;
    bool known;
    const char* kind;
  } cases[] = {
      {"model.sections[0].de0_mm", true, "diameter"}, {"model.sections[0].x0_mm", true, "position"},
      {"model.sections[1].de0_mm", false, ""},  // one section only
      {"model.sections.de0_mm", false, ""},           {"model.sections[0].de0", false, ""},
      {"model.point_forces[0].f_n", true, "force"},   {"model.point_forces[1].f_n", false, ""},
      {"model.supports.x_b_mm", true, "position"},    {"model.supports[0].x_b_mm", false, ""},
      {"model.material.e_mpa", true, "modulus"},      {"model.total_length_mm", true, "length"},
      {"model.title.drawing_name", false, ""},  // no number
      {"results.mass.shaft_mass_kg", false, ""},      {"model..x", false, ""},
      {"model.sections[-1].de0_mm", false, ""},       {"model.sections[0]x.de0_mm", false, ""},
  };
  for (const auto& c : cases) {
    TModelField field;
    std::string why;
    EXPECT_EQ(ResolveModelPath(ws.model, c.path, field, why), c.known) << c.path;
    if (c.known) {
      EXPECT_EQ(field.kind, c.kind) << c.path;
    } else {
      EXPECT_NE(why.find(c.path), std::string::npos) << why;
    }
  }
  TModelField field;
  std::string why;
  ASSERT_TRUE(ResolveModelPath(ws.model, "model.sections[0].de0_mm", field, why));
  EXPECT_EQ(field.value, &ws.model.Sections[1].De0);
  // A value means what the same text in a data file means.
  EXPECT_EQ(ModelValue(40.1), 40.1L);
}

// Each refusal names its item, exits with 1 and writes nothing.
TEST(Study, BadInputIsRefusedNamingTheItemAndNothingIsWritten) {
  test::TTempDir dir;
  fs::copy_file(kGearbox, dir.File("g.ax9"));
  const std::string outputs = R"(, "outputs": ["results.mass.shaft_mass_kg"]})";
  const struct {
    const char* variables;
    const char* named;
  } cases[] = {
      {R"([{"path": "model.sections[3].dx_mm", "values": [40]}])", "model.sections[3].dx_mm"},
      {R"([{"path": "model.sections[9].de0_mm", "values": [40]}])", "model.sections[9].de0_mm"},
      {R"([{"path": "model.sections[3].de0_mm", "values": [40, 0.001]}])",
       "variables[0].values[1]"},
      {R"([{"path": "model.sections[3].de0_mm", "values": [40],
            "linked": ["model.supports.x_b_mm"]}])",
       "variables[0].linked[0]"},
      {"[]", "variables"},
      {R"([{"path": "model.sections[3].de0_mm", "range": {"from": 40, "to": 50, "steps": 1000}},
           {"path": "model.sections[2].de0_mm", "range": {"from": 40, "to": 50, "steps": 1000}}])",
       "variables"},
  };
  for (const auto& c : cases) {
    dir.Write("s.json", std::string(R"({"base": "g.ax9", "variables": )") + c.variables + outputs);
    const test::TProgramRun run = RunIn(dir, "s.json /STUDY /NOGUI");
    EXPECT_EQ(run.exitCode, 1) << c.variables;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"g.ax9", "s.json"})) << c.variables;
  }
  // An output the result document cannot hold; a base file that is no data file.
  dir.Write("s.json", R"({"base": "g.ax9", "variables": [{"path": "model.sections[3].de0_mm",
      "values": [40]}], "outputs": ["results.mass.shaft_mass"]})");
  test::TProgramRun run = RunIn(dir, "s.json /STUDY /NOGUI");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("outputs[0]"), std::string::npos) << run.output;
  dir.Write("s.json", R"({"base": "s.json", "variables": [{"path": "model.sections[3].de0_mm",
      "values": [40]}], "outputs": ["results.mass.shaft_mass_kg"]})");
  run = RunIn(dir, "s.json /STUDY /NOGUI");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("s.json"), std::string::npos) << run.output;
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"g.ax9", "s.json"}));
  // The threads switch goes with a study only.
  run = RunIn(dir, "g.ax9 /JSON /THREADS:2 /NOGUI");
  EXPECT_EQ(run.exitCode, 1);
  run = RunIn(dir, "s.json /STUDY /THREADS:0 /NOGUI");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"g.ax9", "s.json"}));
}

// Every output of every variant is what "/JSON" writes for that variant
// stored as a data file and run alone, to the last digit; a fatal variant
// is a row with its message.
TEST(Study, GridOutputsEqualTheResultFileOfEachVariantRunAlone) {
  test::TTempDir dir;
  {
    // The gearbox example at fewer segments: the same steps, a tenth of the time.
    BatchUi ui;
    Workspace ws(ui);
    Prepare(ws, dir);
    ASSERT_TRUE(ReadDataFile(ws, kGearbox));
    ws.model.Settings.SegmentCount = 100;
    dir.Write("g.ax9", StoredModel(ws.model, ws.settings));
  }
  const std::string study = R"({"base": "g.ax9",
    "variables": [
      {"path": "model.sections[3].de0_mm", "linked": ["model.sections[3].den_mm"],
       "values": [46, 48, 50, 52, 54]},
      {"path": "model.supports.x_b_mm", "range": {"from": 170, "to": 188, "steps": 4}},
      {"path": "model.sections[1].di0_mm", "values": [0, 40]}],
    "outputs": ["results.safety.din743.fatigue.s_min", "results.mass.shaft_mass_kg",
                "results.bearing_lives[1].l10_h", "results.finite_element_modes.bending[0].f_hz",
                "results.extremes.deflection_mm.value", "results.reactions[0].fr_n",
                "model.sections[3].den_mm"]})";
  dir.Write("grid.json", study);
  const test::TProgramRun run = RunIn(dir, "grid.json /STUDY /THREADS:2 /NOGUI");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Json results = Json::parse(dir.Read("grid.results.json"));
  ASSERT_EQ(results["variants"].size(), 50u);
  EXPECT_TRUE(results["complete"].get<bool>());

  BatchUi ui;
  Workspace base(ui);
  Prepare(base, dir);
  ASSERT_TRUE(ReadDataFile(base, dir.File("g.ax9")));
  TStudyPlan plan;
  std::string why;
  ASSERT_TRUE(PlanOf(base, study, plan, why)) << why;
  const std::vector<std::string> paths = results["outputs"];
  int fatal = 0;
  for (long long i = 0; i < 50; ++i) {
    SCOPED_TRACE("variant " + std::to_string(i + 1));
    const Json& row = results["variants"][static_cast<size_t>(i)];
    EXPECT_EQ(row["values"].get<std::vector<double>>(), VariantValues(plan, i));
    dir.Write("v.ax9",
              StoredModel(VariantModel(plan, base.model, VariantValues(plan, i)), base.settings));
    BatchUi alone;
    Workspace ws(alone);
    Prepare(ws, dir);
    {
      TWorkingDir in(dir.Dir());
      EvaluateCommandLine(ws, ParseCommandLine({"v.ax9", "/JSON", "/NOGUI"}));
    }
    const Json single = Json::parse(dir.Read("v.json"));
    for (const std::string& path : paths) {
      std::string pointer = "/" + path;
      for (size_t at = 0; (at = pointer.find_first_of(".[]", at)) != std::string::npos;) {
        pointer.replace(at, 1, pointer[at] == ']' ? "" : "/");
      }
      const Json expected = single.value(Json::json_pointer(pointer), Json(nullptr));
      // Compared as text: the same digits, not only a near number.
      EXPECT_EQ(row["outputs"][path].dump(), expected.dump()) << path;
    }
    const bool isFatal = single["fatal"].get<bool>();
    fatal += isFatal;
    EXPECT_EQ(row["status"], isFatal ? "fatal" : "ok");
    if (isFatal) {
      Json first = nullptr;
      for (const Json& message : single["messages"]) {
        if (message["severity"] == "fatal" && first.is_null()) first = message["text"];
      }
      ASSERT_FALSE(first.is_null());
      EXPECT_EQ(row["message"], first);
    }
    fs::remove(dir.File("v.json"));
  }
  // The bore of 40 mm in a 35 mm section is fatal in half the variants.
  EXPECT_EQ(fatal, 25);
  // The table and the workbook hold the same rows, read by an outside reader.
  const std::string command =
      "/usr/bin/python3 -c \"import csv, sys, openpyxl\n"
      "rows = list(csv.reader(open(sys.argv[1])))\n"
      "sheet = openpyxl.load_workbook(sys.argv[2]).active\n"
      "cells = [[c if c is not None else '' for c in r] for r in "
      "sheet.iter_rows(values_only=True)]\n"
      "assert len(rows) == 51 and len(cells) == 51, (len(rows), len(cells))\n"
      "for a, b in zip(rows[1:], cells[1:]):\n"
      "    assert float(a[3]) == b[3] and a[-2] == b[-2], (a, b)\n"
      "\" '" +
      dir.File("grid.csv") + "' '" + dir.File("grid.xlsx") + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

// A random study of a small shaft in the engine, into dir as "s".
TStudyRunResult RunRandom(const test::TTempDir& dir, int threads, std::atomic<bool>& cancel,
                          long long cancelAfter = -1) {
  BatchUi ui;
  Workspace ws(ui);
  Prepare(ws, dir);
  test::UniformShaft(ws.model);
  ws.model.Settings.SegmentCount = 100;
  ws.model.PointForces.Append({1000, 500, 0, "F"});
  TStudyPlan plan;
  std::string why;
  EXPECT_TRUE(PlanOf(ws, R"({"base": "x.ax9", "mode": "random", "samples": 120, "seed": 42,
      "variables": [
        {"path": "model.point_forces[0].f_n", "normal": {"mean": 1000, "sd": 100}},
        {"path": "model.point_forces[0].x_mm", "uniform": {"from": 100, "to": 900}},
        {"path": "model.sections[0].de0_mm", "linked": ["model.sections[0].den_mm"],
         "values": [30, 40, 50, 0]}],
      "outputs": ["results.extremes.bending_stress_mpa.value", "results.reactions[1].fr_n"]})",
                     plan, why))
      << why;
  TStudyFiles files(dir.File("s"), dir.Dir());
  EXPECT_TRUE(files.Open(plan, "s.json", why)) << why;
  const TStudyRunResult result = RunStudyVariants(plan, ws.model, CalcInputs(ws), threads, files,
                                                  cancel, [&](const TStudyProgress& p) {
                                                    if (p.done == cancelAfter) cancel = true;
                                                  });
  EXPECT_TRUE(files.Finish(result.complete, plan.variantCount, why)) << why;
  return result;
}

std::string SheetXml(const std::string& workbook) {
  test::TProgramRun run = test::RunShell(
      "/usr/bin/python3 -c \"import sys, zipfile\n"
      "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode())\" "
      "'" +
      workbook + "'");
  return run.output;
}

TEST(Study, AnyNumberOfThreadsWritesTheSameFiles) {
  std::string csv, json, sheet;
  for (int threads : {1, 2, 8}) {
    SCOPED_TRACE(threads);
    test::TTempDir dir;
    std::atomic<bool> cancel{false};
    const TStudyRunResult result = RunRandom(dir, threads, cancel);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.done, 120);
    // A shaft of no diameter is refused by the model check in its variants.
    EXPECT_GT(result.fatal, 0);
    EXPECT_LT(result.fatal, 120);
    if (threads == 1) {
      csv = dir.Read("s.csv");
      json = dir.Read("s.results.json");
      sheet = SheetXml(dir.File("s.xlsx"));
      EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 121);
      EXPECT_NE(sheet.find("<row r=\"121\">"), std::string::npos);
    } else {
      EXPECT_EQ(dir.Read("s.csv"), csv);
      EXPECT_EQ(dir.Read("s.results.json"), json);
      EXPECT_EQ(SheetXml(dir.File("s.xlsx")), sheet);
    }
    // Only the three files, no scratch files.
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"s.csv", "s.results.json", "s.xlsx"}));
  }
}

TEST(Study, AnInterruptedRunLeavesCompleteFilesMarkedIncomplete) {
  test::TTempDir dir;
  std::atomic<bool> cancel{false};
  const TStudyRunResult result = RunRandom(dir, 4, cancel, 30);
  EXPECT_FALSE(result.complete);
  EXPECT_GE(result.done, 30);
  EXPECT_LT(result.done, 120);
  const Json json = Json::parse(dir.Read("s.results.json"));
  EXPECT_FALSE(json["complete"].get<bool>());
  EXPECT_EQ(json["variants_done"], result.done);
  ASSERT_EQ(json["variants"].size(), static_cast<size_t>(result.done));
  for (size_t i = 0; i < json["variants"].size(); ++i)
    EXPECT_EQ(json["variants"][i]["variant"], i + 1);
  // The table: the heading, the rows done, and the mark.
  const std::string csv = dir.Read("s.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), result.done + 2);
  EXPECT_NE(csv.find("# incomplet : " + std::to_string(result.done) + " variantes sur 120\r\n"),
            std::string::npos);
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"s.csv", "s.results.json", "s.xlsx"}));
}

// Least mass of a uniform shaft on two supports under a central force F
// with the bending stress at most sigma: the stress of the optimum is the
// bound, 32 M / (pi d^3) with M = F L / 4, so d = (32 F L / (4 pi sigma))^(1/3).
// 0.5 %: the optimiser stops within a millionth of the range; the rest is
// the data file's seven decimals.
TEST(Study, SizingFindsTheClosedFormDiameter) {
  test::TTempDir dir;
  BatchUi ui;
  Workspace ws(ui);
  Prepare(ws, dir);
  const long double F = 10000, L = 1000, sigma = 100;
  test::UniformShaft(ws.model, L, 80);
  ws.model.Settings.ShaftWeightAsLineLoad = false;
  ws.model.PointForces.Append({F, L / 2, 0, "F"});
  dir.Write("beam.ax9", StoredModel(ws.model, ws.settings));
  const std::string sizing = R"({"base": "beam.ax9", "mode": "sizing",
      "variables": [{"path": "model.sections[0].de0_mm", "linked": ["model.sections[0].den_mm"],
                     "range": {"from": 30, "to": 120}}],
      "objective": {"minimise": "results.mass.shaft_mass_kg"},
      "constraints": [{"output": "results.extremes.bending_stress_mpa.value", "<=": 100}],
      "outputs": ["results.extremes.bending_stress_mpa.value"]})";
  dir.Write("size.json", sizing);
  test::TProgramRun run = RunIn(dir, "size.json /STUDY /NOGUI");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const long double d = std::cbrt(32 * F * L / (4 * 3.14159265358979323846L * sigma));
  BatchUi readUi;
  Workspace optimum(readUi);
  Prepare(optimum, dir);
  ASSERT_TRUE(ReadDataFile(optimum, dir.File("size.optimum.ax9")));
  EXPECT_NEAR(static_cast<double>(optimum.model.Sections[1].De0 / d), 1.0, 0.005);
  EXPECT_EQ(optimum.model.Sections[1].Den, optimum.model.Sections[1].De0);
  EXPECT_TRUE(fs::exists(dir.File("size.optimum.txt")));
  // The path of the optimiser: a row per evaluation, the start first.
  const Json path = Json::parse(dir.Read("size.results.json"));
  ASSERT_GT(path["variants"].size(), 3u);
  EXPECT_EQ(path["variants"][0]["values"][0], 80.0);

  // No diameter in range meets a bound of 1 N/mm²: said, with the least violating.
  std::string impossible = sizing;
  impossible.replace(impossible.find("\"<=\": 100"), 9, "\"<=\": 1");
  dir.Write("none.json", impossible);
  run = RunIn(dir, "none.json /STUDY /NOGUI");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("pas de variante admissible"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("model.sections[0].de0_mm = 120"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(dir.File("none.optimum.ax9")));
}

}  // namespace
}  // namespace zod9
