// The JSON result file of "zod9 FILE /JSON": checked against the shipped
// schema by an outside validator (python3-jsonschema), against the report
// and the "/TAB1" table of the same run, and field by field against the
// data file it was made from.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/SafeFile.h"
#include "calc/StationGrid.h"
#include "messages/MessageKinds.h"
#include "model/DataFileLayout.h"
#include "model/DataFileReader.h"
#include "model/DataFileWriter.h"
#include "platform/BatchUi.h"
#include "report/JsonResultFile.h"
#include "shell/CommandLine.h"
#include "shell/DataFiles.h"
#include "shell/ReportInputs.h"
#include "shell/Workspace.h"
#include "support/ExampleRun.h"
#include "support/FileSizeLimit.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TextLanguage.h"

namespace zod9::test {
namespace {

using Json = nlohmann::json;

// Every schema check reads the schema from the data directory, under the file name the program
// itself declares.
const std::string kSchema = std::string(ZOD9_DATA_DIR) + "/" + kJsonSchemaFile;

// Runs "name parameter /NOGUI" on dataFile copied into dir as name, from dir
// as the current directory; the exit code. used receives the number format
// of the run's configuration.
int RunJson(TTempDir& dir, const std::string& dataFile, const std::string& name,
            const std::string& parameter, TFormatSettings* used = nullptr) {
  // Reports and result files land beside the model in the current directory, so each run happens
  // inside dir and leaves the starting directory untouched.
  TWorkingDirectory cd(dir.Dir());
  // std::filesystem::copy_file reports an error when source and target are the same file. Callers
  // that already wrote their model into dir under the target name therefore skip the copy.
  if (dataFile != dir.File(name)) {
    std::filesystem::copy_file(dataFile, dir.File(name),
                               std::filesystem::copy_options::overwrite_existing);
  }
  BatchUi ui;
  Workspace ws(ui);
  ws.settings.TempDir = dir.Dir();
  ws.settings.DbfDir = kBuiltData;
  // The arguments are kept in the workspace exactly as a command line would give them, then
  // parsed, so the run takes the same path as the real program.
  ws.messages.commandLine = {name, parameter, "/NOGUI"};
  const int exitCode = EvaluateCommandLine(ws, ParseCommandLine(ws.messages.commandLine)).exitCode;
  // The settings are copied only after EvaluateCommandLine, so they include whatever configuration
  // the run loaded.
  if (used) *used = ws.settings;
  return exitCode;
}

std::string Example(const std::string& model) {
  return std::string(ZOD9_DATA_DIR) + "/examples/" + model + ".ax9";
}

// The outside validator's verdict: empty when the file is valid.
std::string SchemaProblems(const std::string& file) {
  // Python first checks the schema itself against draft 2020-12, then validates the document. Any
  // exception text comes back through 2>&1 as the output.
  const TProgramRun run = RunShell(
      "/usr/bin/python3 -c \"import json, sys, jsonschema\n"
      "schema = json.load(open(sys.argv[1], encoding='utf-8'))\n"
      "jsonschema.Draft202012Validator.check_schema(schema)\n"
      "doc = json.load(open(sys.argv[2], encoding='utf-8'))\n"
      "jsonschema.Draft202012Validator(schema).validate(doc)\n"
      "print('valid')\" '" +
      kSchema + "' '" + file + "' 2>&1");
  // The file counts as valid only when the exit code is 0 and the output is exactly "valid" on one
  // line. Anything else is returned as the problem text.
  return run.exitCode == 0 && run.output == "valid\n" ? "" : run.output;
}

Json ReadJson(const TTempDir& dir, const std::string& name) {
  return Json::parse(dir.Read(name));
}

// getline splits at LF, and one trailing CR is removed per line, so CR LF and LF files give the
// same lines. A final newline adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Both fragments must appear in one and the same line, in any order. This ties a label to its
// value without depending on the columns between them.
bool HasLineWith(const std::vector<std::string>& lines, const std::string& a,
                 const std::string& b) {
  for (const std::string& line : lines) {
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
  }
  return false;
}

// Each shipped example must run without error, validate, carry the current schema version and its
// own file name, and not be marked fatal.
TEST(JsonResultFile, EveryShippedExampleValidatesAgainstTheSchema) {
  for (const char* model : {"cantilever", "fan_shaft_with_masses", "gearbox_input_shaft",
                            "line_shaft_three_supports", "stepped_hollow_shaft"}) {
    TTempDir dir;
    ASSERT_EQ(RunJson(dir, Example(model), std::string(model) + ".ax9", "/JSON"), 0) << model;
    const std::string file = dir.File(std::string(model) + ".json");
    EXPECT_EQ(SchemaProblems(file), "") << model;
    const Json doc = ReadJson(dir, std::string(model) + ".json");
    EXPECT_EQ(doc["schema_version"], kJsonResultVersion);
    EXPECT_EQ(doc["file_name"], std::string(model) + ".ax9");
    EXPECT_FALSE(doc["fatal"].get<bool>());
    ASSERT_TRUE(doc["results"].is_object()) << model;
    // Every curve has one value per row of the tables at the segment count.
    const int segments = doc["results"]["segment_count"];
    for (const auto& [key, curve] : doc["results"]["stations"].items()) {
      EXPECT_EQ(curve.size(), static_cast<size_t>(segments + 1)) << model << " " << key;
    }
  }
}

// The bad model is written in its own block so that its workspace is gone before the run. Bearings
// in one place must still yield a valid file, with null results, the model's sections and at least
// one fatal message.
TEST(JsonResultFile, FatalModelWritesMessagesWithoutResults) {
  TTempDir dir;
  {
    BatchUi ui;
    Workspace ws(ui);
    ws.settings.DbfDir = kBuiltData;
    ASSERT_TRUE(ReadDataFile(ws, Example("gearbox_input_shaft")));
    ws.model.Supports.xB = ws.model.Supports.xA;  // both bearings in one place
    ASSERT_TRUE(WriteDataFile(ws, dir.File("source.ax9")));
  }
  EXPECT_EQ(RunJson(dir, dir.File("source.ax9"), "fatal.ax9", "/JSON"), 1);
  ASSERT_TRUE(std::filesystem::exists(dir.File("fatal.json")));
  EXPECT_EQ(SchemaProblems(dir.File("fatal.json")), "");
  const Json doc = ReadJson(dir, "fatal.json");
  EXPECT_TRUE(doc["fatal"].get<bool>());
  EXPECT_TRUE(doc["results"].is_null());
  EXPECT_TRUE(doc["model"]["sections"].size() > 0);
  bool fatalMessage = false;
  for (const Json& m : doc["messages"]) fatalMessage |= m["severity"] == "fatal";
  EXPECT_TRUE(fatalMessage) << doc["messages"].dump();

  // A file that cannot be read writes nothing.
  dir.Write("broken.ax9", "no data file\n");
  EXPECT_EQ(RunJson(dir, dir.File("broken.ax9"), "broken2.ax9", "/JSON"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.File("broken2.json")));
}

// A duty cycle and a bearing rated with aISO: the document and the report
// carry both, and a cycle that cannot be calculated says why, in either,
// without a number.
TEST(JsonResultFile, DutyCycleAndModifiedLifeSections) {
  // The two case shares are 60 + 40 = 100, which is expected to be valid, and 60 + 30 = 90, which
  // is not. The 90 reappears in the fault text checked below.
  for (const Real secondShare : {40.0L, 30.0L}) {
    const bool valid = secondShare == 40;
    TTempDir dir;
    {
      BatchUi ui;
      Workspace ws(ui);
      ws.settings.DbfDir = kBuiltData;
      ASSERT_TRUE(ReadDataFile(ws, Example("gearbox_input_shaft")));
      // Bearings are numbered from 1 in the model but from 0 in the JSON arrays. This bearing is
      // therefore bearing_lives[0] below, and the second entry, without the mode, has a null
      // a_iso.
      TRollingBearing& b = ws.model.Supports.Bearings[1];
      b.A23Mode = kModifiedLifeMode;
      b.ModifiedLife.ContaminationLevel = 0;
      b.ModifiedLife.EcEntered = 0.5L;
      b.ModifiedLife.CuEntered = 655;
      ws.model.DutyCycle.Cases.Append({"Full", 60, 1450.0L / 60});
      ws.model.DutyCycle.Cases.Append({"Half", secondShare, 2900.0L / 60, 0.5L});
      ASSERT_TRUE(WriteDataFile(ws, dir.File("source.ax9")));
    }
    ASSERT_EQ(RunJson(dir, dir.File("source.ax9"), "cycle.ax9", "/JSON"), 0);
    EXPECT_EQ(SchemaProblems(dir.File("cycle.json")), "");
    const Json doc = ReadJson(dir, "cycle.json");
    const Json& cycle = doc["results"]["duty_cycle"];
    ASSERT_TRUE(cycle.is_object());
    EXPECT_EQ(cycle["valid"], valid);
    ASSERT_EQ(cycle["cases"].size(), 2u);
    EXPECT_EQ(cycle["cases"][1]["name"], "Half");
    const Json& bearing = doc["results"]["bearing_lives"][0]["modified_life"];
    EXPECT_EQ(bearing["method"], "a_iso");
    EXPECT_GT(bearing["a_iso"].get<double>(), 0.1);
    // With aISO rating, lnm_mio_rev is expected to equal the same bearing's lna_mio_rev.
    EXPECT_EQ(bearing["lnm_mio_rev"], doc["results"]["bearing_lives"][0]["lna_mio_rev"]);
    EXPECT_EQ(doc["results"]["bearing_lives"][1]["modified_life"]["a_iso"], nullptr);

    // The same source is run again as a report. The text report must mention the duty cycle and
    // must contain none of the usual renderings of NaN or infinity, valid or not.
    ASSERT_EQ(RunJson(dir, dir.File("source.ax9"), "cycle.ax9", "/I"), 0);
    const std::string report = dir.Read("cycle.txt");
    EXPECT_NE(report.find("Duty cycle"), std::string::npos);
    for (const char* undefined : {" nan", " -nan", "NaN", " inf"})
      EXPECT_EQ(report.find(undefined), std::string::npos) << undefined;
    if (valid) {
      EXPECT_EQ(cycle["governing_case"], 1);
      ASSERT_EQ(cycle["bearings"].size(), 2u);
      EXPECT_GT(cycle["bearings"][0]["lna_h"].get<double>(), 0);
      EXPECT_NE(report.find("Miner"), std::string::npos);
      EXPECT_NE(report.find("aISO"), std::string::npos);
    } else {
      // The invalid cycle must explain itself through the share total, "90 %", list no bearings
      // and print no Miner result in the report.
      EXPECT_NE(cycle["fault"].get<std::string>().find("90 %"), std::string::npos)
          << cycle["fault"];
      EXPECT_TRUE(cycle["bearings"].empty());
      EXPECT_EQ(report.find("Miner"), std::string::npos);
    }
  }
}

// The messages of a run that fails in several ways, in each language: the
// texts in the language, the codes and severities the same in all three.
TEST(JsonResultFile, MessagesKeepTheirCodesInEveryLanguage) {
  TTempDir dir;
  {
    BatchUi ui;
    Workspace ws(ui);
    ws.settings.DbfDir = kBuiltData;
    ASSERT_TRUE(ReadDataFile(ws, Example("gearbox_input_shaft")));
    ws.model.Supports.xB = ws.model.Supports.xA;  // fatal
    ws.model.Material.SurfaceOk = 0.5L;           // an error
    ws.model.Settings.BendingVibrations = true;   // with stiff supports: a warning
    ws.model.Settings.RespectStiffness = true;
    ASSERT_TRUE(WriteDataFile(ws, dir.File("source.ax9")));
  }
  std::map<TLanguage, Json> messages;
  for (TLanguage language : {TLanguage::French, TLanguage::English, TLanguage::German}) {
    // French needs no scope object. For the other languages the scope lives for one pass of the
    // loop only, so each run sees exactly one language.
    std::optional<TTextLanguage> scoped;
    if (language != TLanguage::French) scoped.emplace(language);
    // Each language writes its own file name so the three result files sit side by side for the
    // comparison.
    const std::string name = std::string("run_") + LanguageCode(language);
    EXPECT_EQ(RunJson(dir, dir.File("source.ax9"), name + ".ax9", "/JSON"), 1);
    EXPECT_EQ(SchemaProblems(dir.File(name + ".json")), "") << name;
    messages[language] = ReadJson(dir, name + ".json")["messages"];
  }
  const Json& french = messages[TLanguage::French];
  std::set<std::string> severities;
  for (const Json& m : french) severities.insert(m["severity"]);
  // The set must hold exactly these three severities: a missing one or an extra one both fail.
  EXPECT_EQ(severities, (std::set<std::string>{"fatal", "error", "warning"})) << french.dump();
  bool supportMessage = false;
  for (const Json& m : french) supportMessage |= m["text"] == "Fatal  : Palier xa = xb !";
  EXPECT_TRUE(supportMessage) << french.dump();

  for (TLanguage language : {TLanguage::English, TLanguage::German}) {
    const Json& shown = messages[language];
    // Messages are matched by position, so every language must give the same count in the same
    // order. Only the text may differ, and every code must be a listed one.
    ASSERT_EQ(shown.size(), french.size());
    std::string texts;
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i]["code"], french[i]["code"]);
      EXPECT_NE(shown[i]["code"], kUnlistedMessageCode) << french[i]["text"];
      EXPECT_EQ(shown[i]["severity"], french[i]["severity"]);
      EXPECT_NE(shown[i]["text"], french[i]["text"]) << LanguageCode(language);
      texts += shown[i]["text"].get<std::string>() + "\n";
    }
    // ForeignTexts must find no word from another language in the joined texts.
    EXPECT_EQ(ForeignTexts(texts, language), std::vector<std::string>{}) << texts;
  }
  // The first message, in every language, is expected to be the support one under its fixed code.
  EXPECT_EQ(messages[TLanguage::German][0]["code"], "support.a_equals_b");
}

// "previous" stands in for an earlier result. The run under the limit must fail and leave it byte
// for byte, and dir may hold only the model and that file afterwards, with no leftover partial or
// scratch file.
TEST(JsonResultFile, FailedWriteKeepsThePreviousFile) {
  TTempDir dir;
  dir.Write("cantilever.json", "previous");
  std::filesystem::copy_file(Example("cantilever"), dir.File("cantilever.ax9"));
  int exitCode = 0;
  {
    // The limit object lives only for this block, so the checks below read and list files outside
    // it.
    const TFileSizeLimit limit(100);
    exitCode = RunJson(dir, dir.File("cantilever.ax9"), "cantilever.ax9", "/JSON");
  }
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(dir.Read("cantilever.json"), "previous");
  for (const auto& entry : std::filesystem::directory_iterator(dir.Dir())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "cantilever.json" || name == "cantilever.ax9") << name;
  }
}

// The report prints rounded values; the file's must round to the same text.
TEST(JsonResultFile, ValuesEqualTheReportAtItsPrecision) {
  // Each model runs twice from a fresh copy: once for the JSON file and once for the text report,
  // which also yields the number settings that formatted it.
  for (const char* model : {"gearbox_input_shaft", "fan_shaft_with_masses"}) {
    TTempDir dir;
    ASSERT_EQ(RunJson(dir, Example(model), std::string(model) + ".ax9", "/JSON"), 0);
    // The report's numbers follow the configured decimals and separators.
    TFormatSettings s;
    ASSERT_EQ(RunJson(dir, Example(model), std::string(model) + ".ax9", "/I", &s), 0);
    const Json doc = ReadJson(dir, std::string(model) + ".json");
    const std::vector<std::string> report = Lines(dir.Read(std::string(model) + ".txt"));
    const Json& r = doc["results"];
    // Every JSON value is formatted with the report's own settings, so a match means the file's
    // value rounds to the report's text.
    const auto sig = [&s](const Json& v) { return FormatSig(s, v.get<double>()); };
    int checked = 0;
    // Each support's radial force and its two plane components must sit on report lines that also
    // carry the formatted value.
    for (const Json& reaction : r["reactions"]) {
      const std::string letter = reaction["support"];
      EXPECT_TRUE(HasLineWith(report, "Force radiale Fr" + letter + " : ",
                              ": " + sig(reaction["fr_n"]) + " N"))
          << model << " " << letter;
      EXPECT_TRUE(HasLineWith(report, "Fr" + letter + "y : " + sig(reaction["fxy_n"]),
                              "Fr" + letter + "z : " + sig(reaction["fxz_n"])))
          << model << " " << letter;
      ++checked;
    }
    if (r["safety"]["din743"].is_object()) {
      // A row of label, symbol, unit and value: the unattended report is a
      // tab-separated file, whose values take the separator configured for those.
      const Json& fatigue = r["safety"]["din743"]["fatigue"];
      // The safety is formatted with FormatFixed under the run's settings and its decimal
      // separator normalised before it is looked for after a tab.
      EXPECT_TRUE(HasLineWith(
          report, "endurance failure\tS A\t",
          "\t" + NormaliseSeparator(s, FormatFixed(s, fatigue["s_min"].get<double>(), 4, 2))))
          << model << " " << fatigue["s_min"].get<double>();
      ++checked;
    }
    if (r["bending_critical_speeds"].is_object()) {
      EXPECT_TRUE(HasLineWith(report, "Kull",
                              "n = " + sig(r["bending_critical_speeds"]["kull_per_min"]) + "/min"))
          << model;
      ++checked;
    }
    if (r["finite_element_modes"].is_object() && !r["finite_element_modes"]["bending"].empty()) {
      const Json& f1 = r["finite_element_modes"]["bending"][0];
      EXPECT_TRUE(HasLineWith(report, "  f1 ", sig(f1["f_hz"]) + " ")) << model;
      ++checked;
    }
    // The file holds moments in N·mm and the report in Nm, so the value is multiplied by 0.001:
    // for example 125000 N·mm is looked for as 125 Nm.
    EXPECT_TRUE(HasLineWith(
        report, "Moment flex.max",
        FormatSig(s, r["extremes"]["bending_moment_nmm"]["value"].get<double>() * 0.001) + " Nm"))
        << model;
    // Reactions always count, and the optional sections count only when present. Requiring three
    // checks keeps the test from passing when nearly everything was skipped.
    EXPECT_GE(checked, 3) << model;
  }
}

// The same example runs once with each parameter, so shaft.json and shaft.tab come from identical
// input in the same directory.
TEST(JsonResultFile, StationArraysEqualTheTab1Table) {
  TTempDir dir;
  ASSERT_EQ(RunJson(dir, Example("line_shaft_three_supports"), "shaft.ax9", "/JSON"), 0);
  ASSERT_EQ(RunJson(dir, Example("line_shaft_three_supports"), "shaft.ax9", "/TAB1"), 0);
  const Json stations = ReadJson(dir, "shaft.json")["results"]["stations"];
  const std::vector<std::string> rows = Lines(dir.Read("shaft.tab"));
  // The table holds one row per station plus one heading row, so data row r matches station r - 1.
  ASSERT_EQ(rows.size(), stations["x_mm"].size() + 1);  // the headings first
  // The table's columns and how its units follow from the file's.
  const struct {
    const char* key;
    double factor;
  } columns[] = {{"x_mm", 1},
                 {"shear_xy_n", 1},
                 {"shear_xz_n", 1},
                 {"moment_xy_nmm", 0.001},
                 {"moment_xz_nmm", 0.001},
                 {"deflection_xy_mm", 1},
                 {"deflection_xz_mm", 1},
                 {"slope_xy_rad", 180 / kPi},
                 {"slope_xz_rad", 180 / kPi}};
  int nonZero = 0;
  for (size_t row = 1; row < rows.size(); ++row) {
    std::stringstream line(rows[row]);
    size_t k = 0;
    // k counts cells. The ASSERT stops a row with too many cells before columns is indexed past
    // its end.
    for (std::string cell; std::getline(line, cell, '\t'); ++k) {
      ASSERT_LT(k, std::size(columns));
      const double json = stations[columns[k].key][row - 1].get<double>() * columns[k].factor;
      // The table keeps nine significant digits.
      EXPECT_NEAR(std::stod(cell), json, 6e-9 * std::fabs(json)) << row << " " << columns[k].key;
      nonZero += json != 0;
    }
    EXPECT_EQ(k, std::size(columns));
  }
  // Requiring more than 500 non-zero cells keeps a table of zeros from passing.
  EXPECT_GT(nonZero, 500);
}

// Collects every value the data file holds, in the file's order.
class TFieldRecorder : public TDataFileFields {
 public:
  std::vector<std::string> values;
  bool Reading() const override { return false; }
  void Marker(std::string_view) override {}
  void Filler(std::string_view) override {}
  void Text(std::string& text, size_t) override { values.push_back("T:" + text); }
  void Integer(std::int32_t& v) override { values.push_back("I:" + std::to_string(v)); }
  void Code16(Code& v) override { values.push_back("C:" + std::to_string(v)); }
  void Count(int& v, int) override { values.push_back("N:" + std::to_string(v)); }
  void Boolean(bool& v) override { values.push_back(v ? "B:1" : "B:0"); }
  // JSON numbers are doubles: compared at that precision, exactly.
  void Number(Real& v) override {
    char buffer[40];
    // The value is cast to double because that is all JSON holds, and %.17g is enough digits for
    // any double to read back unchanged.
    std::snprintf(buffer, sizeof buffer, "R:%.17g", static_cast<double>(v));
    values.push_back(buffer);
  }
  bool AtEnd() const override { return false; }
  [[noreturn]] void Refuse(const std::string& reason) override { throw std::runtime_error(reason); }
};

// The model is taken by value, so a visitor that binds non-const references to its fields works on
// a copy and leaves the caller's model alone.
std::vector<std::string> FileValues(TShaftModel model, const TSettings& settings) {
  TDocumentation doc;
  TFieldRecorder recorder;
  VisitDataFile(recorder, model, doc, settings);
  return recorder.values;
}

// The model rebuilt from the file's "model" object, key by key.
TShaftModel ModelFromJson(const Json& j) {
  TShaftModel m;
  // Texts go back from UTF-8 to code page 850, the encoding of the model's strings. Numbers widen
  // from the double JSON holds to Real.
  const auto text = [](const Json& v) { return Utf8ToCp850(v.get<std::string>()); };
  const auto num = [](const Json& v) { return static_cast<Real>(v.get<double>()); };
  m.Title.drawingName = text(j["title"]["drawing_name"]);
  m.Title.drawingName2 = text(j["title"]["drawing_name_2"]);
  m.Title.drawingNumber = text(j["title"]["drawing_number"]);
  m.Title.headerLine = text(j["title"]["header_line"]);
  m.Title.info1 = text(j["title"]["info_1"]);
  m.Title.info2 = text(j["title"]["info_2"]);
  // SectionCount is set from the array size before the loop, and sections are addressed from 1
  // while the JSON array counts from 0.
  m.SectionCount = static_cast<int>(j["sections"].size());
  for (int i = 1; i <= m.SectionCount; ++i) {
    const Json& s = j["sections"][static_cast<size_t>(i - 1)];
    m.Section(i) = {num(s["x0_mm"]),  num(s["de0_mm"]), num(s["den_mm"]),
                    num(s["di0_mm"]), num(s["din_mm"]), num(s["rn_mm"])};
  }
  m.TotalLength = num(j["total_length_mm"]);
  m.KeepTotalLength = j["keep_total_length"];
  for (const Json& p : j["point_forces"]) {
    m.PointForces.Append({num(p["f_n"]), num(p["x_mm"]), num(p["angle_deg"]), text(p["name"])});
  }
  for (const Json& q : j["line_loads"]) {
    m.LineLoads.Append({num(q["q_n_per_mm"]), num(q["x1_mm"]), num(q["x2_mm"]), num(q["angle_deg"]),
                        text(q["name"])});
  }
  for (const Json& b : j["bending_moments"]) {
    m.BendingMoments.Append(
        {num(b["mb_nmm"]), num(b["x_mm"]), num(b["angle_deg"]), text(b["name"])});
  }
  for (const Json& t : j["torques"])
    m.Torques.Append({num(t["t_nmm"]), num(t["x_mm"]), text(t["name"])});
  for (const Json& a : j["axial_forces"]) {
    m.AxialForces.Append({num(a["fx_n"]), num(a["x_mm"]), text(a["name"])});
  }
  for (const Json& a : j["added_masses"]) {
    TAddedMass mass;
    mass.De = num(a["de_mm"]);
    mass.Di = num(a["di_mm"]);
    mass.b = num(a["b_mm"]);
    mass.rho = num(a["density_kg_per_dm3"]);
    mass.m = num(a["m_kg"]);
    mass.J = num(a["j_kgm2"]);
    mass.x = num(a["x_mm"]);
    mass.Name = text(a["name"]);
    m.AddedMasses.Append(mass);
  }
  for (const Json& z : j["notch_zones"]) {
    m.NotchZones.Append({num(z["beta_k"]), num(z["beta_kb"]), num(z["beta_kt"]), num(z["x1_mm"]),
                         num(z["x2_mm"]), text(z["name"])});
  }
  for (const Json& g : j["gear_loads"]) {
    TGearLoad gear;
    gear.AlphaN = num(g["alpha_n_rad"]);
    gear.BetaH = num(g["beta_h_rad"]);
    gear.d = num(g["d_mm"]);
    gear.a = num(g["a_mm"]);
    gear.u = num(g["u"]);
    gear.b = num(g["b_mm"]);
    gear.x = num(g["x_mm"]);
    gear.PhiPos = num(g["phi_pos_deg"]);
    gear.HelixHand = g["helix_hand"];
    gear.DriveKind = g["drive_kind"];
    gear.dw = num(g["dw_mm"]);
    gear.Ft = num(g["ft_n"]);
    gear.Fx = num(g["fx_n"]);
    gear.Fr = num(g["fr_n"]);
    gear.Mt = num(g["mt_nm"]);
    m.GearLoads.Append(gear);
  }
  m.GearInputMode = j["gear_input_mode"];
  const Json& mat = j["material"];
  m.Material.MaterialNumber = text(mat["material_number"]);
  m.Material.Name = text(mat["name"]);
  m.Material.E = num(mat["e_mpa"]);
  m.Material.G = num(mat["g_mpa"]);
  m.Material.SurfaceOk = num(mat["surface_factor"]);
  m.Material.EtaK = num(mat["eta_k"]);
  m.Material.rho = num(mat["density_kg_per_dm3"]);
  m.Material.RecordNo = mat["record_no"];
  m.Material.Hypothesis = mat["hypothesis"];
  m.Material.Alpha0 = num(mat["alpha0"]);
  m.Material.MaterialSource = mat["material_source"];
  m.Material.Rux3Key = text(mat["rux3_key"]);
  m.Material.Rz = num(mat["rz_um"]);
  m.Material.Kv = num(mat["kv"]);
  const Json& sup = j["supports"];
  TSupportSet& s = m.Supports;
  s.Kind = sup["kind"];
  s.BearingArrangement = sup["bearing_arrangement"];
  s.xClamp = num(sup["x_clamp_mm"]);
  s.xA = num(sup["x_a_mm"]);
  s.xB = num(sup["x_b_mm"]);
  s.xC = num(sup["x_c_mm"]);
  s.xD = num(sup["x_d_mm"]);
  s.xE = num(sup["x_e_mm"]);
  s.cA = num(sup["c_a_n_per_mm"]);
  s.cB = num(sup["c_b_n_per_mm"]);
  s.cC = num(sup["c_c_n_per_mm"]);
  s.cD = num(sup["c_d_n_per_mm"]);
  s.cE = num(sup["c_e_n_per_mm"]);
  s.AngleA = num(sup["angle_a_deg"]);
  s.AngleB = num(sup["angle_b_deg"]);
  s.PitchDiaA = num(sup["pitch_dia_a_mm"]);
  s.PitchDiaB = num(sup["pitch_dia_b_mm"]);
  // Every support's bearing is read, used or not, because the data file stores all kSupportCount
  // of them.
  for (int k = 1; k <= kSupportCount; ++k) {
    const Json& b = sup["bearings"][static_cast<size_t>(k - 1)];
    TRollingBearing& r = s.Bearings[k];
    r.BearingType = b["bearing_type"];
    r.CatalogueCode = b["catalogue_code"];
    r.Designation = text(b["designation"]);
    r.C0 = num(b["c0_n"]);
    r.C = num(b["c_n"]);
    r.X = num(b["x"]);
    r.Y = num(b["y"]);
    r.P = num(b["p_n"]);
    r.P0 = num(b["p0_n"]);
    r.L10 = num(b["l10_mio_rev"]);
    r.Frm = num(b["frm_n"]);
    r.FaPerm = num(b["fa_perm_n"]);
    r.D = num(b["outer_diameter_mm"]);
    r.d = num(b["bore_mm"]);
    r.B = num(b["width_mm"]);
    for (int v = 1; v <= kCatalogueValueCount; ++v) {
      r.CatalogueValue(v) = num(b["catalogue_values"][static_cast<size_t>(v - 1)]);
    }
    r.Price = num(b["price"]);
    r.ExtraText = text(b["extra_text"]);
    r.S = num(b["s"]);
    r.S0 = num(b["s0"]);
    r.FrMin = num(b["fr_min_n"]);
    r.NuN = num(b["nu_n_mm2_per_s"]);
    r.Nu1 = num(b["nu_1_mm2_per_s"]);
    r.NuB = num(b["nu_b_mm2_per_s"]);
    r.Theta = num(b["theta_deg_c"]);
    r.Kappa = num(b["kappa"]);
    r.a23 = num(b["a23"]);
    r.Reliability = b["reliability"];
    r.Lna = num(b["lna_mio_rev"]);
    r.Clearance = b["clearance"];
    r.A23Mode = b["a23_mode"];
  }
  const Json& c = j["settings"];
  TCalcSettings& set = m.Settings;
  set.TorqueLoadKind = c["torque_load_kind"];
  set.AxialLoadKind = c["axial_load_kind"];
  set.ShaftWeightAsLineLoad = c["shaft_weight_as_line_load"];
  set.MassWeightAsLineLoad = c["mass_weight_as_line_load"];
  set.StepsAsMasses = c["steps_as_masses"];
  set.SegmentCount = c["segment_count"];
  set.BendingVibrations = c["bending_vibrations"];
  set.Dunkerley = c["dunkerley"];
  set.TorsionalVibrations = c["torsional_vibrations"];
  set.DynamicDeflection = c["dynamic_deflection"];
  set.DynamicPasses = c["dynamic_passes"];
  set.ResonanceDamping = c["resonance_damping"];
  set.Damping = num(c["damping"]);
  set.RespectStiffness = c["respect_stiffness"];
  set.Eps = num(c["eps"]);
  set.ShearMode = c["shear_mode"];
  set.Buckling = c["buckling"];
  set.StressMode = c["stress_mode"];
  m.Drive.Power = num(j["drive"]["power_w"]);
  m.Drive.Speed = num(j["drive"]["speed_per_s"]);
  m.Drive.RotationSense = j["drive"]["rotation_sense"];
  m.DrawingSettings.custom = j["drawing"]["custom"];
  m.DrawingSettings.spacing = num(j["drawing"]["spacing_mm"]);
  m.DrawingSettings.textHeight = num(j["drawing"]["text_height_mm"]);
  m.ShowLoadValues = j["show_load_values"];
  m.WorkValue = num(j["work_value"]);
  m.ReservedValue = num(j["reserved_value"]);
  m.ReservedCode = j["reserved_code"];
  return m;
}

TEST(JsonResultFile, ModelHoldsEveryValueOfTheDataFile) {
  // Every list filled, five supports with bearings, values no default has.
  BatchUi ui;
  Workspace ws(ui);
  ASSERT_TRUE(ReadDataFile(ws, Example("gearbox_input_shaft")));
  TShaftModel& m = ws.model;
  int serial = 0;
  // odd() returns 1/3 plus a serial: 1.333…, 2.333…, 3.333…. Each value is distinct and has no
  // exact binary form, so a swapped field or any lost precision shows in the comparison.
  const auto odd = [&serial] { return 1.0L / 3 + ++serial; };
  m.Supports.Kind = 6;
  m.Supports.xC = odd();
  m.Supports.xD = odd();
  m.Supports.xE = odd();
  for (int k = 1; k <= kSupportCount; ++k) {
    TRollingBearing& b = m.Supports.Bearings[k];
    b.Designation = "6" + std::to_string(k) + "08";
    for (int v = 1; v <= kCatalogueValueCount; ++v) b.CatalogueValue(v) = odd();
    for (Real* r : {&b.C0, &b.Lna, &b.Theta, &b.Price, &b.NuB}) *r = odd();
    // Each bearing gets a different mode, so a mix-up between bearings shows.
    b.A23Mode = static_cast<Code>(k);
  }
  while (m.PointForces.count < 3) m.PointForces.Append({odd(), odd(), odd(), Oem("Fé")});
  m.LineLoads.Append({odd(), odd(), odd(), odd(), "q"});
  m.BendingMoments.Append({odd(), odd(), odd(), "Mb"});
  m.Torques.Append({odd(), odd(), "T"});
  m.AxialForces.Append({odd(), odd(), "Fa"});
  m.NotchZones.Append({odd(), odd(), odd(), odd(), odd(), Oem("Kerbe ä")});
  TAddedMass disc;
  disc.m = odd();
  // A tiny moment of inertia checks that small magnitudes keep all their digits.
  disc.J = 1e-7L / 3;
  disc.x = odd();
  disc.Name = Oem("Rotor é");
  m.AddedMasses.Append(disc);
  while (m.GearLoads.count < 2) m.GearLoads.Append(TGearLoad{});
  // The second gear load gets an odd() value so that it differs from a default one.
  m.GearLoads[2].Mt = odd();
  m.Title.info2 = Oem("Prüfstand µ ½");
  m.Material.Rux3Key = "key";
  // 1e-300 is near the small end of the double range, yet must still come back exactly.
  m.Settings.Eps = 1e-300L;
  m.Section(1).Din = odd();

  // The file's "model" object is rebuilt into a model, and both models are run through the same
  // visitor, so every field the data file stores must come back with the same value in the same
  // order.
  const Json doc = Json::parse(JsonResultText(JsonResultInput(ws), m, "t.ax9", false));
  const std::vector<std::string> original = FileValues(m, ws.settings);
  const std::vector<std::string> rebuilt = FileValues(ModelFromJson(doc["model"]), ws.settings);
  // More than 400 values ensures the comparison covers the whole file and not a near-empty list.
  ASSERT_GT(original.size(), 400u);
  ASSERT_EQ(rebuilt.size(), original.size());
  for (size_t i = 0; i < original.size(); ++i) {
    EXPECT_EQ(rebuilt[i], original[i]) << "field " << i;
  }
  // A name written in the OEM code page must appear in the JSON as the same characters in UTF-8.
  EXPECT_EQ(doc["model"]["added_masses"].back()["name"], "Rotor é");
}

TEST(JsonResultFile, NonAsciiNamesComeOutAsUtf8) {
  TTempDir dir;
  {
    BatchUi ui;
    Workspace ws(ui);
    ws.settings.DbfDir = kBuiltData;
    ASSERT_TRUE(ReadDataFile(ws, Example("fan_shaft_with_masses")));
    ws.model.Title.drawingName = Oem("Lüfter é");
    // A name typed with a character the data file cannot hold.
    ws.model.AddedMasses[1].Name = Utf8ToCp850("中 é");
    ASSERT_TRUE(WriteDataFile(ws, dir.File("source.ax9")));
  }
  // The non-ASCII model name must also carry over to the result file's name and to its "file_name"
  // value.
  ASSERT_EQ(RunJson(dir, dir.File("source.ax9"), "中é.ax9", "/JSON"), 0);
  const std::string file = dir.File("中é.json");
  EXPECT_EQ(SchemaProblems(file), "");
  const Json doc = Json::parse(dir.Read("中é.json"));  // throws on invalid UTF-8
  EXPECT_EQ(doc["file_name"], "中é.ax9");
  EXPECT_EQ(doc["model"]["title"]["drawing_name"], "Lüfter é");
  const std::string name = doc["model"]["added_masses"][0]["name"];
  EXPECT_NE(name.find("é"), std::string::npos) << name;

  // A file name that is no UTF-8 at all still gives a readable file.
  BatchUi ui;
  Workspace ws(ui);
  // Even a file name with a byte that is not UTF-8 must produce text that the JSON parser accepts.
  const std::string text = JsonResultText(JsonResultInput(ws), ws.model, "bad\xff.ax9", false);
  EXPECT_TRUE(Json::accept(text));
}

}  // namespace
}  // namespace zod9::test

namespace zod9::test {
namespace {

// The README's design study runs as printed, on the program just built.
TEST(JsonResultFile, ReadmeStudyRuns) {
  // The README sits one level above the data directory, and its first Python block is the script
  // under test.
  std::ifstream in(std::string(ZOD9_DATA_DIR) + "/../README.md");
  const std::string readme(std::istreambuf_iterator<char>(in), {});
  const size_t start = readme.find("```python\n");
  ASSERT_NE(start, std::string::npos);
  // "```python\n" is 10 characters, so start + 10 is the first line of the script, and the search
  // for the closing fence begins there.
  const size_t end = readme.find("```\n", start + 10);
  ASSERT_NE(end, std::string::npos);
  TTempDir dir;
  dir.Write("study.py", readme.substr(start + 10, end - start - 10));
  std::filesystem::copy_file(Example("fan_shaft_with_masses"),
                             dir.File("fan_shaft_with_masses.ax9"));
  // The build directory goes first on PATH, so when the script runs the program by name it gets
  // the one just built.
  const std::string bin = std::filesystem::path(ZOD9_BINARY).parent_path().string();
  const TProgramRun run = RunShell("cd '" + dir.Dir() + "' && PATH='" + bin +
                                   "':\"$PATH\" /usr/bin/python3 study.py 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> lines = Lines(run.output);
  // The study prints five lines. The number after the first space of each is its safety, which
  // must be positive.
  ASSERT_EQ(lines.size(), 5u) << run.output;
  std::vector<double> safeties;
  for (const std::string& line : lines) safeties.push_back(std::stod(line.substr(line.find(' '))));
  for (double s : safeties) EXPECT_GT(s, 0);
  // A thicker middle section changes the result.
  EXPECT_NE(safeties.front(), safeties.back()) << run.output;
}

}  // namespace
}  // namespace zod9::test
