// The identification, material, supports and calculation settings dialogs
// of the engine, shown by the window's dialogs on the offscreen platform.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ModalDriver.h"
#include "app/QtUi.h"
#include "model/DataFileReader.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "shell/edit/MaterialDialog.h"
#include "shell/edit/SettingsDialog.h"
#include "shell/edit/SupportsDialog.h"
#include "shell/edit/TitleDialog.h"

namespace zod9 {
namespace {

using test::Find;
using test::WhenModal;

// An ASSERT inside a void helper only leaves Click, not the calling test. The click is skipped
// when the button is missing.
void Click(QWidget* dialog, const char* button) {
  auto* b = Find<QAbstractButton>(dialog, button);
  ASSERT_NE(b, nullptr) << button;
  b->click();
}

// A model that calculates: one cylinder of 40 mm on two supports.
void SimpleShaft(TShaftModel& m) {
  // A single section of 40 mm at both ends, 200 mm long, on supports at 10 and 190 mm.
  // SetEndMarker is called after the sections are in place.
  m.SectionCount = 1;
  m.Section(1).De0 = m.Section(1).Den = 40;
  m.TotalLength = 200;
  m.Supports.Kind = 2;
  m.Supports.xA = 10;
  m.Supports.xB = 190;
  m.PointForces.Append({1000, 100, 0, "F 1"});
  SetEndMarker(m);
}

TEST(ModelDialogsTest, IdentificationTakesTheTypedTexts) {
  QtUi ui;
  Workspace ws(ui);
  int nameLimit = 0;
  // Results are copied into captured variables inside the callback, because the dialog no longer
  // exists once EditTitleBlock returns.
  WhenModal([&](QWidget* dialog) {
    auto* name = Find<QLineEdit>(dialog, "Edit_name");
    nameLimit = name->maxLength();
    name->setText("Arbre d'entrée");
    Find<QLineEdit>(dialog, "Edit_number")->setText("R1");
    Click(dialog, "Button_ok");
  });
  EXPECT_TRUE(EditTitleBlock(ws));
  EXPECT_EQ(nameLimit, 25);
  // The literal is split after the hex escape, because otherwise the following "e" would be read
  // as another hex digit of the same escape.
  EXPECT_EQ(ws.model.Title.drawingName, "Arbre d'entr\x82" "e");
  EXPECT_EQ(ws.model.Title.headerLine, "Arbre d'entr\x82" "e\tno.DessinR1");
}

TEST(ModelDialogsTest, MaterialDialogShowsAndStoresTheMaterial) {
  QtUi ui;
  Workspace ws(ui);
  TMaterial mat = ws.model.Material;
  QString shownName, unit;
  WhenModal([&](QWidget* dialog) {
    shownName = Find<QLineEdit>(dialog, "Edit_name")->text();
    Find<QLineEdit>(dialog, "Edit_E")->setText("205000");
    Find<QRadioButton>(dialog, "RadioGroup_hypothesis1")->click();
    Click(dialog, "Button_ok");
  });
  // The dialog edits the passed material in place and returns true on OK. Cancel returns false and
  // leaves E as it was.
  EXPECT_TRUE(EditMaterialFields(ws, mat));
  EXPECT_EQ(shownName, QStringLiteral("42CrMo4"));
  EXPECT_EQ(mat.E, 205000);
  EXPECT_EQ(mat.G, 80000);
  EXPECT_EQ(mat.Hypothesis, 1);

  WhenModal([](QWidget* dialog) { Click(dialog, "Button_cancel"); });
  const Real e = mat.E;
  EXPECT_FALSE(EditMaterialFields(ws, mat));
  EXPECT_EQ(mat.E, e);
}

TEST(ModelDialogsTest, SupportsDialogRedrawsWithTheCode) {
  QtUi ui;
  Workspace ws(ui);
  SimpleShaft(ws.model);
  bool twoShown = false, cHiddenAtTwo = false, cShownAtFour = false, anglesAtThree = false;
  bool springsWithStiffness = false;
  WhenModal([&](QWidget* dialog) {
    twoShown = Find<QLineEdit>(dialog, "Edit_xB")->isVisible();
    // Starting from support kind 2, B is shown and C is hidden. Kind 4 shows C but not D, kind 3
    // shows the angle fields, and the stiffness box reveals the spring fields.
    cHiddenAtTwo = !Find<QLineEdit>(dialog, "Edit_xC")->isVisible();
    Find<QRadioButton>(dialog, "RadioGroup_kind4")->click();
    cShownAtFour = Find<QLineEdit>(dialog, "Edit_xC")->isVisible() &&
                   !Find<QLineEdit>(dialog, "Edit_xD")->isVisible();
    Find<QRadioButton>(dialog, "RadioGroup_kind3")->click();
    anglesAtThree = Find<QLineEdit>(dialog, "Edit_angleA")->isVisible();
    Click(dialog, "CheckBox_stiffness");
    springsWithStiffness = Find<QLineEdit>(dialog, "Edit_cB")->isVisible();
    Find<QLineEdit>(dialog, "Edit_angleA")->setText("75");
    Click(dialog, "Button_ok");
  });
  EXPECT_TRUE(EditSupports(ws));
  EXPECT_TRUE(twoShown);
  EXPECT_TRUE(cHiddenAtTwo);
  EXPECT_TRUE(cShownAtFour);
  EXPECT_TRUE(anglesAtThree);
  EXPECT_TRUE(springsWithStiffness);
  EXPECT_EQ(ws.model.Supports.Kind, 3);
  EXPECT_EQ(ws.model.Supports.AngleA, 50);
  EXPECT_TRUE(ws.model.Settings.RespectStiffness);
}

TEST(ModelDialogsTest, SettingsDialogCalculatesOnOk) {
  QtUi ui;
  Workspace ws(ui);
  // A model whose material the built catalogues hold: the run succeeds.
  ws.settings.DbfDir = std::string(ZOD9_BIN_DATA_DIR) + "/";
  ASSERT_TRUE(ReadDataFile(ws, std::string(ZOD9_DATA_DIR) + "/examples/gearbox_input_shaft.ax9"));
  ws.model.Settings.ResonanceDamping = false;
  bool resonanceOff = false, dampingLocked = false, passesFollow = false;
  WhenModal([&](QWidget* dialog) {
    resonanceOff = !Find<QCheckBox>(dialog, "CheckBox_resonance")->isChecked();
    // With resonance damping off, its checkbox starts unchecked and the damping field is locked.
    // Clicking CheckBox_jadyn twice turns the passes field on and then off again.
    dampingLocked = !Find<QLineEdit>(dialog, "Edit_damping")->isEnabled();
    Click(dialog, "CheckBox_jadyn");
    passesFollow = Find<QLineEdit>(dialog, "Edit_passes")->isEnabled();
    Click(dialog, "CheckBox_jadyn");
    passesFollow = passesFollow && !Find<QLineEdit>(dialog, "Edit_passes")->isEnabled();
    Find<QLineEdit>(dialog, "Edit_segments")->setText("20");
    Find<QLineEdit>(dialog, "Edit_nwelle")->setText("1500");
    Click(dialog, "Button_ok");
  });
  // OK stores the settings and calculates the model, which is why ResultsValid is true afterwards.
  EXPECT_TRUE(EditCalcSettings(ws));
  EXPECT_TRUE(resonanceOff);
  EXPECT_TRUE(dampingLocked);
  EXPECT_TRUE(passesFollow);
  EXPECT_EQ(ws.model.Settings.SegmentCount, 50);
  EXPECT_EQ(ws.model.Drive.Speed, 25);
  EXPECT_FALSE(ws.model.Settings.ResonanceDamping);
  EXPECT_TRUE(ws.model.ResultsValid);
}

}  // namespace
}  // namespace zod9
