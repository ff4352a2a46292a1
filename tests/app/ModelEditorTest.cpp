// The model editor in the main window: the tree, the selection between the
// tree and the drawing, and undo across the menu's dialogs and tree edits.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QUndoStack>
#include <filesystem>

#include "app/DrawingWindow.h"
#include "app/MainWindow.h"
#include "app/ModelEditor.h"
#include "platform/ScriptedUi.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "shell/editor/ModelState.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using K = TEntryKind;

struct ModelEditorTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir dir;
  TFkorvgra* drawing = nullptr;
  std::unique_ptr<Thh> window;
  TModelEditor* editor = nullptr;

  void SetUp() override {
    test::UseTestFolders(ws, dir);
    drawing = new TFkorvgra(ws);
    window = std::make_unique<Thh>(ws, drawing, [this] { drawing->Replay(); });
    editor = new TModelEditor(ws, *window, *drawing);
    window->SetModelEditor(editor);
    window->resize(1200, 700);
    window->show();
    const std::string copy = dir.File("gearbox_input_shaft.ax9");
    std::filesystem::copy_file(test::ExamplePath("gearbox_input_shaft"), copy);
    ui.QueueFile(copy);
    window->Action("mi_fileOpen")->trigger();
    QApplication::processEvents();
  }
  std::string Stored() { return StoredForm(ws, CaptureModel(ws)); }
  QTreeWidgetItem* Item(const TEntryRef& ref) { return editor->TreeItem(ref); }
  // A key to a widget that has the focus, as the user's would be.
  void Key(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    to->setFocus();
    QKeyEvent press(QEvent::ShortcutOverride, key, modifiers);
    QApplication::sendEvent(to, &press);
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(to, &event);
  }
  void Click(QPointF at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, drawing->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(drawing, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, drawing->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(drawing, &release);
  }
};

TEST_F(ModelEditorTest, TheTreeFollowsTheOpenedModel) {
  ASSERT_NE(editor->ModelDock(), nullptr);
  EXPECT_TRUE(editor->ModelDock()->isVisible());
  QTreeWidgetItem* sections = Item({K::Sections, 0});
  ASSERT_NE(sections, nullptr);
  EXPECT_EQ(sections->childCount(), 6);
  EXPECT_EQ(editor->UndoStack().count(), 0);
  EXPECT_FALSE(window->isWindowModified());
}

TEST_F(ModelEditorTest, SelectionGoesBothWays) {
  // The tree selects, the drawing marks the place.
  editor->Tree()->setCurrentItem(Item({K::Section, 4}));
  EXPECT_EQ(editor->Selected(), (TEntryRef{K::Section, 4}));
  // A click on the drawing over a support selects it in the tree.
  QPointF at;
  ASSERT_TRUE(editor->EntryPoint({K::Bearing, 2}, at));
  Click(at);
  EXPECT_EQ(editor->Selected(), (TEntryRef{K::Bearing, 2}));
  ASSERT_NE(editor->Tree()->currentItem(), nullptr);
  EXPECT_EQ(editor->Tree()->currentItem(), Item({K::Bearing, 2}));
  // Over a section where nothing else acts: the section.
  ASSERT_TRUE(editor->EntryPoint({K::Section, 5}, at));
  Click(at + QPointF(0, 3));
  EXPECT_EQ(editor->Selected(), (TEntryRef{K::Section, 5}));
  // Over the gear wheel: the gear, not the section under it.
  ASSERT_TRUE(editor->EntryPoint({K::Section, 4}, at));
  Click(at);
  EXPECT_EQ(editor->Selected(), (TEntryRef{K::GearLoad, 1}));
}

TEST_F(ModelEditorTest, UndoAcrossADialogAndATreeEdit) {
  const std::string opened = Stored();
  const std::string onDisk = dir.Read("gearbox_input_shaft.ax9");
  // A dialog of the Edit menu: the supports, with B moved.
  ui.QueueForm([](Ui::TForm& form) {
    form.Field("Edit_xB")->text = "170";
    return true;
  });
  window->RunCommand(*FindMenuItem("mi_editlagerung"));
  ASSERT_EQ(ws.model.Supports.xB, 170);
  const std::string afterDialog = Stored();
  EXPECT_TRUE(window->isWindowModified());

  // A tree edit: a section appended with the Insert key.
  editor->Tree()->setCurrentItem(Item({K::Sections, 0}));
  Key(editor->Tree(), Qt::Key_Insert);
  ASSERT_EQ(ws.model.SectionCount, 7);
  EXPECT_EQ(editor->Selected(), (TEntryRef{K::Section, 7}));
  EXPECT_EQ(editor->UndoStack().count(), 2);
  EXPECT_EQ(editor->UndoStack().undoText(), "Insérer Gradin 7");
  const std::string afterInsert = Stored();

  EXPECT_EQ(window->Action("mi_editUndo")->shortcut(), QKeySequence("Ctrl+Z"));
  EXPECT_TRUE(window->Action("mi_editRedo")->shortcuts().contains(QKeySequence("Ctrl+Y")));
  // Edit > Undo names the step.
  window->RefreshMenu();
  EXPECT_EQ(window->Action("mi_editUndo")->text(), "&Annuler : Insérer Gradin 7");
  window->RunCommand(*FindMenuItem("mi_editUndo"));
  EXPECT_EQ(Stored(), afterDialog);
  EXPECT_EQ(ws.model.SectionCount, 6);
  window->RunCommand(*FindMenuItem("mi_editUndo"));
  EXPECT_EQ(Stored(), opened);
  EXPECT_FALSE(window->isWindowModified());
  window->RefreshMenu();
  EXPECT_FALSE(window->Action("mi_editUndo")->isEnabled());
  window->RunCommand(*FindMenuItem("mi_editRedo"));
  window->RunCommand(*FindMenuItem("mi_editRedo"));
  EXPECT_EQ(Stored(), afterInsert);
  EXPECT_EQ(Item({K::Sections, 0})->childCount(), 7);

  // Nothing was written on the way; a save writes the model and makes it clean.
  EXPECT_EQ(dir.Read("gearbox_input_shaft.ax9"), onDisk);
  EXPECT_TRUE(window->isWindowModified());
  window->RunCommand(*FindMenuItem("mi_fileSave"));
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_FALSE(ws.model.Modified);
  EXPECT_EQ(dir.Read("gearbox_input_shaft.ax9"), afterInsert);
}

TEST_F(ModelEditorTest, AStudysVariantTakenOverIsOneUndoStep) {
  const std::string opened = Stored();
  ui.QueueParameterStudy([](Ui::TParameterStudy& s) {
    // Support B moved from 150 to 170 mm in two steps; the model stays as
    // it is while the study runs.
    for (size_t k = 0; k < s.fields.size(); ++k)
      if (s.fields[k].path == "model.supports.x_b_mm") s.variables[0] = {int(k), "150", "170", "2"};
    EXPECT_EQ(s.check(s), "");
    const std::atomic<bool> cancel{false};
    s.run(cancel, {});
    s.finished(s);
    EXPECT_EQ(s.rows.size(), 3u);
    return s.takeOver(2);
  });
  window->RunCommand(*FindMenuItem("mi_diagstudy"));
  EXPECT_EQ(ws.model.Supports.xB, 170);
  EXPECT_TRUE(window->isWindowModified());
  ASSERT_EQ(editor->UndoStack().count(), 1);
  window->RunCommand(*FindMenuItem("mi_editUndo"));
  EXPECT_EQ(Stored(), opened);
  EXPECT_FALSE(window->isWindowModified());
}

TEST_F(ModelEditorTest, ARefusedDeleteChangesNothing) {
  editor->Tree()->setCurrentItem(Item({K::Bearing, 1}));
  Key(editor->Tree(), Qt::Key_Delete);
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_NE(ui.shown.back().text.find("A et B"), std::string::npos) << ui.shown.back().text;
  EXPECT_EQ(editor->UndoStack().count(), 0);
  EXPECT_EQ(ws.model.Supports.Kind, 2);
  EXPECT_FALSE(window->isWindowModified());
}

TEST_F(ModelEditorTest, NewShowsTheTemplateAtOnceWithAFreshHistory) {
  editor->Tree()->setCurrentItem(Item({K::Sections, 0}));
  Key(editor->Tree(), Qt::Key_Insert);
  ASSERT_EQ(editor->UndoStack().count(), 1);
  ui.QueueAnswer(TAnswer::No);  // do not save the changed model
  window->RunCommand(*FindMenuItem("mi_fileNew"));
  EXPECT_EQ(ws.model.SectionCount, 0);
  EXPECT_EQ(editor->UndoStack().count(), 0);
  EXPECT_EQ(Item({K::Sections, 0})->childCount(), 0);
  EXPECT_TRUE(ui.QueuesEmpty());
  // The first section of a new shaft.
  editor->Tree()->setCurrentItem(Item({K::Sections, 0}));
  Key(editor->Tree(), Qt::Key_Insert);
  EXPECT_EQ(ws.model.SectionCount, 1);
  EXPECT_GT(ws.model.TotalLength, 0);
  window->RunCommand(*FindMenuItem("mi_editUndo"));
  EXPECT_EQ(ws.model.SectionCount, 0);
}

}  // namespace
}  // namespace zod9
