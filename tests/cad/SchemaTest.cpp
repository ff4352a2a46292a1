// The loading schema: symbols at their sheet positions for every support
// kind, load components in the right plane row with their sign, the line
// load arrows, the refusals, and the file of the command line read back by
// an outside reader (ezdxf).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "cad/DrawingPalette.h"
#include "cad/Schema.h"
#include "cad/ShaftDrawingTestSupport.h"
#include "calc/ShaftFixtures.h"
#include "shell/Calculation.h"
#include "support/ExampleRun.h"

namespace zod9::test {
namespace {

constexpr Real kRowXy = 90;
constexpr Real kRowXz = 50;

// Sheet x of a shaft position on the 1200 mm test shaft.
Real X(Real x) {
  return 15 + 130 * x / 1200;
}

struct TSchemaFixture : TCadFixture {
  TSchemaFixture() {
    UniformShaft(ws.model, 1200, 50);
    ws.model.Supports.xA = 100;
    ws.model.Supports.xB = 1100;
    ws.model.Supports.xC = 400;
    ws.model.Supports.xD = 700;
    ws.model.Supports.xE = 900;
    log = Record();
  }
  bool Draw() {
    log->clear();
    return DrawSchema(ws, cdScreen);
  }
  std::shared_ptr<TRecording> log;
};

bool HasCircle(const TRecording& log, Real x, Real y, Real r) {
  for (const TRecordedOp& op : Ops(log, "CIRCLE")) {
    if (Near(op.numbers[0], x) && Near(op.numbers[1], y) && Near(op.numbers[2], r)) return true;
  }
  return false;
}

// Arrow solids of one layer with their tip in the shaft rows (not in the
// views along the axis at x = 152).
std::vector<TRecordedOp> RowArrows(const TRecording& log, const std::string& layer, Real y) {
  std::vector<TRecordedOp> out;
  for (const TRecordedOp& op : Ops(log, "SOLID", layer)) {
    if (Near(op.numbers[1], y) && op.numbers[0] < 150) out.push_back(op);
  }
  return out;
}

struct TSupportCase {
  int kind;
  int arrangement;
  Real xClamp;
  std::vector<Real> fixed;     // positions with the support circle
  std::vector<Real> floating;  // positions with the floating line under them
};

TEST(Schema, EverySupportKindDrawsItsSymbolsAtTheSupportPositions) {
  const std::vector<TSupportCase> cases = {
      {2, 1, 0, {100, 1100}, {1100}},
      {3, 1, 0, {100, 1100}, {}},
      {3, 2, 0, {100, 1100}, {}},
      {4, 1, 0, {100, 1100, 400}, {1100, 400}},
      {5, 1, 0, {100, 1100, 400, 700}, {1100, 400, 700}},
      {6, 1, 0, {100, 1100, 400, 700, 900}, {1100, 400, 700, 900}},
  };
  for (const TSupportCase& c : cases) {
    TSchemaFixture f;
    f.ws.model.Supports.Kind = static_cast<Code>(c.kind);
    f.ws.model.Supports.BearingArrangement = static_cast<Code>(c.arrangement);
    ASSERT_TRUE(f.Draw()) << c.kind;
    for (Real y : {kRowXy, kRowXz}) {
      for (Real x : c.fixed) EXPECT_TRUE(HasCircle(*f.log, X(x), y, 1)) << c.kind << " " << x;
      for (Real x : c.floating) {
        EXPECT_TRUE(HasLine(*f.log, X(x) - 3, y - 6, X(x) + 3, y - 6)) << c.kind << " " << x;
      }
      if (c.kind == 3) {
        // Angular bearings without contact angle: the foot turns outwards
        // (X arrangement) or inwards (O arrangement).
        const Real a = X(100), b = X(1100);
        const bool o = c.arrangement == 2;
        EXPECT_EQ(HasLine(*f.log, a - 3, y - 6, a + 4, y - 6), o) << y;
        EXPECT_EQ(HasLine(*f.log, a - 4, y - 6, a + 3, y - 6), !o) << y;
        EXPECT_EQ(HasLine(*f.log, b - 4, y - 6, b + 3, y - 6), o) << y;
        EXPECT_EQ(HasLine(*f.log, b - 3, y - 6, b + 4, y - 6), !o) << y;
      }
    }
  }
}

TEST(Schema, ClampHatchTurnsAtTheRightEnd) {
  for (Real xClamp : {Real(0), Real(1200)}) {
    TSchemaFixture f;
    f.ws.model.Supports.Kind = 1;
    f.ws.model.Supports.xClamp = xClamp;
    ASSERT_TRUE(f.Draw());
    const Real x = X(xClamp);
    EXPECT_TRUE(HasLine(*f.log, x, kRowXy + 6, x, kRowXy - 6));
    // The lowest stroke leaves (x, y - 4.5) at -225 degrees, or turned by -90.
    const Real s = 5 * std::sqrt(Real(0.5));
    const Real dx = xClamp == 0 ? -s : s;
    EXPECT_TRUE(HasLine(*f.log, x, kRowXy - 4.5L, x + dx, kRowXy - 4.5L + s)) << xClamp;
    EXPECT_FALSE(HasLine(*f.log, x, kRowXy - 4.5L, x - dx, kRowXy - 4.5L + s)) << xClamp;
  }
}

struct TAngleCase {
  Real w;
  int xy;  // sign of the arrow in the x-y row: +1 up, -1 down, 0 none
  int xz;
};

TEST(Schema, LoadComponentsStandInTheirPlaneWithTheirSignAndLabel) {
  for (const TAngleCase& c :
       std::vector<TAngleCase>{{0, 1, 0}, {45, 1, 1}, {90, 0, 1}, {180, -1, 0}, {270, 0, -1}}) {
    TSchemaFixture f;
    f.ws.model.ShowLoadValues = true;
    f.ws.model.PointForces.Append({1000, 600, c.w, ""});
    ASSERT_TRUE(f.Draw());
    for (const auto& [row, sign] : {std::pair{kRowXy, c.xy}, std::pair{kRowXz, c.xz}}) {
      const std::vector<TRecordedOp> arrows = RowArrows(*f.log, "17", row);
      ASSERT_EQ(arrows.size(), sign == 0 ? 0u : 1u) << c.w << " row " << row;
      if (sign == 0) continue;
      const auto& n = arrows[0].numbers;
      EXPECT_TRUE(Near(n[0], X(600))) << c.w;
      // The body lies below an upward arrow's tip.
      EXPECT_EQ(n[7]<n[1], sign> 0) << c.w << " row " << row;
    }
    // One label per row with a component, placed by the sign.
    int labels = 0;
    for (const TRecordedOp& op : Ops(*f.log, "TEXT")) {
      if (op.text.rfind("F1=", 0) != 0) continue;
      ++labels;
      EXPECT_EQ(op.text.rfind(c.w == 45 ? "F1=707." : "F1=1000N", 0), 0u) << op.text;
      EXPECT_EQ(op.text.back(), 'N');
      EXPECT_TRUE(Near(op.numbers[0], X(600) - 4));
      bool placed = false;
      for (const auto& [row, sign] : {std::pair{kRowXy, c.xy}, std::pair{kRowXz, c.xz}}) {
        if (sign != 0 && Near(op.numbers[1], sign > 0 ? row - 14 : row + 5)) placed = true;
      }
      EXPECT_TRUE(placed) << c.w << " " << op.numbers[1];
    }
    EXPECT_EQ(labels, std::abs(c.xy) + std::abs(c.xz)) << c.w;
  }
}

// A torque label where a line load is drawn above the axis hangs below it,
// clear of the arrows and of the load's label; elsewhere it stands above.
TEST(Schema, TorqueLabelsKeepClearOfLineLoadsAboveTheAxis) {
  TSchemaFixture f;
  f.ws.model.ShowLoadValues = true;
  f.ws.model.LineLoads.Append({-5, 500, 700, 0, ""});  // above the axis in x-y only
  f.ws.model.Torques.Append({40000, 600, ""});
  f.ws.model.Torques.Append({-40000, 200, ""});
  ASSERT_TRUE(f.Draw());
  int labels = 0;
  for (const TRecordedOp& op : Ops(*f.log, "TEXT")) {
    if (op.text.rfind("T", 0) != 0 || op.text.find("Nm") == std::string::npos) continue;
    ++labels;
    const Real bottom = op.numbers[1];
    const Real top = bottom + 1.2L * static_cast<Real>(op.text.size());
    const bool xy = std::fabs(bottom - kRowXy) < 30;
    const Real row = xy ? kRowXy : kRowXz;
    if (xy && op.text.rfind("T1=", 0) == 0) {
      EXPECT_LE(top, row) << op.text;  // wholly below the axis
      EXPECT_GT(bottom, row - 30) << op.text;
    } else {
      EXPECT_TRUE(Near(bottom, row + 3)) << op.text << " " << bottom;
    }
  }
  EXPECT_EQ(labels, 4);
}

TEST(Schema, WithoutLoadValuesOnlyHeaderAndPlaneNamesAreWritten) {
  TSchemaFixture f;
  TShaftModel& m = f.ws.model;
  m.Title.drawingNumber = "N-42";
  m.Title.drawingName = "Arbre";
  m.Title.info1 = "info un";
  m.PointForces.Append({1000, 600, 30, ""});
  m.LineLoads.Append({2, 200, 500, 0, ""});
  m.BendingMoments.Append({5e4L, 800, 0, ""});
  m.Torques.Append({1e5L, 300, ""});
  m.AxialForces.Append({300, 1000, ""});
  m.NotchZones.Append({1, 1, 1, 700, 750, ""});
  ASSERT_TRUE(f.Draw());
  std::vector<std::string> texts;
  for (const TRecordedOp& op : Ops(*f.log, "TEXT")) {
    if (op.layer != "30") texts.push_back(op.text);  // not the screen's footer
  }
  // The views along the axis name their axes "z" and "y".
  const std::vector<std::string> expected = {"N-42  Arbre", "info un", "xy-plan", "xz-plan",
                                             "z",           "y",       "z",       "y"};
  EXPECT_EQ(texts, expected);
  // The symbols are there all the same.
  EXPECT_FALSE(RowArrows(*f.log, "17", kRowXy).empty());
  EXPECT_FALSE(RowArrows(*f.log, "18", kRowXy).empty());
  EXPECT_FALSE(Ops(*f.log, "ARC", "19").empty());
  EXPECT_FALSE(Ops(*f.log, "SOLID", "20").empty());
  EXPECT_FALSE(Ops(*f.log, "SOLID", "21").empty());
}

TEST(Schema, ReactionForcesAppendedByTheCalculationAreNotDrawn) {
  TCadFixture f;
  SteppedShaftOnSupports(f.ws.model, 5, 200);
  ASSERT_TRUE(Calculate(f.ws));
  ASSERT_TRUE(f.ws.model.ResultsValid);
  ASSERT_EQ(f.ws.model.PointForces.count, 2 + 4);  // supports C and D, in both planes
  auto log = f.Record();
  ASSERT_TRUE(DrawSchema(f.ws, cdScreen));
  // F1 (30 degrees) and F2 (100 degrees) have a component in both planes.
  EXPECT_EQ(RowArrows(*log, "17", kRowXy).size(), 2u);
  EXPECT_EQ(RowArrows(*log, "17", kRowXz).size(), 2u);
  // The views along the axis show the user's two forces, once each.
  EXPECT_EQ(Ops(*log, "SOLID", "17").size(), 4u + 2u + 2u);
}

TEST(Schema, LineLoadsCountTheirArrowsAndALoadOfNoLengthEnds) {
  for (const auto& [x1, x2, arrows] :
       {std::tuple{Real(200), Real(500), 6u}, std::tuple{Real(500), Real(500), 1u}}) {
    TSchemaFixture f;
    f.ws.model.LineLoads.Append({-2, x1, x2, 0, ""});
    ASSERT_TRUE(f.Draw());
    const std::vector<TRecordedOp> row = RowArrows(*f.log, "18", kRowXy);
    ASSERT_EQ(row.size(), arrows) << x1 << ".." << x2;
    for (size_t k = 0; k < row.size(); ++k) {
      EXPECT_TRUE(Near(row[k].numbers[0], X(x1) + (X(x2) - X(x1)) * 0.2L * k)) << k;
    }
    EXPECT_TRUE(HasLine(*f.log, X(x1), kRowXy + 8, X(x2), kRowXy + 8));
  }
}

TEST(Schema, RefusesAShaftOfNoLengthAndAModelWithoutSections) {
  {
    TSchemaFixture f;
    f.ws.model.TotalLength = 0;
    EXPECT_FALSE(f.Draw());
    EXPECT_TRUE(f.ws.messages.AbortFlag);
    EXPECT_TRUE(Ops(*f.log, "LIMITS").empty());
    const std::vector<std::string> errors = f.ui.Boxes(TBoxKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Longueur"), std::string::npos) << errors[0];
  }
  {
    TSchemaFixture f;
    f.ws.model.SectionCount = 0;
    EXPECT_FALSE(f.Draw());
    EXPECT_EQ(f.ui.Boxes(TBoxKind::Error),
              std::vector<std::string>{Cp850ToUtf8(Oem("Pas d'arbre défini !"))});
  }
}

// The schema of every shipped example through the command line: the outside
// reader finds no error and nothing to fix, and everything lies on the sheet.
TEST(Schema, CommandLineWritesASchemaTheOutsideReaderAccepts) {
  if (!FileExists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  TTempDir dir;
  std::string files;
  for (const char* model : {"gearbox_input_shaft", "cantilever", "line_shaft_three_supports",
                            "fan_shaft_with_masses", "stepped_hollow_shaft"}) {
    ASSERT_EQ(RunExampleCad(dir, model, "/CAD1:10"), 0) << model;
    ASSERT_TRUE(FileExists(dir.File(std::string(model) + ".dxf"))) << model;
    files += " " + dir.File(std::string(model) + ".dxf");
  }
  const std::string script = dir.Write("check.py", R"(import sys
import ezdxf
from ezdxf import bbox
for name in sys.argv[1:]:
    doc = ezdxf.readfile(name)
    a = doc.audit()
    box = bbox.extents(doc.modelspace(), fast=True)
    out = box.extmin.x < -0.01 or box.extmin.y < -0.01 or box.extmax.x > 170.01 or box.extmax.y > 120.01
    print(name.split("/")[-1], len(a.errors), len(a.fixes), "outside" if out else "inside",
          len(doc.modelspace().query("SOLID")))
)");
  const std::string command = "/usr/bin/python3 " + script + files + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  if (output.find("No module named 'ezdxf'") != std::string::npos) GTEST_SKIP() << "no ezdxf";
  std::istringstream lines(output);
  std::string name, where;
  int errors = -1, fixes = -1, solids = 0, read = 0;
  while (lines >> name >> errors >> fixes >> where >> solids) {
    ++read;
    EXPECT_EQ(errors, 0) << name;
    EXPECT_EQ(fixes, 0) << name;
    EXPECT_EQ(where, "inside") << name;
    EXPECT_GT(solids, 0) << name;
  }
  EXPECT_EQ(read, 5) << output;
}

// The colours of the schema's layers (and the shaft's) stand out on the
// screen's background and on paper: a colour too close to the background
// (the torques' blue on black) is drawn lighter or darker, keeping its hue;
// one that stands out stays as it is.
TEST(Schema, LayerColoursStandOutOnTheScreenAndOnPaper) {
  const TSettings shipped;
  const std::uint32_t black = 0x000000, white = 0xFFFFFF;
  // The configured background (a platform colour, 0x00BBGGRR) as RGB.
  const std::uint32_t configured = (shipped.BackgroundColour & 0xFF) << 16 |
                                   (shipped.BackgroundColour & 0xFF00) |
                                   (shipped.BackgroundColour >> 16 & 0xFF);
  for (int layer : {1, 2, 3, 4, 5, 16, 17, 18, 19, 20, 21}) {
    const std::uint32_t colour =
        PaletteColour(GetColorTurbo(shipped.LayerColours[static_cast<size_t>(layer)]));
    for (const std::uint32_t background : {black, configured, white}) {
      const std::uint32_t drawn = ReadableColour(colour, background);
      EXPECT_GE(ContrastRatio(drawn, background), kReadableContrast)
          << "layer " << layer << " on " << std::hex << background;
    }
  }
  const std::uint32_t torque = PaletteColour(GetColorTurbo(shipped.LayerColours[20]));
  EXPECT_LT(ContrastRatio(torque, black), 3.0);  // what the screen showed before
  const std::uint32_t lighter = ReadableColour(torque, black);
  EXPECT_GT(lighter & 0xFF, (lighter >> 16) & 0xFF);  // still a blue
  const std::uint32_t yellow = PaletteColour(14);
  const std::uint32_t darker = ReadableColour(yellow, white);
  EXPECT_LT(darker & 0xFF, (darker >> 8) & 0xFF);                          // still a yellow
  EXPECT_EQ(ReadableColour(PaletteColour(12), black), PaletteColour(12));  // red on black stays
  EXPECT_EQ(ReadableColour(PaletteColour(9), white), PaletteColour(9));    // blue on paper stays
  EXPECT_NEAR(ContrastRatio(black, white), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(torque, torque), 1.0, 1e-12);
}

}  // namespace
}  // namespace zod9::test
