// The shaft drawing: contour rules at steps, dimensions, text height, the
// bearing inserts and the refusals before anything is opened.

#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "cad/ShaftDrawing.h"
#include "cad/ShaftDrawingTestSupport.h"

namespace zod9::test {
namespace {

struct TShaftFixture : TCadFixture {
  TShaftFixture() { log = Record(true); }
  void Draw(int kind, int mode, int device = cdDxf) {
    ws.messages.AbortFlag = false;
    if (device != cdScreen && !ws.shell.cadBatchMode) ui.QueueFile(dir.File("t.dxf"));
    DrawShaft(ws, device, kind, mode);
  }
  std::vector<std::string> Errors() const { return ui.Boxes(TBoxKind::Error); }
  std::shared_ptr<TRecording> log;
};

TEST(ShaftDrawing, EqualCylindersDrawNoFaceLineBetweenThem) {
  TShaftFixture f;
  SetSections(f.ws.model, {{50, 30, 30, 0, 0, 1}, {40, 30, 30, 0, 0, 1}});
  f.Draw(kDrawShaft, 0);
  EXPECT_TRUE(HasLine(*f.log, 0, -15, 0, 15, "5"));
  EXPECT_TRUE(HasLine(*f.log, 90, -15, 90, 15, "5"));
  for (const auto& l : Ops(*f.log, "LINE", "5")) {
    EXPECT_FALSE(Near(l.numbers[0], 50) && Near(l.numbers[2], 50));
  }
  EXPECT_TRUE(Ops(*f.log, "ARC").empty());
}

TEST(ShaftDrawing, FilletsAtStepsUpAndDown) {
  TShaftFixture f;
  SetSections(f.ws.model, {{50, 30, 30, 0, 0, 2}, {40, 40, 40, 0, 0, 2}, {30, 30, 30, 0, 0, 1}});
  f.Draw(kDrawShaft, 0);
  const TRecording& log = *f.log;
  // Up 30 -> 40: the 30 contour ends 2 mm early, two quarter arcs at x = 50.
  EXPECT_TRUE(HasLine(log, 0, 15, 48, 15, "5"));
  EXPECT_TRUE(HasLine(log, 0, -15, 48, -15, "5"));
  EXPECT_TRUE(HasLine(log, 50, -20, 50, 20, "5"));
  // Down 40 -> 30 with the radius of the 40 section: the 30 contour starts late.
  EXPECT_TRUE(HasLine(log, 50, 20, 90, 20, "5"));
  EXPECT_TRUE(HasLine(log, 92, 15, 120, 15, "5"));
  EXPECT_TRUE(HasLine(log, 90, -20, 90, 20, "5"));
  std::vector<std::vector<Real>> arcs;
  for (const auto& a : Ops(log, "ARC", "5")) arcs.push_back(a.numbers);
  const std::vector<std::vector<Real>> expected{
      {48, -17, 2, 0, 90}, {48, 17, 2, 270, 0}, {92, 17, 2, 180, 270}, {92, -17, 2, 90, 180}};
  EXPECT_EQ(arcs, expected);
}

TEST(ShaftDrawing, BoresAreHiddenLinesClosedWhereTheyEnd) {
  TShaftFixture f;
  SetSections(f.ws.model, {{50, 40, 40, 20, 20, 0}, {30, 40, 40, 0, 0, 0}});
  f.Draw(kDrawShaft, 0);
  EXPECT_TRUE(HasLine(*f.log, 0, 10, 50, 10, "2"));
  EXPECT_TRUE(HasLine(*f.log, 0, -10, 50, -10, "2"));
  EXPECT_TRUE(HasLine(*f.log, 50, -10, 50, 10, "2"));
}

TEST(ShaftDrawing, ConeAndCylinderDiameterDimensions) {
  TShaftFixture f;
  SetSections(f.ws.model, {{40, 30, 30, 0, 0, 0}, {80, 40, 60, 0, 0, 0}});
  f.Draw(kDrawShaft, 1);
  const TRecording& log = *f.log;
  EXPECT_TRUE(HasText(log, "De1= 30"));
  EXPECT_TRUE(HasText(log, "Deo2= 40"));
  EXPECT_TRUE(HasText(log, "Den2= 60"));
  EXPECT_FALSE(HasText(log, "Deo1= 30"));
  EXPECT_TRUE(HasLine(log, 20, -15, 20, 15, "3"));    // cylinder: middle
  EXPECT_TRUE(HasLine(log, 60, -20, 60, 20, "3"));    // cone: a quarter from its start
  EXPECT_TRUE(HasLine(log, 100, -30, 100, 30, "3"));  // and from its end
  for (const char* coordinate : {"0", "40", "120"}) EXPECT_TRUE(HasText(log, coordinate));
}

TEST(ShaftDrawing, TextHeightFromTheLargestDiameter) {
  for (const auto& [diameter, height] :
       {std::pair{Real{52.5L}, Real{3.5L}}, {Real{120}, Real{3.5L}}, {Real{30}, Real{2}}}) {
    TShaftFixture f;
    SetSections(f.ws.model, {{100, diameter, diameter, 0, 0, 0}});
    const TDrawingOptions stored = f.ws.model.DrawingSettings;
    f.Draw(kDrawShaft, 2);
    EXPECT_NEAR(static_cast<double>(f.ws.cad.DimScale), static_cast<double>(height * 2 / 7), 1e-12);
    // The standard sizes are the drawing's own: the stored settings stay.
    const TDrawingOptions& o = f.ws.model.DrawingSettings;
    EXPECT_EQ(o.textHeight, stored.textHeight);
    EXPECT_EQ(o.spacing, stored.spacing);
  }
  TShaftFixture f;
  SetSections(f.ws.model, {{100, 30, 30, 0, 0, 0}});
  f.ws.model.DrawingSettings = {true, 8, 5, 3};
  f.Draw(kDrawShaft, 2);
  EXPECT_EQ(f.ws.model.DrawingSettings.textHeight, 5);
  EXPECT_TRUE(HasLine(*f.log, 0, 15, 0, 15 + 8 + 5.0L / 7 * 2, "3"));  // extension past y = 15 + 8
}

// Length dimensions of each mode for sections 20, 30 (largest), 50 long.
TEST(ShaftDrawing, LengthDimensionModes) {
  const std::vector<std::pair<int, std::vector<std::string>>> cases{
      {2, {"20", "30", "50"}},
      {4, {"20", "50", "100"}},
      {5, {"50", "80", "100"}},
      {6, {"20", "50", "100"}},
  };
  for (const auto& [mode, lengths] : cases) {
    TShaftFixture f;
    SetSections(f.ws.model, {{20, 30, 30, 0, 0, 0}, {30, 50, 50, 0, 0, 0}, {50, 40, 40, 0, 0, 0}});
    f.Draw(kDrawShaft, mode);
    std::vector<std::string> texts;
    for (const auto& t : Ops(*f.log, "TEXT")) {
      if (t.text.rfind("De", 0) != 0) texts.push_back(t.text);
    }
    EXPECT_EQ(texts, lengths) << mode;
  }
}

TEST(ShaftDrawing, BearingsInsertedAsBlocksOfTheRequiredSupports) {
  TShaftFixture f;
  TShaftModel& m = f.ws.model;
  SetSections(m, {{200, 40, 40, 0, 0, 0}});
  m.Supports.Kind = 2;
  m.Supports.xA = 20;
  m.Supports.xB = 180;
  SetBearing(m.Supports.Bearings[1], 1, "6208", 40, 80, 18);
  SetBearing(m.Supports.Bearings[2], 5, "NU208", 40, 80, 18);
  SetBearing(m.Supports.Bearings[3], 1, "6308", 40, 90, 23);  // not required for kind 2
  f.Draw(kDrawShaftWithBearings, 0);
  EXPECT_TRUE(f.Errors().empty());
  std::vector<std::string> blocks;
  for (const auto& b : Ops(*f.log, "BLOCK")) blocks.push_back(b.text);
  EXPECT_EQ(blocks, (std::vector<std::string>{"LAGER_A", "LAGER_B"}));
  const auto inserts = Ops(*f.log, "INSERT");
  ASSERT_EQ(inserts.size(), 2u);
  EXPECT_EQ(inserts[0].numbers, (std::vector<Real>{11, 0, 0, 1, 1}));
  EXPECT_EQ(inserts[1].numbers, (std::vector<Real>{189, 0, 180, 1, 1}));
  // The sheet height follows the largest bearing of all five: 0.6 · 90.
  const auto limits = Ops(*f.log, "LIMITS");
  ASSERT_EQ(limits.size(), 1u);
  EXPECT_NEAR(static_cast<double>(limits[0].numbers[0]), -10, 1e-12);
  EXPECT_NEAR(static_cast<double>(limits[0].numbers[2]), 210, 1e-12);
}

TEST(ShaftDrawing, TaperedBearingsAskForTheArrangement) {
  TShaftFixture f;
  TShaftModel& m = f.ws.model;
  SetSections(m, {{200, 40, 40, 0, 0, 0}});
  m.Supports.xA = 20;
  m.Supports.xB = 180;
  SetBearing(m.Supports.Bearings[1], 6, "30208", 40, 80, 19.75L);
  SetBearing(m.Supports.Bearings[2], 6, "30208", 40, 80, 19.75L);
  f.ui.QueueChoice(2);
  f.Draw(kDrawShaftWithBearings, 0);
  EXPECT_EQ(m.Supports.BearingArrangement, 2);
  EXPECT_EQ(f.ws.messages.HelpNumber, 7020);
  const auto inserts = Ops(*f.log, "INSERT");
  ASSERT_EQ(inserts.size(), 2u);
  EXPECT_EQ(inserts[0].numbers[2], 180);
  EXPECT_NEAR(static_cast<double>(inserts[0].numbers[0]), 20 + 19.75 / 2, 1e-12);
  EXPECT_EQ(inserts[1].numbers[2], 0);

  // The unattended mode draws the stored arrangement without asking.
  TShaftFixture g;
  g.ws.model = m;
  g.ws.model.Supports.BearingArrangement = 4;
  g.ws.shell.cadBatchMode = true;
  g.Draw(kDrawShaftWithBearings, 0);
  EXPECT_TRUE(g.ui.QueuesEmpty());
  const auto both = Ops(*g.log, "INSERT");
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].numbers[2], 180);
  EXPECT_EQ(both[1].numbers[2], 180);
}

TEST(ShaftDrawing, DimensionModeAskedAndRemembered) {
  TShaftFixture f;
  SetSections(f.ws.model, {{20, 30, 30, 0, 0, 0}, {30, 50, 50, 0, 0, 0}});
  f.ui.QueueChoice(2);
  f.Draw(kDrawShaft, kAskDimensionMode);
  EXPECT_EQ(f.ws.model.DrawingSettings.LastDimensionMode, 2);
  EXPECT_TRUE(HasText(*f.log, "30"));
  EXPECT_FALSE(Ops(*f.log, "CLOSE").empty());

  TShaftFixture g;
  SetSections(g.ws.model, {{20, 30, 30, 0, 0, 0}});
  g.ui.QueueChoice(0);  // cancelled: nothing is opened
  g.Draw(kDrawShaft, kAskDimensionMode);
  EXPECT_TRUE(g.log->empty());
}

TEST(ShaftDrawing, RefusalsOpenNothing) {
  struct TCase {
    int kind;
    std::function<void(TShaftModel&)> change;
    std::string message;  // as shown; empty: silently nothing
  };
  const std::vector<TCase> cases{
      {kDrawShaft, [](TShaftModel& m) { m.SectionCount = 0; }, "Pas d'arbre défini !"},
      {kDrawShaft, [](TShaftModel& m) { m.TotalLength = 0; }, ""},
      {kDrawShaftWithBearings, [](TShaftModel& m) { m.Supports.Bearings[1].Designation.clear(); },
       "Pas d'arbre à roulement A choisi !"},
      {3, [](TShaftModel& m) { m.Supports.Bearings[2].B = 0; },
       "données de paliers à roulement invalides B !"},
      {kDrawShaftWithBearings, [](TShaftModel& m) { m.Supports.Bearings[2].D = 0; },
       "données de paliers à roulement invalides B !"},
      {4, [](TShaftModel&) {}, "arbre seulement pour un logement de n fois (3)"},
      {6, [](TShaftModel& m) { m.Supports.Kind = 5; },
       "arbre seulement pour un logement de n fois (5)"},
      {kDrawShaftWithBearings, [](TShaftModel& m) { m.Supports.Kind = 4; },
       "Pas de palier à roulement choisi (C)"},
      {4,
       [](TShaftModel& m) {
         m.Supports.Kind = 4;
         SetBearing(m.Supports.Bearings[3], 1, "6208", 40, 0, 18);
       },
       "données de paliers à roulement invalides C !"},
  };
  for (const TCase& c : cases) {
    TShaftFixture f;
    TShaftModel& m = f.ws.model;
    SetSections(m, {{200, 40, 40, 0, 0, 0}});
    m.Supports.Kind = 2;
    SetBearing(m.Supports.Bearings[1], 1, "6208", 40, 80, 18);
    SetBearing(m.Supports.Bearings[2], 1, "6208", 40, 80, 18);
    c.change(m);
    f.Draw(c.kind, 0);
    EXPECT_TRUE(f.log->empty()) << c.message;
    const auto errors = f.Errors();
    if (c.message.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_EQ(errors.size(), 1u) << c.message;
      EXPECT_EQ(errors[0], c.message);
    }
  }
}

TEST(ShaftDrawing, ScreenShaftFallsBackToThePlainShaft) {
  TShaftFixture f;
  TShaftModel& m = f.ws.model;
  SetSections(m, {{200, 40, 40, 0, 0, 0}});
  m.Supports.Kind = 4;
  SetBearing(m.Supports.Bearings[1], 1, "6208", 40, 80, 18);
  SetBearing(m.Supports.Bearings[2], 1, "6208", 40, 80, 18);
  f.Draw(kDrawShaftWithBearingsOnScreen, 3, cdScreen);  // bearing C missing
  EXPECT_TRUE(f.Errors().empty());
  EXPECT_TRUE(Ops(*f.log, "INSERT").empty());
  EXPECT_TRUE(HasText(*f.log, "200"));  // coordinate dimension of the end (mode 1)
  EXPECT_TRUE(HasText(*f.log, "De1= 40"));
}

TEST(ShaftDrawing, AttachedMassesShownWithLoadValues) {
  for (bool show : {false, true}) {
    TShaftFixture f;
    TShaftModel& m = f.ws.model;
    SetSections(m, {{200, 40, 40, 0, 0, 0}});
    TAddedMass disc;
    disc.De = 300;
    disc.Di = 40;
    disc.b = 20;
    disc.x = 100;
    m.AddedMasses.Append(disc);
    m.ShowLoadValues = show;
    f.Draw(kDrawShaft, 0);
    EXPECT_EQ(HasLine(*f.log, 90, 20, 90, 150, "1"), show);
    EXPECT_EQ(HasLine(*f.log, 110, -20, 110, -150, "1"), show);
    const auto limits = Ops(*f.log, "LIMITS");
    ASSERT_EQ(limits.size(), 1u);
    // 4:3 sheet of the width 220 unless the disc needs more height.
    EXPECT_NEAR(static_cast<double>(limits[0].numbers[3]), show ? 165.0 : 82.5, 1e-9);
  }
}

// The boxes a drawing's texts take (generously: a character as wide as the
// text is high times its width factor) and what they must keep clear of.
struct TBox {
  Real x1, y1, x2, y2;
  bool Overlaps(const TBox& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
};

// The texts drawn on the sheet, outside block definitions, with their boxes.
std::vector<std::pair<std::string, TBox>> SheetTexts(const TRecording& log) {
  std::vector<std::pair<std::string, TBox>> texts;
  bool entities = false;
  for (const TRecordedOp& r : log) {
    if (r.op == "ENTITIES") entities = true;
    if (!entities || r.op != "TEXT") continue;
    const Real x = r.numbers[0], y = r.numbers[1], h = r.numbers[2], wf = r.numbers[3];
    const Real length = static_cast<Real>(r.text.size()) * h * wf;
    if (Near(r.numbers[4], 90)) {
      texts.push_back({r.text, {x - h, y, x, y + length}});
    } else {
      texts.push_back({r.text, {x, y, x + length, y + h}});
    }
  }
  return texts;
}

void GearboxShaft(TShaftModel& m) {
  SetSections(m, {{45, 30, 30, 0, 0, 1},
                  {30, 35, 35, 0, 0, 1},
                  {20, 45, 45, 0, 0, 1},
                  {50, 50, 50, 0, 0, 1},
                  {20, 45, 45, 0, 0, 1},
                  {35, 35, 35, 0, 0, 1}});
  m.Supports.Kind = 2;
  m.Supports.xA = 60;
  m.Supports.xB = 182.5L;
  SetBearing(m.Supports.Bearings[1], 1, "6207", 35, 72, 17);
  SetBearing(m.Supports.Bearings[2], 1, "6207", 35, 72, 17);
}

// In the shaft with its bearings every length, coordinate and diameter
// text, and every dimension line, stays clear of the bearings' outlines.
TEST(ShaftDrawing, DimensionsKeepClearOfTheBearings) {
  for (int mode = 1; mode <= kDimensionModeCount; ++mode) {
    TShaftFixture f;
    TShaftModel& m = f.ws.model;
    GearboxShaft(m);
    f.Draw(kDrawShaftWithBearings, mode);
    ASSERT_TRUE(f.Errors().empty());
    ASSERT_EQ(Ops(*f.log, "INSERT").size(), 2u);
    std::vector<TBox> bearings;
    for (int k = 1; k <= 2; ++k) {
      const TRollingBearing& b = m.Supports.Bearings[k];
      const Real x = k == 1 ? m.Supports.xA : m.Supports.xB;
      // Its section above and below the shaft: the rings from the bore to
      // the outer diameter.
      bearings.push_back({x - b.B / 2, b.d / 2, x + b.B / 2, b.D / 2});
      bearings.push_back({x - b.B / 2, -b.D / 2, x + b.B / 2, -b.d / 2});
    }
    const auto texts = SheetTexts(*f.log);
    EXPECT_GE(texts.size(), 6u) << mode;
    for (const auto& [text, box] : texts)
      for (const TBox& bearing : bearings)
        EXPECT_FALSE(box.Overlaps(bearing)) << "mode " << mode << ": '" << text << "'";
    // The dimension lines along the shaft pass above the bearings.
    for (const TRecordedOp& l : Ops(*f.log, "LINE", "3")) {
      const auto& n = l.numbers;
      if (!Near(n[1], n[3])) continue;
      const TBox line{std::min(n[0], n[2]), n[1] - 1e-9L, std::max(n[0], n[2]), n[1] + 1e-9L};
      for (const TBox& bearing : bearings)
        EXPECT_FALSE(line.Overlaps(bearing))
            << "mode " << mode << " at y " << static_cast<double>(n[1]);
    }
  }
}

// The diameter texts of bored sections cross no hidden bore line: inside
// the bore where they fit, in the wall where that is wide enough, else
// below the drawing with the dimension line led down to them.
TEST(ShaftDrawing, DiameterTextsKeepClearOfTheBoreLines) {
  for (int mode : {1, 3}) {
    TShaftFixture f;
    SetSections(f.ws.model, {{50, 40, 40, 20, 20, 0.5L},
                             {150, 60, 60, 20, 20, 0.5L},
                             {40, 60, 60, 44, 44, 0},  // a thin wall: the bore takes the text
                             {40, 45, 45, 4, 4, 0},    // a small bore: the wall takes it
                             {40, 45, 35, 15, 10, 0},  // a cone, bored: neither, below
                             {60, 45, 45, 15, 15, 0}});
    f.Draw(kDrawShaft, mode);
    // The bore lines, sloped ones of a bored cone too (the coordinate
    // lines on the same layer stand upright below the shaft).
    std::vector<TRecordedOp> bores;
    for (const TRecordedOp& l : Ops(*f.log, "LINE", "2"))
      if (!Near(l.numbers[0], l.numbers[2])) bores.push_back(l);
    ASSERT_EQ(bores.size(), 12u);
    int labels = 0;
    for (const auto& [text, box] : SheetTexts(*f.log)) {
      if (text.rfind("De", 0) == 0) ++labels;
      for (const TRecordedOp& bore : bores) {
        const auto& n = bore.numbers;
        for (int i = 0; i <= 100; ++i) {
          const Real x = n[0] + (n[2] - n[0]) * i / 100, y = n[1] + (n[3] - n[1]) * i / 100;
          const bool on = x > box.x1 && x < box.x2 && y > box.y1 && y < box.y2;
          EXPECT_FALSE(on) << "mode " << mode << ": '" << text << "' on the bore line at ("
                           << static_cast<double>(x) << ", " << static_cast<double>(y) << ")";
          if (on) break;
        }
      }
    }
    EXPECT_EQ(labels, 7) << mode;
  }
  // A solid shaft keeps its labels centred on the axis.
  TShaftFixture g;
  SetSections(g.ws.model, {{100, 40, 40, 0, 0, 0}});
  g.Draw(kDrawShaft, 1);
  for (const auto& [text, box] : SheetTexts(*g.log)) {
    if (text == "De1= 40") {
      EXPECT_NEAR(static_cast<double>(box.y1 + box.y2), 0, 2);
    }
  }
}

}  // namespace
}  // namespace zod9::test
