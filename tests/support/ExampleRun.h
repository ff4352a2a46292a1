#pragma once
// Runs the program's command line on a copy of a shipped example, as a user
// would from the folder the example sits in.

#include <filesystem>
#include <string>

#include "platform/BatchUi.h"
#include "platform/ScriptedUi.h"
#include "shell/CommandLine.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9::test {

// The catalogues and drawing files the build put beside the program.
inline const std::string kBuiltData =
    std::filesystem::path(ZOD9_BINARY).parent_path().string() + "/data/";

// A private copy of the built catalogues in folder `to` (made if need be).
// Hidden files are left out: other tests running at the same time probe the
// folder's write access with short-lived hidden files of their own.
inline void CopyBuiltData(const std::string& to) {
  std::filesystem::create_directories(to);
  for (const auto& entry : std::filesystem::directory_iterator(kBuiltData)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code ec;
    if (!entry.is_regular_file(ec)) continue;
    std::filesystem::copy_file(entry.path(), std::filesystem::path(to) / name);
  }
}

inline std::string ExamplePath(const std::string& model) {
  return std::string(ZOD9_DATA_DIR) + "/examples/" + model + ".ax9";
}

// A workspace that keeps its configuration, scratch, drawing and data
// files in dir and reads the built catalogues: a test writes nothing beside
// the program or among the user's files.
inline void UseTestFolders(Workspace& ws, const TTempDir& dir) {
  ws.settings.ConfigDir = dir.Dir();
  ws.settings.TempDir = dir.Dir();
  ws.settings.CadDir = dir.Dir();
  ws.settings.DbfDir = kBuiltData;
  ws.shell.fileDirectory = dir.Dir();
}

// The current directory for the lifetime of the object.
struct TWorkingDirectory {
  std::filesystem::path previous = std::filesystem::current_path();
  explicit TWorkingDirectory(const std::string& dir) { std::filesystem::current_path(dir); }
  ~TWorkingDirectory() { std::filesystem::current_path(previous); }
  TWorkingDirectory(const TWorkingDirectory&) = delete;
  TWorkingDirectory& operator=(const TWorkingDirectory&) = delete;
};

// One unattended run in process: "m.ax9 parameter /NOGUI" on the data file
// text in dir, from dir. Its exit code, what it showed (the batch channel's
// standard error, one message a line) and the file it wrote, which is
// removed afterwards.
struct TUnattendedRun {
  int exitCode = -1;
  std::string shown;
  std::string output;
  bool written = false;
};

inline TUnattendedRun RunUnattended(const TTempDir& dir, const std::string& text,
                                    const std::string& parameter, const std::string& extension) {
  TWorkingDirectory cd(dir.Dir());
  dir.Write("m.ax9", text);
  const std::string output = dir.File("m" + extension);
  std::filesystem::remove(output);
  ScriptedUi ui;
  Workspace ws(ui);
  ws.settings.TempDir = dir.Dir();
  ws.settings.DbfDir = kBuiltData;
  ws.settings.PltDir = kBuiltData;
  ws.messages.commandLine = {"m.ax9", parameter, "/NOGUI"};
  TUnattendedRun run;
  run.exitCode = EvaluateCommandLine(ws, ParseCommandLine(ws.messages.commandLine)).exitCode;
  for (const auto& entry : ui.shown) run.shown += entry.text + "\n";
  run.written = std::filesystem::exists(output);
  run.output = dir.Read("m" + extension);
  std::filesystem::remove(output);
  return run;
}

// Runs "model.ax9 parameter" on a copy of the example in dir, from dir as the
// current directory, where the output is written; the exit code.
inline int RunExampleCad(TTempDir& dir, const std::string& model, const std::string& parameter) {
  struct TWorkingDirectory {
    std::filesystem::path previous = std::filesystem::current_path();
    ~TWorkingDirectory() { std::filesystem::current_path(previous); }
  } restore;
  std::filesystem::current_path(dir.Dir());
  std::filesystem::copy_file(std::string(ZOD9_DATA_DIR) + "/examples/" + model + ".ax9",
                             dir.File(model + ".ax9"),
                             std::filesystem::copy_options::overwrite_existing);
  BatchUi ui;
  Workspace ws(ui);
  ws.settings.TempDir = dir.Dir();
  // The catalogues the build made beside the program restore the material.
  ws.settings.DbfDir = (std::filesystem::path(ZOD9_BINARY).parent_path() / "data").string() + "/";
  return EvaluateCommandLine(ws, ParseCommandLine({model + ".ax9", parameter})).exitCode;
}

}  // namespace zod9::test
