// The unattended drawings: every index of every example model through the
// command line, golden files of the dimensioned shaft and of the shaft with
// bearings, and the outside reader's audit of every DXF.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/Paths.h"
#include "cad/CadGolden.h"
#include "cad/ShaftDrawingTestSupport.h"
#include "platform/BatchUi.h"
#include "shell/CommandLine.h"
#include "support/ExampleRun.h"

namespace zod9::test {
namespace {

const std::vector<std::string> kExamples{"gearbox_input_shaft", "stepped_hollow_shaft",
                                         "cantilever", "line_shaft_three_supports",
                                         "fan_shaft_with_masses"};

TEST(ShaftDrawingFiles, GoldenDimensionedShaftAndShaftWithBearings) {
  for (const auto& [parameter, golden] : {std::pair{"/CAD1:2", "gearbox_dimensioned.dxf"},
                                          {"/CAD1:8", "gearbox_with_bearings.dxf"},
                                          {"/CAD5:8", "gearbox_with_bearings.txt"}}) {
    TTempDir dir;
    ASSERT_EQ(RunExampleCad(dir, "gearbox_input_shaft", parameter), 0);
    const std::string ext = std::string(golden).substr(std::string(golden).size() - 3);
    test::CompareCadGolden(dir.Read("gearbox_input_shaft." + ext), golden);
  }
}

TEST(ShaftDrawingFiles, IndexesAndDevicesThatWriteNothing) {
  struct Case {
    const char* parameter;
    int exitCode;
  };
  // Indexes and devices without a drawing are refused, and so is a drawing
  // that cannot be made (bearing C without support C): each ends with 1.
  // (The summary sheet, 9, the schema, 10, and the 3D view, 11, have tests
  // of their own.)
  for (const Case c : {Case{"/CAD1:12", 1}, Case{"/CAD1:0", 1}, Case{"/CAD3:1", 1},
                       Case{"/CAD2:5", 1}, Case{"/CAD1:5", 1}}) {
    TTempDir dir;
    EXPECT_EQ(RunExampleCad(dir, "gearbox_input_shaft", c.parameter), c.exitCode) << c.parameter;
    for (const char* ext : {".dxf", ".igs", ".txt"}) {
      EXPECT_FALSE(FileExists(dir.File(std::string("gearbox_input_shaft") + ext))) << c.parameter;
    }
  }
  // The cantilever has no bearings: the shaft with bearings is refused.
  TTempDir dir;
  EXPECT_EQ(RunExampleCad(dir, "cantilever", "/CAD1:8"), 1);
  EXPECT_FALSE(FileExists(dir.File("cantilever.dxf")));
}

std::string Audit(const std::string& dxf) {
  TTempDir scratch;
  const std::string script = scratch.Write("audit.py", R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
print("entities", len(doc.modelspace()))
for e in doc.modelspace().query("INSERT"):
    print("insert", e.dxf.name, len(doc.blocks.get(e.dxf.name)))
)");
  const std::string command = "/usr/bin/python3 " + script + " " + dxf + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  return output;
}

TEST(ShaftDrawingFiles, EveryDrawingOfEveryExamplePassesTheAudit) {
  if (!FileExists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  int audited = 0;
  for (const std::string& model : kExamples) {
    for (int index = 1; index <= 8; ++index) {
      TTempDir dir;
      const int exitCode = RunExampleCad(dir, model, "/CAD1:" + std::to_string(index));
      const std::string file = dir.File(model + ".dxf");
      // A refused drawing (no such bearing or support) writes nothing and ends with 1.
      ASSERT_EQ(exitCode, FileExists(file) ? 0 : 1) << model << index;
      if (!FileExists(file)) continue;
      const std::string content = dir.Read(model + ".dxf");
      EXPECT_EQ(content.find("nan"), std::string::npos) << model << index;
      EXPECT_EQ(content.find("inf"), std::string::npos) << model << index;
      const std::string out = Audit(file);
      if (out.find("No module named 'ezdxf'") != std::string::npos) {
        GTEST_SKIP() << "python3-ezdxf is not installed (tools/install-deps.sh)";
      }
      EXPECT_NE(out.find("errors 0\n"), std::string::npos) << model << index << "\n" << out;
      EXPECT_EQ(out.find("entities 0\n"), std::string::npos) << model << index;
      // Every inserted bearing block has content.
      EXPECT_EQ(out.find(" 0\n", out.find("insert")), std::string::npos) << out;
      ++audited;
    }
  }
  // Shaft drawings 1, 2 of all five, bearings A, B and the shaft with bearings
  // of the four with bearings, and bearing C of the line shaft.
  EXPECT_EQ(audited, 5 * 2 + 4 * 3 + 1);
}

}  // namespace
}  // namespace zod9::test
