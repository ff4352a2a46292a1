// The forms of the model editor's entries: shown in place with the model's
// values, stored as the record dialogs' OK stores them, refused whole with
// the reason when a field cannot be taken.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "model/DataFileReader.h"
#include "model/DataFileWriter.h"
#include "platform/ScriptedUi.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "shell/edit/SectionDialog.h"
#include "shell/editor/EntryForms.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using K = TEntryKind;

class EntryForms : public ::testing::Test {
 protected:
  EntryForms() { test::UseTestFolders(ws, temp); }
  void Open(const std::string& example) {
    ASSERT_TRUE(ReadDataFile(ws, test::ExamplePath(example))) << example;
  }
  std::string DataFile() const {
    std::ostringstream out;
    WriteDataFile(out, ws.model, ws.documentation, ws.settings);
    return out.str();
  }
  std::unique_ptr<TEntryForm> Form(TEntryRef ref) {
    auto entry = EntryForm(ws, ref);
    EXPECT_NE(entry, nullptr) << static_cast<int>(ref.kind) << " " << ref.index;
    return entry;
  }
  // Types the text into the field and commits the form.
  std::string Type(TEntryRef ref, const std::string& field, const std::string& text) {
    auto entry = Form(ref);
    if (!entry) return "no form";
    Ui::TFormField* f = entry->form.Field(field);
    EXPECT_NE(f, nullptr) << field;
    if (!f) return "no field";
    f->text = text;
    return CommitEntryForm(ws, *entry);
  }

  test::TTempDir temp;
  ScriptedUi ui;
  Workspace ws{ui};
};

// The lines of two data files that differ (the files have the same lines).
int ChangedLines(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string l, r;
  int changed = 0;
  while (std::getline(x, l)) {
    if (!std::getline(y, r)) return -1;
    if (l != r) ++changed;
  }
  return std::getline(y, r) ? -1 : changed;
}

TEST_F(EntryForms, ShowTheModelsValuesInTheConfiguredUnits) {
  struct TCase {
    const char* example;
    TEntryRef ref;
    const char* field;
    const char* metric;  // text and unit with millimetres
    const char* metricUnit;
    const char* english;
    const char* englishUnit;
  };
  const TCase cases[] = {
      {"gearbox_input_shaft", {K::Section, 2}, "Edit_De0", "35", "mm", "1.377953", "in"},
      {"gearbox_input_shaft", {K::Section, 2}, "Edit_L", "200", "mm", "7.874016", "in"},
      {"gearbox_input_shaft", {K::Torque, 1}, "Edit_T", "49.39291", "Nm", "437.1643", "lbfin"},
      {"fan_shaft_with_masses", {K::Mass, 1}, "Edit_m", nullptr, "kg", nullptr, "kg"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.example) + " " + c.field);
    Open(c.example);
    for (int system : {0, 1}) {
      ws.settings.UnitSystem = system;
      auto entry = Form(c.ref);
      ASSERT_NE(entry, nullptr);
      EXPECT_FALSE(entry->form.spin);
      EXPECT_FALSE(entry->form.units);
      const Ui::TFormField* f = entry->form.Field(c.field);
      ASSERT_NE(f, nullptr);
      const char* text = system == 0 ? c.metric : c.english;
      if (text) {
        EXPECT_EQ(f->text, text);
      }
      EXPECT_EQ(f->unit, system == 0 ? c.metricUnit : c.englishUnit);
    }
    ws.settings.UnitSystem = 0;
  }
}

TEST_F(EntryForms, NoFormForListNodesBearingsAndMissingEntries) {
  Open("gearbox_input_shaft");
  for (TEntryRef ref :
       {TEntryRef{K::Sections, 0}, TEntryRef{K::Bearing, 3}, TEntryRef{K::Section, 0},
        TEntryRef{K::Section, 7}, TEntryRef{K::PointForce, 1}, TEntryRef{K::None, 0}})
    EXPECT_EQ(EntryForm(ws, ref), nullptr) << static_cast<int>(ref.kind) << " " << ref.index;
}

// Every form committed untouched stores the model exactly as it was: no
// value takes a round trip through the display format or the units.
TEST_F(EntryForms, UntouchedFormsKeepEveryValueExactly) {
  for (const char* example : {"gearbox_input_shaft", "fan_shaft_with_masses"}) {
    for (int system : {0, 1}) {
      SCOPED_TRACE(std::string(example) + (system ? " inch" : " mm"));
      Open(example);
      ws.settings.UnitSystem = system;
      const std::string before = DataFile();
      const TShaftModel& m = ws.model;
      std::vector<TEntryRef> refs = {
          {K::Title, 0}, {K::Material, 0}, {K::Supports, 0}, {K::Settings, 0}};
      const std::pair<K, int> lists[] = {
          {K::Section, m.SectionCount},     {K::PointForce, m.PointForces.count},
          {K::LineLoad, m.LineLoads.count}, {K::BendingMoment, m.BendingMoments.count},
          {K::Torque, m.Torques.count},     {K::AxialForce, m.AxialForces.count},
          {K::Mass, m.AddedMasses.count},   {K::NotchZone, m.NotchZones.count},
          {K::GearLoad, m.GearLoads.count}};
      for (const auto& [kind, count] : lists)
        for (int i = 1; i <= count; ++i) refs.push_back({kind, i});
      for (const TEntryRef& ref : refs) {
        auto entry = Form(ref);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(CommitEntryForm(ws, *entry), "") << entry->form.caption;
        EXPECT_EQ(DataFile(), before) << entry->form.caption;
      }
      EXPECT_TRUE(ws.model.Modified);
    }
  }
}

TEST_F(EntryForms, OneChangedFieldChangesThatValueOnly) {
  struct TCase {
    const char* example;
    TEntryRef ref;
    const char* field;
    const char* text;
    std::function<Real(const TShaftModel&)> stored;
    Real expected;
    int lines = 1;  // of the data file that change
    int unitSystem = 0;
  };
  const TCase cases[] = {
      // A cylinder's end diameter follows its start.
      {"gearbox_input_shaft",
       {K::Section, 3},
       "Edit_De0",
       "47.5",
       [](const TShaftModel& m) { return m.Sections[3].De0 + m.Sections[3].Den; },
       95,
       2},
      {"gearbox_input_shaft",
       {K::Torque, 2},
       "Edit_x",
       "125",
       [](const TShaftModel& m) { return m.Torques[2].x; },
       125},
      // Typed in inches, kept in millimetres.
      {"gearbox_input_shaft",
       {K::Torque, 2},
       "Edit_x",
       "5",
       [](const TShaftModel& m) { return m.Torques[2].x; },
       127,
       1,
       1},
      {"gearbox_input_shaft",
       {K::Torque, 1},
       "Edit_T",
       "50",
       [](const TShaftModel& m) { return m.Torques[1].T; },
       50000},
      {"gearbox_input_shaft",
       {K::Material, 0},
       "Edit_E",
       "200000",
       [](const TShaftModel& m) { return m.Material.E; },
       200000},
      {"gearbox_input_shaft",
       {K::Settings, 0},
       "Edit_segments",
       "2000",
       [](const TShaftModel& m) { return Real(m.Settings.SegmentCount); },
       2000},
      {"gearbox_input_shaft",
       {K::Supports, 0},
       "Edit_xB",
       "175",
       [](const TShaftModel& m) { return m.Supports.xB; },
       175},
      {"fan_shaft_with_masses",
       {K::Mass, 1},
       "Edit_x",
       "111",
       [](const TShaftModel& m) { return m.AddedMasses[1].x; },
       111},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.example) + " " + c.field);
    Open(c.example);
    ws.settings.UnitSystem = c.unitSystem;
    const std::string before = DataFile();
    EXPECT_EQ(Type(c.ref, c.field, c.text), "");
    EXPECT_EQ(c.stored(ws.model), c.expected);
    EXPECT_EQ(ChangedLines(before, DataFile()), c.lines);
  }
}

TEST_F(EntryForms, SectionLengthMovesTheNextSectionAsTheDialogDoes) {
  Open("gearbox_input_shaft");
  // The same edit through the Edit menu's dialog and in place.
  ui.QueueForm([](Ui::TForm& form) {
    form.Field("Edit_l")->text = "40";
    return true;
  });
  ASSERT_TRUE(EditSectionRecord(ws, 2));
  const std::string modal = DataFile();
  Open("gearbox_input_shaft");
  EXPECT_EQ(Type({K::Section, 2}, "Edit_l", "40"), "");
  EXPECT_EQ(DataFile(), modal);
  EXPECT_EQ(ws.model.Sections[3].x0 - ws.model.Sections[2].x0, 40);
}

TEST_F(EntryForms, RefusedTextsNameTheFieldAndRangeAndLeaveTheModel) {
  struct TCase {
    TEntryRef ref;
    const char* field;
    const char* text;
    int unitSystem;
    const char* message;
  };
  const TCase cases[] = {
      {{K::Section, 2}, "Edit_De0", "abc", 0, "De0: Présentation non valide \"abc\" !"},
      {{K::Section, 2}, "Edit_De0", "", 0, "De0: Présentation non valide \"\" !"},
      {{K::Section, 2}, "Edit_De0", "-5", 0, "De0: Donnée valide: 0 ou 0.01 .. 1000000 mm !"},
      {{K::Section, 2}, "Edit_x0", "50000", 1, "x2: Donnée valide: -39370.08 .. 39370.08 in !"},
      {{K::Torque, 1}, "Edit_x", "2e6", 0, "x: Donnée valide: -1000000 .. 1000000 mm !"},
      {{K::Settings, 0}, "Edit_segments", "20", 0, "segments: Donnée valide: 50 .. 10000 !"},
      {{K::Material, 0}, "Edit_alpha0", "11", 0, "alpha 0: Donnée valide: 0 .. 10 !"},
  };
  Open("gearbox_input_shaft");
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.text);
    ws.settings.UnitSystem = c.unitSystem;
    ws.model.Modified = false;
    const std::string before = DataFile();
    EXPECT_EQ(Type(c.ref, c.field, c.text), c.message);
    EXPECT_EQ(DataFile(), before);
    EXPECT_FALSE(ws.model.Modified);
  }
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
}

// The bearing of a support is edited in place as the other entries are: a
// refused value is said to the editor, not in a box.
TEST_F(EntryForms, TheBearingsFormCommitsInPlace) {
  Open("gearbox_input_shaft");
  ws.model.Modified = false;
  const std::string before = DataFile();
  const std::string refusal = Type({K::Bearing, 2}, "Edit_n", "abc");
  EXPECT_NE(refusal.find("abc"), std::string::npos) << refusal;
  EXPECT_EQ(DataFile(), before);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(Type({K::Bearing, 2}, "Edit_theta", "85"), "");
  EXPECT_EQ(ws.model.Supports.Bearings[2].Theta, 85);
  std::unique_ptr<TEntryForm> entry = EntryForm(ws, {K::Bearing, 1});
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(IsEntryCommand(*entry, "Button_remove"));
  EXPECT_TRUE(RunEntryCommand(ws, *entry, "Button_remove"));
  EXPECT_TRUE(ws.model.Supports.Bearings[1].Designation.empty());
}

TEST_F(EntryForms, TheDialogsOwnRefusalRestoresTheModelWithoutABox) {
  Open("fan_shaft_with_masses");
  const std::string before = DataFile();
  auto entry = Form({K::Mass, 1});
  ASSERT_NE(entry, nullptr);
  entry->form.Field("RadioGroup_input")->choice = 2;
  entry->form.Field("Edit_m")->text = "5";
  entry->form.Field("Edit_J")->text = "0";  // no ring has this mass and no inertia
  EXPECT_EQ(CommitEntryForm(ws, *entry), "Pas de masse annulaire pour m, J, Di et rho !");
  EXPECT_EQ(DataFile(), before);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(EntryForms, ActionNamesAreTheEntryAndTheFieldsSymbol) {
  Open("fan_shaft_with_masses");
  struct TCase {
    TEntryRef ref;
    const char* field;
    const char* name;
  };
  const TCase cases[] = {
      {{K::Section, 3}, "Edit_De0", "Gradin d'arbre 3 De0"},
      {{K::Section, 1}, "Edit_L", "Gradin d'arbre 1 L"},
      {{K::Section, 1}, "CheckBox_decyl", "Gradin d'arbre 1 De cyl"},
      {{K::Material, 0}, "Edit_alpha0", "Matériau alpha 0"},
      {{K::Material, 0}, "Edit_etak", "Matériau eta k"},
      {{K::Material, 0}, "Edit_name", "Matériau"},
      {{K::Mass, 1}, "Edit_rho", "Masse 1 rho"},
      {{K::Mass, 1}, "Edit_name", "Masse 1 désignation"},
      {{K::Settings, 0}, "Edit_segments", "Réglage segments"},
  };
  for (const TCase& c : cases) {
    auto entry = Form(c.ref);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(EntryActionName(*entry, c.field), c.name);
  }
}

// The gear wheel's form stores what the prompt chain stores from the same
// answers: power 10 kW at 1500 1/min, alpha 20°, beta 0, d = 100, a = 200
// give u = 3, dw = 100 mm, Ft = P / (n·π·dw) = 1273.24 N, Fr = Ft·tan 20° =
// 463.42 N, Mt = 63.66 N·m; a ratio of 2, more than 5 % away, moves the
// centre distance to (u + 1)·d/2 = 150.
TEST_F(EntryForms, GearWheelDerivesItsForcesAsThePromptsDo) {
  Open("gearbox_input_shaft");
  ws.model.GearLoads.count = 1;
  auto entry = Form({K::GearLoad, 1});
  ASSERT_NE(entry, nullptr);
  Ui::TForm& f = entry->form;
  f.Field("RadioGroup_mode")->choice = 1;
  const std::pair<const char*, const char*> typed[] = {
      {"Edit_P", "10"},  {"Edit_n", "1500"}, {"Edit_alpha", "20"}, {"Edit_beta", "0"},
      {"Edit_d", "100"}, {"Edit_a", "200"},  {"Edit_u", "0"},      {"Edit_b", "20"}};
  for (const auto& [name, text] : typed) f.Field(name)->text = text;
  ASSERT_EQ(CommitEntryForm(ws, *entry), "");
  const TGearLoad& g = ws.model.GearLoads[1];
  EXPECT_NEAR(g.u, 3, 1e-12);
  EXPECT_NEAR(g.dw, 100, 1e-9);
  EXPECT_NEAR(g.Ft, 1273.2395, 1e-3);
  EXPECT_NEAR(g.Fr, 463.421, 1e-3);
  EXPECT_EQ(g.Fx, 0);
  EXPECT_NEAR(g.Mt, 63.662, 1e-3);
  EXPECT_EQ(g.HelixHand, 1);
  // Shown again and stored untouched, the wheel stays exactly as it is.
  const std::string stored = DataFile();
  entry = Form({K::GearLoad, 1});
  ASSERT_EQ(CommitEntryForm(ws, *entry), "");
  EXPECT_EQ(DataFile(), stored);

  entry = Form({K::GearLoad, 1});
  entry->form.Field("Edit_u")->text = "2";
  ASSERT_EQ(CommitEntryForm(ws, *entry), "");
  EXPECT_NEAR(ws.model.GearLoads[1].a, 150, 1e-9);

  // With the forces given, dw follows from them: 2000·Mt/Ft.
  entry = Form({K::GearLoad, 1});
  entry->form.Field("RadioGroup_mode")->choice = 2;
  entry->form.Field("Edit_Ft")->text = "1000";
  entry->form.Field("Edit_Mt")->text = "40";
  ASSERT_EQ(CommitEntryForm(ws, *entry), "");
  EXPECT_NEAR(ws.model.GearLoads[1].dw, 80, 1e-9);
  EXPECT_EQ(ws.model.GearInputMode, 2);

  entry = Form({K::GearLoad, 1});
  entry->form.Field("RadioGroup_mode")->choice = 1;
  entry->form.Field("Edit_alpha")->text = "40";
  EXPECT_EQ(CommitEntryForm(ws, *entry), "alpha: Donnée valide: 5 .. 30 ° !");
}

// The material's catalogue button runs the material command; cancelled,
// it leaves the model as it was.
TEST_F(EntryForms, CatalogueChoiceCancelledLeavesTheMaterial) {
  Open("gearbox_input_shaft");
  const std::string before = DataFile();
  auto entry = Form({K::Material, 0});
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(IsEntryCommand(*entry, kCatalogueButton));
  EXPECT_FALSE(IsEntryCommand(*entry, "Edit_E"));
  ui.QueueChoice(0);
  EXPECT_FALSE(RunEntryCommand(ws, *entry, kCatalogueButton));
  EXPECT_EQ(DataFile(), before);
}

}  // namespace
}  // namespace zod9
