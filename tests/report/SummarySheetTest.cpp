// The summary sheet "QUICK": table origins, nothing overlapping or leaving
// the sheet, the rows of each stress mode, and the unattended DXF and TXT.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/Paths.h"
#include "cad/CadTestSupport.h"
#include "cad/SummarySheet.h"
#include "calc/ShaftFixtures.h"
#include "platform/BatchUi.h"
#include "shell/Calculation.h"
#include "shell/CommandLine.h"
#include "shell/edit/GeometryTable.h"
#include "support/ExampleRun.h"

namespace zod9::test {
namespace {

// The rectangle a recorded text covers, from its origin to its estimated far corner.
struct TBox {
  Real x1, y1, x2, y2;
  std::string text;
};

std::vector<TBox> TextBoxes(const TRecording& log) {
  std::vector<TBox> boxes;
  for (const TRecordedOp& o : log) {
    if (o.op != "TEXT") continue;
    // The width assumes equal character widths: size times height times the fourth number; 10
    // characters at height 2.2 with factor 0.8 give 17.6. The height is the third number.
    const Real width = static_cast<Real>(o.text.size()) * o.numbers[2] * o.numbers[3];
    boxes.push_back(
        {o.numbers[0], o.numbers[1], o.numbers[0] + width, o.numbers[1] + o.numbers[2], o.text});
  }
  return boxes;
}

// Three supports, two bearings, eleven messages, the longest texts.
void LoadedSheet(TCadFixture& f, int stressMode) {
  TShaftModel& m = f.ws.model;
  SteppedShaftOnSupports(m, 4, 200);
  // The calculation runs in mode 1, and the requested mode is set afterwards, so mode 4 shows the
  // minimum safeties set by hand.
  m.Settings.StressMode = 1;
  ASSERT_TRUE(Calculate(f.ws));
  // The DIN 743 values need catalogue strengths; the sheet only shows them.
  m.Settings.StressMode = static_cast<Code>(stressMode);
  if (stressMode == 4) {
    f.ws.results.MinSD = 1.234L;
    f.ws.results.MinSF = 2.345L;
  }
  for (int k : {1, 2}) {
    // Bearings 1 and 2 fill the two bearing rows of the third table; the tiny Lna exercises
    // small-number formatting.
    TRollingBearing& b = m.Supports.Bearings[k];
    b.Designation = "NU 2212 ECP";
    b.L10 = 12345.678L;
    b.Lna = 1.5e-7L;
    b.Reliability = 3;
  }
  // Clearing first makes the messages table hold exactly the heading and these eleven rows.
  ClearErrors(f.ws);
  for (int i = 1; i <= 11; ++i) {
    AddError(f.ws, "Averti.: message " + std::to_string(i) + " ....................");
  }
}

TEST(SummarySheet, TablesAtTheirOriginsAndNothingOverlaps) {
  for (int mode : {1, 4}) {
    SCOPED_TRACE(mode);
    TCadFixture f;
    LoadedSheet(f, mode);
    const std::vector<TSheetTable> tables = SummarySheetTables(f.ws);
    ASSERT_EQ(tables.size(), 4u);
    const std::array<std::array<Real, 3>, 4> origins = {
        {{2, 114, 2.2L}, {110, 114, 2.2L}, {2, 45, 2.2L}, {110, 60, 2.5L}}};
    for (size_t t = 0; t < 4; ++t) {
      EXPECT_EQ(tables[t].x, origins[t][0]);
      EXPECT_EQ(tables[t].y, origins[t][1]);
      EXPECT_EQ(tables[t].textHeight, origins[t][2]);
    }
    EXPECT_EQ(tables[1].rows.size(), 4u);   // heading + A, B, C
    EXPECT_EQ(tables[2].rows.size(), 3u);   // heading + 2 bearings
    EXPECT_EQ(tables[3].rows.size(), 12u);  // heading + 11 messages

    // Recording starts before the sheet is drawn, so its drawing operations are captured.
    auto log = f.Record();
    ShowSummarySheet(f.ws, cdScreen);
    const std::vector<TBox> boxes = TextBoxes(*log);
    ASSERT_GT(boxes.size(), 40u);
    for (size_t i = 0; i < boxes.size(); ++i) {
      const TBox& a = boxes[i];
      EXPECT_GE(a.x1, 0) << a.text;
      EXPECT_LE(a.x2, 160) << a.text;
      EXPECT_GE(a.y1, 0) << a.text;
      EXPECT_LE(a.y2, 120) << a.text;
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const TBox& b = boxes[j];
        // Boxes that only touch along an edge count as apart, because the comparisons use <=.
        const bool apart = a.x2 <= b.x1 || b.x2 <= a.x1 || a.y2 <= b.y1 || b.y2 <= a.y1;
        EXPECT_TRUE(apart) << a.text << " | " << b.text;
      }
      EXPECT_EQ(a.text.find("e+38"), std::string::npos) << a.text;
      EXPECT_EQ(a.text.find("E38"), std::string::npos) << a.text;
    }
    bool safety = false;
    // A prefix test: the safety row appears only in mode 4.
    for (const TBox& b : boxes) safety |= b.text.rfind("Securite", 0) == 0;
    EXPECT_EQ(safety, mode == 4);
    for (const TRecordedOp& o : *log) {
      // Every number of every recorded operation must be finite, not only those of texts.
      for (Real v : o.numbers) EXPECT_TRUE(std::isfinite(v)) << o.op;
    }
  }
}

TEST(SummarySheet, UnattendedDxfAndText) {
  TTempDir dir;
  ASSERT_EQ(RunExampleCad(dir, "gearbox_input_shaft", "/CAD1:9"), 0);
  const std::string dxf = dir.Read("gearbox_input_shaft.dxf");
  EXPECT_NE(dxf.find("EXTREMUMS"), std::string::npos);
  EXPECT_NE(dxf.find("Moment flex.max"), std::string::npos);
  TTempDir text;
  ASSERT_EQ(RunExampleCad(text, "gearbox_input_shaft", "/CAD5:9"), 0);
  EXPECT_NE(text.Read("gearbox_input_shaft.txt").find("EXTREMUMS"), std::string::npos);

  // The DXF audit is optional; without python3, or later without ezdxf, the test ends as passed.
  if (!FileExists("/usr/bin/python3")) return;
  const std::string script = dir.Write("audit.py", R"(import sys
import ezdxf
print("errors", len(ezdxf.readfile(sys.argv[1]).audit().errors))
)");
  const std::string command =
      "/usr/bin/python3 " + script + " " + dir.File("gearbox_input_shaft.dxf") + " 2>&1";
  // pclose closes the pipe on every exit, and the read loop guards against a failed popen.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  if (output.find("No module named 'ezdxf'") != std::string::npos) return;
  EXPECT_NE(output.find("errors 0"), std::string::npos) << output;
}

// "Quick" of the geometry table stores the rows and shows the sheet of the
// shaft as it now stands; a later change of the rows drops those results.
TEST(SummarySheet, GeometryTableQuickShowsTheSheetOfTheEditedShaft) {
  TCadFixture f;
  SteppedShaftOnSupports(f.ws.model, 2, 200);
  auto log = f.Record();
  Real quickDeflection = 0;
  // The callback runs inside EditGeometryTable: Quick calculates with the slimmer rows and marks
  // the results valid; after a row changes, draw leaves them invalid.
  f.ui.QueueGrid([&](Ui::TGrid& grid) {
    for (auto& row : grid.rows) row[2] = row[3] = "20";  // a slimmer shaft
    grid.onButton(grid, "quick");
    EXPECT_TRUE(f.ws.model.ResultsValid);
    quickDeflection = f.ws.results.maximum.W;
    grid.rows[0][2] = grid.rows[0][3] = "30";
    grid.onButton(grid, "draw");
    EXPECT_FALSE(f.ws.model.ResultsValid);
    return true;
  });
  EditGeometryTable(f.ws);
  bool sheet = false;
  // The sheet is recognised by its messages heading among the recorded texts.
  for (const TBox& b : TextBoxes(*log)) sheet |= b.text == "Messages d'erreur:";
  EXPECT_TRUE(sheet);
  ASSERT_TRUE(Calculate(f.ws));
  EXPECT_GT(quickDeflection, 0);
  // Recalculating the final shaft, whose first row is 30, gives a different maximum deflection,
  // which shows that Quick used the rows as they stood at 20.
  EXPECT_NE(f.ws.results.maximum.W, quickDeflection);
}

}  // namespace
}  // namespace zod9::test
