// The data file through the real program, as a user runs it unattended.

#include <gtest/gtest.h>

#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

// Wraps the example's path in single quotes for the shell command line.
std::string Example(const std::string& name) {
  return "'" + std::string(ZOD9_DATA_DIR) + "/examples/" + name + "'";
}

// The display variables are unset and stderr is merged into the output. A clean run must end with
// code 0 and print nothing.
TEST(DataFileProgram, ExamplesOpenUnattended) {
  test::TTempDir dir;
  for (const char* name :
       {"gearbox_input_shaft.ax9", "cantilever.ax9", "line_shaft_three_supports.ax9",
        "fan_shaft_with_masses.ax9", "stepped_hollow_shaft.ax9"}) {
    // The shaft as a text drawing: the whole file read, nothing calculated.
    const test::TProgramRun run =
        test::RunShell("cd '" + dir.Dir() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                       ZOD9_BINARY + " " + Example(name) + " /CAD5:1 2>&1");
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.output;
    EXPECT_EQ(run.output, "") << name;
  }
}

// The data ends early, so the run must fail with code 1. Its output must name the file and "ligne
// 12".
TEST(DataFileProgram, BrokenFileEndsWithCodeOneAndSaysWhere) {
  test::TTempDir dir;
  const std::string broken =
      dir.Write("broken.ax9", std::string(65, '-') + "\r\n\r\n\r\n\r\n" + std::string(65, '-') +
                                  "\r\na\r\nb\r\nc\r\nShaft\r\n-----\r\n7");
  const test::TProgramRun run = test::RunZod9("'" + broken + "' /I /NOGUI", true);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find(broken), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("ligne 12"), std::string::npos) << run.output;
  // An empty data file must also end with code 1.
  EXPECT_EQ(test::RunZod9("'" + dir.Write("empty.ax9", "") + "' /CAD1:1").exitCode, 1);
}

}  // namespace
}  // namespace zod9
