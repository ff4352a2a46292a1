/*
 * Drives the load, mass, notch-zone, section and geometry-table editors through main-menu items or
 * direct editor calls. A ScriptedUi plays the user: each test queues list, form, choice or grid
 * answers in the order the editor asks for them. Afterwards it checks the model, the Modified and
 * AbortFlag state, and the boxes, captions and list requests the ScriptedUi recorded. The
 * InputEditors fixture gives most tests the same shaft: two sections with two point forces. Tests
 * whose cases must not share recorded boxes build a fresh ScriptedUi and Workspace for each case.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "base/CodePage.h"
#include "platform/ScriptedUi.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "shell/edit/GeometryTable.h"
#include "shell/edit/LoadEditors.h"
#include "shell/edit/MassEditor.h"
#include "shell/edit/NotchZoneEditor.h"
#include "shell/edit/SectionEditor.h"

namespace zod9 {
namespace {

using TTexts = std::map<std::string, std::string>;

// A record dialog answer: the texts typed into the named fields, then OK.
std::function<bool(Ui::TForm&)> Type(TTexts texts, bool ok = true) {
  // The texts are moved into the lambda, so the answer owns them after Type returns. An unknown
  // field name fails the test but is skipped rather than dereferenced.
  return [texts = std::move(texts), ok](Ui::TForm& form) {
    for (const auto& [name, text] : texts) {
      Ui::TFormField* field = form.Field(name);
      EXPECT_NE(field, nullptr) << name;
      if (field) field->text = text;
    }
    // true confirms the dialog; false answers like "Annuler", and the typed texts are then not
    // stored.
    return ok;
  };
}

// Answers a form by leaving every field as shown and refusing the dialog.
std::function<bool(Ui::TForm&)> Cancel() {
  return [](Ui::TForm&) { return false; };
}

// ASSERT inside a void helper only leaves this helper, so the calling test carries on, already
// marked failed, when an item is missing or unavailable.
void RunItem(Workspace& ws, const std::string& item) {
  const TMenuItem* menuItem = FindMenuItem(item);
  ASSERT_NE(menuItem, nullptr) << item;
  ASSERT_TRUE(menuItem->available) << item;
  RunMenuCommand(ws, *menuItem);
}

// Base shaft for the editor tests. The ui member must come before ws because ws is built with a
// reference to it, and members are initialised in declaration order.
class InputEditors : public ::testing::Test {
 protected:
  InputEditors() {
    // Errors are raised as boxes, which Errors() and the Boxes checks below read back.
    ws.messages.ShowErrorBoxes = true;
    // Two sections [0,50) and [50,100), d 40 and 30.
    TShaftModel& m = ws.model;
    m.SectionCount = 2;
    // Resetting section 1 first gives every field not set here its default value. Section 2 copies
    // section 1 and then only moves its start and its diameters.
    m.Section(1) = TShaftSection{};
    m.Section(1).De0 = m.Section(1).Den = 40;
    m.Section(2) = m.Section(1);
    m.Section(2).x0 = 50;
    m.Section(2).De0 = m.Section(2).Den = 30;
    m.TotalLength = 100;
    // Called after TotalLength is set because the entry after the last section carries the shaft
    // end. The tests read it as Section(SectionCount + 1).x0.
    SetEndMarker(m);
    // Gives F 1 (100 N at x 10) and F 2 (200 N at x 20), the entries the list tests count and
    // compare against.
    for (int i = 1; i <= 2; ++i) {
      TPointForce f;
      f.F = 100.0L * i;
      f.x = 10.0L * i;
      f.Name = "F " + std::to_string(i);
      m.PointForces.Append(f);
    }
  }

  std::vector<std::string> Errors() const { return ui.Boxes(TBoxKind::Error); }

  ScriptedUi ui;
  Workspace ws{ui};
};

TEST_F(InputEditors, EveryListAtItsCapacityRefusesNew) {
  struct TCase {
    const char* item;
    TModelList list;
    std::function<void(TShaftModel&)> fill;
    std::function<int(const TShaftModel&)> count;
  };
  // Each case names the menu item, the list it edits, a filler that brings that list to its
  // capacity, and a reader for the resulting count.
  const TCase cases[] = {
      {"mi_editwelleStandard", TModelList::Sections,
       [](TShaftModel& m) {
         // kMaxSections sections of length 1 starting at 0, 1, 2, ..., so the shaft length equals
         // kMaxSections.
         for (int i = 1; i <= kMaxSections; ++i) {
           m.Section(i).x0 = i - 1;
           m.Section(i).De0 = m.Section(i).Den = 10;
         }
         m.SectionCount = kMaxSections;
         m.TotalLength = kMaxSections;
         SetEndMarker(m);
       },
       [](const TShaftModel& m) { return m.SectionCount; }},
      {"mi_editeinzelkraft", TModelList::PointForces,
       [](TShaftModel& m) {
         // Append returns false once the list is full, so this empty loop stops exactly at
         // capacity.
         while (m.PointForces.Append({})) {
         }
       },
       [](const TShaftModel& m) { return m.PointForces.count; }},
      {"mi_editstreckenlast", TModelList::LineLoads,
       [](TShaftModel& m) { m.LineLoads.count = kMaxLineLoads; },
       [](const TShaftModel& m) { return m.LineLoads.count; }},
      {"mi_editbiegemoment", TModelList::BendingMoments,
       [](TShaftModel& m) { m.BendingMoments.count = kMaxBendingMoments; },
       [](const TShaftModel& m) { return m.BendingMoments.count; }},
      {"mi_editdrehmoment", TModelList::Torques,
       [](TShaftModel& m) { m.Torques.count = kMaxTorques; },
       [](const TShaftModel& m) { return m.Torques.count; }},
      {"mi_editaxialkraft", TModelList::AxialForces,
       [](TShaftModel& m) { m.AxialForces.count = kMaxAxialForces; },
       [](const TShaftModel& m) { return m.AxialForces.count; }},
      {"mi_editmasse", TModelList::AddedMasses,
       [](TShaftModel& m) { m.AddedMasses.count = kMaxAddedMasses; },
       [](const TShaftModel& m) { return m.AddedMasses.count; }},
      {"mi_editkerbzone", TModelList::NotchZones,
       [](TShaftModel& m) { m.NotchZones.count = kMaxNotchZones; },
       [](const TShaftModel& m) { return m.NotchZones.count; }},
  };
  // A fresh ScriptedUi and Workspace per case start the error-box count at zero and the list at
  // its filler's state.
  for (const TCase& c : cases) {
    ScriptedUi caseUi;
    Workspace w{caseUi};
    c.fill(w.model);
    // Only a New answer is queued. The editor must refuse it before opening any form, so
    // formCaptions stays empty and exactly one box with the capacity text appears.
    caseUi.QueueList(Ui::kListNew);
    RunItem(w, c.item);
    EXPECT_EQ(c.count(w.model), Capacity(c.list)) << c.item;
    EXPECT_EQ(caseUi.Boxes(TBoxKind::Error),
              std::vector<std::string>{Cp850ToUtf8(CapacityMessage(c.list))})
        << c.item;
    EXPECT_TRUE(caseUi.formCaptions.empty()) << c.item;
    // Insert at the capacity is refused the same way.
    caseUi.QueueList(Ui::kListInsert, 1);
    RunItem(w, c.item);
    EXPECT_EQ(c.count(w.model), Capacity(c.list)) << c.item;
    EXPECT_EQ(caseUi.Boxes(TBoxKind::Error).size(), 2u) << c.item;
  }
  // Pins one capacity text exactly, after conversion from code page 850 to UTF-8.
  EXPECT_EQ(Cp850ToUtf8(CapacityMessage(TModelList::PointForces)), "Trop de forces!");
}

TEST_F(InputEditors, CancelledNewOrInsertLeavesTheListUnchanged) {
  const TShaftModel before = ws.model;
  ui.QueueList(Ui::kListNew);
  // The field is typed, but the form answers false, so the new entry must not be added.
  ui.QueueForm(Type({{"Edit_F", "999"}}, false));
  RunItem(ws, "mi_editeinzelkraft");
  // No list answer follows the cancelled form: a cancelled record dialog ends the editor run,
  // which is why AbortFlag is set at the end.
  EXPECT_EQ(ws.model.PointForces.count, 2);

  ui.QueueList(Ui::kListInsert, 2);
  ui.QueueForm(Cancel());
  RunItem(ws, "mi_editeinzelkraft");
  ASSERT_EQ(ws.model.PointForces.count, 2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(ws.model.PointForces[i].F, before.PointForces[i].F);
    EXPECT_EQ(ws.model.PointForces[i].Name, before.PointForces[i].Name);
  }
  EXPECT_TRUE(ws.messages.AbortFlag);
  // A New dialog is captioned with the number the entry would get (3 after two forces). An Insert
  // dialog is captioned with the position it goes to.
  EXPECT_EQ(ui.formCaptions,
            (std::vector<std::string>{"Force de cisaillement 3", "Force de cisaillement 2"}));
}

TEST_F(InputEditors, NewInsertDeleteAndTheListLines) {
  ui.QueueList(Ui::kListNew);
  // New appends "drei" as entry 3. Insert at 1 then copies the entry that was there and sets F 50,
  // giving 50, 100, 200, 300. Deleting choice 3 removes the 200 N force.
  ui.QueueForm(Type({{"Edit_F", "300"}, {"Edit_x", "30"}, {"Edit_name", "drei"}}));
  ui.QueueList(Ui::kListInsert, 1);
  ui.QueueForm(Type({{"Edit_F", "50"}}));
  // Delete without a selection asks which entry.
  ui.QueueList(Ui::kListDelete);
  // With no selection the editor asks which entry to delete. The four entries offered are the ones
  // checked through lastItems below.
  ui.QueueChoice(3);
  ui.QueueList(Ui::kListOk);
  RunItem(ws, "mi_editeinzelkraft");
  const auto& f = ws.model.PointForces;
  ASSERT_EQ(f.count, 3);
  EXPECT_EQ(f[1].F, 50);
  EXPECT_EQ(f[1].Name, "F 1");  // the copy of the entry that was there
  EXPECT_EQ(f[2].F, 100);
  EXPECT_EQ(f[3].F, 300);
  EXPECT_EQ(f[3].Name, "drei");
  EXPECT_EQ(ui.lastItems.size(), 4u);  // the delete question offered the four entries
  EXPECT_TRUE(ws.model.Modified);
  EXPECT_FALSE(ws.messages.AbortFlag);
  ASSERT_GE(ui.listRequests.size(), 1u);
  EXPECT_EQ(ui.listRequests[0].title, "forces de cisaillement");
  // The second list line shows the format: a two-digit number, the force in N, x in mm, the angle
  // w in degrees and the name in parentheses.
  EXPECT_EQ(ui.listRequests[0].lines[1], "F02 =200N   x=20mm   w=0°    (F 2)");
  // Every queued answer must be used, so the editor asked exactly these questions in this order.
  EXPECT_TRUE(ui.QueuesEmpty());
}

TEST_F(InputEditors, AStoredEditStaysAndMarksTheModelWhenTheListIsCancelled) {
  // Cleared first so that only the stored change can set Modified.
  ws.model.Modified = false;
  ui.QueueList(Ui::kListChange, 2);
  ui.QueueForm(Type({{"Edit_F", "500"}}));
  // A record confirmed in its dialog is stored at once. Cancelling the list afterwards keeps the
  // change and Modified, but still sets AbortFlag.
  ui.QueueList(Ui::kListCancel);
  RunItem(ws, "mi_editeinzelkraft");
  EXPECT_EQ(ws.model.PointForces[2].F, 500);
  EXPECT_TRUE(ws.model.Modified);
  EXPECT_TRUE(ws.messages.AbortFlag);
}

TEST_F(InputEditors, SpinButtonsStoreAndStepWithinTheList) {
  ui.QueueList(Ui::kListChange, 1);
  // "next" stores the shown entry (11 into entry 1) before it loads entry 2. "prev" on the first
  // entry and "next" on the last change nothing. The later cancel drops only the 22 typed into
  // entry 2.
  ui.QueueForm([](Ui::TForm& form) {
    form.Field("Edit_F")->text = "11";
    form.onButton(form, "prev");  // nothing before entry 1
    EXPECT_EQ(form.caption, "Force de cisaillement 1");
    form.onButton(form, "next");
    EXPECT_EQ(form.caption, "Force de cisaillement 2");
    EXPECT_EQ(form.Field("Edit_F")->text, "200");
    form.onButton(form, "next");  // nothing after the last entry
    EXPECT_EQ(form.caption, "Force de cisaillement 2");
    form.Field("Edit_F")->text = "22";
    form.onButton(form, "Edit_name");  // the default designation
    EXPECT_EQ(form.Field("Edit_name")->text, "F 2");
    return false;  // "Annuler" keeps the stores the spin button made
  });
  RunItem(ws, "mi_editeinzelkraft");
  EXPECT_EQ(ws.model.PointForces[1].F, 11);
  EXPECT_EQ(ws.model.PointForces[2].F, 200);
  EXPECT_TRUE(ws.model.Modified);
}

TEST_F(InputEditors, TextInNumberFieldsReadsAsZeroAndDesignationsAreCut) {
  ui.QueueList(Ui::kListChange, 1);
  // "abc" cannot be read as a number and becomes 0. "12,5" is read with a comma as the decimal
  // mark. The name is cut to 10 characters, "une très l", and kept in the OEM code page.
  ui.QueueForm(Type({{"Edit_F", "abc"}, {"Edit_x", "12,5"}, {"Edit_name", "une très longue"}}));
  ui.QueueList(Ui::kListOk);
  RunItem(ws, "mi_editeinzelkraft");
  EXPECT_EQ(ws.model.PointForces[1].F, 0);
  EXPECT_EQ(ws.model.PointForces[1].x, 12.5L);
  EXPECT_EQ(ws.model.PointForces[1].Name, Oem("une très l"));
}

TEST_F(InputEditors, MomentsAreTypedInNewtonMetres) {
  ui.QueueList(Ui::kListNew);
  // The stored moment is 1000 times the typed value: 2.5 becomes 2500.
  ui.QueueForm(Type({{"Edit_Mb", "2.5"}, {"Edit_x", "40"}}));
  ui.QueueList(Ui::kListOk);
  RunItem(ws, "mi_editbiegemoment");
  EXPECT_EQ(ws.model.BendingMoments[1].Mb, 2500);
}

TEST_F(InputEditors, TorqueBalanceButtonProposesTheBalancingTorque) {
  TShaftModel& m = ws.model;
  // Leaves a single torque of 0, so the balance button has no other torque to offset.
  m.Torques.count = 0;
  m.Torques.Append({});
  ui.QueueForm([](Ui::TForm& form) {
    form.onButton(form, "Edit_T");
    EXPECT_EQ(form.Field("Edit_T")->text, "0");  // no other torques
    return false;
  });
  // Opens torque record 1 directly, without the list. Because the form answered false, the call
  // returns false.
  EXPECT_FALSE(EditLoadRecord(ws, 4, 1));
  ui.QueueList(Ui::kListNew);
  ui.QueueForm([](Ui::TForm& form) {
    form.onButton(form, "Edit_T");
    return true;
  });
  ui.QueueList(Ui::kListOk);
  // Set after queuing but before the run: the new second torque's balance button must propose
  // -123456, the negative of the only other torque.
  m.Torques[1].T = 123456;
  RunItem(ws, "mi_editdrehmoment");
  ASSERT_EQ(m.Torques.count, 2);
  EXPECT_EQ(m.Torques[2].T, -123456);  // exact, not through the shown text
}

TEST_F(InputEditors, UntouchedDialogsKeepEveryValueInEnglishUnits) {
  TShaftModel& m = ws.model;
  // With UnitSystem 1 the dialogs show converted values. Switching units twice and confirming
  // without typing must store the original values exactly, not values read back from rounded text.
  ws.settings.UnitSystem = 1;
  m.Section(1).x0 = 0;
  m.Section(1).De0 = 25;
  // Values such as 123.456 and 3.3333, with many digits, would change on any round trip through
  // the converted text shown in the dialog.
  m.Section(1).Den = 123.456L;
  m.Section(1).Di0 = m.Section(1).Din = 3.3333L;
  m.Section(1).Rn = 0.4L;
  m.TotalLength = 100.001L;
  SetEndMarker(m);
  m.PointForces[1].F = 123.456L;
  m.PointForces[1].x = 25;
  m.PointForces[1].w = 33.3333L;
  m.LineLoads.Append({1.23456L, 25, 77.7777L, 10, "q 1"});
  m.BendingMoments.Append({123456.7L, 25, 45, "M 1"});
  m.Torques.Append({-98765.4321L, 12.345L, "T 1"});
  m.AxialForces.Append({1234.5678L, 99.99L, "Fx 1"});
  TAddedMass mass;
  mass.De = 101.01L, mass.Di = 40.4L, mass.b = 20.02L, mass.m = 1.23456L, mass.J = 0.00123456L;
  mass.x = 55.55L;
  m.AddedMasses.Append(mass);
  m.NotchZones.Append({1.234L, 2.345L, 3.456L, 10.01L, 20.02L, "K 1"});
  // A full copy taken before any dialog runs, for the exact comparisons below.
  const TShaftModel before = m;

  const char* const items[] = {"mi_editwelleStandard", "mi_editeinzelkraft", "mi_editstreckenlast",
                               "mi_editbiegemoment",   "mi_editdrehmoment",  "mi_editaxialkraft",
                               "mi_editmasse",         "mi_editkerbzone"};
  for (const char* item : items) {
    // For each list: change entry 1, switch units twice, confirm, then close the list with OK.
    ui.QueueList(Ui::kListChange, 1);
    // The unit switch twice and back, then OK without a change.
    ui.QueueForm([](Ui::TForm& form) {
      form.onButton(form, "units");
      form.onButton(form, "units");
      return true;
    });
    ui.QueueList(Ui::kListOk);
    RunItem(ws, item);
  }
  // The geometry grid gets the same treatment as the record dialogs.
  ui.QueueGrid([](Ui::TGrid& grid) {
    grid.onButton(grid, "units");
    grid.onButton(grid, "units");
    return true;
  });
  EditGeometryTable(ws);
  EXPECT_EQ(ws.settings.UnitSystem, 1);
  EXPECT_TRUE(ui.QueuesEmpty());

  // The loop runs to 3 so that the end marker after the two sections is compared as well.
  for (int i = 1; i <= 3; ++i) {
    const TShaftSection& a = m.Section(i);
    const TShaftSection& b = before.Section(i);
    EXPECT_TRUE(a.x0 == b.x0 && a.De0 == b.De0 && a.Den == b.Den && a.Di0 == b.Di0 &&
                a.Din == b.Din && a.Rn == b.Rn)
        << i;
  }
  EXPECT_EQ(m.TotalLength, before.TotalLength);
  EXPECT_EQ(m.PointForces[1].F, before.PointForces[1].F);
  EXPECT_EQ(m.PointForces[1].x, before.PointForces[1].x);
  EXPECT_EQ(m.PointForces[1].w, before.PointForces[1].w);
  EXPECT_EQ(m.LineLoads[1].q, before.LineLoads[1].q);
  EXPECT_EQ(m.LineLoads[1].x2, before.LineLoads[1].x2);
  EXPECT_EQ(m.BendingMoments[1].Mb, before.BendingMoments[1].Mb);
  EXPECT_EQ(m.Torques[1].T, before.Torques[1].T);
  EXPECT_EQ(m.Torques[1].x, before.Torques[1].x);
  EXPECT_EQ(m.AxialForces[1].Fx, before.AxialForces[1].Fx);
  const TAddedMass& a = m.AddedMasses[1];
  // rho is compared too, although the test never set it: it must keep its default.
  EXPECT_TRUE(a.De == mass.De && a.Di == mass.Di && a.b == mass.b && a.m == mass.m &&
              a.J == mass.J && a.x == mass.x && a.rho == mass.rho);
  EXPECT_EQ(m.NotchZones[1].BetaK, before.NotchZones[1].BetaK);
  EXPECT_EQ(m.NotchZones[1].x2, before.NotchZones[1].x2);
}

TEST(MassDialogTest, DimensionsToMassAndBack) {
  // Ring 100 x 40 x 20 mm, rho 7.8 kg/dm³: m = rho·b·π/4·(De² − Di²) = 1.029186 kg,
  // J = m/8·(De² + Di²) = 1.029186/8 · 0.0116 m² = 1.492320e-3 kg·m².
  const TMassInertia mj = MassFromDimensions(100, 40, 20, 7.8L);
  EXPECT_NEAR(mj.m, 1.029186L, 1e-6L);
  EXPECT_NEAR(mj.J, 1.492320e-3L, 1e-9L);
  Real De = 0, b = 0;
  // The inverse of MassFromDimensions: given m, J, Di 40 and rho 7.8, it recovers De 100 and b 20.
  ASSERT_TRUE(DimensionsFromMass(mj.m, mj.J, 40, 7.8L, De, b));
  EXPECT_NEAR(De, 100, 1e-9L);
  EXPECT_NEAR(b, 20, 1e-9L);
  // No ring: De would not exceed Di, a zero density or mass.
  EXPECT_FALSE(DimensionsFromMass(1, 3.25e-4L, 50, 7.8L, De, b));
  EXPECT_FALSE(DimensionsFromMass(1, 1e-3L, 40, 0, De, b));
  EXPECT_FALSE(DimensionsFromMass(0, 1e-3L, 40, 7.8L, De, b));
}

TEST_F(InputEditors, MassDialogDerivesAndRefusesImpossibleRings) {
  TShaftModel& m = ws.model;
  ui.QueueList(Ui::kListNew);
  ui.QueueForm([](Ui::TForm& form) {
    // Switching to choice 1 and leaving Edit_rho recomputes m from De, Di, b and rho, shown with
    // six decimals.
    EXPECT_EQ(form.Field("RadioGroup_input")->choice, 2);  // opens on "m, J"
    form.Field("RadioGroup_input")->choice = 1;
    form.Field("Edit_De")->text = "100";
    form.Field("Edit_Di")->text = "40";
    form.Field("Edit_b")->text = "20";
    form.Field("Edit_rho")->text = "7.8";
    form.onLeave(form, "Edit_rho");
    EXPECT_EQ(form.Field("Edit_m")->text, "1.029186");
    return true;
  });
  // The inverse: m and J typed, De and b follow.
  ui.QueueList(Ui::kListNew);
  // The radio group is left as it opens, so m and J are the inputs and De and b are derived. The
  // typed m and J are rounded, which is why De and b are only checked to 0.01 below.
  ui.QueueForm(Type(
      {{"Edit_m", "1.029186"}, {"Edit_J", "0.00149232"}, {"Edit_Di", "40"}, {"Edit_rho", "7.8"}}));
  // Di 50, m 1, J 3.25e-4 give no ring: a message, the dialog stays open.
  ui.QueueList(Ui::kListNew);
  // This impossible ring gives one error box and the dialog opens again. The next queued form,
  // Cancel, answers that second opening, so three captions are recorded and only two masses are
  // stored.
  ui.QueueForm(Type({{"Edit_m", "1"}, {"Edit_J", "3.25e-4"}, {"Edit_Di", "50"}}));
  ui.QueueForm(Cancel());
  RunItem(ws, "mi_editmasse");

  ASSERT_EQ(m.AddedMasses.count, 2);
  EXPECT_NEAR(m.AddedMasses[1].m, 1.029186L, 1e-6L);
  EXPECT_NEAR(m.AddedMasses[1].J, 1.492320e-3L, 1e-9L);
  EXPECT_NEAR(m.AddedMasses[2].De, 100, 0.01L);
  EXPECT_NEAR(m.AddedMasses[2].b, 20, 0.01L);
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(ui.formCaptions.size(), 3u);
}

TEST_F(InputEditors, MassOfZeroLeavesTheDimensions) {
  TAddedMass mass;
  mass.De = 80, mass.b = 10;
  ws.model.AddedMasses.Append(mass);
  // The comma operator queues the answer before EditMassRecord runs, all inside one ASSERT. A mass
  // of 0 makes no ring, and De and b keep 80 and 10.
  ASSERT_TRUE((ui.QueueForm(Type({{"Edit_m", "0"}})), EditMassRecord(ws, 1)));
  EXPECT_EQ(ws.model.AddedMasses[1].De, 80);
  EXPECT_EQ(ws.model.AddedMasses[1].b, 10);
}

TEST_F(InputEditors, NotchButtonsFollowTheStressMode) {
  ws.model.NotchZones.Append({});
  // StressMode 1 and 4 cover both button layouts: Woodruff is enabled unless the mode is 4; spline
  // and Label_d only at mode 4.
  for (int mode : {1, 4}) {
    ws.model.Settings.StressMode = static_cast<Code>(mode);
    ui.QueueForm([mode](Ui::TForm& form) {
      EXPECT_EQ(form.Field("Button_woodruff")->enabled, mode != 4);
      EXPECT_EQ(form.Field("Button_spline")->enabled, mode == 4);
      EXPECT_EQ(form.Field("Label_d")->visible, mode == 4);
      // Without known material data, the key button only shows a message box. That is the box
      // counted once per mode below, and BetaK stays 1.
      form.onButton(form, "Button_key");  // no tensile strength known
      return false;
    });
    EXPECT_FALSE(EditNotchZoneRecord(ws, 1));
  }
  EXPECT_EQ(ui.Boxes(TBoxKind::Message),
            (std::vector<std::string>{"No material data !", "No material data !"}));
  EXPECT_EQ(ws.model.NotchZones[1].BetaK, 1);
}

TEST_F(InputEditors, GeometryTableStoresRowsAndKeepsItsLimits) {
  ui.QueueGrid([](Ui::TGrid& grid) {
    // Column 0 numbers the rows, column 1 holds x0, and columns 2 to 5 hold De0, Den, Di0 and Din.
    EXPECT_EQ(grid.columns[1], "x1 [mm]");
    EXPECT_EQ(grid.rows.size(), 2u);
    // The new row is numbered 3. Its De0 "abc" is stored as 0, and its Den follows that start. The
    // length text 150 becomes the end marker's x0.
    grid.onButton(grid, "+1");
    EXPECT_EQ(grid.rows.size(), 3u);
    EXPECT_EQ(grid.rows[2][0], "3");
    grid.rows[2][1] = "100";
    grid.rows[2][2] = "abc";  // does not convert: 0
    grid.lengthText = "150";
    return true;
  });
  EditGeometryTable(ws);
  TShaftModel& m = ws.model;
  ASSERT_EQ(m.SectionCount, 3);
  EXPECT_EQ(m.Section(3).x0, 100);
  EXPECT_EQ(m.Section(3).De0, 0);
  EXPECT_EQ(m.Section(3).Den, 0);  // the cylinder's end follows its start
  EXPECT_EQ(m.Section(4).x0, 150);
  EXPECT_FALSE(ws.messages.AbortFlag);

  // "-" keeps one row, "+" stops at the section capacity, "Annuler" stores nothing.
  ui.QueueGrid([](Ui::TGrid& grid) {
    // Five "-" on three rows stop at one row. 120 "+" stop at kMaxSections. Returning false then
    // stores nothing, so three sections remain and AbortFlag is set.
    for (int k = 0; k < 5; ++k) grid.onButton(grid, "-");
    EXPECT_EQ(grid.rows.size(), 1u);
    for (int k = 0; k < 120; ++k) grid.onButton(grid, "+");
    EXPECT_EQ(grid.rows.size(), static_cast<size_t>(kMaxSections));
    return false;
  });
  EditGeometryTable(ws);
  EXPECT_EQ(m.SectionCount, 3);
  EXPECT_TRUE(ws.messages.AbortFlag);
}

// A cylinder stays a cylinder when one of its diameters is typed; typing
// both makes a cone, and a cone keeps what was not typed. The bore the same.
TEST_F(InputEditors, GeometryTableKeepsCylindersUnlessBothDiametersAreTyped) {
  struct TCase {
    const char* what;
    std::array<Real, 4> shown;         // De0, Den, Di0, Din
    std::array<const char*, 4> typed;  // nullptr: left as shown
    std::array<Real, 4> stored;
  };
  // Each case sets section 1 to the shown diameters, types only the non-null cells, and expects
  // the stored diameters. The 1/3 case checks that an untyped value is kept exactly.
  const TCase cases[] = {
      {"start of a cylinder", {50, 50, 0, 0}, {"55", nullptr, nullptr, nullptr}, {55, 55, 0, 0}},
      {"end of a cylinder", {50, 50, 0, 0}, {nullptr, "45", nullptr, nullptr}, {45, 45, 0, 0}},
      {"end 0 reads as the start",
       {50, 0, 0, 0},
       {"55", nullptr, nullptr, nullptr},
       {55, 55, 0, 0}},
      {"both typed: a cone", {50, 50, 0, 0}, {"55", "48", nullptr, nullptr}, {55, 48, 0, 0}},
      {"both typed alike", {55, 48, 0, 0}, {"60", "60", nullptr, nullptr}, {60, 60, 0, 0}},
      {"start of a cone", {55, 50, 0, 0}, {"60", nullptr, nullptr, nullptr}, {60, 50, 0, 0}},
      {"end of a cone", {55, 50, 0, 0}, {nullptr, "52", nullptr, nullptr}, {55, 52, 0, 0}},
      {"a bore where there was none",
       {50, 50, 0, 0},
       {nullptr, nullptr, "20", nullptr},
       {50, 50, 20, 20}},
      {"end of a cylindrical bore",
       {50, 50, 20, 20},
       {nullptr, nullptr, nullptr, "25"},
       {50, 50, 25, 25}},
      {"conical bore", {50, 50, 20, 25}, {nullptr, nullptr, "22", nullptr}, {50, 50, 22, 25}},
      {"nothing typed",
       {50, 1.0L / 3, 0, 0},
       {nullptr, nullptr, nullptr, nullptr},
       {50, 1.0L / 3, 0, 0}},
  };
  for (const TCase& c : cases) {
    TShaftSection& s = ws.model.Section(1);
    s.De0 = c.shown[0], s.Den = c.shown[1], s.Di0 = c.shown[2], s.Din = c.shown[3];
    // c is captured by reference. The grid answer is used by EditGeometryTable within the same
    // iteration, so c is still alive when it runs.
    ui.QueueGrid([&c](Ui::TGrid& grid) {
      // typed[k] goes to column k + 2, the four diameter columns after the row number and x0.
      for (size_t k = 0; k < 4; ++k)
        if (c.typed[k]) grid.rows[0][k + 2] = c.typed[k];
      return true;
    });
    EditGeometryTable(ws);
    const TShaftSection& after = ws.model.Section(1);
    EXPECT_EQ((std::array<Real, 4>{after.De0, after.Den, after.Di0, after.Din}), c.stored)
        << c.what;
    // The other section is not touched.
    EXPECT_EQ(ws.model.Section(2).De0, 30) << c.what;
    EXPECT_EQ(ws.model.Section(2).Den, 30) << c.what;
  }
  EXPECT_TRUE(ui.QueuesEmpty());
}

}  // namespace
}  // namespace zod9
