/*
 * Drives the input dialogs offscreen through QtUi: the list editor, the generic form, the engine's
 * force and section dialogs, and the geometry table. Each test first arms WhenModal with a
 * function that finds widgets by object name, edits them and clicks. It then calls the QtUi or
 * engine method that opens the dialog and checks the returned answer together with what the
 * callbacks recorded. The callbacks on the request structs (onButton, onChange, onAccept) are how
 * the open dialog hands control back to the engine. Their effects show up both in the live widgets
 * and in the struct once the dialog closes.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "ModalDriver.h"
#include "app/QtUi.h"
#include "shell/Workspace.h"
#include "shell/edit/LoadEditors.h"
#include "shell/edit/SectionDialog.h"

namespace zod9 {
namespace {

using test::Find;
using test::WhenModal;

// A key pressed in the dialog, as the keyboard would send it.
void Key(QWidget* dialog, int key) {
  // sendEvent delivers the key synchronously to the dialog itself rather than to a focused child,
  // so the dialog's own Return and Escape handling is what gets tested.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(dialog, &press);
}

void Click(QWidget* dialog, const char* button) {
  auto* b = Find<QAbstractButton>(dialog, button);
  // A failed ASSERT here returns only from Click; the message names the button that is missing.
  ASSERT_NE(b, nullptr) << button;
  b->click();
}

Ui::TListEditor Forces() {
  Ui::TListEditor list;
  list.title = "forces de cisaillement";
  // Three lines, so a selected answer runs from 1 to 3, with 0 meaning none.
  list.lines = {"F01 =100N   x=10mm", "F02 =200N   x=20mm", "F03 =300N   x=30mm"};
  // Two extra buttons: the second must become Button_extra2 with its text, and no Button_extra3
  // may exist.
  list.extraButtons = {"rainure DIN471", "forage complet"};
  return list;
}

TEST(InputDialogsTest, ListEditorReportsTheButtonAndTheSelection) {
  struct TCase {
    const char* button;  // nullptr: double click on the selected line
    int row;             // -1: nothing selected
    Ui::TListAnswer expected;
  };
  // The answer's selected value is the 1-based row. Row 1 with Change gives {kListChange, 2}, no
  // selection gives 0, and Cancel reports 0 even though row 0 is selected.
  const TCase cases[] = {
      {"Button_change", 1, {Ui::kListChange, 2}},  {"Button_new", -1, {Ui::kListNew, 0}},
      {"Button_insert", 0, {Ui::kListInsert, 1}},  {"Button_delete", 2, {Ui::kListDelete, 3}},
      {"Button_extra2", -1, {Ui::kListExtra2, 0}}, {"Button_ok", 0, {Ui::kListOk, 1}},
      {"Button_cancel", 0, {Ui::kListCancel, 0}},  {nullptr, 2, {Ui::kListDoubleClick, 3}},
  };
  QtUi ui;
  for (const TCase& c : cases) {
    bool messagesHidden = false, extraShown = false;
    QString title;
    // WhenModal is armed again on every pass because each EditList opens a new dialog.
    WhenModal([&](QWidget* dialog) {
      title = dialog->windowTitle();
      auto* list = Find<QListWidget>(dialog, "ListBox1");
      // Forces() sets no showMessages callback, so the messages button must be hidden.
      messagesHidden = !Find<QPushButton>(dialog, "Button_messages")->isVisible();
      extraShown = Find<QPushButton>(dialog, "Button_extra2")->text() == "forage complet" &&
                   !Find<QPushButton>(dialog, "Button_extra3");
      if (c.row >= 0) list->setCurrentRow(c.row);
      if (c.button) {
        Click(dialog, c.button);
      } else {
        // The double click is emitted directly on the item of the selected row, as a mouse double
        // click would report it.
        emit list->itemDoubleClicked(list->item(c.row));
      }
    });
    const Ui::TListAnswer answer = ui.EditList(Forces());
    EXPECT_EQ(answer.action, c.expected.action) << (c.button ? c.button : "double click");
    EXPECT_EQ(answer.selected, c.expected.selected) << (c.button ? c.button : "double click");
    EXPECT_EQ(title, QStringLiteral("forces de cisaillement"));
    EXPECT_TRUE(messagesHidden);
    EXPECT_TRUE(extraShown);
  }
}

TEST(InputDialogsTest, ListEditorPreselectsAndOffersTheMessages) {
  Ui::TListEditor list = Forces();
  // selected is 1-based here: 3 makes the dialog open with row 2 current, as the check below the
  // call shows.
  list.selected = 3;
  int shownMessages = 0;
  list.showMessages = [&] { ++shownMessages; };
  int current = -1;
  WhenModal([&](QWidget* dialog) {
    current = Find<QListWidget>(dialog, "ListBox1")->currentRow();
    Click(dialog, "Button_messages");
    // Escape rejects the dialog, so the answer is kListCancel even after the messages button was
    // used.
    Key(dialog, Qt::Key_Escape);
  });
  QtUi ui;
  EXPECT_EQ(ui.EditList(list).action, Ui::kListCancel);
  EXPECT_EQ(current, 2);
  // The messages button calls showMessages once and leaves the dialog open.
  EXPECT_EQ(shownMessages, 1);
}

TEST(InputDialogsTest, FormDialogHandsTextsBackAndTheEngineDecides) {
  Ui::TForm form;
  form.caption = "Essai 1";
  Ui::TFormField value;
  value.name = "Edit_a";
  value.label = "valeur a";
  value.unit = "mm";
  value.text = "1.5";
  // The side button appears as Button_Edit_a, the field's name prefixed by "Button_", and reaches
  // onButton under the field's name.
  value.sideButton = "<";
  Ui::TFormField check;
  check.name = "CheckBox_c";
  check.kind = Ui::TFieldKind::Check;
  check.label = "cyl";
  Ui::TFormField choice;
  choice.name = "RadioGroup_i";
  choice.kind = Ui::TFieldKind::Choice;
  choice.choices = {"un", "deux"};
  // choice is 1-based: 2 checks RadioGroup_i2 at opening, and clicking RadioGroup_i1 later brings
  // back 1.
  choice.choice = 2;
  Ui::TFormField button;
  button.name = "Button_b";
  button.kind = Ui::TFieldKind::Button;
  button.label = "0.6";
  form.fields = {value, check, choice, button};
  form.spin = true;
  std::vector<std::string> calls;
  // onButton sees the form with the texts typed so far. The first call reads "2.5" from the edit,
  // and the "7" written here is shown in the dialog, so the next call reads "7".
  form.onButton = [&](Ui::TForm& f, const std::string& name) {
    calls.push_back("button " + name + " " + f.Field("Edit_a")->text);
    if (name == "Edit_a") f.Field("Edit_a")->text = "7";
    // Button_next exists because form.spin is set; its press reaches onButton as "next", and the
    // changed caption becomes the window title.
    if (name == "next") f.caption = "Essai 2";
  };
  form.onChange = [&](Ui::TForm& f, const std::string& name) {
    calls.push_back("change " + name);
    // onChange ties Edit_a to the check box, so ticking CheckBox_c disables the edit.
    f.Field("Edit_a")->enabled = !f.Field("CheckBox_c")->checked;
  };
  int accepts = 0;
  // Returning false keeps the dialog open: the first call gives 1 > 1, false, and the second gives
  // 2 > 1, true.
  form.onAccept = [&](Ui::TForm&) { return ++accepts > 1; };  // the first OK is refused

  QString unit, caption;
  bool disabled = false, stayedOpen = false, secondChoice = false;
  WhenModal([&](QWidget* dialog) {
    secondChoice = Find<QRadioButton>(dialog, "RadioGroup_i2")->isChecked();
    auto* edit = Find<QLineEdit>(dialog, "Edit_a");
    edit->setText("2.5");
    Click(dialog, "Button_Edit_a");  // "<" beside the field
    Click(dialog, "Button_next");
    caption = dialog->windowTitle();
    Click(dialog, "CheckBox_c");
    disabled = !edit->isEnabled();
    Click(dialog, "RadioGroup_i1");
    // Return acts as OK but onAccept refuses it, so the dialog must still be visible afterwards.
    Key(dialog, Qt::Key_Return);  // Enter = OK, refused
    stayedOpen = dialog->isVisible();
    Click(dialog, "Button_ok");
  });
  QtUi ui;
  EXPECT_TRUE(ui.EditForm(form));
  EXPECT_EQ(calls[0], "button Edit_a 2.5");
  EXPECT_EQ(calls[1], "button next 7");
  EXPECT_EQ(caption, QStringLiteral("Essai 2"));
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(secondChoice);
  EXPECT_EQ(accepts, 2);
  // After acceptance the form holds the dialog's final values: text "7", box ticked, choice 1.
  EXPECT_EQ(form.Field("Edit_a")->text, "7");
  EXPECT_TRUE(form.Field("CheckBox_c")->checked);
  EXPECT_EQ(form.Field("RadioGroup_i")->choice, 1);

  // Escape and closing the window both end the form with false, even with a field focused.
  WhenModal([](QWidget* dialog) { Key(dialog, Qt::Key_Escape); });
  EXPECT_FALSE(ui.EditForm(form));
  WhenModal([](QWidget* dialog) {
    Find<QLineEdit>(dialog, "Edit_a")->setFocus();
    dialog->close();
  });
  EXPECT_FALSE(ui.EditForm(form));
}

TEST(InputDialogsTest, ForceDialogOfTheEngineInTheWindow) {
  QtUi ui;
  Workspace ws(ui);
  // The appended record is the one EditLoadRecord(ws, 1, 1) opens and PointForces[1] reads back.
  ws.model.PointForces.Append({100, 10, 0, "F 1"});
  QString caption;
  WhenModal([&](QWidget* dialog) {
    caption = dialog->windowTitle();
    Find<QLineEdit>(dialog, "Edit_F")->setText("250");
    Click(dialog, "Button_ok");
  });
  EXPECT_TRUE(EditLoadRecord(ws, 1, 1));
  // Only F takes the typed value; x keeps 10, and the model is marked modified.
  EXPECT_EQ(ws.model.PointForces[1].F, 250);
  EXPECT_EQ(ws.model.PointForces[1].x, 10);
  EXPECT_TRUE(ws.model.Modified);
  EXPECT_EQ(caption, QStringLiteral("Force de cisaillement 1"));
}

TEST(InputDialogsTest, SectionDialogOfTheEngineFollowsLeavesAndTicks) {
  QtUi ui;
  Workspace ws(ui);
  TShaftModel& m = ws.model;
  m.SectionCount = 2;
  m.Section(1).De0 = m.Section(1).Den = 40;
  m.Section(2).x0 = 50;
  m.Section(2).De0 = m.Section(2).Den = 30;
  m.TotalLength = 100;
  // Two sections, the second starting at x0 = 50, on a shaft 100 long; SetEndMarker closes the
  // model before the dialog edits section 2.
  SetEndMarker(m);
  QString raised;
  bool lockedAtFirst = false, unlocked = false;
  WhenModal([&](QWidget* dialog) {
    auto* den = Find<QLineEdit>(dialog, "Edit_Den");
    // Edit_Den starts disabled and is enabled only when CheckBox_decyl is clicked.
    lockedAtFirst = !den->isEnabled();
    Click(dialog, "CheckBox_decyl");
    unlocked = den->isEnabled();
    den->setText("25");
    auto* length = Find<QLineEdit>(dialog, "Edit_l");
    length->setText("80");
    // setText does not emit editingFinished, so it is emitted here. A length of 80 from x0 = 50
    // ends at 130, which the dialog shows in Edit_L and which also becomes section 3's x0 and
    // TotalLength.
    emit length->editingFinished();
    raised = Find<QLineEdit>(dialog, "Edit_L")->text();
    Click(dialog, "Button_ok");
  });
  EXPECT_TRUE(EditSectionRecord(ws, 2));
  EXPECT_TRUE(lockedAtFirst);
  EXPECT_TRUE(unlocked);
  EXPECT_EQ(raised, QStringLiteral("130"));
  EXPECT_EQ(m.Section(2).Den, 25);
  EXPECT_EQ(m.Section(3).x0, 130);
  EXPECT_EQ(m.TotalLength, 130);
}

TEST(InputDialogsTest, GeometryTableButtonsCallTheEngine) {
  Ui::TGrid grid;
  grid.caption = "Géométrie";
  grid.lengthLabel = "Longitude d'arbre";
  grid.lengthText = "100";
  grid.lengthUnit = "mm";
  grid.columns = {"", "x1 [mm]", "de0 [mm]"};
  grid.rows = {{"1", "0", "40"}, {"2", "50", "30"}};
  std::vector<std::string> pressed;
  grid.onButton = [&](Ui::TGrid& g, const std::string& name) {
    pressed.push_back(name);
    // The "+1" callback copies the last row as number 3. Because the table's edit ("35") has
    // already been handed back before the callback runs, the copy carries it.
    if (name == "+1") g.rows.push_back({"3", g.rows.back()[1], g.rows.back()[2]});
  };
  int rows = 0;
  bool numberLocked = false;
  WhenModal([&](QWidget* dialog) {
    auto* table = Find<QTableWidget>(dialog, "StringGrid1");
    table->item(1, 2)->setText("35");
    Click(dialog, "Button_plus1");
    rows = table->rowCount();
    // Column 0 holds the row numbers and is read-only.
    numberLocked = !(table->item(0, 0)->flags() & Qt::ItemIsEditable);
    Find<QLineEdit>(dialog, "Edit_length")->setText("120");
    Click(dialog, "Button_ok");
  });
  QtUi ui;
  EXPECT_TRUE(ui.EditGrid(grid));
  EXPECT_EQ(pressed, std::vector<std::string>{"+1"});
  EXPECT_EQ(rows, 3);
  EXPECT_TRUE(numberLocked);
  // Row 2 is the copy made by "+1", carrying the "35" typed into row 1 before the press.
  EXPECT_EQ(grid.rows[2][2], "35");  // the copy of the row as edited
  EXPECT_EQ(grid.lengthText, "120");
}

}  // namespace
}  // namespace zod9
