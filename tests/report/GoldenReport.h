#pragma once
// Reports of the shipped examples written by the unattended "/I" mode in
// process, and their comparison with the golden files beside the tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/SafeFile.h"
#include "platform/BatchUi.h"
#include "shell/CommandLine.h"
#include "shell/Workspace.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9::test {

// What "model.ax9 <parameter> /NOGUI" wrote, run on a copy of the example
// in dir with dir as the current directory; englishUnits switches the
// display units.
struct TReportRun {
  int exitCode = -1;
  std::vector<std::string> lines;  // the written file, empty when none
};

inline TReportRun RunExampleReport(TTempDir& dir, const std::string& model,
                                   const std::string& parameter, const std::string& extension,
                                   bool englishUnits = false) {
  TWorkingDirectory cd(dir.Dir());
  std::filesystem::copy_file(ExamplePath(model), dir.File(model + ".ax9"),
                             std::filesystem::copy_options::overwrite_existing);
  BatchUi ui;
  Workspace ws(ui);
  ws.settings.TempDir = dir.Dir();
  ws.settings.DbfDir = kBuiltData;
  ws.settings.PltDir = kBuiltData;
  ws.settings.UnitSystem = englishUnits ? 1 : 0;
  ws.messages.commandLine = {model + ".ax9", parameter, "/NOGUI"};
  TReportRun run;
  run.exitCode = EvaluateCommandLine(ws, ParseCommandLine(ws.messages.commandLine)).exitCode;
  ReadTextLines(dir.File(model + extension), run.lines);
  return run;
}

// The date and time and the directory of the report change from run to run.
inline std::vector<std::string> MaskedReport(std::vector<std::string> lines) {
  if (lines.size() > 0) lines[0] = lines[0].substr(0, lines[0].find('\t')) + "\t<date>\t<time>";
  if (lines.size() > 1) lines[1] = "<file>";
  return lines;
}

// Set ZOD9_REGENERATE_GOLDEN=1 to rewrite the expected files; review the
// difference like code.
inline void CompareWithGolden(const std::vector<std::string>& lines, const std::string& name) {
  const std::string golden = std::string(ZOD9_DATA_DIR) + "/../tests/report/golden/" + name;
  if (std::getenv("ZOD9_REGENERATE_GOLDEN")) {
    std::ofstream out(golden, std::ios::binary);
    for (const auto& line : lines) out << line << "\r\n";
  }
  std::vector<std::string> expected;
  ASSERT_TRUE(ReadTextLines(golden, expected)) << golden;
  for (size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
    const std::string got = i < lines.size() ? lines[i] : "<missing>";
    const std::string want = i < expected.size() ? expected[i] : "<missing>";
    ASSERT_EQ(got, want) << name << " line " << i + 1;
  }
}

}  // namespace zod9::test
