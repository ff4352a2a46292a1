/*
 * Exercises the main window Thh against a ScriptedUi: queued file names and answers stand in for
 * user choices, and a temporary folder holds every file the window reads or writes. Open copies an
 * example into that folder and triggers the File > Open action, so the window goes through its own
 * open path. The tests check menu captions, shortcuts and recent-file entries, enable rules after
 * calculations, the status line, language switching, closing with unsaved changes, damaged files,
 * and the CAD and configuration dialogs. Modal dialogs are driven by test::WhenModal, which has to
 * be armed before the action that opens them, because that action blocks in the dialog's event
 * loop.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolTip>
#include <filesystem>
#include <fstream>

#include "app/CadSettingsDialog.h"
#include "app/MainWindow.h"
#include "app/ModalDriver.h"
#include "cad/BlockReader.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

// window is declared last, so it is destroyed first, while the workspace and temporary folder it
// uses still exist.
struct MainWindowTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir dir;
  int replays = 0;
  std::unique_ptr<Thh> window;

  // The workspace's folders are pointed at the temporary folder before the window is built. The
  // callback counts how often the window asks for the result view to be replayed.
  void SetUp() override {
    test::UseTestFolders(ws, dir);
    window = std::make_unique<Thh>(ws, new QWidget, [this]() { ++replays; });
  }
  // A missing action is reported with its name but does not stop the test, and the null pointer is
  // still returned.
  QAction* Action(const char* name) {
    QAction* action = window->Action(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  std::vector<QString> TopTitles() {
    std::vector<QString> titles;
    for (QAction* a : window->menuBar()->actions()) titles.push_back(a->text());
    return titles;
  }
  // A copy is opened so that saves and block files stay in the temporary folder.
  // overwrite_existing lets a test open the same example again.
  void Open(const char* example) {
    const std::string copy = dir.File(example);
    std::filesystem::copy_file(std::string(ZOD9_DATA_DIR) + "/examples/" + example, copy,
                               std::filesystem::copy_options::overwrite_existing);
    ui.QueueFile(copy);
    Action("mi_fileOpen")->trigger();
  }
};

TEST_F(MainWindowTest, MenuBarCaptionsShortcutsAndRecentEntries) {
  // The menus speak the language of the texts, French in the tests.
  EXPECT_EQ(TopTitles(),
            (std::vector<QString>{"&Fichier", "&Edition", "&Affichage", "&Diagramme", "&CAO",
                                  "&Base de données", "D&ocumentation", "&Aide", "&OLE"}));
  EXPECT_EQ(Action("mi_fileNew")->shortcut(), QKeySequence("Ctrl+N"));
  EXPECT_EQ(Action("mi_fileOpen")->shortcut(), QKeySequence("Ctrl+O"));
  // Recent entries use Shift with the function key of their number, so the third entry is
  // Shift+F3.
  EXPECT_EQ(Action("mi_fileRecent3")->shortcut(), QKeySequence("Shift+F3"));
  EXPECT_EQ(Action("mi_diagmbxy")->text(), "x-y");
  // Every File command is built now, the DXF import too.
  for (const TMenuItem& item : MainMenu()[0].children) EXPECT_TRUE(item.available) << item.name;
  EXPECT_TRUE(Action("mi_fileImportDxf")->isVisible());
  EXPECT_TRUE(Action("mi_fileImportDxf")->isEnabled());
  EXPECT_FALSE(Action("mi_editkegelrad")->isVisible());

  // No recent files: the entries and their separator are hidden.
  EXPECT_FALSE(Action("mi_fileSepExit")->isVisible());
  EXPECT_FALSE(Action("mi_fileRecent1")->isVisible());
  Open("cantilever.ax9");
  EXPECT_TRUE(Action("mi_fileSepExit")->isVisible());
  EXPECT_EQ(Action("mi_fileRecent1")->text().toStdString(), "&1 " + dir.File("cantilever.ax9"));
  EXPECT_FALSE(Action("mi_fileRecent2")->isVisible());
  EXPECT_EQ(ui.windowTitle, "AX9+     calcul d'arbre  -  cantilever.ax9");
}

// The mouse over a greyed command shows why, as a tooltip and in the status line.
TEST_F(MainWindowTest, GreyedCommandsSayWhyUnderTheMouse) {
  window->show();
  QMenu* file = window->Menu("mi_file");
  ASSERT_NE(file, nullptr);
  // The menu is popped up and laid out first, otherwise actionGeometry would not return a valid
  // rectangle.
  file->popup(QPoint(10, 10));
  QApplication::processEvents();
  // A command greyed as the window greys one that is not built.
  QAction* greyed = Action("mi_fileImportDxf");
  // The action is set up the way the window greys a command: disabled, with the same text as
  // tooltip and status tip.
  greyed->setEnabled(false);
  greyed->setToolTip(QString::fromUtf8(kNotAvailableYet));
  greyed->setStatusTip(QString::fromUtf8(kNotAvailableYet));
  const QRect later = file->actionGeometry(greyed);
  ASSERT_TRUE(later.isValid());
  // A synthetic move to the centre of the action's rectangle is enough for the menu to show the
  // tooltip and the status tip.
  QMouseEvent move(QEvent::MouseMove, QPointF(later.center()),
                   QPointF(file->mapToGlobal(later.center())), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(file, &move);
  EXPECT_EQ(window->statusBar()->currentMessage().toStdString(), kNotAvailableYet);
  EXPECT_EQ(QToolTip::text().toStdString(), kNotAvailableYet);

  // An available command clears the line again.
  const QRect open = file->actionGeometry(Action("mi_fileOpen"));
  QMouseEvent away(QEvent::MouseMove, QPointF(open.center()),
                   QPointF(file->mapToGlobal(open.center())), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // Moving onto an enabled action replaces the status message, so the greyed reason does not
  // linger.
  QApplication::sendEvent(file, &away);
  EXPECT_NE(window->statusBar()->currentMessage().toStdString(), kNotAvailableYet);
  // Hides the popup so the menu does not stay open after the test.
  file->hide();
}

TEST_F(MainWindowTest, EnableRulesAfterMode4AndMode1Calculations) {
  Open("gearbox_input_shaft.ax9");
  ASSERT_EQ(ws.shell.currentFileName, "gearbox_input_shaft");
  EXPECT_GT(replays, 0);  // the result view was drawn after opening

  ws.model.Settings.StressMode = 4;
  // The standard report calculates first. StressMode 4 is set before it so that the run uses that
  // mode.
  Action("mi_viewStandard")->trigger();  // the report runs the calculation
  ASSERT_TRUE(ws.model.ResultsValid);
  const int count = ws.messages.ErrorCount;
  EXPECT_EQ(Action("mi_viewerrors")->text().toStdString(),
            "Messages d'erreur (" + std::to_string(count) + ")");
  EXPECT_EQ(Action("mi_viewerrors")->isEnabled(), count > 0);

  // An empty message list disables the entry.
  ws.messages.ErrorCount = 0;
  window->RefreshMenu();
  EXPECT_EQ(Action("mi_viewerrors")->text(), "Messages d'erreur (0)");
  EXPECT_FALSE(Action("mi_viewerrors")->isEnabled());

  // The DIN 743 diagrams follow the stress mode of the last calculation.
  ws.model.Settings.StressMode = 1;
  ASSERT_TRUE(Calculate(ws));
  window->RefreshMenu();
  EXPECT_FALSE(Action("mi_diagzul1")->isEnabled());
  EXPECT_FALSE(Action("mi_diagsf")->isEnabled());
  ws.model.Settings.StressMode = 4;
  ASSERT_TRUE(Calculate(ws));
  window->RefreshMenu();
  EXPECT_TRUE(Action("mi_diagzul1")->isEnabled());
  EXPECT_TRUE(Action("mi_diagsf")->isEnabled());
  EXPECT_TRUE(Action("mi_diagmbxy")->isEnabled());
}

// The status line names the file, the units and the state of the results
// after every command; the message count is always the current model's.
TEST_F(MainWindowTest, StatusLineAndMessagesFollowTheCurrentModel) {
  auto* line = window->findChild<QLabel*>("StatusLine");
  ASSERT_NE(line, nullptr);
  // The status line has three parts separated by "  |  ": the file, the units, and the state of
  // the results.
  EXPECT_EQ(line->text(), QString::fromUtf8("Nouveau fichier (non enregistré)  |  Unités : mm, N, "
                                            "MPa  |  Pas d'arbre défini"));
  Open("gearbox_input_shaft.ax9");
  EXPECT_EQ(line->text(), QString::fromUtf8("gearbox_input_shaft.ax9  |  Unités : mm, N, MPa  |  "
                                            "Résultats à recalculer"));
  Action("mi_viewStandard")->trigger();  // the report calculates
  EXPECT_TRUE(line->text().endsWith(QString::fromUtf8("Résultats à jour")));

  // A model whose check is fatal, then another file: nothing of the first stays.
  ws.model.Supports.xB = 5 * ws.model.TotalLength;
  ws.model.ResultsValid = false;
  Action("mi_viewStandard")->trigger();
  ASSERT_TRUE(ws.messages.FatalFlag);
  EXPECT_TRUE(line->text().contains("Erreur fatale"));
  Open("cantilever.ax9");
  EXPECT_FALSE(ws.messages.FatalFlag);
  EXPECT_TRUE(line->text().startsWith("cantilever.ax9"));
  EXPECT_FALSE(line->text().contains("Erreur fatale"));
  // A fresh workspace reads the same file and checks it. Its error count is the one the menu must
  // show, which proves nothing was left over from the earlier model.
  ScriptedUi freshUi;
  Workspace fresh{freshUi};
  fresh.settings = ws.settings;
  ASSERT_TRUE(ReadDataFile(fresh, dir.File("cantilever.ax9")));
  CheckModel(fresh);
  EXPECT_EQ(Action("mi_viewerrors")->text().toStdString(),
            "Messages d'erreur (" + std::to_string(fresh.messages.ErrorCount) + ")");
}

TEST_F(MainWindowTest, LanguageSwitchChangesTheMenuCaptions) {
  // Choosing French stores menu language 3 and renames the captions and the window title. Choosing
  // English switches them again.
  Action("mi_langfr")->trigger();
  EXPECT_EQ(ws.settings.MenuLanguage, 3);
  EXPECT_EQ(TopTitles()[0], "&Fichier");
  EXPECT_EQ(Action("mi_fileExit")->text(), "&Quitter");
  EXPECT_EQ(Action("mi_fileOpenTable")->text(), "&Ouvrir... (Tableau)");
  EXPECT_EQ(Action("mi_helplanguage")->text(), "Langue du menu");
  EXPECT_EQ(Action("mi_fileEdi1")->text(), "Import EDI PYR1+");
  EXPECT_EQ(ui.windowTitle, "AX9+     calcul d'arbre");
  Action("mi_langen")->trigger();
  EXPECT_EQ(TopTitles()[0], "&File");
  EXPECT_EQ(Action("mi_diagsd")->text(), "Safety endurance failure DIN 743");
}

TEST_F(MainWindowTest, ClosingWithUnsavedChangesAsksFirst) {
  Open("cantilever.ax9");
  window->show();
  ws.model.Modified = true;
  // Cancel in the save question stops the close: close returns false and the window stays visible.
  ui.QueueAnswer(TAnswer::Cancel);
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(ui.Entries("ask").size(), 1u);
  EXPECT_EQ(ui.Entries("ask")[0].text,
            "Enregistrer le fichier (" + dir.File("cantilever.ax9") + ") ?");

  // The run's block files go when the window closes; the user's stay.
  dir.Write("$welle.dx$", "0\nEOF\n");
  const std::string own = OwnBlockFilePath(ws, "LAGER_A");
  std::ofstream(own) << "0\nEOF\n";
  ui.QueueAnswer(TAnswer::No);
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(std::filesystem::exists(dir.File("$welle.dx$")));
  EXPECT_FALSE(std::filesystem::exists(own));
}

TEST_F(MainWindowTest, DamagedFileFromTheMenuKeepsTheModel) {
  Open("cantilever.ax9");
  const long double length = ws.model.TotalLength;
  // A file that is not a shaft model is refused. The model, including its length, and the current
  // file name stay those of cantilever, and an error box names the broken file.
  ui.QueueFile(dir.Write("broken.ax9", "nothing of a shaft"));
  Action("mi_fileOpen")->trigger();
  EXPECT_EQ(ws.model.TotalLength, length);
  EXPECT_EQ(ws.shell.currentFileName, "cantilever");
  ASSERT_FALSE(ui.Boxes(TBoxKind::Error).empty());
  EXPECT_NE(ui.Boxes(TBoxKind::Error).back().find("broken.ax9"), std::string::npos);
}

TEST_F(MainWindowTest, DrawingSettingsDialog) {
  ws.model.ShowLoadValues = false;
  ws.model.DrawingSettings.custom = false;
  ws.model.DrawingSettings.textHeight = 3.5L;
  ws.model.DrawingSettings.spacing = 5;
  // WhenModal is armed before the trigger because the trigger blocks inside the dialog.
  test::WhenModal([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "AX9+ Config CAD");
    auto* height = test::Find<QLineEdit>(dialog, "Edit_textheight");
    EXPECT_EQ(height->text(), "3.5");
    EXPECT_FALSE(height->isEnabled());  // only with "Configurer les dimensions"
    auto* form = static_cast<TForm_ax9configCad*>(dialog);
    form->custom->setChecked(true);
    EXPECT_TRUE(height->isEnabled());
    form->CheckBox_f->setChecked(true);
    // The comma is a decimal separator here, as the stored value of 2.5 below shows.
    height->setText("2,5");
    test::Find<QLineEdit>(dialog, "Edit_dimdist")->setText("not a number");
    // "mm <--> inch" stores, switches the units and shows the values again.
    test::Find<QPushButton>(dialog, "Button_units")->click();
    // 2.5 mm divided by 25.4 mm per inch is 0.09843, which the field shows to four decimals as
    // 0.0984.
    EXPECT_EQ(height->text().toStdString(), "0.0984");
    test::Find<QPushButton>(dialog, "Button_ok")->click();
  });
  Action("mi_cadeinstellung")->trigger();
  EXPECT_FALSE(ws.messages.AbortFlag);
  EXPECT_TRUE(ws.model.ShowLoadValues);
  EXPECT_TRUE(ws.model.DrawingSettings.custom);
  // Untouched after the switch, so the display's rounding does not creep in.
  EXPECT_EQ(ws.model.DrawingSettings.textHeight, 2.5L);
  EXPECT_EQ(ws.model.DrawingSettings.spacing, 5);  // a text that is no number keeps the value
  EXPECT_EQ(ws.settings.UnitSystem, 1);

  // Cancel leaves the settings alone and sets AbortFlag. EditCadSettings is called directly here,
  // without going through the menu.
  test::WhenModal(
      [](QWidget* dialog) { test::Find<QPushButton>(dialog, "Button_cancel")->click(); });
  EditCadSettings(ws, window.get());
  EXPECT_TRUE(ws.messages.AbortFlag);
}

TEST_F(MainWindowTest, ConfigurationFileOperations) {
  ws.settings.ConfigName = "werk";
  test::WhenModal([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Configuration");
    // Save writes the configuration under ConfigName, here werk.cfg in the test folder. Cancel
    // then closes the dialog.
    test::Find<QPushButton>(dialog, "Button_save")->click();
    test::Find<QPushButton>(dialog, "Button_cancel")->click();
  });
  Action("mi_fileConfig")->trigger();
  EXPECT_TRUE(std::filesystem::exists(dir.File("werk.cfg")));

  // A stored drawing-area size resizes the client area at once.
  window->show();
  ws.settings.DrawingAreaWidth = 699;
  ws.settings.DrawingAreaHeight = 499;
  test::WhenModal([](QWidget* dialog) { test::Find<QPushButton>(dialog, "Button_ok")->click(); });
  Action("mi_fileConfig")->trigger();
  // Each stored size is one pixel less than the expected client size, so 699 by 499 gives 700 by
  // 500.
  EXPECT_EQ(window->centralWidget()->size(), QSize(700, 500));
}

}  // namespace
}  // namespace zod9
