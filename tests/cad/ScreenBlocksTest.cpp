// The same drawing on the screen (its display list) and as a DXF file whose
// inserts ezdxf expands: equal entity counts and extents, so the bearings
// the screen reads back from its block files are all there.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

#include "base/Paths.h"
#include "cad/DisplayList.h"
#include "cad/ShaftDrawing.h"
#include "cad/ShaftDrawingTestSupport.h"
#include "model/DataFileReader.h"
#include "shell/DataFiles.h"

namespace zod9::test {
namespace {

// Python mirror of ScreenSummary. It expands INSERT and POLYLINE entities recursively into their
// virtual parts and counts each type, merging ARC and CIRCLE into ROUND. It grows the box from
// circle extents, line ends, the four solid vertices and text insert points, then prints the
// counts in sorted order and a BOX line. Any other entity type is counted but adds nothing to the
// box.
constexpr const char* kSummaryScript = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
def flat(e):
    t = e.dxftype()
    if t in ("INSERT", "POLYLINE"):
        for v in e.virtual_entities():
            yield from flat(v)
    else:
        yield e
count = {}
xs, ys = [], []
for e in doc.modelspace():
    for v in flat(e):
        t = v.dxftype()
        d = v.dxf
        if t in ("ARC", "CIRCLE"):
            t = "ROUND"
            xs += [d.center[0] - d.radius, d.center[0] + d.radius]
            ys += [d.center[1] - d.radius, d.center[1] + d.radius]
        elif t == "LINE":
            xs += [d.start[0], d.end[0]]
            ys += [d.start[1], d.end[1]]
        elif t == "SOLID":
            for p in (d.vtx0, d.vtx1, d.vtx2, d.vtx3):
                xs.append(p[0])
                ys.append(p[1])
        elif t == "TEXT":
            xs.append(d.insert[0])
            ys.append(d.insert[1])
        count[t] = count.get(t, 0) + 1
for t in sorted(count):
    print(t, count[t])
print("BOX %.4f %.4f %.4f %.4f" % (min(xs), min(ys), max(xs), max(ys)))
)";

// Stderr is merged into the output so that a Python traceback, such as a missing ezdxf module,
// reaches callers that search the text for it. If popen fails, the loop never runs and the result
// is empty.
std::string RunCommand(const std::string& line) {
  const std::string command = line + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  return output;
}

// Writes the summary script into a fresh scratch directory on every call, then runs it on the
// given DXF path.
std::string RunPython(const std::string& dxf) {
  TTempDir scratch;
  const std::string path = scratch.Write("summary.py", kSummaryScript);
  return RunCommand("/usr/bin/python3 " + path + " " + dxf);
}

// The display list in the script's form; the screen's footer text is not
// part of the drawing.
std::string ScreenSummary(const TDisplayList& list) {
  std::map<std::string, int> count;
  // The box starts inverted at plus and minus 1e30, so the first point sets it. With no points at
  // all, the BOX line prints these sentinels and cannot match the script's output.
  Real x0 = 1e30L, y0 = 1e30L, x1 = -1e30L, y1 = -1e30L;
  const auto point = [&](Real x, Real y) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  };
  // The first Text record in the list is taken as the screen's footer and dropped; every later
  // Text record is counted.
  bool footer = true;
  for (const std::string& r : list.Records()) {
    TDisplayRecord d;
    if (!ParseDisplayRecord(r, d)) continue;
    const auto& n = d.numbers;
    switch (d.code) {
      case TDisplayCode::Line:
        ++count["LINE"];
        point(n[0], n[1]);
        point(n[2], n[3]);
        break;
      case TDisplayCode::Circle:
      // An arc's box is taken as its whole circle (centre plus or minus radius), the same as the
      // script does for ARC, so the two boxes agree.
      case TDisplayCode::Arc:
        ++count["ROUND"];
        point(n[0] - n[2], n[1] - n[2]);
        point(n[0] + n[2], n[1] + n[2]);
        break;
      case TDisplayCode::Solid:
        ++count["SOLID"];
        // A solid's four vertices are numbers 0 to 7, in x,y pairs.
        for (int i = 0; i < 4; ++i) point(n[2 * i], n[2 * i + 1]);
        break;
      case TDisplayCode::Text:
        if (footer) {
          footer = false;
          break;
        }
        ++count["TEXT"];
        point(n[0], n[1]);
        break;
      // Style and other records add neither a count nor a point.
      default:
        break;
    }
  }
  std::ostringstream out;
  // std::map iterates keys in sorted order, matching Python's sorted(count), so the lines pair up
  // one for one in ExpectSame.
  for (const auto& [kind, n] : count) out << kind << " " << n << "\n";
  // Uses the same %.4f format as the script's BOX line.
  char box[200];
  std::snprintf(box, sizeof box, "BOX %.4f %.4f %.4f %.4f\n", static_cast<double>(x0),
                static_cast<double>(y0), static_cast<double>(x1), static_cast<double>(y1));
  return out.str() + box;
}

// The counts equal; the box within the display list's eight digits.
void ExpectSame(const std::string& screen, const std::string& dxf, const std::string& what) {
  // Walks both summaries line by line. Count lines must be identical; BOX lines compare their four
  // numbers within 1e-3. A DXF summary that is shorter fails the ASSERT, and one that is longer
  // fails the final check.
  std::istringstream a(screen), b(dxf);
  std::string la, lb;
  while (std::getline(a, la)) {
    ASSERT_TRUE(std::getline(b, lb)) << what << "\nscreen:\n" << screen << "dxf:\n" << dxf;
    if (la.rfind("BOX", 0) != 0) {
      EXPECT_EQ(la, lb) << what << "\nscreen:\n" << screen << "dxf:\n" << dxf;
      continue;
    }
    // substr(4) skips the "BOX " prefix, leaving only the numbers.
    std::istringstream wa(la.substr(4)), wb(lb.substr(4));
    double va = 0, vb = 0;
    while (wa >> va && wb >> vb) EXPECT_NEAR(va, vb, 1e-3) << what << ": " << la << " / " << lb;
  }
  EXPECT_FALSE(std::getline(b, lb)) << what << "\nscreen:\n" << screen << "dxf:\n" << dxf;
}

// The gearbox example (arrangement 0), or a shaft on two tapered roller
// bearings in the given arrangement, A a "30208" and B the one named.
void ShaftWithBearings(TCadFixture& f, int arrangement, const char* bearingB, Real widthB) {
  // Set before the branch, so it applies both to the example read from file and to the built
  // shaft.
  f.ws.settings.PrintBorder = false;
  TShaftModel& m = f.ws.model;
  // The example brings its own supports and bearings. An ASSERT failure here only leaves this
  // helper, so callers check HasFatalFailure.
  if (arrangement == 0) {
    ASSERT_TRUE(
        ReadDataFile(f.ws, std::string(ZOD9_DATA_DIR) + "/examples/gearbox_input_shaft.ax9"));
    return;
  }
  SetSections(m, {{40, 40, 40, 0, 0, 1}, {120, 50, 50, 0, 0, 1}, {40, 40, 40, 0, 0, 0}});
  m.Supports.Kind = 2;
  // A and B sit at x = 20 and x = 180. Bearings[1] and Bearings[2] are the ones the tests later
  // pair with xA and xB.
  m.Supports.xA = 20;
  m.Supports.xB = 180;
  SetBearing(m.Supports.Bearings[1], 6, "30208", 40, 80, 19.75L);
  SetBearing(m.Supports.Bearings[2], 6, bearingB, 40, 80, widthB);
  m.Supports.BearingArrangement = static_cast<Code>(arrangement);
}

// For each case, the screen's display list with bearings is summarised, then the same drawing is
// written as DXF, expanded by ezdxf and compared against it. Missing block geometry on either side
// shows up as a count or box mismatch.
TEST(ScreenBlocks, ShaftsWithBearingsOnScreenAsEzdxfExpandsTheirFiles) {
  if (!FileExists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  struct Case {
    std::string what;
    int arrangement;  // 0: the gearbox example with its ball bearings
  };
  std::vector<Case> cases{{"gearbox example", 0}};
  for (int a = 1; a <= 4; ++a) cases.push_back({"tapered, arrangement " + std::to_string(a), a});
  for (const Case& c : cases) {
    TCadFixture f;
    ShaftWithBearings(f, c.arrangement, "30208", 19.75L);
    // Needed because an ASSERT inside ShaftWithBearings does not stop this test by itself.
    if (HasFatalFailure()) return;
    f.ui.shown.clear();  // what reading the example said (its catalogues are not here)
    DrawShaft(f.ws, cdScreen, kDrawShaftWithBearings, 0);
    ASSERT_FALSE(f.ws.messages.AbortFlag) << c.what;
    const std::string screen = ScreenSummary(f.ws.cad.window.list);
    // Answers are queued for the DXF export's prompts: the arrangement choice, only for the built
    // tapered shafts, then the output file.
    if (c.arrangement != 0) f.ui.QueueChoice(c.arrangement);
    f.ui.QueueFile(f.dir.File("drawing.dxf"));
    DrawShaft(f.ws, cdDxf, kDrawShaftWithBearings, 0);
    ASSERT_FALSE(f.ws.messages.AbortFlag) << c.what;
    const std::string dxf = RunPython(f.dir.File("drawing.dxf"));
    if (dxf.find("No module named 'ezdxf'") != std::string::npos) {
      GTEST_SKIP() << "python3-ezdxf is not installed (tools/install-deps.sh)";
    }
    // The bearings are there: far more than the bare shaft.
    const auto lineCount = [](const std::string& summary) {
      const size_t at = summary.find("LINE ");
      return at == std::string::npos ? 0 : std::stoi(summary.substr(at + 5));
    };
    // Redraws without bearings. The bearing drawing must hold more than 20 extra lines, which
    // proves its blocks were read.
    DrawShaft(f.ws, cdScreen, kDrawShaft, 0);
    EXPECT_GT(lineCount(screen), lineCount(ScreenSummary(f.ws.cad.window.list)) + 20) << c.what;
    ExpectSame(screen, dxf, c.what);
    const auto errors = f.ui.Boxes(TBoxKind::Error);
    EXPECT_TRUE(errors.empty()) << c.what << ": " << (errors.empty() ? "" : errors[0]);
  }
}


// Prints each text, with INSERTs expanded, as one whitespace-separated line: text, insert point,
// rotation reduced modulo 360, and generation flag. The C++ reader splits on whitespace, so each
// text must be a single word.
constexpr const char* kTextScript = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
def flat(e):
    if e.dxftype() == "INSERT":
        for v in e.virtual_entities():
            yield from flat(v)
    else:
        yield e
for e in doc.modelspace():
    for v in flat(e):
        if v.dxftype() == "TEXT":
            d = v.dxf
            print("%s %.4f %.4f %.4f %d" % (d.text, d.insert[0], d.insert[1],
                  d.get("rotation", 0.0) % 360.0, d.get("text_generation_flag", 0)))
)";

// One text as the screen or the script reports it; flags stays 0 for screen texts.
struct TPlacedText {
  std::string text;
  double x = 0, y = 0, angle = 0;
  int flags = 0;
};

// The screen's texts with the text angle in force, its footer left out.
std::vector<TPlacedText> ScreenTexts(const TDisplayList& list) {
  std::vector<TPlacedText> texts;
  // A TextStyle record sets the angle, in numbers[3], for the texts that follow it. The angle is
  // normalised into [0, 360): for example, -90 gives fmod(-90, 360) = -90, then +360 = 270.
  double angle = 0;
  bool footer = true;
  for (const std::string& r : list.Records()) {
    TDisplayRecord d;
    if (!ParseDisplayRecord(r, d)) continue;
    if (d.code == TDisplayCode::TextStyle) angle = static_cast<double>(d.numbers[3]);
    if (d.code != TDisplayCode::Text) continue;
    if (footer) {
      footer = false;
      continue;
    }
    texts.push_back({d.text, static_cast<double>(d.numbers[0]), static_cast<double>(d.numbers[1]),
                     std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0), 0});
  }
  return texts;
}

// A designer reads every bearing designation from left to right, on the
// screen and in the DXF file: a bearing block inserted half round does not
// turn its designation upside down, and the text stays beside its bearing,
// clear of it.
TEST(ScreenBlocks, BearingDesignationsReadNormallyWhateverTheBlockRotation) {
  // Uses a wider B bearing than the previous test. For every arrangement, each designation must
  // read at angle 0, unmirrored, within its bearing's width and outside its outer ring, with
  // identical text placement on screen and in the file.
  if (!FileExists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  for (int arrangement = 0; arrangement <= 4; ++arrangement) {
    SCOPED_TRACE(arrangement);
    TCadFixture f;
    ShaftWithBearings(f, arrangement, "32208", 24.75L);
    if (HasFatalFailure()) return;
    const TShaftModel& m = f.ws.model;
    DrawShaft(f.ws, cdScreen, kDrawShaftWithBearings, 0);
    ASSERT_FALSE(f.ws.messages.AbortFlag);
    const std::vector<TPlacedText> screen = ScreenTexts(f.ws.cad.window.list);
    if (arrangement != 0) f.ui.QueueChoice(arrangement);
    f.ui.QueueFile(f.dir.File("drawing.dxf"));
    DrawShaft(f.ws, cdDxf, kDrawShaftWithBearings, 0);
    ASSERT_FALSE(f.ws.messages.AbortFlag);
    TTempDir scratch;
    const std::string script = scratch.Write("texts.py", kTextScript);
    const std::string output = RunCommand("/usr/bin/python3 " + script + " " + f.dir.File("drawing.dxf"));
    if (output.find("No module named 'ezdxf'") != std::string::npos) {
      GTEST_SKIP() << "python3-ezdxf is not installed (tools/install-deps.sh)";
    }
    std::vector<TPlacedText> dxf;
    std::istringstream lines(output);
    for (TPlacedText t; lines >> t.text >> t.x >> t.y >> t.angle >> t.flags;) dxf.push_back(t);

    for (int k = 1; k <= 2; ++k) {
      const TRollingBearing& b = m.Supports.Bearings[k];
      SCOPED_TRACE(b.Designation);
      // With D = 80, clear is 40.8, just past the outer radius of 40, and height is about 2.29. A
      // text below the shaft must have its top under -clear.
      const double x = static_cast<double>(k == 1 ? m.Supports.xA : m.Supports.xB);
      const double half = static_cast<double>(b.B) / 2;
      const double clear = 0.51 * static_cast<double>(b.D);
      const double height = static_cast<double>(b.D) / 35;
      const std::vector<TPlacedText>& fromFile = dxf;
      for (const std::vector<TPlacedText>* texts : {&screen, &fromFile}) {
        // Bearing B comes after A, which may carry the same designation.
        int skip = k == 2 && m.Supports.Bearings[1].Designation == b.Designation ? 1 : 0;
        const auto t = std::find_if(texts->begin(), texts->end(), [&](const TPlacedText& p) {
          return p.text == b.Designation && skip-- == 0;
        });
        ASSERT_NE(t, texts->end()) << output;
        // An angle of 0 or 360 gives 180 here; an upside-down 180 gives 0 and fails.
        EXPECT_NEAR(std::fmod(t->angle + 180, 360.0), 180, 1e-6);  // 0 or 360
        EXPECT_EQ(t->flags, 0);  // not mirrored
        // Beside the bearing, above or below it and clear of its outer ring.
        EXPECT_GT(t->x, x - half - 1e-3);
        EXPECT_LT(t->x, x + half);
        EXPECT_TRUE(t->y >= clear - 1e-3 || t->y + height <= -clear + 1e-3) << t->y;
      }
    }
    // Screen and file must list the texts in the same order, not just the same set.
    ASSERT_EQ(screen.size(), dxf.size());
    for (size_t i = 0; i < dxf.size(); ++i) {
      EXPECT_EQ(screen[i].text, dxf[i].text);
      EXPECT_NEAR(screen[i].x, dxf[i].x, 1e-3);
      EXPECT_NEAR(screen[i].y, dxf[i].y, 1e-3);
    }
  }
}

}  // namespace
}  // namespace zod9::test
