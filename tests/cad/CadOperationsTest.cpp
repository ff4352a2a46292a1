// Dimension lines, sheet limits, blocks on the screen and the diagram frame,
// observed through the recording device.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "cad/BlockReader.h"
#include "cad/CadTestSupport.h"
#include "cad/DiagramFrame.h"

namespace zod9::test {
namespace {

// Copies, in recording order, every recorded operation whose name equals op; the result is empty
// when none match.
std::vector<TRecordedOp> Ops(const TRecording& log, const std::string& op) {
  std::vector<TRecordedOp> result;
  for (const auto& o : log) {
    if (o.op == op) result.push_back(o);
  }
  return result;
}

// Each length gets a fresh fixture and recording, so the two SOLID records counted come from that
// length's dimension alone.
TEST(CadOperations, ShortDimensionsGetTheirArrowsOutside) {
  // Length 8 expects the arrowheads outside the extension lines and length 12 inside, so the
  // switch lies between these two lengths.
  for (const auto& [length, outside] : {std::pair{8.0L, true}, {12.0L, false}}) {
    TCadFixture f;
    auto log = f.Record();
    CadOpen(f.ws, cdScreen);
    CadDimLineH(f.ws, "d", "", "", 0, length, 0);
    const auto solids = Ops(*log, "SOLID");
    ASSERT_EQ(solids.size(), 2u);
    // Tips on the extension lines; the heads' bodies lie beyond them when outside.
    for (const auto& head : solids) {
      // The first number of a SOLID record is read as the arrow tip's x and the seventh as the x
      // of a point of the head's body.
      const Real tip = head.numbers[0];
      const Real body = head.numbers[6];
      EXPECT_TRUE(tip == 0 || tip == length);
      EXPECT_EQ(body < 0 || body > length, outside) << length;
    }
  }
}

// The tolerance cases give the texts in drawing order: a symmetric pair gives one combined text, a
// zero lower limit gives only the upper one, an empty upper gives only the lower one, and two
// positive limits give lower then upper.
TEST(CadOperations, ToleranceTexts) {
  // The expected sign goes through Oem so it compares equal to the recorded text bytes.
  const std::string pm = Oem("±");
  struct TCase {
    const char* upper;
    const char* lower;
    std::vector<std::string> texts;
  };
  for (const TCase& c :
       {TCase{"0.1", "-0.1", {"50", pm + "0.1"}}, TCase{"0.2", "0", {"50", "+0.2"}},
        TCase{"", "-0.05", {"50", "-0.05"}}, TCase{"0.3", "0.1", {"50", "+0.1", "+0.3"}}}) {
    TCadFixture f;
    auto log = f.Record();
    f.Open(cdDxf, "d.dxf");
    CadDimLineH(f.ws, "50", c.upper, c.lower, 0, 50, 0);
    std::vector<std::string> texts;
    for (const auto& t : Ops(*log, "TEXT")) texts.push_back(t.text);
    EXPECT_EQ(texts, c.texts) << c.upper << " " << c.lower;
  }
}

TEST(CadOperations, WideDrawingsGetAFourByThreeSheet) {
  TCadFixture f;
  auto log = f.Record();
  f.Open(cdDxf, "l.dxf");
  // A 200 by 10 box is wider than 4:3, so the height grows to 200 * 3 / 4 = 150 around its centre
  // y = 0, giving -75..75; the 30 by 100 box is kept as given.
  CadLimitsFit(f.ws, 10, -5, 210, 5);
  CadLimitsFit(f.ws, 0, 0, 30, 100);
  const auto limits = Ops(*log, "LIMITS");
  ASSERT_EQ(limits.size(), 2u);
  EXPECT_EQ(limits[0].numbers, (std::vector<Real>{10, -75, 210, 75}));
  EXPECT_EQ(limits[1].numbers, (std::vector<Real>{0, 0, 30, 100}));
}

TEST(CadOperations, ScreenBlocksGoToFilesAndAFailedBlockIsSkipped) {
  TCadFixture f;
  CadOpen(f.ws, cdScreen);
  CadLimits(f.ws, 0, 0, 160, 120);
  CadBeginBlocks(f.ws);
  CadBeginBlock(f.ws, "A");
  CadLine(f.ws, 0, 0, 1, 1);
  CadEndBlock(f.ws);
  const std::string blockA = OwnBlockFilePath(f.ws, "A");
  // In a directory of the run's own inside the temporary directory.
  EXPECT_EQ(DirectoryOf(blockA), f.ws.cad.blockDirectory);
  // The block file lies below the scratch directory, but not directly in it.
  EXPECT_EQ(blockA.rfind(DirWithSlash(f.dir.Dir()), 0), 0u);
  EXPECT_NE(DirectoryOf(blockA), DirWithSlash(f.dir.Dir()));
  std::ifstream in(blockA);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("LINE"), std::string::npos);
  // The next block file cannot be created: no block directory can be made.
  const std::string ownDirectory = f.ws.cad.blockDirectory;
  // Moving the run's block directory away and pointing TempDir at a missing directory leaves block
  // B no place for its file.
  std::filesystem::rename(ownDirectory, f.dir.File("moved"));
  f.ws.settings.TempDir = f.dir.File("missing");
  CadBeginBlock(f.ws, "B");
  EXPECT_TRUE(f.ws.messages.AbortFlag);
  CadLine(f.ws, 5, 5, 6, 6);
  CadEndBlock(f.ws);
  // Ending the failed block clears the abort flag, so the entity section after it is still drawn.
  EXPECT_FALSE(f.ws.messages.AbortFlag);
  CadEndBlocks(f.ws);
  CadBeginEntities(f.ws);
  CadLine(f.ws, 7, 8, 9, 10);
  const auto& records = f.ws.cad.window.list.Records();
  // The screen list's last record is the line drawn after the blocks.
  EXPECT_EQ(records.back(), "4;7;8;9;10");
  // No record carries block B's line, so the failed block left nothing on the screen.
  for (const auto& r : records) EXPECT_EQ(r.find("4;5;5"), std::string::npos);
  // TempDir and the block directory are restored so that closing finds block A's file again.
  f.ws.settings.TempDir = f.dir.Dir();
  std::filesystem::rename(f.dir.File("moved"), ownDirectory);
  f.ws.cad.blockDirectory = ownDirectory;
  CadClose(f.ws);
  EXPECT_FALSE(FileExists(blockA));  // removed with the screen drawing
}

TEST(CadOperations, PlotDeviceRunsTheSelectedCommandLine) {
  TCadFixture f;
  // The quoted part stays one argument, "my file.dxf", without its quotes.
  f.ws.settings.PlotLines[1] = "plotter \"my file.dxf\" /M1.0";
  // The queued NotFound start result makes closing show the "file not found" error box.
  f.ui.QueueStartResult({Ui::TStartStatus::NotFound, 2});
  CadOpen(f.ws, cdPlot);
  CadLimits(f.ws, 0, 0, 1, 1);
  CadClose(f.ws);
  EXPECT_TRUE(FileExists(f.dir.File("lyntrax.dxf")));
  ASSERT_EQ(f.ui.startedPrograms.size(), 1u);
  EXPECT_EQ(f.ui.startedPrograms[0].program, "plotter");
  EXPECT_EQ(f.ui.startedPrograms[0].arguments, (std::vector<std::string>{"my file.dxf", "/M1.0"}));
  EXPECT_EQ(f.ui.Boxes(TBoxKind::Error), (std::vector<std::string>{"file not found"}));
}

TEST(DiagramFrame, NiceAxisScale) {
  struct TCase {
    Real a, b;
    int n;
    Real lo, hi, step;
  };
  // A zero range, 0..0, still gets a scale: -1.5..1 in steps of 0.5.
  for (const TCase& c : {TCase{0, 100, 6, 0, 100, 20}, TCase{0, 0, 6, -1.5L, 1, 0.5L},
                         TCase{-3, 7, 6, -4, 8, 2}, TCase{0.11L, 2, 12, 0, 2, 0.2L}}) {
    const TAxisScale s = NiceAxisScale(c.a, c.b, c.n);
    EXPECT_NEAR(s.lo, c.lo, 1e-12) << c.a << " " << c.b;
    EXPECT_NEAR(s.hi, c.hi, 1e-12) << c.a << " " << c.b;
    EXPECT_NEAR(s.step, c.step, 1e-12) << c.a << " " << c.b;
  }
}

TEST(DiagramFrame, ZeroQuantityAxesAndClipping) {
  TCadFixture f;
  auto log = f.Record();
  CadOpen(f.ws, cdScreen);
  DiagSetFrameSize(f.ws, 100, 50);
  DiagSetOrigin(f.ws, 10, 5);
  // The y range 0..0 takes the zero-range scale, so WyMin is -1.5 and WyMax is 1.
  DrawDiagramAxes(f.ws, "x", "y", "t", 0, 0, 100, 0, 2);
  const TDiagramMapping& m = f.ws.cad.diagram;
  EXPECT_EQ(m.WyMin, -1.5L);
  EXPECT_EQ(m.WyMax, 1);
  EXPECT_EQ(f.ws.cad.SheetKind, 1);
  // The x axis at y = 0 runs 5 % beyond the frame.
  bool xAxis = false;
  for (const auto& o : Ops(*log, "LINE")) {
    xAxis |=
        o.numbers[1] == DiagY(m, 0) && o.numbers[3] == DiagY(m, 0) && o.numbers[2] == DiagX(m, 105);
  }
  EXPECT_TRUE(xAxis);

  // Clearing the log leaves only the clipped lines below to be counted.
  log->clear();
  DiagClippedLine(f.ws, 50, 0, 200, 0);         // inside -> outside: ends on the right border
  // Both ends lie outside 0..100 in x, so the line is dropped.
  DiagClippedLine(f.ws, -50, 5, 150, -5);       // both outside: not drawn
  DiagClippedLine(f.ws, 10, 0.5L, 20, 1.005L);  // within the 1 % margin: drawn as is
  const auto lines = Ops(*log, "LINE");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].numbers[2], DiagX(m, 100));
  EXPECT_EQ(lines[1].numbers[3], DiagY(m, 1.005L));
}

TEST(DiagramFrame, LimitsDialogOnlyOffFilesAndCancelKeepsTheScale) {
  TCadFixture f;
  f.Record();
  f.ws.settings.EnterDiagramLimits = true;
  CadOpen(f.ws, cdScreen);
  DrawDiagramAxes(f.ws, "x", "y", "t", 0, 0, 100, 10, 2);
  // The limits dialog is not asked for on a screen drawing, even with EnterDiagramLimits set.
  EXPECT_TRUE(f.ui.diagramLimitRequests.empty());  // not for a screen drawing
  f.Open(cdDxf, "g.dxf");
  // A cancelled dialog neither aborts the drawing nor changes the computed limits.
  f.ui.QueueDiagramLimits(std::nullopt);
  DrawDiagramAxes(f.ws, "x", "y", "t", 0, 0, 100, 10, 2);
  EXPECT_FALSE(f.ws.messages.AbortFlag);
  EXPECT_EQ(f.ws.cad.diagram.WxMax, 100);
  // Entered limits replace both the mapping's WxMax and the stored DiagramLimits.
  f.ui.QueueDiagramLimits(std::array<long double, 4>{0, 0, 50, 1});
  DrawDiagramAxes(f.ws, "x", "y", "t", 0, 0, 100, 10, 2);
  EXPECT_EQ(f.ws.cad.diagram.WxMax, 50);
  EXPECT_EQ(f.ws.cad.diagram.DiagramLimits.xmax, 50);
  EXPECT_EQ(f.ui.diagramLimitRequests.back().helpNumber, 1950);
}

TEST(DiagramFrame, LogTicksReadAsTheirValues) {
  std::vector<long long> shown;
  for (int k = 0; k <= 15; ++k) {
    // Multiplying by 10 and rounding turns each tick's value into an integer; the first decade
    // reads 1, 8, 6, 4, 2, and each later decade rises 1, 2, 4, 6, 8 times its power of ten.
    shown.push_back(std::llround(std::pow(10.0L, LogTickPosition(-1 + 0.2L * k)) * 10));
  }
  EXPECT_EQ(shown, (std::vector<long long>{1, 8, 6, 4, 2, 10, 20, 40, 60, 80, 100, 200, 400, 600,
                                           800, 1000}));
}

}  // namespace
}  // namespace zod9::test
