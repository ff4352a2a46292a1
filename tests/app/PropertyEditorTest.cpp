// The property editor on the offscreen platform: a section's fields in
// place, a typed value committed through the window's edit hook, a bad
// value refused in place.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "app/PropertyEditor.h"
#include "app/QtUi.h"
#include "model/DataFileReader.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "shell/editor/ModelState.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

class PropertyEditorTest : public ::testing::Test {
 protected:
  PropertyEditorTest() {
    test::UseTestFolders(ws, temp);
    EXPECT_TRUE(ReadDataFile(ws, test::ExamplePath("gearbox_input_shaft")));
    editor.runEdit = [this](const std::string& name, const std::function<bool()>& change) {
      names.push_back(name);
      const bool stored = change();
      results.push_back(stored);
      return stored;
    };
    editor.resize(300, 600);
    editor.show();
    QApplication::setActiveWindow(&editor);
  }
  QLineEdit* Edit(const char* name) { return editor.findChild<QLineEdit*>(name); }
  // Types into the field and presses Enter, as the designer does.
  void Enter(const char* name, const QString& text) {
    QLineEdit* edit = Edit(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    edit->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
  }

  test::TTempDir temp;
  QtUi ui;
  Workspace ws{ui};
  PropertyEditor editor{ws};
  std::vector<std::string> names;
  std::vector<bool> results;
};

TEST_F(PropertyEditorTest, ListNodesShowAHintAndNoFields) {
  editor.ShowEntry({TEntryKind::Torques, 0});
  EXPECT_EQ(Edit("Edit_T"), nullptr);
  EXPECT_TRUE(editor.findChild<QLabel*>("Label_hint")->isVisible());
}

// The Sections node: every section in a table. Typing replaces a cell,
// Enter stores it through the edit hook and goes down the column; a value
// typed below the last row appends a section; a refused value is said
// under the table and the model stays.
TEST_F(PropertyEditorTest, TheSectionsNodeShowsEverySectionInATable) {
  editor.ShowEntry({TEntryKind::Sections, 0});
  auto* table = editor.findChild<QTableWidget*>("Table_sections");
  ASSERT_NE(table, nullptr);
  EXPECT_FALSE(editor.findChild<QLabel*>("Label_hint")->isVisible());
  ASSERT_EQ(table->rowCount(), 7);
  EXPECT_EQ(table->item(2, 1)->text(), "45");
  EXPECT_EQ(table->verticalHeaderItem(6)->text(), "+");
  EXPECT_LE(table->sizeHint().width(), 300) << "fits the Model dock";

  table->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), table);
  // Each key to the widget with the focus: the first opens the cell's editor.
  auto type = [&](const QString& text) {
    for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();  // the cell's editor hands its text on after the key
  };
  table->setCurrentCell(2, 1);
  type("47");
  type("52");  // Enter went down to section 4
  EXPECT_EQ(ws.model.Section(3).De0, 47);
  EXPECT_EQ(ws.model.Section(3).Den, 47);
  EXPECT_EQ(ws.model.Section(4).De0, 52);
  EXPECT_EQ(names, (std::vector<std::string>{"Gradin d'arbre 3 De0", "Gradin d'arbre 4 De0"}));
  EXPECT_EQ(table->currentRow(), 4);
  EXPECT_EQ(table->currentColumn(), 1);

  table->setCurrentCell(6, 0);
  type("25");
  ASSERT_EQ(ws.model.SectionCount, 7);
  EXPECT_EQ(ws.model.TotalLength, 225);
  EXPECT_EQ(table->rowCount(), 8);
  EXPECT_EQ(table->item(6, 0)->text(), "25");

  const std::string before = StoredForm(ws, CaptureModel(ws));
  table->setCurrentCell(1, 1);
  type("-3");
  auto* refused = editor.findChild<QLabel*>("Label_refused");
  EXPECT_TRUE(refused->isVisible());
  EXPECT_EQ(refused->text(), "De0: Donnée valide: 0 ou 0.01 .. 1000000 mm !");
  EXPECT_EQ(StoredForm(ws, CaptureModel(ws)), before);
  EXPECT_EQ(table->item(1, 1)->text(), "35");
  EXPECT_EQ(table->currentRow(), 1) << "the refused cell keeps the focus";
}

TEST_F(PropertyEditorTest, ACommittedFieldChangesTheModelThroughTheEditHook) {
  editor.ShowEntry({TEntryKind::Section, 3});
  ASSERT_NE(Edit("Edit_De0"), nullptr);
  EXPECT_EQ(Edit("Edit_De0")->text(), "45");
  EXPECT_EQ(editor.findChild<QWidget*>("Button_units"), nullptr);
  EXPECT_EQ(editor.findChild<QWidget*>("Button_next"), nullptr);
  Enter("Edit_De0", "47,5");
  EXPECT_EQ(ws.model.Sections[3].De0, 47.5L);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], "Gradin d'arbre 3 De0");
  EXPECT_TRUE(results[0]);
  // The stored value as the dialog shows it, and the editor stays on it.
  EXPECT_EQ(Edit("Edit_De0")->text(), "47.5");
  EXPECT_FALSE(editor.findChild<QLabel*>("Label_refused")->isVisible());

  // A tick is committed at once.
  ws.model.Sections[3].Den = 40;
  editor.Refresh();
  auto* cylinder = editor.findChild<QAbstractButton*>("CheckBox_decyl");
  ASSERT_NE(cylinder, nullptr);
  EXPECT_FALSE(cylinder->isChecked());
  cylinder->click();
  EXPECT_EQ(ws.model.Sections[3].Den, 47.5L);
  EXPECT_EQ(names.back(), "Gradin d'arbre 3 De cyl");
}

TEST_F(PropertyEditorTest, ABadValueIsRefusedInPlace) {
  editor.ShowEntry({TEntryKind::Section, 3});
  const TShaftModel before = ws.model;
  Enter("Edit_Di0", "-3");
  EXPECT_EQ(ws.model.Sections[3].Di0, before.Sections[3].Di0);
  auto* message = editor.findChild<QLabel*>("Label_refused");
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->isVisible());
  EXPECT_TRUE(message->text().startsWith("Di0: Donnée valide: 0 .. "))
      << message->text().toStdString();
  // The typed text stays, with the focus, to be put right.
  EXPECT_EQ(Edit("Edit_Di0")->text(), "-3");
  EXPECT_TRUE(Edit("Edit_Di0")->hasFocus());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0]);
  // Put right, it is stored and the message goes.
  Enter("Edit_Di0", "10");
  EXPECT_EQ(ws.model.Sections[3].Di0, 10);
  EXPECT_FALSE(message->isVisible());
}

// "De cyl" steers the form: unticked, the end diameter may be typed; the
// tick alone stores nothing and stays as it was set.
TEST_F(PropertyEditorTest, ASteeringTickStoresNothingAndStaysAfterAnEdit) {
  editor.ShowEntry({TEntryKind::Section, 3});
  auto* cylinder = editor.findChild<QAbstractButton*>("CheckBox_decyl");
  ASSERT_NE(cylinder, nullptr);
  ASSERT_TRUE(cylinder->isChecked());
  EXPECT_FALSE(Edit("Edit_Den")->isEnabled());
  cylinder->click();
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(Edit("Edit_Den")->isEnabled());
  Enter("Edit_Den", "40");
  EXPECT_EQ(ws.model.Sections[3].Den, 40);
  EXPECT_EQ(ws.model.Sections[3].De0, 45);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], "Gradin d'arbre 3 Den");
  EXPECT_FALSE(cylinder->isChecked());
}

// Typing a row of values: Enter stores the field and goes on to the next
// one that can be typed in (greyed ones are passed over), its text
// selected; a refused value keeps the focus. A click into a field takes its
// whole text, so the typed value replaces it.
TEST_F(PropertyEditorTest, EnterGoesOnToTheNextFieldAndAClickTakesTheWholeText) {
  editor.ShowEntry({TEntryKind::Section, 3});
  ASSERT_FALSE(Edit("Edit_Den")->isEnabled());
  Enter("Edit_De0", "46");
  EXPECT_EQ(ws.model.Sections[3].De0, 46);
  EXPECT_TRUE(Edit("Edit_Di0")->hasFocus());
  EXPECT_EQ(Edit("Edit_Di0")->selectedText(), Edit("Edit_Di0")->text());
  Enter("Edit_Rn", "-1");
  EXPECT_TRUE(Edit("Edit_Rn")->hasFocus());
  Enter("Edit_Rn", "2");
  EXPECT_TRUE(Edit("Edit_l")->hasFocus());
  // The last field has no next one: the focus stays.
  Enter("Edit_L", "210");
  EXPECT_TRUE(Edit("Edit_L")->hasFocus());

  QLineEdit* diameter = Edit("Edit_De0");
  const QPoint at(diameter->width() - 3, diameter->height() / 2);
  QTest::mouseClick(diameter, Qt::LeftButton, {}, at);
  EXPECT_TRUE(diameter->hasFocus());
  EXPECT_EQ(diameter->selectedText(), "46");
  // A second click in the focused field places the cursor as usual.
  QTest::mouseClick(diameter, Qt::LeftButton, {}, at);
  EXPECT_TRUE(diameter->selectedText().isEmpty());
}

TEST_F(PropertyEditorTest, WithoutTheHookTheEditIsStoredDirectly) {
  editor.runEdit = nullptr;
  editor.ShowEntry({TEntryKind::Torque, 2});
  Enter("Edit_x", "130");
  EXPECT_EQ(ws.model.Torques[2].x, 130);
}

}  // namespace
}  // namespace zod9
