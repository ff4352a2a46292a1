// Hostile input through the unattended modes: every numeric field of the
// shipped examples with values outside any sense, data files that are no
// files, outputs that cannot be written, and two runs at once.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "base/SafeFile.h"
#include "model/DataFileReader.h"
#include "platform/ScriptedUi.h"
#include "report/CalculationReport.h"
#include "report/ErrorReport.h"
#include "shell/CommandLine.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "support/ExampleRun.h"
#include "support/FileSizeLimit.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zod9::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// NaN or an infinity as C++ or the old runtime would print it ("NaN" as
// the sweep writes it into a text field comes back as that text, and
// words such as "inférieure" are none).
bool HoldsUndefinedNumber(const std::string& text) {
  static const std::regex undefined(
      R"((^|[^A-Za-z\x80-\xff])[-+]?(nan|inf|infinity|NAN|INF|Inf|Infinity)([ \t\r\n,;:)|\]]|$))");
  return std::regex_search(text, undefined);
}

// The largest magnitude of the numbers in a text (0 when it holds none):
// results far beyond any shaft are nonsense that went unchecked.
double LargestNumber(const std::string& text) {
  static const std::regex number(R"([0-9]+(\.[0-9]*)?([eE][-+]?[0-9]+)?)");
  double largest = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
       it != std::sregex_iterator(); ++it) {
    largest = std::max(largest, std::strtod(it->str().c_str(), nullptr));
  }
  return largest;
}

// A JSON array element that is null: a number that could not be written.
bool HoldsNullInAnArray(const std::string& json) {
  static const std::regex null(R"([\[,]\s*null)");
  return std::regex_search(json, null);
}

// The results of a JSON document, written out again ("null" when there are
// none); a document that does not parse is returned whole.
std::string JsonResults(const std::string& json) {
  if (json.empty()) return {};  // a file that was not read has no document
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    ADD_FAILURE() << "not JSON: " << json.substr(0, 200);
    return json;
  }
  return doc.contains("results") ? doc["results"].dump() : std::string();
}

// Each line of a data file that holds a number alone.
std::vector<size_t> NumericLines(const std::vector<std::string>& lines) {
  static const std::regex number(R"(-?[0-9]+(\.[0-9]+)?)");
  std::vector<size_t> found;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (std::regex_match(lines[i], number)) found.push_back(i);
  }
  return found;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// The full sweep (every value on every field of all five examples) takes
// many minutes: it runs with ZOD9_FULL_SWEEP=1. The suite takes the
// smallest example and the one with gears and bearings, every third field
// with one of the values in turn.
bool FullSweep() {
  return std::getenv("ZOD9_FULL_SWEEP") != nullptr;
}

std::vector<std::string> SweptExamples() {
  if (FullSweep()) {
    return {"cantilever", "gearbox_input_shaft", "line_shaft_three_supports",
            "fan_shaft_with_masses", "stepped_hollow_shaft"};
  }
  return {"cantilever", "gearbox_input_shaft"};
}

// The (field, value) pairs of the sweep: field lines and value indexes.
std::vector<std::pair<size_t, size_t>> SweptPairs(const std::vector<size_t>& fields,
                                                  size_t valueCount) {
  std::vector<std::pair<size_t, size_t>> pairs;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (FullSweep()) {
      for (size_t v = 0; v < valueCount; ++v) pairs.emplace_back(fields[i], v);
    } else if (i % 3 == 0) {
      pairs.emplace_back(fields[i], (i / 3) % valueCount);
    }
  }
  return pairs;
}

// Every numeric field of the shipped examples with -1, 0, +-1e300, 1e-300
// and a NaN text, through the report and the JSON document: nothing
// undefined or absurd is ever written, and a run that writes nothing says
// why. The figures are printed for the record.
TEST(HostileInput, NoUndefinedNumberReachesAReport) {
  const char* const kValues[] = {"-1", "0", "1e300", "-1e300", "1e-300", "NaN"};
  // Far beyond any shaft: inputs are limited to 1e10 N and 1e6 mm.
  constexpr double kAbsurd = 1e20;
  test::TTempDir dir;
  int runs = 0, refused = 0, silent = 0, absurd = 0;
  for (const std::string& model : SweptExamples()) {
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(ExamplePath(model), lines));
    size_t k = 0;
    for (const auto& [at, v] : SweptPairs(NumericLines(lines), std::size(kValues))) {
      const char* value = kValues[v];
      std::vector<std::string> mutated = lines;
      mutated[at] = value;
      // The full sweep runs both; the short one takes turns.
      std::vector<std::pair<const char*, const char*>> modes;
      if (FullSweep() || k % 2 == 0) modes.emplace_back("/I", ".txt");
      if (FullSweep() || k % 2 == 1) modes.emplace_back("/JSON", ".json");
      ++k;
      for (const auto& [mode, extension] : modes) {
        const TUnattendedRun run = RunUnattended(dir, Joined(mutated), mode, extension);
        ++runs;
        const std::string where =
            model + " line " + std::to_string(at + 1) + " = " + value + " " + mode;
        EXPECT_FALSE(HoldsUndefinedNumber(run.output)) << where;
        EXPECT_FALSE(HoldsNullInAnArray(run.output)) << where;
        // The JSON document echoes the model as read; its results count.
        std::string results = std::string(mode) == "/I" ? run.output : JsonResults(run.output);
        // A text field (a bearing's designation) comes back as the text typed;
        // numbers are written with a capital E.
        for (size_t at = results.find(value); std::strchr(value, 'e') && at != std::string::npos;
             at = results.find(value)) {
          results.erase(at, std::strlen(value));
        }
        if (LargestNumber(results) > kAbsurd) {
          ++absurd;
          ADD_FAILURE() << where << ": " << LargestNumber(results);
        }
        if (run.exitCode != 0) {
          ++refused;
          if (run.shown.empty()) {
            ++silent;
            ADD_FAILURE() << where << ": exit " << run.exitCode << " without a word";
          }
          // A refused model still has its JSON document, marked fatal.
          if (std::string(mode) == "/I") {
            EXPECT_TRUE(run.output.empty()) << where;
          }
        } else {
          EXPECT_FALSE(run.output.empty()) << where;
        }
      }
    }
  }
  std::printf("sweep: %d runs, %d refused, %d silent, %d absurd\n", runs, refused, silent, absurd);
  EXPECT_GT(runs, FullSweep() ? 1000 : 60);
  EXPECT_GT(refused, 0);
}

TEST(HostileInput, NoUndefinedNumberReachesATableOrDrawing) {
  test::TTempDir dir;
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(ExamplePath("cantilever"), lines));
  const char* const kValues[] = {"-1", "0", "1e300", "-1e300"};
  for (const auto& [at, v] : SweptPairs(NumericLines(lines), std::size(kValues))) {
    {
      const char* value = kValues[v];
      std::vector<std::string> mutated = lines;
      mutated[at] = value;
      const std::string where = "line " + std::to_string(at + 1) + " = " + value;
      const TUnattendedRun table = RunUnattended(dir, Joined(mutated), "/TAB1", ".tab");
      EXPECT_FALSE(HoldsUndefinedNumber(table.output)) << where;
      const TUnattendedRun drawing = RunUnattended(dir, Joined(mutated), "/CAD1:2", ".dxf");
      EXPECT_FALSE(HoldsUndefinedNumber(drawing.output)) << where;
    }
  }
}

// The worst of the values the sweep found, each refused by name.
TEST(HostileInput, ValuesOutsideTheirPhysicalRangeAreFatal) {
  struct Case {
    const char* label;  // the line after which the value stands (its last one)
    int offset;         // lines below the label
    const char* value;
    const char* message;
  };
  // cantilever: after "Shaft", "-----" and the count, the first section is
  // x0, De, Di, a filler and r; after "Material" and its rule the name and E.
  const Case cases[] = {
      {"Shaft", 4, "-60", "De < 0"},
      {"Shaft", 5, "-10", "Di < 0"},
      {"Shaft", 5, "70", "Di >= De"},
      {"Shaft", 7, "-3", "r < 0"},
      {"Material", 3, "-210000", "lasticit"},
      // The file's tail: the drawing flag, text height, spacing, Rz, Kv.
      {"FALSE", 4, "0", "Kv < 1"},
  };
  test::TTempDir dir;
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(ExamplePath("cantilever"), lines));
  for (const Case& c : cases) {
    std::vector<std::string> mutated = lines;
    const auto label = std::find(mutated.rbegin(), mutated.rend(), c.label);
    ASSERT_NE(label, mutated.rend()) << c.label;
    *(label.base() - 1 + c.offset) = c.value;
    const std::string data = dir.Write("m.ax9", Joined(mutated));
    TProgramRun run;
    {
      TWorkingDirectory cd(dir.Dir());
      run = RunZod9("m.ax9 /I /NOGUI", true);
    }
    EXPECT_EQ(run.exitCode, 1) << c.message;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir.File("m.txt"))) << c.message;
  }
}

TEST(HostileInput, AFifoOrADeviceIsNoDataFile) {
  test::TTempDir dir;
  ASSERT_EQ(mkfifo(dir.File("f.ax9").c_str(), 0600), 0);
  for (const std::string& name : {dir.File("f.ax9"), std::string("/dev/zero")}) {
    // Without a writer a FIFO would keep the run waiting for ever.
    const std::string command =
        "cd '" + dir.Dir() + "' && timeout 30 " + ZOD9_BINARY + " '" + name + "' /I /NOGUI 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << name << ": " << output;
    EXPECT_NE(output.find(name), std::string::npos) << output;
  }
}

// A previous report or drawing survives a write that fails, and a file the
// user protected is not replaced.
TEST(HostileInput, PreviousOutputSurvivesFailedAndRefusedWrites) {
  test::TTempDir dir;
  fs::copy_file(ExamplePath("cantilever"), dir.File("cantilever.ax9"));
  TWorkingDirectory cd(dir.Dir());
  const std::string env = "TMPDIR='" + dir.File("tmp") + "' ";
  fs::create_directory(dir.File("tmp"));
  for (const char* parameter : {"/I", "/TAB1", "/CAD1:1", "/CAD6:1"}) {
    SCOPED_TRACE(parameter);
    const std::string target = std::string(parameter) == "/I"        ? "cantilever.txt"
                               : std::string(parameter) == "/TAB1"   ? "cantilever.tab"
                               : std::string(parameter) == "/CAD6:1" ? "cantilever.svg"
                                                                     : "cantilever.dxf";
    dir.Write(target, "previous");
    TProgramRun full;
    {
      // Room for the catalogue index the run builds (an index that cannot be
      // written leaves the strengths unknown, a fatal finding), not for the output.
      TFileSizeLimit limit(512);
      full = RunZod9("cantilever.ax9 " + std::string(parameter) + " /NOGUI", true);
    }
    EXPECT_EQ(full.exitCode, 1) << full.output;
    // The message names the file and the reason.
    EXPECT_NE(full.output.find("fichier "), std::string::npos) << full.output;
    EXPECT_NE(full.output.find("("), std::string::npos) << full.output;
    EXPECT_EQ(dir.Read(target), "previous");

    chmod(dir.File(target).c_str(), 0444);
    const TProgramRun refused =
        RunZod9("cantilever.ax9 " + std::string(parameter) + " /NOGUI", true);
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find(target), std::string::npos) << refused.output;
    EXPECT_EQ(dir.Read(target), "previous");
    chmod(dir.File(target).c_str(), 0644);
  }
  // Nothing but the model and the protected outputs is left.
  for (const auto& entry : fs::directory_iterator(dir.Dir())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "tmp" || name.starts_with("cantilever.")) << name;
  }
  EXPECT_TRUE(fs::is_empty(dir.File("tmp")));
}

TEST(HostileInput, BaseNameNearTheFileNameLimit) {
  test::TTempDir dir;
  const std::string base(246, 'w');
  fs::copy_file(ExamplePath("cantilever"), dir.File(base + ".ax9"));
  TWorkingDirectory cd(dir.Dir());
  const TProgramRun run = RunZod9(base + ".ax9 /CAD1:1", true);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(dir.File(base + ".dxf")));
}

// A catalogue the calculation needs and cannot read stops the unattended
// run with a listed error instead of safeties of 0.
TEST(HostileInput, UnreadableMaterialCatalogueIsAFatalError) {
  test::TTempDir dir;
  const std::string data = dir.File("data/");
  CopyBuiltData(data);
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(ExamplePath("cantilever"), lines));  // a material of the list
  struct Case {
    const char* file;
    bool removed;  // else emptied
  };
  for (const Case& c : {Case{"rux3dyn.dbf", true}, Case{"ax9wst.dbf", false}}) {
    SCOPED_TRACE(c.file);
    const std::string saved = ReadAll(data + c.file);
    if (c.removed) {
      fs::remove(data + c.file);
    } else {
      std::ofstream(data + c.file, std::ios::trunc);
    }
    TWorkingDirectory cd(dir.Dir());
    dir.Write("m.ax9", Joined(lines));
    ScriptedUi ui;
    Workspace ws(ui);
    ws.settings.TempDir = dir.Dir();
    ws.settings.DbfDir = data;
    ws.settings.PltDir = kBuiltData;
    ws.messages.commandLine = {"m.ax9", "/I", "/NOGUI"};
    EXPECT_EQ(EvaluateCommandLine(ws, ParseCommandLine(ws.messages.commandLine)).exitCode, 1);
    EXPECT_FALSE(fs::exists(dir.File("m.txt")));
    bool listed = false;
    for (int i = 1; i <= ws.messages.ErrorCount; ++i) {
      listed = listed || ws.messages.FullError(i).find(c.file) != std::string::npos;
    }
    EXPECT_TRUE(listed);
    std::ofstream(data + c.file, std::ios::binary | std::ios::trunc) << saved;
  }
}

// The report names the segment count the calculation used.
TEST(HostileInput, ReportShowsTheSegmentCountUsed) {
  test::TTempDir dir;
  TWorkingDirectory cd(dir.Dir());
  for (const auto& [entered, used] :
       {std::pair{1000000, 10000}, std::pair{0, 50}, std::pair{-5, 50}, std::pair{400, 400}}) {
    ScriptedUi ui;
    Workspace ws(ui);
    ws.settings.TempDir = dir.Dir();
    ws.settings.DbfDir = kBuiltData;
    ws.settings.PltDir = kBuiltData;
    ASSERT_TRUE(ReadDataFile(ws, ExamplePath("cantilever")));
    ws.model.Settings.SegmentCount = entered;
    ws.shell.currentFileName = "segments";
    ASSERT_TRUE(UnattendedJobs().writeReport(ws)) << entered;
    const std::string report = dir.Read("segments.txt");
    EXPECT_NE(report.find("Nonmbre du segment pout le calcul : " + std::to_string(used) + "\r\n"),
              std::string::npos)
        << entered;
  }
}

// Standard error carries each message whole; the list keeps short entries.
TEST(HostileInput, UndefinedNumbersAreRecognised) {
  for (const char* text : {"x = nan", "-nan", " -inf\r\n", "1.#INF", "Infinity|", "(NAN)"}) {
    EXPECT_TRUE(HoldsUndefinedNumber(text)) << text;
  }
  for (const char* text :
       {"inf\xC3\xA9rieure", "Infl. d'entaille", "NaN", "information", "finance"}) {
    EXPECT_FALSE(HoldsUndefinedNumber(text)) << text;
  }
}

TEST(HostileInput, StandardErrorCarriesTheWholeMessage) {
  ScriptedUi ui;
  Workspace ws(ui);
  const std::string text = "Moment d'un couple au dehors (de) Arbre (1) !";
  AddError(ws, text);
  EXPECT_EQ(ws.messages.Error(1), text.substr(0, 36));
  ListErrorsUnattended(ws);
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown.back().text, text);
}

// Two runs at once in different folders share the temporary directory;
// each writes exactly what it writes alone.
TEST(HostileInput, TwoRunsAtOnceKeepTheirOwnResults) {
  test::TTempDir dir;
  const std::string shared = dir.File("tmp");
  fs::create_directory(shared);
  const char* const models[2] = {"cantilever", "gearbox_input_shaft"};
  for (int k = 0; k < 2; ++k) {
    fs::create_directory(dir.File(models[k]));
    fs::copy_file(ExamplePath(models[k]), dir.File(std::string(models[k]) + "/m.ax9"));
  }
  // The environment of the runs: this one with the shared TMPDIR.
  std::vector<std::string> environment = {"TMPDIR=" + shared};
  for (char** e = environ; *e; ++e) {
    if (!std::string(*e).starts_with("TMPDIR=")) environment.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const std::string folders[2] = {dir.File(models[0]), dir.File(models[1])};
  auto start = [&](int k, const char* parameter) {
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(folders[k].c_str()) != 0) _exit(99);
      execle(ZOD9_BINARY, ZOD9_BINARY, "m.ax9", parameter, "/NOGUI", static_cast<char*>(nullptr),
             envp.data());
      _exit(98);
    }
    return pid;
  };
  auto wait = [](pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  auto output = [&](int k, const char* extension) {
    return ReadAll(dir.File(std::string(models[k]) + "/m" + extension));
  };
  // The date and time of the report header differ from run to run.
  auto masked = [](std::string text) {
    return std::regex_replace(text, std::regex(R"([0-9]{2}\.[0-9]{2}\.[0-9]{4}\t[0-9:]+)"),
                              "<stamp>");
  };
  std::string alone[2][2];
  const char* const parameters[2] = {"/I", "/TAB1"};
  const char* const extensions[2] = {".txt", ".tab"};
  for (int p = 0; p < 2; ++p) {
    for (int k = 0; k < 2; ++k) {
      ASSERT_EQ(wait(start(k, parameters[p])), 0);
      alone[p][k] = masked(output(k, extensions[p]));
      ASSERT_FALSE(alone[p][k].empty());
    }
  }
  constexpr int kPairs = 10;
  for (int i = 0; i < kPairs; ++i) {
    const int p = i % 2;
    const pid_t a = start(0, parameters[p]);
    const pid_t b = start(1, parameters[p]);
    EXPECT_EQ(wait(a), 0);
    EXPECT_EQ(wait(b), 0);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(masked(output(k, extensions[p])), alone[p][k]) << models[k] << " pair " << i;
    }
  }
  // Every scratch file is gone with its run.
  EXPECT_TRUE(fs::is_empty(shared));
}

}  // namespace
}  // namespace zod9::test
