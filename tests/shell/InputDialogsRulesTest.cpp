// The identification, supports and calculation settings dialogs, the
// guided input of a new model and the Edit commands behind them, driven
// through ScriptedUi as a designer would fill them in.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "model/DataFileReader.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/EditCommands.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "shell/edit/SettingsDialog.h"
#include "shell/edit/SupportsDialog.h"
#include "shell/edit/TitleDialog.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using TTexts = std::map<std::string, std::string>;

// The data folder beside the built program, ending in a slash, which is the form DbfDir is given
// in here.
std::string BuiltDataDir() {
  return (std::filesystem::path(ZOD9_BINARY).parent_path() / "data").string() + "/";
}

std::string ExamplePath(const std::string& name) {
  return std::string(ZOD9_DATA_DIR) + "/examples/" + name + ".ax9";
}

// Returns a form answer that writes each text into its named field and then returns ok (true
// stands for OK, false for Cancel); an unknown field name fails the test without writing anything.
std::function<bool(Ui::TForm&)> Type(TTexts texts, bool ok = true) {
  return [texts = std::move(texts), ok](Ui::TForm& form) {
    for (const auto& [name, text] : texts) {
      Ui::TFormField* field = form.Field(name);
      EXPECT_NE(field, nullptr) << name;
      if (field) field->text = text;
    }
    return ok;
  };
}

// Expects the item to exist and to be marked available before returning it.
const TMenuItem& Item(const std::string& name) {
  const TMenuItem* item = FindMenuItem(name);
  EXPECT_NE(item, nullptr) << name;
  EXPECT_TRUE(item->available) << name;
  return *item;
}

// Catalogues are read from the built data folder and temporary files go to a fresh directory for
// each test.
class InputDialogs : public ::testing::Test {
 protected:
  InputDialogs() {
    ws.settings.DbfDir = BuiltDataDir();
    ws.settings.TempDir = temp.Dir();
  }
  void Open(const std::string& example) {
    ASSERT_TRUE(ReadDataFile(ws, ExamplePath(example))) << example;
  }

  test::TTempDir temp;
  ScriptedUi ui;
  Workspace ws{ui};
};

TEST_F(InputDialogs, SettingsClampAndConvertOnOk) {
  struct TCase {
    const char* field;
    const char* text;
    std::function<Real(const TShaftModel&)> stored;
    Real expected;
  };
  // Out-of-range texts are clamped: 20000 segments become 10000, 0 passes becomes 1, 1e9 passes
  // becomes 100, damping 0.9 becomes 0.7 and -1 becomes 0. A blank damping field stores 0, "20"
  // and "zwei" segments both end as 50, and a speed of 1500 is stored as 25, that is divided by
  // 60.
  const TCase cases[] = {
      {"Edit_segments", "20", [](const TShaftModel& m) { return Real(m.Settings.SegmentCount); },
       50},
      {"Edit_segments", "20000", [](const TShaftModel& m) { return Real(m.Settings.SegmentCount); },
       10000},
      {"Edit_segments", "zwei", [](const TShaftModel& m) { return Real(m.Settings.SegmentCount); },
       50},
      {"Edit_passes", "0", [](const TShaftModel& m) { return Real(m.Settings.DynamicPasses); }, 1},
      {"Edit_passes", "1e9", [](const TShaftModel& m) { return Real(m.Settings.DynamicPasses); },
       100},
      {"Edit_damping", "0.9", [](const TShaftModel& m) { return m.Settings.Damping; }, 0.7L},
      {"Edit_damping", "-1", [](const TShaftModel& m) { return m.Settings.Damping; }, 0},
      {"Edit_nwelle", "1500", [](const TShaftModel& m) { return m.Drive.Speed; }, 25},
      {"Edit_damping", "  ", [](const TShaftModel& m) { return m.Settings.Damping; }, 0},
  };
  // Each case gets its own workspace, freshly read from the example, so no case inherits the
  // settings stored by an earlier one.
  for (const TCase& c : cases) {
    ScriptedUi caseUi;
    Workspace w{caseUi};
    w.settings.DbfDir = BuiltDataDir();
    ASSERT_TRUE(ReadDataFile(w, ExamplePath("gearbox_input_shaft")));
    caseUi.QueueForm(Type({{c.field, c.text}}));
    EXPECT_TRUE(EditCalcSettings(w)) << c.field << " " << c.text;
    EXPECT_NEAR(static_cast<double>(c.stored(w.model)), static_cast<double>(c.expected), 1e-12)
        << c.field << " '" << c.text << "'";
    EXPECT_TRUE(w.model.ResultsValid) << "OK calculates";
  }
}

TEST_F(InputDialogs, SettingsShowTheStoredResonanceFlagAndTheirEnableRules) {
  Open("gearbox_input_shaft");
  // All vibration options and the resonance flag are switched off, with support kind 2, so the
  // dialog opens showing the resulting enable rules.
  ws.model.Settings.ResonanceDamping = false;
  ws.model.Settings.DynamicDeflection = false;
  ws.model.Settings.BendingVibrations = false;
  ws.model.Settings.TorsionalVibrations = false;
  ws.model.Supports.Kind = 2;
  const Real speed = ws.model.Drive.Speed;
  ui.QueueForm([](Ui::TForm& form) {
    EXPECT_FALSE(form.Field("CheckBox_resonance")->checked);
    EXPECT_FALSE(form.Field("CheckBox_dunkerley")->enabled);
    // The finite elements go with either kind of vibration.
    EXPECT_TRUE(form.Field("CheckBox_elementsfinis")->checked);
    EXPECT_FALSE(form.Field("CheckBox_elementsfinis")->enabled);
    form.Field("CheckBox_torsion")->checked = true;
    // Enable rules are applied in onChange; setting checked alone does not update the other
    // fields.
    form.onChange(form, "CheckBox_torsion");
    EXPECT_TRUE(form.Field("CheckBox_elementsfinis")->enabled);
    EXPECT_FALSE(form.Field("CheckBox_dunkerley")->enabled);
    form.Field("CheckBox_elementsfinis")->checked = false;
    EXPECT_FALSE(form.Field("Edit_passes")->enabled);
    EXPECT_FALSE(form.Field("Edit_nwelle")->enabled);
    EXPECT_FALSE(form.Field("Edit_damping")->enabled);
    // With support kind 2 the iteration factor stays greyed.
    EXPECT_FALSE(form.Field("Edit_eps")->enabled);  // two supports
    form.Field("CheckBox_jadyn")->checked = true;
    form.onChange(form, "CheckBox_jadyn");
    EXPECT_TRUE(form.Field("Edit_passes")->enabled);
    EXPECT_TRUE(form.Field("CheckBox_resonance")->enabled);
    EXPECT_FALSE(form.Field("Edit_damping")->enabled);  // resonance still off
    // A field's side button puts in a fixed value: 3 passes, 1000 segments.
    form.onButton(form, "Edit_passes");
    EXPECT_EQ(form.Field("Edit_passes")->text, "3");
    form.onButton(form, "Edit_segments");
    EXPECT_EQ(form.Field("Edit_segments")->text, "1000");
    return true;
  });
  ASSERT_TRUE(EditCalcSettings(ws));
  EXPECT_FALSE(ws.model.Settings.ResonanceDamping);
  EXPECT_FALSE(ws.model.Settings.FiniteElementModes);
  EXPECT_TRUE(ws.model.Settings.DynamicDeflection);
  EXPECT_EQ(ws.model.Settings.DynamicPasses, 3);
  EXPECT_EQ(ws.model.Drive.Speed, speed);  // an untouched field keeps its exact value
}

// The supports are solved exactly: the iteration factor is shown greyed with
// the reason, also with three supports, and the model keeps what its file holds.
TEST_F(InputDialogs, SettingsShowTheIterationFactorUnused) {
  Open("line_shaft_three_supports");
  ASSERT_EQ(ws.model.Supports.Kind, 4);
  // A value that differs from the dialog's defaults, to show that OK keeps it although 0.02 was
  // typed into the greyed field.
  ws.model.Settings.Eps = 0.0123L;
  ui.QueueForm([](Ui::TForm& form) {
    const Ui::TFormField* eps = form.Field("Edit_eps");
    EXPECT_FALSE(eps->enabled);
    EXPECT_FALSE(eps->sideEnabled);
    EXPECT_EQ(eps->unit, "sans effet : solution exacte");
    form.Field("Edit_eps")->text = "0.02";
    return true;
  });
  ASSERT_TRUE(EditCalcSettings(ws));
  EXPECT_EQ(ws.model.Settings.Eps, 0.0123L);
}

TEST_F(InputDialogs, SettingsOkWithoutSectionsListsTheErrorsAndStaysOpen) {
  // With no sections, OK fails the model check: the dialog stays open and takes the next queued
  // form answer.
  ws.model.SectionCount = 0;
  int opened = 0;
  ui.QueueForm([&opened](Ui::TForm&) {
    ++opened;
    return true;  // refused: the next answer acts on the same dialog
  });
  // The error list that opens after the refused OK is answered by the queued choice 0 and left
  // with ESC.
  ui.QueueChoice(0);  // the error list, left with ESC
  ui.QueueForm([&opened](Ui::TForm&) {
    ++opened;
    return false;
  });
  EXPECT_FALSE(EditCalcSettings(ws));
  EXPECT_EQ(opened, 2);
  // Only one caption was recorded, so both form answers acted on the same open dialog.
  EXPECT_EQ(ui.formCaptions.size(), 1u);
  EXPECT_TRUE(ws.messages.FatalFlag);
  const auto selects = ui.Entries("select");
  ASSERT_FALSE(selects.empty());
  EXPECT_NE(selects.back().text.find("Message Erreur"), std::string::npos);
  EXPECT_TRUE(ws.messages.AbortFlag);
}

TEST_F(InputDialogs, SupportsShowTheFieldsOfEachCode) {
  Open("gearbox_input_shaft");
  // Twelve cases: every support code from 1 to 6, with and without stiffness.
  for (int code = 1; code <= 6; ++code) {
    for (bool stiffness : {false, true}) {
      ui.QueueForm([code, stiffness](Ui::TForm& form) {
        form.Field("RadioGroup_kind")->choice = code;
        form.onChange(form, "RadioGroup_kind");
        form.Field("CheckBox_stiffness")->checked = stiffness;
        form.onChange(form, "CheckBox_stiffness");
        // Number of position fields shown: 1 for code 1, 2 for codes 2 and 3, otherwise code minus
        // 1, so code 5 shows xA to xD. Stiffness fields follow the same count, but only with
        // stiffness checked and never for code 1; angles and pitch diameters only for code 3.
        const int used = code == 1 ? 1 : code <= 3 ? 2 : code - 1;
        const char* letters = "ABCDE";
        for (int k = 0; k < 5; ++k) {
          const std::string x = std::string("Edit_x") + letters[k];
          const std::string c = std::string("Edit_c") + letters[k];
          EXPECT_EQ(form.Field(x)->visible, k < used) << code << " " << x;
          EXPECT_EQ(form.Field(c)->visible, k < used && stiffness && code != 1)
              << code << " " << stiffness << " " << c;
        }
        for (const char* name : {"Edit_angleA", "Edit_angleB", "Edit_pitchA", "Edit_pitchB"})
          EXPECT_EQ(form.Field(name)->visible, code == 3) << code << " " << name;
        return false;
      });
      EXPECT_FALSE(EditSupports(ws));
    }
  }
  // Every form answer returned false, so the kind stays 2 as read from the file.
  EXPECT_EQ(ws.model.Supports.Kind, 2);  // every dialog was cancelled
}

TEST_F(InputDialogs, SupportsClampTheAnglesAndPitchDiametersAndTheClampEditsItsPosition) {
  Open("gearbox_input_shaft");
  const Real xA = ws.model.Supports.xA;
  ui.QueueForm([](Ui::TForm& form) {
    form.Field("RadioGroup_kind")->choice = 3;
    form.onChange(form, "RadioGroup_kind");
    // Values outside the limits: the angles are clamped to 50 and 0, the pitch diameters to 0.01
    // and 10000.
    form.Field("Edit_angleA")->text = "60";
    form.Field("Edit_angleB")->text = "-5";
    form.Field("Edit_pitchA")->text = "0";
    form.Field("Edit_pitchB")->text = "20000";
    form.Field("RadioGroup_arrangement")->choice = 2;
    return true;
  });
  ASSERT_TRUE(EditSupports(ws));
  const TSupportSet& s = ws.model.Supports;
  EXPECT_EQ(s.Kind, 3);
  EXPECT_EQ(s.AngleA, 50);
  EXPECT_EQ(s.AngleB, 0);
  EXPECT_EQ(s.PitchDiaA, 0.01L);
  EXPECT_EQ(s.PitchDiaB, 10000);
  EXPECT_EQ(s.BearingArrangement, 2);
  EXPECT_TRUE(ws.model.Modified);

  ui.QueueForm([](Ui::TForm& form) {
    form.Field("RadioGroup_kind")->choice = 1;
    form.onChange(form, "RadioGroup_kind");
    // With code 1, the first position field edits the clamp position xClamp, and xA keeps its
    // earlier value.
    form.Field("Edit_xA")->text = "12.5";
    return true;
  });
  ASSERT_TRUE(EditSupports(ws));
  EXPECT_EQ(ws.model.Supports.xClamp, 12.5L);
  EXPECT_EQ(ws.model.Supports.xA, xA);
}

TEST_F(InputDialogs, SupportsCommandRunsTheModelCheck) {
  Open("gearbox_input_shaft");
  ClearErrors(ws);
  // x = 900 lies beyond the shaft, so the check run after the edit reports a fatal error.
  ui.QueueForm(Type({{"Edit_xB", "900"}}));  // beyond the shaft's end
  RunInputEditor(ws, Item("mi_editlagerung"));
  EXPECT_EQ(ws.model.Supports.xB, 900);
  EXPECT_GT(ws.messages.ErrorCount, 0);
  EXPECT_TRUE(ws.messages.FatalFlag);
}

TEST_F(InputDialogs, IdentificationStoresCodePageTextsAndTheHeaderLine) {
  ui.QueueForm(Type({{"Edit_name", "Arbre d'entrée"},
                     {"Edit_number", "R1-1001"},
                     {"Edit_info1", std::string(80, 'x')}}));
  RunMenuCommand(ws, Item("mi_edittext"));
  const TTitleBlock& t = ws.model.Title;
  // The é is stored as the single code page 850 byte 0x82; the header line is the name, a tab,
  // "no.Dessin" and the number.
  EXPECT_EQ(t.drawingName,
            "Arbre d'entr\x82"
            "e");  // code page 850
  EXPECT_EQ(t.headerLine, t.drawingName + "\tno.DessinR1-1001");
  // The 80-character text is cut to 65 characters.
  EXPECT_EQ(t.info1.size(), 65u);
  EXPECT_TRUE(ws.model.Modified);

  ui.QueueForm([](Ui::TForm& form) {
    // On reopening, the stored byte is shown as é again; Cancel then leaves the stored name
    // unchanged.
    EXPECT_EQ(form.Field("Edit_name")->text, "Arbre d'entrée");
    form.Field("Edit_name")->text = "anders";
    return false;
  });
  RunMenuCommand(ws, Item("mi_edittext"));
  EXPECT_EQ(ws.model.Title.drawingName,
            "Arbre d'entr\x82"
            "e");
}

// Steps as masses, two gears and four supports; the code and the flags
// change between two runs. The user's entries stay exactly as entered.
TEST_F(InputDialogs, CalculatingTwiceKeepsTheUsersListCounts) {
  Open("gearbox_input_shaft");
  TShaftModel& m = ws.model;
  // A copy of gear 1 placed at x = 150 gives two gears, and support kind 4 with xC gives the extra
  // supports.
  TGearLoad second = m.GearLoads[1];
  second.x = 150;
  ASSERT_TRUE(m.GearLoads.Append(second));
  m.Supports.Kind = 4;
  m.Supports.xC = 120;
  m.Settings.StepsAsMasses = true;
  const auto counts = [&m] {
    return std::vector<int>{m.PointForces.count, m.LineLoads.count,   m.BendingMoments.count,
                            m.Torques.count,     m.AxialForces.count, m.AddedMasses.count};
  };
  const std::vector<int> before = counts();
  ui.QueueForm(Type({}));
  ASSERT_TRUE(EditCalcSettings(ws));
  // A calculation adds its derived entries to the user's lists, so the counts differ after it.
  EXPECT_NE(counts(), before);  // the run appended its derived entries

  ui.QueueForm([](Ui::TForm& form) {
    form.Field("RadioGroup_kind")->choice = 5;
    form.onChange(form, "RadioGroup_kind");
    form.Field("Edit_xD")->text = "170";
    return true;
  });
  // After the supports dialog with code 5, the counts are back to what the user entered.
  ASSERT_TRUE(EditSupports(ws));
  EXPECT_EQ(counts(), before);
  ui.QueueForm([](Ui::TForm& form) {
    form.Field("CheckBox_steps")->checked = false;
    form.Field("CheckBox_shaftweight")->checked = true;
    form.Field("CheckBox_massweight")->checked = true;
    return true;
  });
  ASSERT_TRUE(EditCalcSettings(ws));
  ASSERT_TRUE(ws.model.ResultsValid);
  // After the second calculation, undoing the derived loads restores exactly the user's counts.
  UndoDerivedLoads(m);
  EXPECT_EQ(counts(), before);
}

TEST_F(InputDialogs, InputMessagesAreShownAndTheCalculationListStays) {
  ws.messages.ErrorCount = 0;
  AddError(ws, "Averti.: from the last run");
  // Only the message added inside the callback is shown in a box; afterwards the list holds just
  // the earlier entry.
  RunWithInputMessages(ws, [this] { AddError(ws, "DBF #99 not found."); });
  ASSERT_EQ(ui.Boxes(TBoxKind::Message).size(), 1u);
  EXPECT_EQ(ui.Boxes(TBoxKind::Message)[0], "DBF #99 not found.");
  ASSERT_EQ(ws.messages.ErrorCount, 1);
  EXPECT_EQ(ws.messages.Error(1), "Averti.: from the last run");
}

}  // namespace
}  // namespace zod9
