// The data file through the real program, as a user runs it unattended.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace zod9 {
namespace {

struct TRun {
  int exitCode = -1;
  std::string output;  // standard output and error
};

TRun RunZod9(const std::string& arguments) {
  TRun run;
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(ZOD9_BINARY) + " " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Example(const std::string& name) {
  return "'" + std::string(ZOD9_DATA_DIR) + "/examples/" + name + "'";
}

TEST(DataFileProgram, ExamplesOpenUnattended) {
  for (const char* name :
       {"gearbox_input_shaft.ax9", "cantilever.ax9", "line_shaft_three_supports.ax9",
        "fan_shaft_with_masses.ax9", "stepped_hollow_shaft.ax9"}) {
    const TRun run = RunZod9(Example(name) + " /CAD1:12");
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.output;
    EXPECT_EQ(run.output, "") << name;
  }
}

TEST(DataFileProgram, BrokenFileEndsWithCodeOneAndSaysWhere) {
  test::TTempDir dir;
  const std::string broken =
      dir.Write("broken.ax9", std::string(65, '-') + "\r\n\r\n\r\n\r\n" + std::string(65, '-') +
                                  "\r\na\r\nb\r\nc\r\nShaft\r\n-----\r\n7");
  const TRun run = RunZod9("'" + broken + "' /I /NOGUI");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find(broken), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("ligne 12"), std::string::npos) << run.output;
  EXPECT_EQ(RunZod9("'" + dir.Write("empty.ax9", "") + "' /CAD1:1").exitCode, 1);
}

}  // namespace
}  // namespace zod9
