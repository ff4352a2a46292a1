// The shaft from a DXF contour: our own drawings read back, drawings an
// outside writer (ezdxf) makes in the ways designers draw, and the files
// that must be refused.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "cad/DxfContour.h"
#include "cad/ShaftDrawingTestSupport.h"
#include "platform/ScriptedUi.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "support/ExampleRun.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zod9::test {
namespace {

// The sections a drawing must give: x0, De0, Den, Di0, Din and Rn (Rn < 0:
// not checked).
struct TSec {
  // Filled by brace initialisation in this member order, so the case tables below read x0, De0,
  // Den, Di0, Din, Rn.
  Real x0, De0, Den, Di0, Din, Rn;
};

// Compares each value within 1e-4. The ASSERTs return from this helper on a refusal or a count
// mismatch, so the loop never indexes past c.sections.
void ExpectSections(const TDxfContour& c, const std::vector<TSec>& expected, Real length,
                    const std::string& what) {
  SCOPED_TRACE(what);
  // The refusal is held in code page 850 and converted only for the failure message.
  ASSERT_TRUE(c.ok) << Cp850ToUtf8(c.refusal);
  ASSERT_EQ(c.sections.size(), expected.size());
  EXPECT_NEAR(static_cast<double>(c.totalLength), static_cast<double>(length), 1e-4);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TShaftSection& s = c.sections[i];
    const TSec& e = expected[i];
    SCOPED_TRACE("section " + std::to_string(i + 1));
    EXPECT_NEAR(static_cast<double>(s.x0), static_cast<double>(e.x0), 1e-4);
    EXPECT_NEAR(static_cast<double>(s.De0), static_cast<double>(e.De0), 1e-4);
    EXPECT_NEAR(static_cast<double>(s.Den), static_cast<double>(e.Den), 1e-4);
    EXPECT_NEAR(static_cast<double>(s.Di0), static_cast<double>(e.Di0), 1e-4);
    EXPECT_NEAR(static_cast<double>(s.Din), static_cast<double>(e.Din), 1e-4);
    // A negative expected Rn leaves the radius unchecked.
    if (e.Rn >= 0) {
      EXPECT_NEAR(static_cast<double>(s.Rn), static_cast<double>(e.Rn), 1e-4);
    }
  }
}

// Our drawings draw a fillet only where the diameter steps: the radius of
// a section that ends without a step (a cone joining on, the shaft's end)
// is not in the drawing and comes back as the model's initial 0.5.
TEST(DxfContour, OwnDrawingsOfTheExamplesGiveTheirSections) {
  // Each example model is drawn in both drawing variants below and read back.
  const std::vector<std::string> examples{"gearbox_input_shaft", "stepped_hollow_shaft",
                                          "cantilever", "line_shaft_three_supports",
                                          "fan_shaft_with_masses"};
  for (const std::string& model : examples) {
    ScriptedUi ui;
    Workspace ws(ui);
    ASSERT_TRUE(ReadDataFile(ws, ExamplePath(model)));
    const TShaftModel& m = ws.model;
    std::vector<TSec> expected;
    int fillets = 0;
    // Model sections are indexed from 1 to SectionCount, while the contour's sections vector
    // starts at 0.
    for (int i = 1; i <= m.SectionCount; ++i) {
      const TShaftSection& s = m.Sections[i];
      // A step is where the next section's start diameter differs from this section's end
      // diameter; the last section never steps. Expected x0 is shifted by the first section's x0,
      // so the read contour starts at 0.
      const bool step = i < m.SectionCount && m.Sections[i + 1].De0 != s.Den;
      // Adding a bool counts the stepped sections that carry a fillet.
      fillets += step && s.Rn > 0;
      expected.push_back(
          {s.x0 - m.Sections[1].x0, s.De0, s.Den, s.Di0, s.Din, step ? s.Rn : TShaftSection{}.Rn});
    }
    for (const char* drawing : {"/CAD1:1", "/CAD1:2"}) {
      TTempDir dir;
      ASSERT_EQ(RunExampleCad(dir, model, drawing), 0);
      const TDxfContour c = ReadDxfContour(dir.File(model + ".dxf"));
      ExpectSections(c, expected, m.TotalLength, model + " " + drawing);
      EXPECT_TRUE(c.centreLineDrawn);
      EXPECT_TRUE(c.fullOutline);
    }
    // Pins the fillet count for one model, so the fillet branch of the expectation is really
    // exercised.
    if (model == "gearbox_input_shaft") {
      EXPECT_EQ(fillets, 5);
    }
  }
}

// The drawings an outside writer makes: the contour as one closed polyline
// with bulges for the fillets and a chamfer (R2000 light polyline and R12
// polyline), an upper half with a centre line, a blind bore and a
// dimension layer, the gearbox contour as LINE and ARC entities in random
// order and direction, and the same contour in a block inserted at an
// offset, turned by 30 degrees.
constexpr const char* kWriter = R"PY(
import math, random, sys, ezdxf
out = sys.argv[1]

def bulge(p, q, c):
    a0 = math.atan2(p[1]-c[1], p[0]-c[0]); a1 = math.atan2(q[1]-c[1], q[0]-c[0])
    sweep = (a1 - a0) % (2*math.pi)
    if sweep > math.pi: sweep -= 2*math.pi
    return math.tan(sweep/4)

# 0..1 chamfer 28->30, 1..40 D30, 40..100 D40, 100..130 D30; R2 fillets at 40 and 100.
top = [((0,14),0), ((1,15),0), ((38,15),bulge((38,15),(40,17),(38,17))), ((40,17),0),
       ((40,20),0), ((100,20),0), ((100,17),bulge((100,17),(102,15),(102,17))), ((102,15),0),
       ((130,15),0)]
def mirrored(points):
    pts = []
    rev = list(reversed(points))
    for i, (p, b) in enumerate(rev):
        nb = rev[i+1][1] if i + 1 < len(rev) else 0
        pts.append(((p[0], -p[1]), nb))
    return pts
outline = top + mirrored(top)

doc = ezdxf.new('R2000')
doc.modelspace().add_lwpolyline([(p[0], p[1], 0, 0, b) for p, b in outline], format='xyseb',
                                close=True, dxfattribs={'layer': 'CONTOUR'})
doc.saveas(out + '/bulges.dxf')

doc = ezdxf.new('R12')
doc.modelspace().add_polyline2d([(p[0], p[1], b) for p, b in outline], format='xyb', close=True)
doc.saveas(out + '/polyline12.dxf')

doc = ezdxf.new('R2018', setup=True)
doc.layers.add('AXE', linetype='CENTER')
doc.layers.add('COTES')
msp = doc.modelspace()
msp.add_line((-5, 0), (135, 0), dxfattribs={'layer': 'AXE'})
for a, b in [((0,0),(0,15)), ((0,15),(60,15)), ((60,15),(60,20)), ((60,20),(120,20)),
             ((120,20),(120,5)), ((120,5),(90,5)), ((90,5),(90,0))]:
    msp.add_line(a, b, dxfattribs={'layer': 'CONTOUR'})
msp.add_linear_dim(base=(0, 30), p1=(0, 15), p2=(60, 20), dxfattribs={'layer': 'COTES'}).render()
msp.add_text('Arbre', dxfattribs={'layer': 'COTES', 'height': 3.5}).set_placement((10, 40))
doc.saveas(out + '/half.dxf')

# The gearbox contour: D30, 35, 45, 50, 45, 35 with R1 fillets at every step.
def gearbox(add_line, add_arc):
    steps = [(0, 30), (45, 35), (75, 45), (95, 50), (145, 45), (165, 35), (200, None)]
    for sign in (1, -1):
        for i in range(len(steps) - 1):
            x0, d = steps[i]; x1 = steps[i+1][0]; r = sign * d / 2
            nxt = steps[i+1][1]
            left = x0 + (1 if i > 0 and steps[i-1][1] > d else 0)
            right = x1 - (1 if nxt is not None and nxt > d else 0)
            add_line((left, r), (right, r))
            if nxt is not None and nxt > d:
                add_arc((right, r + sign), 1, (right, r), (x1, r + sign))
            if i > 0 and steps[i-1][1] > d:
                add_arc((left, r + sign), 1, (left, r), (x0, r + sign))
    for i, (x, d) in enumerate(steps):
        hi = max(d or 0, steps[i-1][1] if i > 0 else 0) / 2
        lo = min(d or 0, steps[i-1][1] if i > 0 else 0) / 2
        if i == 0 or i == len(steps) - 1:
            add_line((x, -hi), (x, hi))
        else:
            add_line((x, lo + 1), (x, hi)); add_line((x, -lo - 1), (x, -hi))

def arc_angles(c, p, q):
    a = math.degrees(math.atan2(p[1]-c[1], p[0]-c[0])); b = math.degrees(math.atan2(q[1]-c[1], q[0]-c[0]))
    if (b - a) % 360 > 180: a, b = b, a
    return a, b

entities = []
gearbox(lambda a, b: entities.append(('L', a, b)), lambda c, r, p, q: entities.append(('A', c, r, p, q)))
random.seed(7)
random.shuffle(entities)
doc = ezdxf.new('R12')
msp = doc.modelspace()
for e in entities:
    if e[0] == 'L':
        a, b = (e[1], e[2]) if random.random() < 0.5 else (e[2], e[1])
        msp.add_line(a, b)
    else:
        s, t = arc_angles(e[1], e[3], e[4])
        msp.add_arc(e[1], e[2], s, t)
msp.add_circle((60, 0), 4)
doc.saveas(out + '/lines_arcs.dxf')

doc = ezdxf.new('R2010')
block = doc.blocks.new('SHAFT', base_point=(10, 5))
for e in entities:
    if e[0] == 'L':
        block.add_line(e[1], e[2])
    else:
        s, t = arc_angles(e[1], e[3], e[4])
        block.add_arc(e[1], e[2], s, t)
doc.modelspace().add_blockref('SHAFT', (250, -80), dxfattribs={'rotation': 30, 'layer': 'PIECE'})
doc.saveas(out + '/turned.dxf')
doc.saveas(out + '/binary.dxf', fmt='bin')
)PY";

// True only when python3 exists and importing ezdxf exits with 0; the import's error output is
// discarded.
bool EzdxfAvailable() {
  return FileExists("/usr/bin/python3") &&
         RunShell("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null").exitCode == 0;
}

TEST(DxfContour, OutsideDrawingsGiveTheExpectedSections) {
  if (!EzdxfAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed (tools/install-deps.sh)";
  TTempDir dir;
  const std::string script = dir.Write("writer.py", kWriter);
  // The writer takes the directory and writes all six drawings of kWriter into it.
  const TProgramRun run = RunShell("/usr/bin/python3 " + script + " " + dir.Dir() + " 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // From the script, the chamfer 0..1 goes from D28 to D30 and joins D30 without a step, so its
  // radius reads back as 0.5. The R2 fillets sit at 40 and 100. The last section ends the shaft
  // and gives 0.5.
  const std::vector<TSec> chamfered{{0, 28, 30, 0, 0, 0.5L},
                                    {1, 30, 30, 0, 0, 2},
                                    {40, 40, 40, 0, 0, 2},
                                    {100, 30, 30, 0, 0, 0.5L}};
  // Diameters follow the script's steps list, with R1 at every step. The last section ends the
  // shaft at 200, so its radius is 0.5.
  const std::vector<TSec> gearbox{{0, 30, 30, 0, 0, 1},   {45, 35, 35, 0, 0, 1},
                                  {75, 45, 45, 0, 0, 1},  {95, 50, 50, 0, 0, 1},
                                  {145, 45, 45, 0, 0, 1}, {165, 35, 35, 0, 0, 0.5L}};
  // In half.dxf the upper lines give radius 15 up to 60, then radius 20 to 120, so D30 and D40.
  // The bore at radius 5 from 90 adds Di 10 and splits a third section at 90. Only the upper half
  // is drawn, with the AXE centre line. lines_arcs.dxf and turned.dxf expect the gearbox sections:
  // the shuffle, the reversed directions and the block's insert point and 30° turn must not change
  // them.
  const struct {
    const char* file;
    std::vector<TSec> sections;
    Real length;
    bool centreLine;
    bool full;
  } cases[] = {
      {"bulges.dxf", chamfered, 130, false, true},
      {"polyline12.dxf", chamfered, 130, false, true},
      {"half.dxf",
       {{0, 30, 30, 0, 0, -1}, {60, 40, 40, 0, 0, -1}, {90, 40, 40, 10, 10, 0.5L}},
       120,
       true,
       false},
      {"lines_arcs.dxf", gearbox, 200, false, true},
      {"turned.dxf", gearbox, 200, false, true},
  };
  for (const auto& c : cases) {
    const TDxfContour contour = ReadDxfContour(dir.File(c.file));
    ExpectSections(contour, c.sections, c.length, c.file);
    EXPECT_EQ(contour.centreLineDrawn, c.centreLine) << c.file;
    EXPECT_EQ(contour.fullOutline, c.full) << c.file;
  }

  // The half: the step at 60 has no fillet drawn, which the notes say; the
  // dimension layer and the text are left out of the layers read.
  const TDxfContour half = ReadDxfContour(dir.File("half.dxf"));
  // Exactly one note is expected, the unfilleted step at x = 60, with x printed to three decimals.
  ASSERT_EQ(half.notes.size(), 1u);
  EXPECT_NE(half.notes[0].find("x = 60.000"), std::string::npos) << half.notes[0];
  // Every layer but COTES counts as read, AXE included.
  for (const TDxfLayerInfo& layer : half.layers) {
    EXPECT_EQ(layer.read, layer.name != "COTES") << layer.name;
  }
  // The circle (a cross hole seen from the side) is listed with its x range.
  const TDxfContour lines = ReadDxfContour(dir.File("lines_arcs.dxf"));
  // The circle at (60,0) with radius 4 spans x 56..64 and is the only ignored entity. Its kind is
  // reported in the reader's French wording.
  ASSERT_EQ(lines.ignored.size(), 1u);
  EXPECT_EQ(lines.ignored[0].what, "cercle");
  EXPECT_NEAR(static_cast<double>(lines.ignored[0].x1), 56, 1e-6);
  EXPECT_NEAR(static_cast<double>(lines.ignored[0].x2), 64, 1e-6);
  // Choosing layers: without the contour's layer there is nothing to read.
  TDxfContourOptions only;
  only.layersGiven = true;
  only.layers = {"AXE", "COTES"};
  const TDxfContour none = ReadDxfContour(dir.File("half.dxf"), only);
  EXPECT_FALSE(none.ok);
  // The refusal is compared in code page 850, the form the reader stores.
  EXPECT_EQ(none.refusal, Utf8ToCp850("Pas de contour d'arbre dans le fichier DXF"));
}

// The gearbox drawing as text, to damage in the bad-input cases.
std::string GearboxDxf(TTempDir& dir) {
  // EXPECT, not ASSERT, because gtest's ASSERT cannot be used in a function returning a value.
  EXPECT_EQ(RunExampleCad(dir, "gearbox_input_shaft", "/CAD1:1"), 0);
  return dir.Read("gearbox_input_shaft.dxf");
}

// A minimal DXF with only an ENTITIES section and EOF. It uses LF line ends, unlike the program's
// CRLF, and has no header or tables.
std::string Entities(const std::string& body) {
  return "  0\nSECTION\n  2\nENTITIES\n" + body + "  0\nENDSEC\n  0\nEOF\n";
}

// std::to_string gives six decimals, so 45 becomes "45.000000". Group codes 10/20 hold the start
// and 11/21 the end, all on layer "0".
std::string Line(Real x1, Real y1, Real x2, Real y2) {
  auto n = [](Real v) { return std::to_string(static_cast<double>(v)); };
  return "  0\nLINE\n  8\n0\n 10\n" + n(x1) + "\n 20\n" + n(y1) + "\n 11\n" + n(x2) + "\n 21\n" +
         n(y2) + "\n";
}

// Four lines going round the rectangle in one direction, each starting where the previous one
// ends.
std::string Rectangle(Real x1, Real y1, Real x2, Real y2) {
  return Line(x1, y1, x2, y1) + Line(x2, y1, x2, y2) + Line(x2, y2, x1, y2) + Line(x1, y2, x1, y1);
}

TEST(DxfContour, BadFilesAreRefusedWithTheirReason) {
  TTempDir dir;
  const std::string gearbox = GearboxDxf(dir);
  // The gearbox without the top line of its second section.
  std::string open = gearbox;
  // The top line of the second section, from x 45 to 74 at y 17.5, in the program's CRLF form.
  const std::string topLine = "45.000000\r\n 20\r\n17.500000\r\n 11\r\n74.000000\r\n";
  const std::size_t at = open.find(topLine);
  ASSERT_NE(at, std::string::npos) << "the gearbox drawing changed: pick another line";
  // Setting its end x to 45 makes the line zero length, which leaves a gap in the contour up to
  // 74.
  open.replace(at, topLine.size(), "45.000000\r\n 20\r\n17.500000\r\n 11\r\n45.000000\r\n");
  dir.Write("open.dxf", open);
  // Only a TEXT entity, no geometry at all.
  dir.Write("empty.dxf", Entities("  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 40\n3\n  1\nArbre\n"));
  // Two separate closed outlines, x 0..100 and 150..250.
  dir.Write("two.dxf", Entities(Rectangle(0, -10, 100, 10) + Rectangle(150, -10, 250, 10)));
  // A bore (its own closed outline) that comes out through the outer contour.
  dir.Write("outside.dxf", Entities(Rectangle(0, 0, 100, 20) + Rectangle(20, 0, 60, 25)));
  // A groove cut back under the shoulder: three lines above one x.
  dir.Write("undercut.dxf",
            Entities(Line(0, 0, 0, 20) + Line(0, 20, 50, 20) + Line(50, 20, 50, 10) +
                     Line(50, 10, 40, 10) + Line(40, 10, 40, 15) + Line(40, 15, 30, 15) +
                     Line(30, 15, 30, 5) + Line(30, 5, 60, 5) + Line(60, 5, 60, 20) +
                     Line(60, 20, 100, 20) + Line(100, 20, 100, 0) + Line(100, 0, 0, 0)));
  // The first half only, so the file has no ENDSEC or EOF and stops mid-entity.
  dir.Write("truncated.dxf", gearbox.substr(0, gearbox.size() / 2));
  // The explicit length 14 counts "Binary DXF\r\n" (12), \x1a and the NUL. Without it, the literal
  // would end at the NUL.
  dir.Write("binary.dxf", std::string("Binary DXF\r\n\x1a\0", 14) + gearbox);
  const std::string huge = dir.File("huge.dxf");
  // resize_file pads the file with zero bytes to one byte over the limit.
  std::filesystem::resize_file(dir.Write("huge.dxf", gearbox), kMaxDxfContourBytes + 1);
  // A named pipe at the .dxf path, to be refused as not a regular file.
  ASSERT_EQ(mkfifo(dir.File("fifo.dxf").c_str(), 0600), 0);

  const struct {
    const char* file;
    // missing.dxf is never written.
    const char* message;  // part of the refusal (UTF-8)
  } cases[] = {
      {"open.dxf", "Contour ouvert à x = "},
      {"empty.dxf", "Pas de contour d'arbre dans le fichier DXF"},
      {"two.dxf", "Deux arbres dans le fichier DXF"},
      {"outside.dxf", "Le contour intérieur sort du contour extérieur à x = "},
      {"undercut.dxf", "Contre-dépouille à x = "},
      {"truncated.dxf", "Fichier DXF tronqué ou endommagé"},
      {"binary.dxf", "Fichier DXF binaire"},
      {"huge.dxf", "Fichier DXF trop grand"},
      {"fifo.dxf", "n'est pas un fichier ordinaire"},
      {"missing.dxf", "introuvable ou accès impossible"},
  };
  for (const auto& c : cases) {
    const TDxfContour contour = ReadDxfContour(dir.File(c.file));
    EXPECT_FALSE(contour.ok) << c.file;
    // A refusal leaves no partial sections behind.
    EXPECT_TRUE(contour.sections.empty()) << c.file;
    EXPECT_NE(Cp850ToUtf8(contour.refusal).find(c.message), std::string::npos)
        << c.file << ": " << Cp850ToUtf8(contour.refusal);
  }
  // ezdxf's fmt='bin' output is a real binary DXF, unlike the header faked above.
  if (EzdxfAvailable()) {
    TTempDir written;
    const std::string script = written.Write("writer.py", kWriter);
    ASSERT_EQ(RunShell("/usr/bin/python3 " + script + " " + written.Dir() + " 2>&1").exitCode, 0);
    EXPECT_NE(ReadDxfContour(written.File("binary.dxf")).refusal.find("binaire"),
              std::string::npos);
  }
}

// ApplyDxfContour replaces the section geometry but leaves the loads in place.
TEST(DxfContour, ApplyingKeepsLoadsAndSaysWhatLiesOutside) {
  ScriptedUi ui;
  Workspace ws(ui);
  ASSERT_TRUE(ReadDataFile(ws, ExamplePath("gearbox_input_shaft")));
  TShaftModel m = ws.model;
  TDxfContour c;
  c.ok = true;
  // Two sections: D20 from the start, and D25 from 60 to the total length of 150.
  c.sections = {TShaftSection{}, TShaftSection{}};
  c.sections[0].De0 = c.sections[0].Den = 20;
  c.sections[1].x0 = 60;
  c.sections[1].De0 = c.sections[1].Den = 25;
  c.totalLength = 150;
  const int torques = m.Torques.count;
  ASSERT_TRUE(ApplyDxfContour(m, c));
  EXPECT_EQ(m.SectionCount, 2);
  EXPECT_EQ(m.TotalLength, 150);
  // After the last section the model keeps one more entry whose x0 is the shaft end. With 2
  // sections that entry is index 3.
  EXPECT_EQ(m.Sections[3].x0, 150);
  EXPECT_EQ(m.Sections[2].De0, 25);
  EXPECT_EQ(m.Torques.count, torques);
  // The supports of the gearbox shaft lie within 200 mm; the shorter shaft
  // leaves those beyond 150 outside.
  std::vector<std::string> expected;
  // Builds messages like "name : x = N.000" for each position beyond 150; the int cast expects
  // whole-millimetre positions. Each torque is inserted at the front, so the torques come in
  // reverse model order, ahead of the supports.
  for (const auto& [name, x] : {std::pair{"Palier A", m.Supports.xA}, {"Palier B", m.Supports.xB}})
    if (x > 150)
      expected.push_back(std::string(name) + " : x = " + std::to_string(static_cast<int>(x)) +
                         ".000");
  for (const TTorqueLoad& t : m.Torques)
    if (t.x > 150)
      expected.insert(expected.begin(),
                      t.Name + " : x = " + std::to_string(static_cast<int>(t.x)) + ".000");
  // Guards against an empty expectation, which would pass trivially.
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(PositionsOutsideShaft(m), expected);

  // A refused contour returns false; only the section count is checked to be unchanged.
  TShaftModel untouched = ws.model;
  c.ok = false;
  EXPECT_FALSE(ApplyDxfContour(untouched, c));
  EXPECT_EQ(untouched.SectionCount, ws.model.SectionCount);
}

}  // namespace
}  // namespace zod9::test
