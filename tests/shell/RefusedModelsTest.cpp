// Models the calculation refuses, run through the unattended modes: a
// refusal always ends with exit code 1 and says why, drawings are refused
// as the calculation refuses, and values no shaft can have are refused by
// name instead of giving absurd results.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/FileLines.h"
#include "platform/ScriptedUi.h"
#include "shell/CommandLine.h"
#include "shell/Workspace.h"
#include "support/ExampleRun.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zod9::test {
namespace {

namespace fs = std::filesystem;

// A value put on the line offset lines below the first line that reads
// label (negative offsets: above it).
struct TChange {
  const char* label;
  int offset;
  const char* value;
};

std::vector<std::string> ExampleLines(const std::string& model) {
  std::vector<std::string> lines;
  EXPECT_TRUE(ReadTextLines(std::string(ZOD9_DATA_DIR) + "/examples/" + model + ".ax9", lines));
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

std::string Changed(const std::string& model, const std::vector<TChange>& changes) {
  std::vector<std::string> lines = ExampleLines(model);
  for (const TChange& c : changes) {
    const auto label = std::find(lines.begin(), lines.end(), c.label);
    EXPECT_NE(label, lines.end()) << c.label;
    if (label == lines.end()) continue;
    *(label + c.offset) = c.value;
  }
  return Joined(lines);
}

using TRun = TUnattendedRun;

// Values that are null: numbers beyond what the document can hold.
int NullsIn(const nlohmann::json& value) {
  if (value.is_null()) return 1;
  int nulls = 0;
  if (value.is_structured()) {
    for (const auto& item : value) nulls += NullsIn(item);
  }
  return nulls;
}

// The bearing block of support A of the gearbox: its type one line below
// "Lager 1", D 13, d 14, the nominal viscosity 40 and the temperature 43.
struct TRefusal {
  const char* model;
  std::vector<TChange> changes;
  const char* message;  // shown and listed
};

const std::vector<TRefusal>& BearingRefusals() {
  static const std::vector<TRefusal> cases = {
      {"gearbox_input_shaft", {{"Lager 1", 13, "0"}}, "Wälzlager undefiniert ! (1: D = 0)"},
      {"gearbox_input_shaft", {{"Lager 2", 14, "0"}}, "Wälzlager undefiniert ! (2: d = 0)"},
      {"gearbox_input_shaft", {{"Lager 2", 1, "9"}}, "Wälzlager undefiniert ! (2: type 9)"},
      {"gearbox_input_shaft", {{"Lager 1", 1, "0"}}, "Wälzlager undefiniert ! (1: type 0)"},
      {"gearbox_input_shaft", {{"Lager 1", 40, "0"}}, "Viskosität Wälzlager 1 ! (nue n = 0)"},
      {"gearbox_input_shaft", {{"Lager 2", 40, "-1"}}, "Viskosität Wälzlager 2 ! (nue n = -1)"},
      {"gearbox_input_shaft", {{"Lager 1", 43, "-1e300"}}, "Palier A: theta < -100 !"},
  };
  return cases;
}

// Every refusal of a bearing is a fatal, listed error: the report is not
// written and standard error says why; the JSON document is written with
// "fatal": true and the message.
TEST(RefusedModels, ExitOneAlwaysSaysWhy) {
  TTempDir dir;
  for (const TRefusal& c : BearingRefusals()) {
    SCOPED_TRACE(c.message);
    const std::string text = Changed(c.model, c.changes);
    const TRun report = RunUnattended(dir, text, "/I", ".txt");
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_FALSE(report.written);
    EXPECT_NE(report.shown.find(c.message), std::string::npos) << report.shown;

    const TRun json = RunUnattended(dir, text, "/JSON", ".json");
    EXPECT_EQ(json.exitCode, 1);
    ASSERT_TRUE(json.written);
    const auto doc = nlohmann::json::parse(json.output);
    EXPECT_TRUE(doc["fatal"].get<bool>());
    EXPECT_TRUE(doc["results"].is_null());
    bool listed = false;
    for (const auto& m : doc["messages"]) {
      listed = listed || (m["text"].get<std::string>().find(c.message) != std::string::npos &&
                          m["severity"] == "fatal");
    }
    EXPECT_TRUE(listed) << doc["messages"].dump();
  }
}

// The same through the program itself: the message reaches standard error.
TEST(RefusedModels, TheProgramSaysWhyOnStandardError) {
  TTempDir dir;
  dir.Write("m.ax9", Changed("gearbox_input_shaft", {{"Lager 1", 13, "0"}}));
  TWorkingDirectory cd(dir.Dir());
  const TProgramRun run = RunZod9("m.ax9 /I /NOGUI", true);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("Wälzlager undefiniert ! (1: D = 0)"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(dir.File("m.txt")));
}

// Bearings on the supports D and E: the data file keeps no clearance choice
// for them, so a deep groove ball bearing comes back with its factors as
// entered. Factors of 0 are named as such, not as missing forces, and the
// message is listed (the JSON document has it).
TEST(RefusedModels, BearingsOnDAndEWithoutLoadFactors) {
  std::vector<std::string> lines = ExampleLines("line_shaft_three_supports");
  const auto bearing3 = std::find(lines.begin(), lines.end(), "Lager 3");
  ASSERT_NE(bearing3, lines.end());
  const std::vector<std::string> block(bearing3, bearing3 + 48);
  auto renamed = [&](const char* name) {
    std::vector<std::string> b = block;
    b[0] = name;
    b[6] = b[7] = "0";  // X and Y as in a block that was never calculated
    return b;
  };
  // Five supports: D and E with their bearing blocks after the designations.
  const auto kind = std::find(lines.begin(), lines.end(), "Bearings") + 2;
  *kind = "6";
  std::vector<std::string> further = {"750.0000000"};
  for (const auto& l : renamed("Lager 4")) further.push_back(l);
  further.push_back("2250.0000000");
  for (const auto& l : renamed("Lager 5")) further.push_back(l);
  const auto settings = std::find(lines.begin(), lines.end(), "MODIFICATIONS") - 21;
  lines.insert(settings, further.begin(), further.end());

  TTempDir dir;
  const TRun json = RunUnattended(dir, Joined(lines), "/JSON", ".json");
  EXPECT_EQ(json.exitCode, 1);
  ASSERT_TRUE(json.written);
  const auto doc = nlohmann::json::parse(json.output);
  EXPECT_TRUE(doc["fatal"].get<bool>());
  std::string listed;
  for (const auto& m : doc["messages"]) listed += m["text"].get<std::string>() + "\n";
  EXPECT_NE(listed.find("Fatal  : X, Y = 0  Wälzlager 4"), std::string::npos) << listed;
  EXPECT_NE(listed.find("Fatal  : X, Y = 0  Wälzlager 5"), std::string::npos) << listed;
  EXPECT_EQ(listed.find("Keine Kr"), std::string::npos) << listed;
  EXPECT_EQ(json.shown.find("Keine Kr"), std::string::npos) << json.shown;
}

// A drawing is refused for every model the calculation refuses, with the
// calculation's messages on standard error, and nothing is written.
TEST(RefusedModels, DrawingsOfRefusedModels) {
  struct Case {
    const char* model;
    std::vector<TChange> changes;
    std::vector<const char*> parameters;
    const char* message;
  };
  const Case cases[] = {
      {"cantilever",
       {{"Length", 1, "0"}},
       {"/CAD1:1", "/CAD1:2", "/CAD1:3", "/CAD1:8", "/CAD1:9", "/CAD5:9", "/CAD1:10", "/CAD2:11",
        "/CAD6:1", "/CAD6:9", "/CAD6:11"},
       "longitude totale invalide !"},
      {"gearbox_input_shaft",
       {{"Lager 2", 14, "0"}},
       {"/CAD1:9", "/CAD2:9", "/CAD5:9", "/CAD6:9"},
       "Wälzlager undefiniert ! (2: d = 0)"},
      {"cantilever", {{"Length", 1, "1e-300"}}, {"/CAD1:10", "/CAD1:1"}, "L < 0.01 !"},
      {"gearbox_input_shaft",
       {{"Shaft", 4, "1e300"}},
       {"/CAD2:11", "/CAD1:10", "/CAD6:10"},
       "De > 1000000 !"},
      {"gearbox_input_shaft", {{"Shaft", 4, "-1e300"}}, {"/CAD2:11"}, "De < 0 !"},
      // The fillet of bearing A's catalogue row, 17 lines below "Lager 1".
      {"gearbox_input_shaft",
       {{"Lager 1", 17, "1e300"}},
       {"/CAD1:8", "/CAD2:3", "/CAD6:8"},
       "Palier A: r, d1, D1 > 1000000 !"},
  };
  TTempDir dir;
  for (const Case& c : cases) {
    const std::string text = Changed(c.model, c.changes);
    for (const char* parameter : c.parameters) {
      SCOPED_TRACE(std::string(c.message) + " " + parameter);
      const std::string device(parameter, 5);
      const std::string extension = device == "/CAD1"   ? ".dxf"
                                    : device == "/CAD2" ? ".igs"
                                    : device == "/CAD6" ? ".svg"
                                                        : ".txt";
      const TRun run = RunUnattended(dir, text, parameter, extension);
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_FALSE(run.written);
      EXPECT_NE(run.shown.find(c.message), std::string::npos) << run.shown;
    }
  }
}

// Values no shaft can have are refused with the range messages of the
// model check; a numeric line that is no number is an unreadable line of
// the data file, named by its number.
TEST(RefusedModels, ImpossibleInputs) {
  struct Case {
    const char* model;
    std::vector<TChange> changes;
    const char* message;
  };
  // gearbox: the spring rates cA..cE are the 6..2 lines above the change
  // history, after the stiffness flag; E two lines below "Material"; the
  // first section's x0, De0, Di0 one, two and three lines below "Shaft"'s count.
  const Case cases[] = {
      {"gearbox_input_shaft",
       {{"MODIFICATIONS", -7, "TRUE"}, {"MODIFICATIONS", -6, "-50000"}},
       "cA < 0 !"},
      {"gearbox_input_shaft",
       {{"MODIFICATIONS", -7, "TRUE"}, {"MODIFICATIONS", -5, "1e-300"}},
       "cB < 1 !"},
      {"gearbox_input_shaft", {{"Material", 3, "1e-300"}}, "lasticité < 10 !"},
      {"gearbox_input_shaft", {{"Material", 3, "1e300"}}, "lasticité > 1E7 !"},
      {"gearbox_input_shaft", {{"Shaft", 4, "1e300"}}, "De > 1000000 !  (1)"},
      {"gearbox_input_shaft", {{"Shaft", 4, "1e-300"}}, "De < 0.01 !  (1)"},
      {"cantilever", {{"Radial Forces", 3, "1e300"}}, "F > 1E10 !  (1)"},
      {"cantilever", {{"Material", 5, "1e300"}}, "eta k > 10 !"},
      {"cantilever", {{"Shaft", 7, "1e300"}}, "r > 1000000 !  (1)"},
      {"gearbox_input_shaft", {{"Kerbzonen", 3, "1e-300"}}, "beta k < 0.1 !  (1)"},
      // The gear's face width, 6 lines below the drive's gear count.
      {"gearbox_input_shaft", {{"Material", 21, "1e-300"}}, "Roue dentée: b < 0.01 !  (1)"},
      // Its pressure and helix angles (rad), the first two after the count;
      // the drive's power three lines above it.
      {"gearbox_input_shaft", {{"Material", 16, "1e300"}}, "Roue dentée: alpha n > 1.5 !  (1)"},
      {"gearbox_input_shaft", {{"Material", 17, "-1e300"}}, "Roue dentée: beta > 1.5 !  (1)"},
      {"gearbox_input_shaft", {{"Material", 12, "1e300"}}, "P > 1E10 !"},
      // The second mass's width and mass, 5 and 3 lines above the notch zones.
      {"fan_shaft_with_masses", {{"Kerbzonen", -5, "1e-300"}}, "Masse: b < 0.01 !  (2)"},
      {"fan_shaft_with_masses", {{"Kerbzonen", -3, "1e300"}}, "Masse: m > 1E7 !  (2)"},
      {"gearbox_input_shaft", {{"Lager 1", 35, "1e300"}}, "Palier A: Prix > 1E9 !"},
      {"gearbox_input_shaft", {{"Lager 1", 43, "1e300"}}, "Palier A: theta > 500 !"},
      {"gearbox_input_shaft", {{"Lager 1", 40, "1e300"}}, "Palier A: nue n > 100000 !"},
  };
  TTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const TRun run = RunUnattended(dir, Changed(c.model, c.changes), "/JSON", ".json");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.shown.find(c.message), std::string::npos) << run.shown;
    ASSERT_TRUE(run.written);
    auto doc = nlohmann::json::parse(run.output);
    EXPECT_TRUE(doc["fatal"].get<bool>());
    EXPECT_TRUE(doc["results"].is_null());
    doc.erase("results");
    EXPECT_EQ(NullsIn(doc), 0) << doc.dump();
  }

  // Text where a number belongs: the data file is refused at that line.
  const std::vector<std::string> lines = ExampleLines("cantilever");
  const size_t material = std::find(lines.begin(), lines.end(), "Material") - lines.begin();
  const size_t count = std::find(lines.begin(), lines.end(), "Radial Forces") - lines.begin() + 2;
  for (const auto& [at, value] :
       {std::pair{material + 3, "NaN"}, std::pair{material + 3, "inf"},
        std::pair{material + 3, "-Infinity"}, std::pair{material + 4, "abc"},
        std::pair{material + 3, "1e5000"}, std::pair{count, "nan"}, std::pair{count, "1.5"}}) {
    SCOPED_TRACE(std::string(value) + " on line " + std::to_string(at + 1));
    std::vector<std::string> changed = lines;
    changed[at] = value;
    const TRun run = RunUnattended(dir, Joined(changed), "/JSON", ".json");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.written);
    const std::string expected =
        "ligne " + std::to_string(at + 1) + " : nombre illisible \"" + value + "\"";
    EXPECT_NE(run.shown.find(expected), std::string::npos) << run.shown;
  }
}

}  // namespace
}  // namespace zod9::test
