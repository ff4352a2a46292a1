#pragma once
// Runs the program's command line on a copy of a shipped example, as a user
// would from the folder the example sits in.

#include <filesystem>
#include <string>

#include "platform/BatchUi.h"
#include "shell/CommandLine.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9::test {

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
