#include <gtest/gtest.h>

#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "shell/editor/ModelState.h"
#include "shell/editor/ModelTree.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using K = TEntryKind;
using A = TEntryAction;

struct ModelTreeTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir dir;

  void SetUp() override {
    test::UseTestFolders(ws, dir);
    ASSERT_TRUE(ReadDataFile(ws, test::ExamplePath("gearbox_input_shaft")));
  }
  std::string Stored() { return StoredForm(ws, CaptureModel(ws)); }
  Real Length(int i) { return ws.model.Section(i + 1).x0 - ws.model.Section(i).x0; }
  // The shaft's sections lie end to end and the end marker closes the length.
  void ExpectContiguous() {
    const TShaftModel& m = ws.model;
    for (int i = 1; i <= m.SectionCount; ++i) EXPECT_GT(Length(i), 0) << i;
    EXPECT_DOUBLE_EQ(static_cast<double>(m.Section(m.SectionCount + 1).x0),
                     static_cast<double>(m.Section(1).x0 + m.TotalLength));
  }
};

TEST_F(ModelTreeTest, TheTreeShowsTheWholeModel) {
  const std::vector<TTreeEntry> tree = ModelTree(ws);
  std::vector<K> kinds;
  for (const TTreeEntry& node : tree) kinds.push_back(node.ref.kind);
  EXPECT_EQ(kinds, (std::vector<K>{K::Title, K::Sections, K::Material, K::Supports, K::PointForces,
                                   K::LineLoads, K::BendingMoments, K::Torques, K::AxialForces,
                                   K::GearLoads, K::Masses, K::NotchZones, K::DutyCases,
                                   K::Settings}));
  const TTreeEntry& sections = tree[1];
  ASSERT_EQ(sections.children.size(), 6u);
  EXPECT_EQ(sections.text, "Gradins d'arbre (6), L = 200 mm");
  EXPECT_EQ(sections.children[0].text, "Gradin 1: Ø 30 × 45 mm");
  EXPECT_EQ(sections.children[3].ref, (TEntryRef{K::Section, 4}));
  const TTreeEntry& supports = tree[3];
  ASSERT_EQ(supports.children.size(), 2u);
  EXPECT_EQ(supports.children[1].text, "Appui B: x = 180 mm, 6207");
  EXPECT_EQ(tree[7].children[1].text, "Mt pignon: T = -49.39 Nm, x = 120 mm");
  EXPECT_EQ(tree[11].children[0].text, "rainure 1: βk = 1.8, x = 5 … 40 mm");
  EXPECT_EQ(tree[2].text, "Matériau: 42CrMo4+QT (42CrMo4)");
}

TEST_F(ModelTreeTest, SectionsGrowShrinkAndMoveAsAWhole) {
  const std::string original = Stored();
  const Real total = ws.model.TotalLength;

  // Appending continues the outline; the shaft grows by the new length.
  TEntryActionResult r = RunEntryAction(ws, {K::Sections, 0}, A::Insert);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(r.select, (TEntryRef{K::Section, 7}));
  EXPECT_EQ(r.name, "Insérer Gradin 7");
  EXPECT_EQ(ws.model.SectionCount, 7);
  EXPECT_EQ(ws.model.Section(7).De0, ws.model.Section(6).Den);
  EXPECT_EQ(ws.model.TotalLength, total + Length(7));
  ExpectContiguous();
  r = RunEntryAction(ws, {K::Section, 7}, A::Delete);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(r.name, "Effacer Gradin 7");
  EXPECT_EQ(Stored(), original);

  // Inserting before section 3 copies it; what follows moves on by its length.
  const Real x4 = ws.model.Section(4).x0;
  ASSERT_TRUE(RunEntryAction(ws, {K::Section, 3}, A::Insert).done);
  EXPECT_EQ(ws.model.Section(3).De0, ws.model.Section(4).De0);
  EXPECT_EQ(ws.model.Section(5).x0, x4 + Length(3));
  ExpectContiguous();
  ASSERT_TRUE(RunEntryAction(ws, {K::Section, 3}, A::Delete).done);
  EXPECT_EQ(Stored(), original);

  // Moving keeps every section's length and the shaft's.
  const Real l1 = Length(1), l2 = Length(2), d1 = ws.model.Section(1).De0;
  r = RunEntryAction(ws, {K::Section, 1}, A::MoveDown);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(r.select, (TEntryRef{K::Section, 2}));
  EXPECT_EQ(Length(1), l2);
  EXPECT_EQ(Length(2), l1);
  EXPECT_EQ(ws.model.Section(2).De0, d1);
  EXPECT_EQ(ws.model.TotalLength, total);
  ExpectContiguous();
  ASSERT_TRUE(RunEntryAction(ws, {K::Section, 2}, A::MoveUp).done);
  EXPECT_EQ(Stored(), original);

  ASSERT_TRUE(RunEntryAction(ws, {K::Section, 2}, A::Duplicate).done);
  EXPECT_EQ(ws.model.Section(3).De0, ws.model.Section(2).De0);
  EXPECT_EQ(Length(3), Length(2));
  ExpectContiguous();
}

TEST_F(ModelTreeTest, RefusalsLeaveTheModelAsItWas) {
  // The last section, the supports A and B, a full list.
  ws.model.SectionCount = 1;
  SetEndMarker(ws.model);
  std::string before = Stored();
  TEntryActionResult r = RunEntryAction(ws, {K::Section, 1}, A::Delete);
  EXPECT_FALSE(r.done);
  EXPECT_EQ(r.refusal, "pas d'arbre defini !");
  EXPECT_EQ(Stored(), before);

  r = RunEntryAction(ws, {K::Bearing, 2}, A::Delete);
  EXPECT_FALSE(r.done);
  EXPECT_FALSE(r.refusal.empty());
  EXPECT_FALSE(EntryActionApplies(ws, {K::Bearing, 1}, A::Delete));
  EXPECT_EQ(Stored(), before);

  for (int i = 0; i < kMaxPointForces; ++i)
    ASSERT_TRUE(RunEntryAction(ws, {K::PointForces, 0}, A::Insert).done);
  before = Stored();
  r = RunEntryAction(ws, {K::PointForces, 0}, A::Insert);
  EXPECT_FALSE(r.done);
  EXPECT_EQ(r.refusal, "Trop de forces!");
  EXPECT_EQ(ws.model.PointForces.count, kMaxPointForces);
  EXPECT_EQ(Stored(), before);
  // An entry that is not there is left alone.
  EXPECT_FALSE(RunEntryAction(ws, {K::Torque, 9}, A::Delete).done);
}

TEST_F(ModelTreeTest, ListEntriesAndSupports) {
  const std::string original = Stored();
  TEntryActionResult r = RunEntryAction(ws, {K::PointForces, 0}, A::Insert);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(ws.model.PointForces[1].Name, "F 1");
  ws.model.PointForces[1].F = 1200;
  ASSERT_TRUE(RunEntryAction(ws, {K::PointForce, 1}, A::Duplicate).done);
  ASSERT_EQ(ws.model.PointForces.count, 2);
  EXPECT_EQ(ws.model.PointForces[2].F, 1200);
  ws.model.PointForces[2].F = 800;
  ASSERT_TRUE(RunEntryAction(ws, {K::PointForce, 2}, A::MoveUp).done);
  EXPECT_EQ(ws.model.PointForces[1].F, 800);
  EXPECT_EQ(ws.model.PointForces[2].F, 1200);
  ASSERT_TRUE(RunEntryAction(ws, {K::PointForce, 1}, A::Delete).done);
  r = RunEntryAction(ws, {K::PointForce, 1}, A::Delete);
  EXPECT_EQ(r.select, (TEntryRef{K::PointForces, 0}));
  EXPECT_EQ(Stored(), original);

  // A third support between B and the shaft's end, and away again.
  r = RunEntryAction(ws, {K::Supports, 0}, A::Insert);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(ws.model.Supports.Kind, 4);
  EXPECT_EQ(r.select, (TEntryRef{K::Bearing, 3}));
  EXPECT_EQ(ws.model.Supports.xC, (180 + 200) / 2);
  EXPECT_EQ(ModelTree(ws)[3].children.size(), 3u);
  ASSERT_TRUE(RunEntryAction(ws, {K::Bearing, 3}, A::Delete).done);
  EXPECT_EQ(ws.model.Supports.Kind, 2);
}

TEST_F(ModelTreeTest, EditsWorkOnTheUsersEntriesOnly) {
  ASSERT_TRUE(Calculate(ws));
  // The gear's loads the run appended are not shown as the user's.
  ASSERT_GT(ws.model.LineLoads.count, 0);
  EXPECT_TRUE(ModelTree(ws)[5].children.empty());
  EXPECT_EQ(ModelTree(ws)[7].children.size(), 2u);
  EXPECT_FALSE(EntryExists(ws, {K::LineLoad, 1}));
  const TModelState taken = CaptureModel(ws);
  // Taking the model leaves the workspace's results alone.
  EXPECT_TRUE(ws.model.ResultsValid);
  EXPECT_FALSE(taken.model.ResultsValid);
  const int torques = taken.model.Torques.count;
  ASSERT_TRUE(RunEntryAction(ws, {K::Torques, 0}, A::Insert).done);
  EXPECT_EQ(ws.model.Torques.count, torques + 1);
  EXPECT_FALSE(ws.model.ResultsValid);
  RestoreModel(ws, taken);
  EXPECT_EQ(Stored(), StoredForm(ws, taken));
  EXPECT_TRUE(ws.model.Modified);
}

TEST_F(ModelTreeTest, EntryAtAPlaceOnTheDrawing) {
  struct Case {
    double x;
    TEntryRef expected;
  };
  const Case cases[] = {
      {60.5, {K::Bearing, 1}},  // support A at 60 (its width counts)
      {181, {K::Bearing, 2}},   // support B
      {20.2, {K::Torque, 1}},   // the torque at 20
      {30, {K::NotchZone, 1}},  // nothing at a point: the notch zone 5..40
      {150, {K::Section, 5}},   // only the section 145..165
      {-50, {}},                // off the shaft
  };
  for (const Case& c : cases) EXPECT_EQ(EntryAt(ws, c.x, 1), c.expected) << c.x;
  double from = 0, to = 0;
  ASSERT_TRUE(EntrySpan(ws, {K::Section, 2}, from, to));
  EXPECT_EQ(from, 45);
  EXPECT_EQ(to, 75);
  EXPECT_FALSE(EntrySpan(ws, {K::Material, 0}, from, to));
}

}  // namespace
}  // namespace zod9
