// The byte formats of the DXF and text drawing files, and the edge cases
// of the drawing operations that show in them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/CodePage.h"
#include "cad/CadGolden.h"
#include "cad/CadTestSupport.h"

namespace zod9::test {
namespace {

// Each device gets a fresh fixture and draws the same sample; setting ZOD9_REGEN_GOLDEN rewrites
// the golden file before it is compared.
TEST(DrawingFiles, GoldenDxfAndTxt) {
  for (const auto& [device, name] : {std::pair{cdDxf, "sample.dxf"}, {cdTxt, "sample.txt"}}) {
    TCadFixture f;
    f.Open(device, name);
    DrawSample(f.ws);
    test::CompareCadGolden(f.dir.Read(name), name);
  }
}

// Writes limits 0..100, the tables of layerSet, an empty block section and then the entities from
// draw; after closing, the whole file is read back.
std::string DxfOf(TCadFixture& f, const std::function<void(Workspace&)>& draw, int layerSet = 0) {
  f.Open(cdDxf, "t.dxf");
  CadLimits(f.ws, 0, 0, 100, 100);
  CadTables(f.ws, layerSet);
  CadBeginBlocks(f.ws);
  CadEndBlocks(f.ws);
  CadBeginEntities(f.ws);
  draw(f.ws);
  CadEndBlocks(f.ws);
  CadClose(f.ws);
  return f.dir.Read("t.dxf");
}

std::string EntitiesOf(const std::string& dxf) {
  const size_t start = dxf.find("ENTITIES\r\n");
  // The 10 skips "ENTITIES\r\n" itself; a file without that section gives an empty string.
  return start == std::string::npos ? "" : dxf.substr(start + 10);
}

TEST(DrawingFiles, ArcsCirclesAndEmptyTexts) {
  TCadFixture f;
  const std::string e = EntitiesOf(DxfOf(f, [](Workspace& ws) {
    CadArc(ws, 1, 2, 0, 360, 3);
    CadArc(ws, 1, 2, 360, 0, 4);
    CadArc(ws, 1, 2, 45, 45, 5);
    CadArc(ws, 1, 2, 0, 90, 0);  // radius 0: nothing
    CadCircle(ws, 7, 8, 0);      // written
    CadText(ws, "", 1, 1);       // nothing
  }));
  // Full turns, in either direction, and equal start and end angles become CIRCLE records; a
  // radius-0 arc and an empty text write nothing, while a radius-0 circle is still written.
  EXPECT_EQ(e,
            "  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n1.000000\r\n 20\r\n2.000000\r\n 40\r\n3.000000\r\n"
            "  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n1.000000\r\n 20\r\n2.000000\r\n 40\r\n4.000000\r\n"
            "  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n1.000000\r\n 20\r\n2.000000\r\n 40\r\n5.000000\r\n"
            "  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n7.000000\r\n 20\r\n8.000000\r\n 40\r\n0.000000\r\n"
            "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

TEST(DrawingFiles, LayerFoldingAndNames) {
  TCadFixture f;
  f.ws.settings.LayerNames[3] = "MASS";
  const std::string e = EntitiesOf(DxfOf(f, [](Workspace& ws) {
    for (int layer : {40, 7, 3, 0}) {
      CadSetLayer(ws, layer);
      CadLine(ws, 0, 0, 1, 1);
    }
  }));
  // Setting layer 0 last leaves CurLayerNo at 0.
  EXPECT_EQ(f.ws.cad.CurLayerNo, 0);
  size_t pos = 0;
  for (const char* name : {"24", "7", "MASS", "0"}) {
    // Each search starts where the last match was found, so the names must appear in this order:
    // 40 as "24", 7 as "7", 3 under its set name MASS, and 0 as "0".
    pos = e.find(std::string("LINE\r\n  8\r\n") + name + "\r\n", pos);
    EXPECT_NE(pos, std::string::npos) << name;
  }
}

TEST(DrawingFiles, TablesCountsStyleEndAndMonochrome) {
  // Per layer set: the LTYPE count written in group 70, and how many LAYER entries follow.
  for (const auto& [set, count, layers] : {std::tuple{0, "6", 6}, {1, "17", 16}, {2, "23", 22}}) {
    TCadFixture f;
    const std::string dxf = DxfOf(
        f, [](Workspace&) {}, set);
    EXPECT_NE(dxf.find(std::string("LTYPE\r\n 70\r\n") + count + "\r\n"), std::string::npos);
    // The LAYER table header says 24 whatever the layer set.
    EXPECT_NE(dxf.find("  2\r\nLAYER\r\n 70\r\n24\r\n"), std::string::npos);
    size_t n = 0;
    for (size_t p = dxf.find("  0\r\nLAYER\r\n"); p != std::string::npos;
         p = dxf.find("  0\r\nLAYER\r\n", p + 1)) {
      ++n;
    }
    EXPECT_EQ(n, static_cast<size_t>(layers)) << set;
    EXPECT_NE(dxf.find("  3\r\nTXT8\r\n  4\r\n\r\n0\r\nENDTAB\r\n  0\r\nENDSEC\r\n"),
              std::string::npos);
  }
  TCadFixture f;
  f.ws.settings.LayerMonochrome = true;
  const std::string dxf = DxfOf(
      f, [](Workspace&) {}, 2);
  // In monochrome no layer has color 2, and the DASHDOT layer gets color 1.
  EXPECT_EQ(dxf.find(" 62\r\n2\r\n"), std::string::npos);
  EXPECT_NE(dxf.find(" 62\r\n1\r\n  6\r\nDASHDOT"), std::string::npos);
}

TEST(DrawingFiles, CompactTextValuesAndBulges) {
  TCadFixture f;
  const std::string e = EntitiesOf(DxfOf(f, [](Workspace& ws) {
    CadSetTextStyle(ws, 2, 90, 7, 5);  // width factor 5/7
    CadText(ws, "A", 0, 0);
    CadSetTextStyle(ws, 2, 0.000001L, 7, 5);
    CadText(ws, "B", 0, 0);
    CadBeginPolyline(ws, 1);
    CadVertex(ws, 0, 0, 0);
    CadVertex(ws, 1, 0, 1);
    CadEndPolyline(ws);
  }));
  // 5 / 7 = 0.714285... is written with three decimals, and angle 90 as a bare "90".
  EXPECT_NE(e.find(" 41\r\n0.714\r\n 50\r\n90\r\n 51\r\n0\r\n"), std::string::npos) << e;
  // An angle of 0.000001 degrees is written as "0".
  EXPECT_NE(e.find("B\r\n  7\r\nSTANDARD\r\n 41\r\n0.714\r\n 50\r\n0\r\n"), std::string::npos);
  EXPECT_NE(e.find("POLYLINE\r\n  8\r\n0\r\n 66\r\n1\r\n 70\r\n1\r\n"), std::string::npos);
  // The first vertex is straight (no 42), the second carries tan(1/4).
  EXPECT_NE(e.find(" 20\r\n0.000000\r\n  0\r\nVERTEX"), std::string::npos);
  // The bulge is tan(angle / 4); angle 1 gives tan(0.25) = 0.2553419..., written as 0.255342.
  EXPECT_NE(e.find(" 42\r\n0.255342\r\n  0\r\nSEQEND"), std::string::npos);
}

TEST(DrawingFiles, CommaSettingOnlyInTheTextFile) {
  for (const auto& [device, expected] :
       {std::pair{cdTxt, "LINE\t12,500000\t0,000000\t-1,250000\t3,000000\r\n"},
        {cdDxf, " 10\r\n12.500000\r\n"}}) {
    TCadFixture f;
    // DecimalSeparator 2 puts commas into the tab-separated text file, while the DXF file keeps
    // points.
    f.ws.settings.DecimalSeparator = 2;
    f.Open(device, "c.out");
    CadLimits(f.ws, 0, 0, 10, 10);
    CadBeginEntities(f.ws);
    CadLine(f.ws, 12.5L, 0, -1.25L, 3);
    CadClose(f.ws);
    EXPECT_NE(f.dir.Read("c.out").find(expected), std::string::npos) << f.dir.Read("c.out");
  }
}

TEST(DrawingFiles, TextPolylineBecomesArcsAndLines) {
  TCadFixture f;
  f.Open(cdTxt, "p.txt");
  CadSetOffset(f.ws, 100, 0);
  CadBeginPolyline(f.ws, 0);
  // Bulge pi from (0,0) to (10,0) is a half circle with centre (5,0) and radius 5; the offset
  // moves it to centre 105, with angles from 180 to 0.
  CadVertex(f.ws, 0, 0, 3.14159265358979323846L);  // half circle to the next vertex
  CadVertex(f.ws, 10, 0, 0);
  CadVertex(f.ws, 10, 5, 0);
  CadEndPolyline(f.ws);
  CadClose(f.ws);
  EXPECT_EQ(f.dir.Read("p.txt"),
            "ARC\t105.000000\t0.000000\t5.000000\t180.000000\t0.000000\r\n"
            "LINE\t110.000000\t0.000000\t110.000000\t5.000000\r\nEOF\r\n");
}

// The text drawing file is UTF-8; the modes choose the characters.
TEST(DrawingFiles, TextModesAndTheirLimits) {
  const std::string text = Oem("Ø ±0.1 ü°");
  for (const auto& [mode, expected] :
       {std::pair<int, std::string>{1, "Ø ±0.1 ü°"}, {2, "Ø ±0.1 ü°"}, {3, "Ø +/-0.1 uedeg"}}) {
    TCadFixture f;
    f.ws.settings.CadTextMode = mode;
    f.Open(cdTxt, "m.txt");
    CadText(f.ws, text, 1, 2);
    CadClose(f.ws);
    EXPECT_EQ(f.dir.Read("m.txt"), "TEXT\t1.000000\t2.000000\t" + expected + "\r\nEOF\r\n");
  }
}

TEST(DrawingFiles, CancelledOpenWritesNothingAndNonFiniteIsSkipped) {
  TCadFixture f;
  f.ui.QueueFile(std::nullopt);
  CadOpen(f.ws, cdDxf);
  // Cancelling the file choice sets AbortFlag and leaves no file name, so the later line and the
  // close create no file.
  EXPECT_TRUE(f.ws.messages.AbortFlag);
  EXPECT_TRUE(f.ws.cad.OutFileName.empty());
  CadLine(f.ws, 0, 0, 1, 1);
  CadClose(f.ws);
  EXPECT_TRUE(std::filesystem::is_empty(f.dir.Dir()));

  // The flag is cleared by hand before the next drawing is opened.
  f.ws.messages.AbortFlag = false;
  f.Open(cdTxt, "n.txt");
  CadLine(f.ws, 0, std::nan(""), 1, 1);
  CadCircle(f.ws, 0, 0, INFINITY);
  CadText(f.ws, "ok", 1, 1);
  CadClose(f.ws);
  EXPECT_EQ(f.dir.Read("n.txt"), "TEXT\t1.000000\t1.000000\tok\r\nEOF\r\n");
  // The NaN coordinate and the infinite radius are each skipped and counted, while the text after
  // them is still written.
  EXPECT_EQ(f.ws.cad.skippedPrimitives, 2);
}

TEST(DrawingFiles, ExistingFileKeptWhenTheDrawingIsAbandoned) {
  TCadFixture f;
  f.dir.Write("old.dxf", "previous");
  f.Open(cdDxf, "old.dxf");
  CadLimits(f.ws, 0, 0, 1, 1);
  CadOpen(f.ws, cdTxt);  // a new drawing abandons the open one; then cancelled
  // The earlier file keeps its old content when a new CadOpen abandons its drawing, and no device
  // stays open.
  EXPECT_EQ(f.dir.Read("old.dxf"), "previous");
  EXPECT_FALSE(f.ws.cad.device);
}

}  // namespace
}  // namespace zod9::test
