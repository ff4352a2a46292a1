// The SVG drawing files, read back by outside readers: Python's XML parser
// for their structure and texts, and for the drawings of the command line
// the shaft outline compared with the one ezdxf reads from the DXF file.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "cad/CadTestSupport.h"
#include "cad/DrawingPalette.h"
#include "support/ExampleRun.h"

namespace zod9::test {
namespace {

std::string RunPython(const std::string& script, const std::string& arguments) {
  TTempDir scratch;
  const std::string path = scratch.Write("read.py", script);
  const std::string command = "/usr/bin/python3 " + path + " " + arguments + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  return output;
}

// Lists what a reader of the file sees: the size, the flip of the root
// group, the layer groups with their colours, references that lead
// nowhere, the texts and the top-level coordinates outside the view box.
constexpr const char* kReadScript = R"(import sys, re
import xml.etree.ElementTree as ET
NS = "{http://www.w3.org/2000/svg}"
XLINK = "{http://www.w3.org/1999/xlink}href"
root = ET.parse(sys.argv[1]).getroot()
print("size", root.get("width"), root.get("height"))
vx, vy, vw, vh = (float(v) for v in root.get("viewBox").split())
ids = [e.get("id") for e in root.iter() if e.get("id") is not None]
print("unique ids", len(ids) == len(set(ids)))
for e in root.iter(NS + "use"):
    if e.get(XLINK)[1:] not in ids:
        print("dangling", e.get(XLINK))
top = root.find(NS + "g")
print("root", top.get("transform"))
outside = 0
for g in top.findall(NS + "g"):
    print("layer", g.get("id"), g.get("color"), g.get("stroke-dasharray"))
    for e in g:
        if e.tag == NS + "path":
            numbers = [float(n) for n in re.findall(r"-?[0-9.]+", e.get("d"))]
            if " A" in e.get("d"):
                print("path", e.get("d"))
                numbers = numbers[:2] + numbers[-2:]
            points = list(zip(numbers[0::2], numbers[1::2]))
        elif e.tag == NS + "circle":
            points = [(float(e.get("cx")), float(e.get("cy")))]
        else:
            points = []
        for x, y in points:
            if not (vx <= x <= vx + vw and vy <= -y <= vy + vh):
                outside += 1
for e in root.iter(NS + "text"):
    print("text", e.text, e.get("transform"), e.get("text-anchor"))
for e in root.iter(NS + "use"):
    print("use", e.get(XLINK), e.get("transform"))
print("outside", outside)
)";

std::string ReadSvg(const std::string& file) {
  const std::string out = RunPython(kReadScript, "'" + file + "'");
  EXPECT_NE(out.find("unique ids True\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("dangling"), std::string::npos) << out;
  EXPECT_NE(out.find("root scale(1 -1)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("outside 0\n"), std::string::npos) << out;
  return out;
}

bool HavePython() {
  return FileExists("/usr/bin/python3");
}

// The sample with every kind of record: layers as groups in their paper
// colours and line types, the block used where it is inserted, the
// polyline's arc of 90 degrees from (40, 60) to (50, 70) with radius 10.
TEST(SvgDrawing, SampleReadBackByAnXmlReader) {
  if (!HavePython()) GTEST_SKIP() << "no /usr/bin/python3";
  TCadFixture f;
  f.ws.settings.LayerColours[3] = 7;  // white: black on paper
  f.Open(cdSvg, "sample.svg");
  DrawSample(f.ws);
  ASSERT_FALSE(f.ws.messages.AbortFlag);
  const std::string out = ReadSvg(f.dir.File("sample.svg"));
  for (const char* expected : {
           "layer layer-1 #787800 7.5 3.75 0 3.75",
           "layer layer-2 #787800 3.75 1.875",
           "layer layer-3 #000000 None",
           "layer layer-5 #eb0000 None",
           "path M20 60 L40 60 A10 10 0 0 1 50 70",
           "text Arbre translate(10 100) scale(0.714286 -1) None",
           "text x translate(12 90) rotate(90) scale(0.7 -1) None",
           "use #block-MARK translate(130 60) rotate(45) scale(2 2)",
       }) {
    EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
  }
  // The sheet of 160 x 120 mm, grown by half the widest line.
  EXPECT_NE(out.find("size 160.51mm 120.51mm"), std::string::npos) << out;
  // The 3D line as its plan view.
  EXPECT_NE(f.dir.Read("sample.svg").find("<path d=\"M0 0 L10 10\"/>"), std::string::npos);
}

TEST(SvgDrawing, PaperColoursAreReadableOnWhite) {
  EXPECT_EQ(PaperColour(7), 0x000000u);  // white
  for (int n = 0; n < 256; ++n) {
    EXPECT_GE(ContrastRatio(PaperColour(n), 0xFFFFFF), kReadableContrast) << n;
  }
}

// Texts are UTF-8 with the XML specials escaped; an aligned text is anchored
// where it was aligned, its base line kept where the operations put it.
TEST(SvgDrawing, TextsEscapedAndAnchored) {
  if (!HavePython()) GTEST_SKIP() << "no /usr/bin/python3";
  TCadFixture f;
  f.Open(cdSvg, "t.svg");
  CadLimits(f.ws, 0, 0, 100, 100);
  CadBeginEntities(f.ws);
  CadSetTextStyle(f.ws, 2, 0, 3.5L, 2.5L);
  CadText(f.ws, Oem("R&D <Ø 50> \"é\" 'ü'"), 10, 80);
  struct Case {
    int h, v;
    const char* text;
  };
  for (const Case& c : {Case{1, 0, "centred"}, Case{2, 1, "right"}, Case{0, 2, "left"}}) {
    CadSetTextAlign(f.ws, c.h, c.v);
    CadText(f.ws, c.text, 50, 20);
  }
  CadEndBlocks(f.ws);
  CadClose(f.ws);
  const std::string raw = f.dir.Read("t.svg");
  EXPECT_NE(raw.find(">R&amp;D &lt;Ø 50&gt; &quot;é&quot; &apos;ü&apos;</text>"), std::string::npos)
      << raw;
  const std::string out = ReadSvg(f.dir.File("t.svg"));
  for (const char* expected : {
           "text R&D <Ø 50> \"é\" 'ü' translate(10 80)",
           "text centred translate(50 20) scale(0.714286 -1) middle",
           "text right translate(50 18.25) scale(0.714286 -1) end",
           "text left translate(50 16.5) scale(0.714286 -1) None",
       }) {
    EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
  }
}

// Lines beyond the sheet widen the view box; an insert of a block that was
// never defined, or of itself inside its definition, is left out and named
// in the messages, so that the file refers to nothing outside it.
TEST(SvgDrawing, ExtentBeyondTheSheetAndUnknownBlocks) {
  if (!HavePython()) GTEST_SKIP() << "no /usr/bin/python3";
  TCadFixture f;
  f.Open(cdSvg, "e.svg");
  CadLimits(f.ws, 0, 0, 100, 50);
  CadBeginBlocks(f.ws);
  CadBeginBlock(f.ws, "LOOP");
  CadInsert(f.ws, "LOOP", 0, 0, 0, 1, 1);
  CadCircle(f.ws, 0, 0, 5);
  CadEndBlock(f.ws);
  CadEndBlocks(f.ws);
  CadBeginEntities(f.ws);
  CadLine(f.ws, -20, 10, 150, 80);
  CadInsert(f.ws, "NOWHERE", 10, 10, 0, 1, 1);
  CadInsert(f.ws, "LOOP", 200, -30, 0, 2, 2);
  CadEndBlocks(f.ws);
  CadClose(f.ws);
  EXPECT_FALSE(f.ws.messages.AbortFlag);
  EXPECT_EQ(f.ws.messages.Error(1), "Blockname LOOP not found !");
  EXPECT_EQ(f.ws.messages.Error(2), "Blockname NOWHERE not found !");
  const std::string out = ReadSvg(f.dir.File("e.svg"));
  EXPECT_NE(out.find("use #block-LOOP translate(200 -30) scale(2 2)\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("NOWHERE"), std::string::npos) << out;
  // From x -20 to the inserted circle's right edge at 210, y -40 to 80.
  EXPECT_NE(out.find("size 230.17mm 120.17mm"), std::string::npos) << out;
}

// Layer names become XML ids: characters outside a name's alphabet are
// replaced, and names that end up alike are told apart.
TEST(SvgDrawing, LayerIdsFromAnyName) {
  if (!HavePython()) GTEST_SKIP() << "no /usr/bin/python3";
  TCadFixture f;
  f.ws.settings.LayerNames[3] = Oem("Maß <1>");
  f.ws.settings.LayerNames[4] = Oem("Maß &1&");
  f.Open(cdSvg, "l.svg");
  CadBeginEntities(f.ws);
  for (int layer : {3, 4}) {
    CadSetLayer(f.ws, layer);
    CadLine(f.ws, 0, 0, 1, 1);
  }
  CadClose(f.ws);
  const std::string out = ReadSvg(f.dir.File("l.svg"));
  EXPECT_NE(out.find("layer layer-Ma___1_ "), std::string::npos) << out;
  EXPECT_NE(out.find("layer layer-Ma___1_-2 "), std::string::npos) << out;
}

// In the window the device list offers SVG; the file name gets its extension.
TEST(SvgDrawing, ChosenFromTheDeviceList) {
  TCadFixture f;
  f.ui.QueueChoice(cdSvg);
  f.ui.QueueFile(f.dir.File("chosen"));
  CadOpen(f.ws, 0);
  ASSERT_FALSE(f.ws.messages.AbortFlag);
  ASSERT_EQ(f.ui.lastItems.size(), 6u);
  EXPECT_EQ(f.ui.lastItems[5], "SVG");
  CadBeginEntities(f.ws);
  CadLine(f.ws, 0, 0, 10, 0);
  CadClose(f.ws);
  EXPECT_NE(f.dir.Read("chosen.svg").find("<path d=\"M0 0 L10 0\"/>"), std::string::npos);
}

// The outline (layer 5: lines and arcs) of the SVG and the DXF file of one
// drawing, matched element by element within 1e-6 mm.
constexpr const char* kOutlineScript = R"(import sys, re, math
import ezdxf
import xml.etree.ElementTree as ET
NS = "{http://www.w3.org/2000/svg}"
dxf, svg, layer = sys.argv[1:4]
want = []
for e in ezdxf.readfile(dxf).modelspace():
    if e.dxf.layer != layer:
        continue
    if e.dxftype() == "LINE":
        want.append(("L", e.dxf.start[0], e.dxf.start[1], e.dxf.end[0], e.dxf.end[1]))
    elif e.dxftype() == "ARC":
        c, r = e.dxf.center, e.dxf.radius
        a1, a2 = math.radians(e.dxf.start_angle), math.radians(e.dxf.end_angle)
        want.append(("A", c[0] + r * math.cos(a1), c[1] + r * math.sin(a1),
                     c[0] + r * math.cos(a2), c[1] + r * math.sin(a2), r))
    elif e.dxftype() == "CIRCLE":
        want.append(("C", e.dxf.center[0], e.dxf.center[1], e.dxf.radius))
    else:
        print("other", e.dxftype())
got = []
group = [g for g in ET.parse(svg).getroot().iter(NS + "g") if g.get("id") == "layer-" + layer][0]
for e in group:
    if e.tag == NS + "circle":
        got.append(("C", float(e.get("cx")), float(e.get("cy")), float(e.get("r"))))
        continue
    d = e.get("d")
    n = [float(v) for v in re.findall(r"-?[0-9.]+", d)]
    if re.fullmatch(r"M\S+ \S+ L\S+ \S+", d):
        got.append(("L", n[0], n[1], n[2], n[3]))
    elif re.fullmatch(r"M\S+ \S+ A\S+ \S+ 0 [01] 1 \S+ \S+", d):
        got.append(("A", n[0], n[1], n[-2], n[-1], n[2]))
    else:
        print("other", d)
matched = 0
for w in want:
    for g in got:
        if g[0] == w[0] and all(abs(a - b) <= 1e-6 for a, b in zip(w[1:], g[1:])):
            got.remove(g)
            matched += 1
            break
    else:
        print("missing", w)
print("dxf", len(want), "matched", matched, "left", len(got))
)";

// Every drawing the command line writes as DXF for the gearbox is written
// as SVG too, with the same exit code, and parses; a drawing refused as
// DXF is refused as SVG.
TEST(SvgDrawingFiles, EveryGearboxDrawingAsSvg) {
  if (!HavePython()) GTEST_SKIP() << "no /usr/bin/python3";
  const std::string model = "gearbox_input_shaft";
  int written = 0;
  for (int index = 1; index <= 11; ++index) {
    SCOPED_TRACE(index);
    TTempDir dir;
    const int dxfExit = RunExampleCad(dir, model, "/CAD1:" + std::to_string(index));
    const int svgExit = RunExampleCad(dir, model, "/CAD6:" + std::to_string(index));
    EXPECT_EQ(svgExit, dxfExit);
    const std::string dxf = dir.File(model + ".dxf");
    const std::string svg = dir.File(model + ".svg");
    ASSERT_EQ(FileExists(svg), FileExists(dxf));
    if (!FileExists(svg)) continue;
    ++written;
    ReadSvg(svg);
    // The shaft's outline, where the drawing has one.
    if (index != 1 && index != 2 && index != 8) continue;
    const std::string out = RunPython(kOutlineScript, "'" + dxf + "' '" + svg + "' 5");
    if (out.find("No module named 'ezdxf'") != std::string::npos) {
      GTEST_SKIP() << "python3-ezdxf is not installed (tools/install-deps.sh)";
    }
    EXPECT_EQ(out.find("missing"), std::string::npos) << out;
    EXPECT_EQ(out.find("other"), std::string::npos) << out;
    EXPECT_NE(out.find(" left 0\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("dxf 0 "), std::string::npos) << out;
  }
  // The shafts 1, 2, bearings A, B, the shaft with bearings, the summary
  // sheet, the schema and the 3D view; bearings C..E need supports C..E.
  EXPECT_EQ(written, 8);
}

}  // namespace
}  // namespace zod9::test
