// The screen's block files read back: every entity kind under every kind of
// insert transformation against the outside reader's expansion (ezdxf),
// the nesting limit, names that would leave the block directory, the layer
// and text style after an insert, and the run's own block directory.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "base/Paths.h"
#include "cad/BlockReader.h"
#include "cad/DisplayList.h"
#include "cad/DxfWriter.h"
#include "cad/ShaftDrawingTestSupport.h"

namespace zod9::test {
namespace {

using TEntities = std::function<void(TDxfWriter&)>;

// Writes the entities to the path OwnBlockFilePath gives for the name, so ExpandBlock reads them
// back as that block; Eof closes the DXF stream.
void WriteOwnBlock(Workspace& ws, const std::string& name, const TEntities& entities) {
  std::ofstream out(OwnBlockFilePath(ws, name), std::ios::binary);
  TDxfWriter dxf(out, ws.settings);
  entities(dxf);
  dxf.Eof();
}

// Runs the script with /usr/bin/python3 on the argument and returns all it printed. Error output
// is merged in through 2>&1, so a missing module appears in the text; a failed popen yields an
// empty string.
std::string RunPython(const std::string& script, const std::string& argument) {
  TTempDir scratch;
  const std::string path = scratch.Write("expand.py", script);
  const std::string command = "/usr/bin/python3 " + path + " " + argument + " 2>&1";
  // pclose is the deleter, so the pipe is closed, and the child waited for, when the function
  // returns.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  return output;
}

// Every insert of the model space expanded down to lines, arcs, circles,
// texts and solids, one line each.
constexpr const char* kExpandScript = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
def flat(e):
    t = e.dxftype()
    if t == "INSERT":
        for v in e.virtual_entities():
            yield from flat(v)
    elif t == "POLYLINE":
        for v in e.virtual_entities():
            yield from flat(v)
    else:
        yield e
def f(*values):
    return " ".join("%.6f" % v for v in values)
for i, insert in enumerate(doc.modelspace().query("INSERT")):
    print("INSERT", i)
    for e in flat(insert):
        t = e.dxftype()
        d = e.dxf
        if t == "LINE":
            print(t, f(d.start[0], d.start[1], d.end[0], d.end[1]))
        elif t == "CIRCLE":
            print(t, f(d.center[0], d.center[1], d.radius))
        elif t == "ARC":
            print(t, f(d.center[0], d.center[1], d.radius, d.start_angle % 360, d.end_angle % 360))
        elif t == "TEXT":
            print(t, f(d.insert[0], d.insert[1], d.height, d.width, d.rotation % 360))
        elif t == "SOLID":
            print(t, f(*[c for v in (d.vtx0, d.vtx1, d.vtx2, d.vtx3) for c in (v[0], v[1])]))
        else:
            print(t)
)";

struct TBlock {
  const char* name;
  TEntities entities;
};

// One block per entity kind plus two nested ones. Each lambda fills both the DXF file for ezdxf
// and the screen's block file, so both readers see identical entities.
const std::vector<TBlock>& Blocks() {
  static const std::vector<TBlock> blocks{
      {"L", [](TDxfWriter& d) { d.Line("5", 1, 2, 4, 3); }},
      {"C", [](TDxfWriter& d) { d.Circle("1", 1, 2, 1.5L); }},
      {"A", [](TDxfWriter& d) { d.Arc("2", 1, 2, 2, 30, 120); }},
      {"T",
       [](TDxfWriter& d) {
         d.Text("19", 1, 1, {2.5L, 0.8L, 0, 0}, "AB");
       }},
      {"S",
       [](TDxfWriter& d) {
         d.Solid("5", {TDxfPoint{0, 0}, {2, 0}, {0, 1}, {2, 1}});
       }},
      {"P",
       [](TDxfWriter& d) {
         d.Polyline("5", 0);
         d.Vertex("5", 0, 0, 0);
         d.Vertex("5", 4, 0, 0.5L);
         d.Vertex("3", 4, 3, 0);
         d.SeqEnd("5");
       }},
      // Nesting: the line block turned and moved inside another block, and
      // that block inside a third.
      {"N",
       [](TDxfWriter& d) {
         d.Line("1", 0, 0, 1, 0);
         // L turned 90 degrees at (3, 0) inside N, and N turned 45 degrees and scaled by 2 inside
         // NN, so the expansion has to compose the transformations.
         d.Insert("0", "L", 3, 0, 90, 1, 1);
       }},
      {"NN",
       [](TDxfWriter& d) {
         d.Insert("0", "N", -2, 1, 45, 2, 2);
         d.Arc("2", 0, 0, 1, 0, 90);
       }},
  };
  return blocks;
}

struct TPlacement {
  const char* what;
  Real x, y, rotation, xScale, yScale;
  bool even;  // the same scale both ways (arcs stay arcs)
};

// Moves, turns of 90 and 180 degrees, even scales with and without a turn, and one uneven scale.
const TPlacement kPlacements[] = {
    {"moved", 5, 7, 0, 1, 1, true},
    {"turned 90", 5, 7, 90, 1, 1, true},
    {"turned 180", -3, 2, 180, 1, 1, true},
    {"scaled", 1, 2, 0, 2, 2, true},
    {"scaled and turned", 1, 2, 30, 1.5L, 1.5L, true},
    {"uneven scales", 0, 0, 0, 2, 0.5L, false},
};

// Uneven scales are tried only on blocks of lines, solids and texts; under them, circles and arcs
// would not stay circles and arcs.
bool UnevenAllowed(const std::string& block) {
  return block == "L" || block == "S" || block == "T";
}

// The recorded expansion in the script's form.
std::string Lines(const TRecording& log) {
  std::ostringstream out;
  const auto f = [&out](std::initializer_list<Real> values) {
    for (Real v : values) {
      char text[64];
      std::snprintf(text, sizeof text, " %.6f", static_cast<double>(v));
      out << text;
    }
    out << "\n";
  };
  // The double fmod folds negative angles as well: -30 gives 330.
  const auto angle = [](Real a) { return std::fmod(std::fmod(a, 360) + 360, 360); };
  for (const TRecordedOp& op : log) {
    const auto& n = op.numbers;
    if (op.op == "LINE") {
      out << "LINE";
      f({n[0], n[1], n[2], n[3]});
    } else if (op.op == "CIRCLE") {
      out << "CIRCLE";
      f({n[0], n[1], n[2]});
    } else if (op.op == "ARC") {
      out << "ARC";
      f({n[0], n[1], n[2], angle(n[3]), angle(n[4])});
    } else if (op.op == "TEXT") {
      out << "TEXT";
      f({n[0], n[1], n[2], n[3], angle(n[4])});
    } else if (op.op == "SOLID") {
      out << "SOLID";
      f({n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]});
    }
  }
  return out.str();
}

// The numbers of two expansions agree within 1e-5 (angles near 360 and 0
// count as equal).
void ExpectSameEntities(const std::string& ours, const std::string& theirs,
                        const std::string& what) {
  std::istringstream a(ours), b(theirs);
  std::string la, lb;
  int line = 0;
  while (true) {
    // Both texts are read in step, so one ending before the other means the entity counts differ.
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    ++line;
    ASSERT_EQ(moreA, moreB) << what << ": different entity counts\nours:\n"
                            << ours << "ezdxf:\n"
                            << theirs;
    if (!moreA) return;
    std::istringstream wa(la), wb(lb);
    std::string ta, tb;
    wa >> ta;
    wb >> tb;
    ASSERT_EQ(ta, tb) << what << " line " << line << "\nours:\n" << ours << "ezdxf:\n" << theirs;
    double va = 0, vb = 0;
    while (wa >> va && wb >> vb) {
      const double d = std::fabs(va - vb);
      // Angles are compared modulo a full turn: 359.999999 against 0.000000 differs by almost
      // exactly 360 and still passes.
      EXPECT_TRUE(d < 1e-5 || std::fabs(d - 360) < 1e-5)
          << what << " line " << line << ": " << la << " / " << lb;
    }
  }
}

// Writes the blocks into one DXF file with one insert per allowed block and placement, and lets
// ezdxf expand each insert. The same inserts are then expanded through ExpandBlock and compared
// entity by entity. The test is skipped where python3 or ezdxf is missing.
TEST(BlockReader, EveryEntityUnderEveryPlacementAsEzdxfExpandsIt) {
  if (!FileExists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  TCadFixture f;
  // The same blocks as a DXF file for ezdxf and as the screen's block files.
  const std::string dxfPath = f.dir.File("blocks.dxf");
  std::vector<std::pair<std::string, TPlacement>> inserts;
  {
    std::ofstream out(dxfPath, std::ios::binary);
    TDxfWriter dxf(out, f.ws.settings);
    dxf.Header(TCadLimits{});
    dxf.Tables(2);
    dxf.BeginSection("BLOCKS");
    for (const TBlock& b : Blocks()) {
      dxf.Block("0", b.name);
      b.entities(dxf);
      dxf.EndBlock();
      WriteOwnBlock(f.ws, b.name, b.entities);
    }
    dxf.EndSection();
    dxf.BeginSection("ENTITIES");
    for (const TBlock& b : Blocks()) {
      for (const TPlacement& p : kPlacements) {
        if (!p.even && !UnevenAllowed(b.name)) continue;
        dxf.Insert("0", b.name, p.x, p.y, p.rotation, p.xScale, p.yScale);
        inserts.emplace_back(b.name, p);
      }
    }
    dxf.EndSection();
    dxf.Eof();
  }
  const std::string out = RunPython(kExpandScript, dxfPath);
  if (out.find("No module named 'ezdxf'") != std::string::npos) {
    GTEST_SKIP() << "python3-ezdxf is not installed (tools/install-deps.sh)";
  }
  std::vector<std::string> expected;
  std::istringstream lines(out);
  // Output is split at each INSERT header; a line before the first header means the script failed,
  // and the test fails with the whole output.
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("INSERT ", 0) == 0) {
      expected.emplace_back();
    } else {
      ASSERT_FALSE(expected.empty()) << out;
      expected.back() += line + "\n";
    }
  }
  // One expected expansion per insert, in the order the inserts were written.
  ASSERT_EQ(expected.size(), inserts.size()) << out;

  auto log = std::make_shared<TRecording>();
  // The recording device replaces the drawing device, so every primitive ExpandBlock draws lands
  // in log.
  f.ws.cad.device = std::make_unique<TRecordingDevice>(f.ws.cad, log);
  for (size_t i = 0; i < inserts.size(); ++i) {
    const auto& [block, p] = inserts[i];
    // Cleared for each insert so each comparison sees only that insert's entities.
    log->clear();
    ExpandBlock(f.ws, block, p.x, p.y, p.rotation, p.xScale, p.yScale);
    // No message may have been shown to the user during the expansion.
    EXPECT_TRUE(f.ui.shown.empty()) << block << " " << p.what;
    ExpectSameEntities(Lines(*log), expected[i], block + " " + p.what);
  }
}

// Blocks B1 .. Bn, each a line and an insert of the next; the last only a line.
void WriteChain(Workspace& ws, int levels) {
  for (int i = 1; i <= levels; ++i) {
    WriteOwnBlock(ws, "B" + std::to_string(i), [i, levels](TDxfWriter& d) {
      // The line at x = i shows which level drew it.
      d.Line("5", i, 0, i, 1);
      if (i < levels) d.Insert("0", "B" + std::to_string(i + 1), 0, 0, 0, 1, 1);
    });
  }
}

// A chain of four draws four lines. A fifth level is refused with one error box after the first
// four are drawn. The self-inserting block also yields four lines and a single box: depth-first,
// full expansion to depth four would draw 1 + 2 + 4 + 8 = 15 lines, so expansion ends at the first
// refused level.
TEST(BlockReader, FourLevelsAreDrawnAndASelfInsertStopsAtTheFifth) {
  struct Case {
    const char* what;
    std::function<void(Workspace&)> blocks;
    const char* block;
    size_t lines;
    std::vector<std::string> errors;
  } cases[] = {
      {"four levels", [](Workspace& ws) { WriteChain(ws, 4); }, "B1", 4, {}},
      {"five levels", [](Workspace& ws) { WriteChain(ws, 5); }, "B1", 4, {"error blockno.5"}},
      {"inserts itself twice",
       [](Workspace& ws) {
         WriteOwnBlock(ws, "SELF", [](TDxfWriter& d) {
           d.Line("5", 0, 0, 1, 1);
           d.Insert("0", "SELF", 1, 0, 0, 1, 1);
           d.Insert("0", "SELF", 0, 1, 0, 1, 1);
         });
       },
       "SELF",
       4,
       {"error blockno.5"}},
  };
  for (const Case& c : cases) {
    TCadFixture f;
    auto log = f.Record();
    CadOpen(f.ws, cdScreen);
    c.blocks(f.ws);
    ExpandBlock(f.ws, c.block, 0, 0, 0, 1, 1);
    EXPECT_EQ(Ops(*log, "LINE").size(), c.lines) << c.what;
    EXPECT_EQ(f.ui.Boxes(TBoxKind::Error), c.errors) << c.what;
    // Afterwards, refused or not, the nesting level is back at 0 and nothing is aborted.
    EXPECT_EQ(f.ws.cad.BlockLevel, 0) << c.what;
    EXPECT_FALSE(f.ws.messages.AbortFlag) << c.what;
  }
}

TEST(BlockReader, InsertNamesNeverLeaveTheBlockDirectory) {
  // Parent steps, slashes, backslashes, drive colons and the empty name are refused; plain names
  // with letters, digits, underscores and a point pass.
  for (const char* name : {"../S", "x/../../S", "a\\b", "..", "c:S", ""}) {
    EXPECT_FALSE(BlockNameValid(name)) << name;
  }
  for (const char* name : {"LAGER_A", "LOGO_2", "logo_1", "a.b"}) {
    EXPECT_TRUE(BlockNameValid(name)) << name;
  }
  // A block file planted beside the block directory, reachable through a
  // name with "..": the insert is refused and draws nothing of it.
  TCadFixture f;
  auto log = f.Record();
  CadOpen(f.ws, cdScreen);
  const std::string own = OwnBlockDirectory(f.ws);
  std::filesystem::create_directory(own + "$x");
  // The planted file is a complete DXF drawing of one line from (0, 0) to (9, 9), so an unchecked
  // name would show up as a second line.
  f.dir.Write("S.dx$",
              "  0\r\nLINE\r\n  8\r\n5\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n9\r\n 21\r\n9\r\n"
              "  0\r\nEOF\r\n");
  WriteOwnBlock(f.ws, "OUTER", [](TDxfWriter& d) {
    d.Insert("0", "x/../../S", 0, 0, 0, 1, 1);
    d.Line("5", 1, 1, 2, 2);
  });
  ExpandBlock(f.ws, "OUTER", 0, 0, 0, 1, 1);
  const auto lines = Ops(*log, "LINE");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].numbers, (std::vector<Real>{1, 1, 2, 2}));
  // The refused insert raises one error box, and the rest of OUTER is still drawn.
  EXPECT_EQ(f.ui.Boxes(TBoxKind::Error), std::vector<std::string>{"Error in DXF File"});
}

TEST(BlockReader, AnInsertKeepsTheLayerAndTextStyleOfWhatFollows) {
  TCadFixture f;
  CadOpen(f.ws, cdScreen);
  CadLimits(f.ws, 0, 0, 160, 120);
  CadBeginBlocks(f.ws);
  CadBeginBlock(f.ws, "B");
  // Inside the block, layer 5 and a turned text style are set; after CadInsert the entities
  // section must again have layer 3 and its own text height and angle.
  CadSetLayer(f.ws, 5);
  CadSetTextStyle(f.ws, 2, 90, 7, 5);
  CadText(f.ws, "6207", 0, 0);
  CadLine(f.ws, 0, 0, 3, 3);
  CadEndBlock(f.ws);
  CadEndBlocks(f.ws);
  CadBeginEntities(f.ws);
  CadSetLayer(f.ws, 3);
  CadSetTextStyle(f.ws, 2, 0, 2.5L, 1.8L);
  CadInsert(f.ws, "B", 50, 50, 30, 1, 1);
  EXPECT_EQ(f.ws.cad.CurLayerNo, 3);
  EXPECT_EQ(f.ws.cad.CurLayerName, "3");
  EXPECT_EQ(f.ws.cad.TextHeight, 2.5L);
  EXPECT_EQ(f.ws.cad.TextAngle, 0);
  // The window draws on with the style of before: its last text style record.
  TDisplayRecord style;
  bool found = false;
  // Keeps the last text-style record, the one in force for what the window draws next.
  for (const std::string& r : f.ws.cad.window.list.Records()) {
    TDisplayRecord record;
    if (ParseDisplayRecord(r, record) && record.code == TDisplayCode::TextStyle) {
      style = record;
      found = true;
    }
  }
  ASSERT_TRUE(found);
  EXPECT_NEAR(static_cast<double>(style.numbers[2]), 2.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(style.numbers[3]), 0, 1e-9);
  CadClose(f.ws);
}

// Two workspaces share one temporary directory but get separate block directories. Each defines
// its own LAGER_A, and neither sees the other's; the user's logo files in the shared directory
// survive both closes.
TEST(BlockReader, TwoRunningCopiesKeepTheirOwnBlocksAndTheUsersLogosStay) {
  TTempDir shared;
  ScriptedUi ui1, ui2;
  Workspace ws1(ui1), ws2(ui2);
  for (Workspace* ws : {&ws1, &ws2}) {
    ws->settings.TempDir = shared.Dir();
    ws->settings.DrawingAreaWidth = 640;
    ws->settings.DrawingAreaHeight = 480;
  }
  // The user's logo blocks; LOGO_2 is drawn on every screen drawing.
  const std::string logo =
      "  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n0\r\n 20\r\n0\r\n 40\r\n10\r\n"
      "  0\r\nEOF\r\n";
  // Written into the shared directory itself, outside both block directories.
  for (const char* name : {"$logo_1.dx$", "$LOGO_2.dx$"}) shared.Write(name, logo);

  const auto define = [](Workspace& ws, bool circle) {
    CadOpen(ws, cdScreen);
    CadLimits(ws, 0, 0, 160, 120);
    CadBeginBlocks(ws);
    CadBeginBlock(ws, "LAGER_A");
    if (circle) {
      CadCircle(ws, 0, 0, 4);
    } else {
      CadLine(ws, 0, 0, 4, 4);
    }
    CadEndBlock(ws);
    CadEndBlocks(ws);
    CadBeginEntities(ws);
  };
  define(ws1, true);
  define(ws2, false);
  // ws2's LAGER_A, a line, already exists when ws1 inserts its own, so any line record would mean
  // the blocks got mixed.
  CadInsert(ws1, "LAGER_A", 80, 60, 0, 1, 1);
  CadClose(ws1);
  int circles = 0, lines = 0;
  for (const std::string& r : ws1.cad.window.list.Records()) {
    TDisplayRecord record;
    if (!ParseDisplayRecord(r, record)) continue;
    circles += record.code == TDisplayCode::Circle;
    lines += record.code == TDisplayCode::Line;
  }
  EXPECT_EQ(circles, 2);  // the logo and ws1's own bearing
  EXPECT_EQ(lines, 0);    // nothing of ws2's block
  CadClose(ws2);
  EXPECT_TRUE(FileExists(shared.File("$logo_1.dx$")));
  EXPECT_TRUE(FileExists(shared.File("$LOGO_2.dx$")));
  EXPECT_NE(ws1.cad.blockDirectory, ws2.cad.blockDirectory);
}

}  // namespace
}  // namespace zod9::test
