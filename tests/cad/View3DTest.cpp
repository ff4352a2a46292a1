// The 3D view: projection presets, view angles that cannot be drawn, the
// "Coordinate System" dialog, the same lines in DXF, IGES and TXT with the
// shaft's box plus its load arrows, the loads as the schema shows them,
// every bore, and the screen view inside its sheet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "base/MathConstants.h"
#include "base/Paths.h"
#include "cad/DisplayList.h"
#include "cad/ShaftDrawing.h"
#include "cad/ShaftDrawingTestSupport.h"
#include "cad/View3D.h"
#include "support/ExampleRun.h"

namespace zod9::test {
namespace {

std::array<Real, 3> Radians(Real x, Real y, Real z) {
  return {x * kPi / 180, y * kPi / 180, z * kPi / 180};
}

TEST(View3D, PresetsProjectTheAxesOntoTheSheet) {
  struct Case {
    const char* what;
    std::array<Real, 3> degrees;
    std::array<std::array<Real, 2>, 3> axes;  // where x, y and z land
  } cases[] = {
      {"xy: plan view, x right, y up", {0, 90, -360}, {{{1, 0}, {0, 1}, {0, 0}}}},
      {"xz", {0, -360, 90}, {{{1, 0}, {0, 0}, {0, 1}}}},
      {"yz", {-360, 0, 90}, {{{0, 0}, {1, 0}, {0, 1}}}},
      {"default",
       {-15, 90, 210},
       {{{std::cos(-15 * kPi / 180), std::sin(-15 * kPi / 180)},
         {0, 1},
         {std::cos(210 * kPi / 180), std::sin(210 * kPi / 180)}}}},
  };
  for (const Case& c : cases) {
    const auto a = Radians(c.degrees[0], c.degrees[1], c.degrees[2]);
    EXPECT_TRUE(ViewAnglesUsable(a)) << c.what;
    const TView3D view = ProjectionOf(a);
    for (int k = 0; k < 3; ++k) {
      Real p[3] = {0, 0, 0};
      p[k] = 1;
      Real u = 0, v = 0;
      Project3D(view, p[0], p[1], p[2], u, v);
      EXPECT_NEAR(static_cast<double>(u), static_cast<double>(c.axes[k][0]), 1e-12) << c.what;
      EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.axes[k][1]), 1e-12) << c.what;
    }
  }
  // Angles that put every axis on one line leave no width or no height.
  for (const auto& d : {std::array<Real, 3>{-360, -360, 90},
                        {0, 0, 180},
                        {90, -90, -360},
                        {-360, -360, -360},
                        {NAN, 0, 90}}) {
    EXPECT_FALSE(ViewAnglesUsable(Radians(d[0], d[1], d[2]))) << d[0] << " " << d[1] << " " << d[2];
  }
}

TEST(View3D, TheDialogRefusesAnglesOnOneLineAndStoresTheAccepted) {
  TCadFixture f;
  f.ws.settings.View3D = Radians(-15, 90, 210);
  f.ui.QueueViewAngles([](Ui::TViewAngles& v) {
    EXPECT_EQ(ParseReal(v.angles[0]), -15);
    EXPECT_EQ(ParseReal(v.angles[1]), 90);
    EXPECT_EQ(ParseReal(v.angles[2]), 210);
    v.angles = v.presets[1].second;  // "xz"
    v.angles[0] = "-360";            // then x suppressed too: only z is left
    return true;
  });
  f.ui.QueueViewAngles([](Ui::TViewAngles& v) {
    v.angles = v.presets[0].second;  // "xy"
    return true;
  });
  EXPECT_TRUE(EditViewAngles(f.ws));
  ASSERT_EQ(f.ui.viewAngleRefusals.size(), 1u);
  const auto stored = f.ws.settings.View3D;
  EXPECT_NEAR(static_cast<double>(stored[0]), 0, 1e-15);
  EXPECT_NEAR(static_cast<double>(stored[1]), kPi / 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(stored[2]), -2 * kPi, 1e-15);

  // Cancelled: nothing changes, nothing is drawn.
  SetSections(f.ws.model, {{100, 20, 20, 0, 0, 0}});
  DrawShaft3D(f.ws, cdScreen);
  EXPECT_TRUE(f.ws.messages.AbortFlag);
  EXPECT_EQ(f.ws.settings.View3D, stored);
  EXPECT_TRUE(f.ws.cad.window.list.Records().empty());
}

// A shaft with a bore that starts at 0, a force, a line load and a line
// load without length; the calculation's force for support C comes after.
void LoadedShaft(TShaftModel& m) {
  SetSections(m, {{50, 30, 30, 0, 0, 0}, {100, 40, 40, 0, 16, 0}, {50, 30, 30, 10, 10, 0}});
  m.PointForces.count = 1;
  m.PointForces[1] = {-1000, 100, 0, ""};
  m.LineLoads.count = 2;
  m.LineLoads[1] = {5, 20, 70, 90, ""};
  m.LineLoads[2] = {5, 180, 180, 90, ""};
  // What a calculation on three supports appends: the line load of a gear
  // wheel, shown, and the two components of the reaction at C, left out.
  MarkDerivedLoadsStart(m);
  m.LineLoads.count = 3;
  m.LineLoads[3] = {8, 120, 140, 180, ""};
  m.Supports.Kind = 4;
  m.PointForces.count = 3;
  m.PointForces[2] = {300, 150, 45, ""};
  m.PointForces[3] = {-200, 150, 135, ""};
  m.ResultsValid = true;
}

struct TLines {
  size_t count = 0;
  std::array<double, 6> box{1e30, 1e30, 1e30, -1e30, -1e30, -1e30};
};

// The 3D lines of a TXT drawing file and their box (x, y, z).
TLines TxtLines(const std::string& text) {
  TLines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("3D_LINE\t", 0) != 0) continue;
    ++lines.count;
    std::istringstream fields(line.substr(8));
    for (int i = 0; i < 6; ++i) {
      std::string field;
      std::getline(fields, field, '\t');
      const double v = std::stod(field);
      lines.box[i % 3] = std::min(lines.box[i % 3], v);
      lines.box[i % 3 + 3] = std::max(lines.box[i % 3 + 3], v);
    }
  }
  return lines;
}

size_t DxfLineCount(const std::string& text) {
  std::istringstream in(text);
  size_t count = 0;
  std::string previous;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "LINE" && previous == "  0") ++count;
    previous = line;
  }
  return count;
}

size_t IgesLineCount(const std::string& text) {
  std::istringstream in(text);
  size_t count = 0;
  for (std::string line; std::getline(in, line);) {
    // Two directory lines per entity, both with the entity type.
    if (line.size() >= 73 && line[72] == 'D' && TrimBlanks(line.substr(0, 8)) == "110") ++count;
  }
  return count / 2;
}

TEST(View3D, DxfIgesAndTxtHoldTheSameLinesAndTheShaftsBoxWithItsArrows) {
  TCadFixture f;
  f.ws.settings.Edit3D = false;
  LoadedShaft(f.ws.model);
  std::map<int, std::string> files;
  for (int device : {cdDxf, cdIges, cdTxt}) {
    const std::string name = "view." + std::to_string(device);
    f.ui.QueueFile(f.dir.File(name));
    DrawShaft3D(f.ws, device);
    ASSERT_FALSE(f.ws.messages.AbortFlag) << device;
    files[device] = f.dir.Read(name);
  }
  // 144 segments: three lines each per frustum; the bore of section 2
  // (from 0) and of section 3; the end circles; 5 lines per arrow: one
  // force (not the reaction at C), 6 + 6 + 1 line-load arrows (the gear's
  // included) and 5 tail lines for each long line load.
  const size_t expected = 5 * 432 + 2 * 72 + 5 * 1 + 5 * 13 + 2 * 5;
  const TLines txt = TxtLines(files[cdTxt]);
  EXPECT_EQ(txt.count, expected);
  EXPECT_EQ(DxfLineCount(files[cdDxf]), expected);
  EXPECT_EQ(IgesLineCount(files[cdIges]), expected);

  // The shaft is 200 long and 40 thick; the force's arrow reaches 0.3 · 40
  // beyond the surface along +y, the line load's 0.15 · 40 along -z (its
  // arrows at 60 and 70 stand on the 40 mm section).
  const double expectedBox[6] = {0, -20, -(20 + 0.15 * 40), 200, 20 + 0.3 * 40, 20};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(txt.box[i], expectedBox[i], 1e-4) << i;
}

TEST(View3D, EveryBoreIsDrawnAndTheLoadsAsTheSchemaShowsThem) {
  TCadFixture f;
  f.ws.settings.Edit3D = false;
  auto log = f.Record();
  LoadedShaft(f.ws.model);
  f.ui.QueueFile(f.dir.File("v.dxf"));
  DrawShaft3D(f.ws, cdDxf);
  // Bores: sections 2 (starting at 0) and 3, and the end circle.
  EXPECT_EQ(Ops(*log, "3D_LINE", "21").size(), 2u * 432 + 72);
  EXPECT_EQ(Ops(*log, "3D_LINE", "17").size(), 5u);
  // Six arrows along each line load, one where it has no length.
  EXPECT_EQ(Ops(*log, "3D_LINE", "18").size(), 2 * (5u * 6 + 5) + 5);
}

TEST(View3D, ScreenViewFitsItsSheetWithTitleAndLabels) {
  TCadFixture f;
  f.ws.settings.Edit3D = false;
  LoadedShaft(f.ws.model);
  f.ws.model.ShowLoadValues = true;
  for (const auto& angles : {Radians(-15, 90, 210), Radians(0, 90, -360), Radians(-360, 0, 90)}) {
    f.ws.settings.View3D = angles;
    DrawShaft3D(f.ws, cdScreen);
    ASSERT_FALSE(f.ws.messages.AbortFlag);
    size_t lines = 0;
    std::vector<std::string> texts;
    for (const std::string& r : f.ws.cad.window.list.Records()) {
      TDisplayRecord d;
      if (!ParseDisplayRecord(r, d)) continue;
      if (d.code == TDisplayCode::Text) texts.push_back(d.text);
      if (d.code != TDisplayCode::Line) continue;
      ++lines;
      for (int i = 0; i < 4; i += 2) {
        EXPECT_GE(d.numbers[i], 0);
        EXPECT_LE(d.numbers[i], 160);
        EXPECT_GE(d.numbers[i + 1], 0);
        EXPECT_LE(d.numbers[i + 1], 120);
      }
    }
    EXPECT_GT(lines, 5u * 432);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "AX9 - 3D"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "y"), texts.end());  // an axis label
    bool forceLabel = false;
    for (const std::string& t : texts) forceLabel = forceLabel || t.rfind("F1=", 0) == 0;
    EXPECT_TRUE(forceLabel);
  }
}

// Turning works as a camera turned about the screen's axes: from the plan
// view x-y a quarter turn about the vertical shows the shaft end on (x
// points at the viewer), a quarter turn about the horizontal the x-z plane.
TEST(View3D, TurningMovesTheAxesAsATurnedCamera) {
  const Real q = kPi / 2;
  struct Case {
    const char* what;
    std::array<Real, 3> from;  // degrees
    Real yaw, pitch;
    std::array<Real, 3> to;  // degrees, -360 suppressed
  } cases[] = {
      {"no turn keeps the default view", {-15, 90, 210}, 0, 0, {-15, 90, -150}},
      {"no turn keeps the plan view", {0, 90, -360}, 0, 0, {0, 90, -360}},
      {"about the vertical", {0, 90, -360}, q, 0, {-360, 90, 180}},
      {"about the horizontal", {0, 90, -360}, 0, q, {0, -360, -90}},
      {"a whole turn comes back", {-15, 90, 210}, 4 * q, 0, {-15, 90, -150}},
  };
  // Angles compare on the circle: -180 and 180 degrees are one direction.
  auto difference = [](Real a, Real b) {
    return static_cast<double>(std::fabs(std::remainder(a - b, 360.0L)));
  };
  for (const Case& c : cases) {
    TView3DSession session;
    auto angles = Radians(c.from[0], c.from[1], c.from[2]);
    ASSERT_TRUE(TurnView3D(session, angles, c.yaw, c.pitch)) << c.what;
    for (size_t k = 0; k < 3; ++k) {
      if (c.to[k] == -360) {
        EXPECT_EQ(angles[k], -2 * kPi) << c.what << ", axis " << k;
      } else {
        EXPECT_LT(difference(angles[k] * 180 / kPi, c.to[k]), 1e-6) << c.what << ", axis " << k;
      }
    }
  }
  // A drag in many small steps ends where one long move does, every step
  // a view that can be drawn.
  TView3DSession stepped, once;
  auto a = Radians(-15, 90, 210), b = a;
  for (int i = 0; i < 90; ++i) {
    ASSERT_TRUE(TurnView3D(stepped, a, 0.01L, 0));
    EXPECT_TRUE(ViewAnglesUsable(a));
  }
  ASSERT_TRUE(TurnView3D(once, b, 0.9L, 0));
  for (size_t k = 0; k < 3; ++k) EXPECT_LT(difference(a[k] * 180 / kPi, b[k] * 180 / kPi), 1e-6);
  EXPECT_GT(difference(a[0] * 180 / kPi, -15), 1);
}

// The screen view asks for its angles once a session; later views keep the
// last angles, a drag over it turns and redraws it. A file still asks,
// with the last angles in the fields.
TEST(View3D, ScreenViewAsksOnceAndTurnsByDragging) {
  TCadFixture f;
  f.ws.settings.Edit3D = true;
  SetSections(f.ws.model, {{100, 20, 20, 0, 0, 0}, {50, 30, 30, 0, 0, 0}});
  f.ws.settings.View3D = Radians(-15, 90, 210);
  f.ui.QueueViewAngles([](Ui::TViewAngles& v) {
    v.angles = {"-20", "90", "200"};
    return true;
  });
  DrawShaft3D(f.ws, cdScreen);
  ASSERT_TRUE(f.ui.QueuesEmpty());
  ASSERT_FALSE(f.ws.messages.AbortFlag);
  const std::vector<std::string> first = f.ws.cad.window.list.Records();
  const auto chosen = f.ws.settings.View3D;

  DrawShaft3D(f.ws, cdScreen);  // nothing queued: a dialog would cancel
  EXPECT_FALSE(f.ws.messages.AbortFlag);
  EXPECT_EQ(f.ws.cad.window.list.Records(), first);

  ASSERT_TRUE(TurnScreenView3D(f.ws, 0.3L, -0.2L));
  EXPECT_NE(f.ws.settings.View3D, chosen);
  EXPECT_NE(f.ws.cad.window.list.Records(), first);
  EXPECT_GT(f.ws.cad.window.list.Records().size(), 100u);

  std::array<std::string, 3> offered;
  f.ui.QueueViewAngles([&offered](Ui::TViewAngles& v) {
    offered = v.angles;
    return false;
  });
  DrawShaft3D(f.ws, cdTxt);
  EXPECT_TRUE(f.ui.QueuesEmpty());
  EXPECT_NEAR(ParseReal(offered[0]), static_cast<double>(f.ws.settings.View3D[0] * 180 / kPi), 0.5);

  // Once another drawing replaced it, a drag turns nothing.
  const auto turned = f.ws.settings.View3D;
  f.ws.messages.AbortFlag = false;  // as every command starts
  DrawShaft(f.ws, cdScreen, kDrawShaft, 0);
  ASSERT_FALSE(f.ws.messages.AbortFlag);
  EXPECT_FALSE(TurnScreenView3D(f.ws, 0.3L, 0));
  EXPECT_EQ(f.ws.settings.View3D, turned);
}

TEST(View3D, CommandLineWritesTheViewOnEveryFileDevice) {
  for (const auto& [parameter, ext] :
       {std::pair{"/CAD1:11", ".dxf"}, {"/CAD2:11", ".igs"}, {"/CAD5:11", ".txt"}}) {
    TTempDir dir;
    EXPECT_EQ(RunExampleCad(dir, "gearbox_input_shaft", parameter), 0) << parameter;
    const std::string text = dir.Read(std::string("gearbox_input_shaft") + ext);
    EXPECT_GT(text.size(), 10000u) << parameter;
  }
}

}  // namespace
}  // namespace zod9::test
