// The DXF files must satisfy an outside reader: Debian's ezdxf audits the
// sample drawing and lists the coordinates it read back.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "base/Paths.h"
#include "cad/CadTestSupport.h"

namespace zod9::test {
namespace {

// Runs the script with the DXF path as its only argument and returns all it printed. Standard
// error is merged through 2>&1, so a Python traceback lands in the text the caller searches. If
// popen fails, the pipe is null, the loop never runs and the result is empty.
std::string RunPython(const std::string& script, const std::string& dxf) {
  TTempDir scratch;
  const std::string scriptPath = scratch.Write("audit.py", script);
  const std::string command = "/usr/bin/python3 " + scriptPath + " " + dxf + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  // fgets reads at most 511 characters a call, so a longer line arrives in several pieces,
  // appended in order.
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  return output;
}

// Prints "errors N" and one line per audit error. Then it prints one line per model-space entity
// of the listed types, coordinates at three decimals, and last the entity count of block MARK.
// Entities of other types print nothing.
constexpr const char* kAuditScript = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
for e in auditor.errors:
    print("error", e.message)
def p(v):
    return "%.3f %.3f" % (v[0], v[1])
for e in doc.modelspace():
    t = e.dxftype()
    if t == "LINE":
        print(t, e.dxf.layer, p(e.dxf.start), p(e.dxf.end), "%.3f" % e.dxf.end[2])
    elif t in ("CIRCLE", "ARC"):
        print(t, e.dxf.layer, p(e.dxf.center), "%.3f" % e.dxf.radius)
    elif t == "TEXT":
        print(t, e.dxf.layer, p(e.dxf.insert), e.dxf.text, "%.3f" % e.dxf.rotation)
    elif t == "INSERT":
        print(t, e.dxf.name, p(e.dxf.insert), "%.3f" % e.dxf.rotation)
    elif t == "POLYLINE":
        print(t, " ".join(p(v.dxf.location) + "/%.3f" % v.dxf.bulge for v in e.vertices))
    elif t == "SOLID":
        print(t, p(e.dxf.vtx0), p(e.dxf.vtx3))
print("block MARK", len(doc.blocks.get("MARK")))
)";

TEST(DxfAudit, SampleDrawingPassesAndReadsBackItsCoordinates) {
  if (!FileExists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  TCadFixture f;
  f.Open(cdDxf, "sample.dxf");
  DrawSample(f.ws);
  ASSERT_FALSE(f.ws.messages.AbortFlag);
  const std::string out = RunPython(kAuditScript, f.dir.File("sample.dxf"));
  // The missing module is found only after running, by its ImportError text in the merged output.
  if (out.find("No module named 'ezdxf'") != std::string::npos) {
    GTEST_SKIP() << "python3-ezdxf is not installed (tools/install-deps.sh)";
  }
  EXPECT_NE(out.find("errors 0\n"), std::string::npos) << out;
  for (const char* expected : {
           "LINE 1 10.000 20.000 150.000 20.000 0.000",
           "LINE 5 20.000 10.000 20.000 30.000 0.000",
           "ARC 5 80.000 20.000 10.000",
           "CIRCLE 5 80.000 20.000 5.000",
           "CIRCLE 5 100.000 20.000 7.250",
           "SOLID 110.000 10.000 120.000 15.000",
           "TEXT 19 10.000 100.000 Arbre 0.000",
           "TEXT 19 12.000 90.000 x 90.000",
           "INSERT MARK 130.000 60.000 45.000",
           "POLYLINE 20.000 60.000/0.000 40.000 60.000/0.414 50.000 70.000/0.000",
           "LINE 3 0.000 0.000 10.000 10.000 10.000",
           "block MARK 2",
       }) {
    EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
  }
}

}  // namespace
}  // namespace zod9::test
