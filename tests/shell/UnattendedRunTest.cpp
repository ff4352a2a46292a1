// The unattended modes as a user or a script runs them: never a window,
// never a silent failure, outputs named after their data file.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "model/DataFileReader.h"
#include "platform/ScriptedUi.h"
#include "shell/CommandLine.h"
#include "shell/Workspace.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

namespace fs = std::filesystem;

using test::ExamplePath;
using test::kBuiltData;
using test::TWorkingDirectory;

struct TRun {
  int exitCode = -1;
  std::string errors;  // standard error
};

// The program in dir with the given environment settings and arguments
// (quoted for the shell by the caller). A run that waits is killed after a
// minute and shows as exit code 124.
TRun RunIn(const std::string& dir, const std::string& environment, const std::string& arguments) {
  const std::string command = "cd '" + dir + "' && env " + environment + " timeout 60 " +
                              ZOD9_BINARY + " " + arguments + " 2>&1 >/dev/null";
  TRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.errors.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// The example with the line `offset` below the last line `label` replaced.
std::string Changed(const std::string& model, const std::string& label, int offset,
                    const std::string& value) {
  std::vector<std::string> lines;
  if (!ReadTextLines(ExamplePath(model), lines)) return {};
  const auto at = std::find(lines.rbegin(), lines.rend(), label);
  if (at == lines.rend()) return {};
  *(at.base() - 1 + offset) = value;
  return Joined(lines);
}

// With a display set that does not exist, every unattended mode runs without
// a window: none aborts on the display, none waits for a box.
TEST(UnattendedRun, NoModeOpensAWindowWhateverTheDisplay) {
  test::TTempDir dir;
  fs::copy_file(ExamplePath("cantilever"), dir.File("good.ax9"));
  dir.Write("fatal.ax9", Changed("cantilever", "Shaft", 4, "-60"));  // De < 0
  const std::string display = "-u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=:4711";
  struct Case {
    const char* mode;
    int good, fatal;  // exit codes (-1: either); a missing file always ends with 1
  } cases[] = {
      {"/I", 0, 1},      {"/TAB1", 0, 1}, {"/CAD1:1", 0, -1},
      {"/CAD2:9", 0, 1}, {"/JSON", 0, 1}, {"/HTML", 0, 1},
  };
  for (const Case& c : cases) {
    for (const char* nogui : {" /NOGUI", ""}) {
      const struct {
        const char* file;
        int exitCode;
      } files[] = {{"good.ax9", c.good}, {"fatal.ax9", c.fatal}, {"missing.ax9", 1}};
      for (const auto& f : files) {
        const std::string arguments = std::string(f.file) + " " + c.mode + nogui;
        const TRun run = RunIn(dir.Dir(), display, arguments);
        if (f.exitCode >= 0) {
          EXPECT_EQ(run.exitCode, f.exitCode) << arguments << "\n" << run.errors;
        } else {
          EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << arguments << "\n" << run.errors;
        }
        if (run.exitCode == 1) {
          EXPECT_FALSE(run.errors.empty()) << arguments;
        }
      }
    }
  }
  // The help and a refused switch need no window either.
  EXPECT_EQ(RunIn(dir.Dir(), display, "'/?'").exitCode, 0);
  const TRun refused = RunIn(dir.Dir(), display, "good.ax9 /EXPORT /NOGUI");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.errors.find("/JSON"), std::string::npos) << refused.errors;
}

// Every run that ends with 1 says why on standard error.
TEST(UnattendedRun, ExitOneAlwaysComesWithAMessage) {
  test::TTempDir dir;
  fs::copy_file(ExamplePath("cantilever"), dir.File("good.ax9"));
  dir.Write("fatal.ax9", Changed("cantilever", "Shaft", 4, "-60"));
  // A bearing with a bore of 0: its life cannot be calculated.
  dir.Write("bore.ax9", Changed("gearbox_input_shaft", "Lager 1", 14, "0"));
  fs::create_directory(dir.File("folder.ax9"));
  struct Case {
    const char* arguments;
    const char* environment;
    const char* said;  // part of the message
  } cases[] = {
      {"missing.ax9 /I /NOGUI", "", "missing.ax9"},
      {"folder.ax9 /TAB1", "", "folder.ax9"},
      {"fatal.ax9 /I /NOGUI", "", "De"},
      {"fatal.ax9 /TAB2", "", "De"},
      {"fatal.ax9 /JSON", "", "De"},
      {"fatal.ax9 /HTML", "", "De"},
      {"fatal.ax9 /CAD1:9", "", ""},
      {"bore.ax9 /I /NOGUI", "", ""},
      {"bore.ax9 /JSON /NOGUI", "", ""},
      {"bore.ax9 /CAD5:9", "", ""},
      {"good.ax9 /TAB1:49", "", "50"},
      {"good.ax9 /CAD3:1", "", "/CAD3:1"},
      {"good.ax9 /CAD1:12", "", "/CAD1:12"},
      {"good.ax9 /TAB7", "", "/TAB7"},
      {"t.dxf /EXPORT /NOGUI", "", "/EXPORT"},
      {"/I good.ax9", "", "/I"},
      {"good.ax9", "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM", "display"},
  };
  for (const Case& c : cases) {
    const TRun run = RunIn(dir.Dir(), c.environment, c.arguments);
    EXPECT_EQ(run.exitCode, 1) << c.arguments << "\n" << run.errors;
    EXPECT_FALSE(run.errors.empty()) << c.arguments;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << c.arguments << "\n" << run.errors;
  }
  // Nothing was written for the refused lines, and no title was asked for.
  EXPECT_FALSE(fs::exists(dir.File("t.dxf")));
  EXPECT_FALSE(fs::exists(dir.File("good.dxf")));
  EXPECT_FALSE(fs::exists(dir.File("good.tab")));
}

// The outputs are named after the data file without its last extension, as
// the file system has the name: two versions of one shaft keep their own
// results.
TEST(UnattendedRun, OutputsAreNamedAfterTheWholeFileName) {
  test::TTempDir dir;
  TWorkingDirectory cd(dir.Dir());
  struct Case {
    const char* data;
    const char* output;  // without extension
  } cases[] = {
      {"shaft.ax9", "shaft"},
      {"shaft.v1.ax9", "shaft.v1"},
      {"shaft.v2.ax9", "shaft.v2"},
      {".hidden.ax9", ".hidden"},
      {"x\\y.ax9", "x\\y"},
      {"no_extension", "no_extension"},
      {"two  blanks.AX9", "two  blanks"},
  };
  const struct {
    const char* mode;
    const char* extension;
  } modes[] = {{"/I", ".txt"},      {"/TAB1", ".tab"},   {"/JSON", ".json"},
               {"/CAD1:1", ".dxf"}, {"/CAD2:1", ".igs"}, {"/CAD5:9", ".txt"}};
  for (const Case& c : cases) {
    fs::copy_file(ExamplePath("cantilever"), dir.File(c.data));
    for (const auto& m : modes) {
      const std::string where = std::string(c.data) + " " + m.mode;
      ScriptedUi ui;
      Workspace ws(ui);
      ws.settings.TempDir = dir.Dir();
      ws.settings.DbfDir = kBuiltData;
      ws.settings.PltDir = kBuiltData;
      ws.messages.commandLine = {c.data, m.mode, "/NOGUI"};
      const auto result =
          EvaluateCommandLine(ws, ParseCommandLine(ws.messages.commandLine)).exitCode;
      EXPECT_EQ(result, 0) << where;
      const std::string output = dir.File(std::string(c.output) + m.extension);
      EXPECT_TRUE(fs::exists(output)) << where;
      fs::remove(output);
    }
    fs::remove(dir.File(c.data));
  }
  // Nothing else was written beside them.
  for (const auto& entry : fs::directory_iterator(dir.Dir())) {
    ADD_FAILURE() << "left: " << entry.path().filename().string();
  }
}

// A data file whose name is that of the output is never replaced by it.
TEST(UnattendedRun, TheOutputNeverReplacesTheDataFile) {
  test::TTempDir dir;
  std::ifstream in(ExamplePath("cantilever"), std::ios::binary);
  const std::string model(std::istreambuf_iterator<char>(in), {});
  for (const auto& [data, mode] : {std::pair{"x.txt", "/I"}, std::pair{"x.tab", "/TAB1"},
                                   std::pair{"x.json", "/JSON"}, std::pair{"x.dxf", "/CAD1:1"},
                                   std::pair{"x.igs", "/CAD2:1"}, std::pair{"x.txt", "/CAD5:1"}}) {
    const std::string where = std::string(data) + " " + mode;
    dir.Write(data, model);
    const TRun run = RunIn(dir.Dir(), "-u DISPLAY", std::string(data) + " " + mode + " /NOGUI");
    EXPECT_EQ(run.exitCode, 1) << where;
    EXPECT_NE(run.errors.find(data), std::string::npos) << where << ": " << run.errors;
    EXPECT_EQ(dir.Read(data), model) << where;
    fs::remove(dir.File(data));
  }
  // Through a link too: the file it names is the data file.
  dir.Write("m.ax9", model);
  fs::create_symlink("m.ax9", dir.File("m.txt"));
  EXPECT_EQ(RunIn(dir.Dir(), "-u DISPLAY", "m.txt /I /NOGUI").exitCode, 1);
  EXPECT_EQ(dir.Read("m.ax9"), model);
}

// A name that fills the file system's limit and a long working folder show
// in whole messages.
TEST(UnattendedRun, LongNamesShowInWholeMessages) {
  test::TTempDir dir;
  const std::string folder = dir.File(std::string(240, 'f'));
  fs::create_directory(folder);
  const std::string name = std::string(251, 'n') + ".ax9";
  const TRun missing = RunIn(folder, "", "'" + name + "' /I /NOGUI");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.errors.find("fichier " + name + " introuvable"), std::string::npos)
      << missing.errors;

  // The JSON file cannot replace a folder of its name: the message names the
  // whole path.
  fs::copy_file(ExamplePath("cantilever"), folder + "/m.ax9");
  fs::create_directory(folder + "/m.json");
  const TRun blocked = RunIn(folder, "", "m.ax9 /JSON /NOGUI");
  EXPECT_EQ(blocked.exitCode, 1);
  EXPECT_NE(blocked.errors.find(folder + "/m.json"), std::string::npos) << blocked.errors;
}

}  // namespace
}  // namespace zod9
