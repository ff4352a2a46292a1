// Every window and dialog fits a 1366 x 768 screen with a task bar: frame
// and title bar included, at most 1366 x 720, and never larger than the
// free area of the screen the tests run on; its OK and cancel buttons can
// be reached without moving the window. German texts are the longest, so
// every language is measured.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "ModalDriver.h"
#include "app/CadSettingsDialog.h"
#include "app/ConfigDialog.h"
#include "app/DrawingWindow.h"
#include "app/MainWindow.h"
#include "app/PrintAllDialog.h"
#include "app/PrintDialog.h"
#include "app/QtUi.h"
#include "app/ScreenFit.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "shell/edit/DutyCycleEditor.h"
#include "shell/edit/GeometryTable.h"
#include "shell/edit/MaterialDialog.h"
#include "shell/edit/SettingsDialog.h"
#include "shell/edit/SupportsDialog.h"
#include "shell/edit/TitleDialog.h"
#include "support/TempDir.h"
#include "support/TextLanguage.h"

namespace zod9 {
namespace {

// The largest window, frame included, a 1366 x 768 screen with a task bar takes.
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 720;

// The limit on the screen the tests run on (Qt's offscreen screen may be smaller).
QSize Limit() {
  const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
  return area.boundedTo(QSize(kScreenWidth, kScreenHeight));
}

// The window with the frame a window manager would add.
QSize Outer(const QWidget* window) {
  return window->size() + QSize(kFrameWidthGuess, kFrameHeightGuess);
}

// A button is reachable when it is visible and lies inside the window, not
// in a scrolled part.
bool Reachable(QWidget* window, const QAbstractButton* button) {
  if (!button->isVisibleTo(window)) return false;
  for (QWidget* up = button->parentWidget(); up && up != window; up = up->parentWidget()) {
    if (qobject_cast<QScrollArea*>(up)) return false;
  }
  const QRect shown(button->mapTo(window, QPoint(0, 0)), button->size());
  return window->rect().contains(shown);
}

struct TOpened {
  QSize outer;
  bool onScreen = false;     // placed within the free area of the screen
  int reachableButtons = 0;  // OK / cancel / close buttons inside the window
};

// What the dialog showed: its size and whether its closing buttons can be reached.
TOpened Measure(QWidget* window) {
  QApplication::processEvents();
  TOpened opened;
  opened.outer = Outer(window);
  // Qt places the window with its real frame, which this platform has not.
  opened.onScreen = QGuiApplication::primaryScreen()->availableGeometry().contains(
      QRect(window->pos(), window->size()));
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    const QString n = b->objectName();
    const QString t = b->text();
    const bool closing = n == "Button_ok" || n == "Button_cancel" || t == "OK" || t == "Annuler" ||
                         t == "&OK" || t == "&Annuler" || t == "Cancel" || t == "&Cancel" ||
                         t == "Close" || t == "&Close" || t == "Fermer" || t == "Abbrechen" ||
                         t == "Schließen";
    if (closing && Reachable(window, b)) ++opened.reachableButtons;
  }
  return opened;
}

struct ScreenFitTest : ::testing::Test {
  QtUi ui;
  Workspace ws{ui};
  test::TTempDir dir;

  void SetUp() override {
    test::UseTestFolders(ws, dir);
    // The drawing area a 1366 x 768 screen completes an empty configuration to.
    ws.settings.DrawingAreaWidth = 1366 - 9;
    ws.settings.DrawingAreaHeight = 768 - 91;
    ASSERT_TRUE(ReadDataFile(ws, std::string(ZOD9_DATA_DIR) + "/examples/gearbox_input_shaft.ax9"));
  }
};

TEST_F(ScreenFitTest, EveryDialogFitsAndKeepsItsButtonsInSight) {
  TFkorvgra drawing(ws);
  TPrintAllTicks ticks{};
  // Long lines and many of them: the largest texts the windows are given.
  const std::vector<std::string> longLines(300, std::string(160, '-'));
  struct TCase {
    const char* name;
    std::function<void()> open;
    bool hasButtons = true;
  };
  const TCase cases[] = {
      {"calculation settings", [&] { EditCalcSettings(ws); }},
      {"title block", [&] { EditTitleBlock(ws); }},
      {"material", [&] { EditMaterialFields(ws, ws.model.Material); }},
      {"supports", [&] { EditSupports(ws); }},
      {"duty cycle", [&] { EditDutyCycle(ws); }},
      {"geometry table", [&] { EditGeometryTable(ws); }},
      {"geometry table of many sections",
       [&] {
         Ui::TGrid grid;
         grid.columns = {"", "x1 [mm]", "de0 [mm]", "den [mm]", "di0 [mm]", "din [mm]", "r [mm]"};
         grid.rows.assign(60, std::vector<std::string>(7, "123.456"));
         ui.EditGrid(grid);
       }},
      {"configuration", [&] { RunConfigurationDialog(ws, nullptr); }},
      {"plot program settings",
       [&] {
         Ui::TPlotSettings plot;
         ui.EditPlotSettings(plot);
       }},
      {"diagram limits",
       [&] {
         Ui::TDiagramLimitsRequest limits;
         limits.caption = "Moment de flexion";
         ui.EditDiagramLimits(limits);
       }},
      {"CAD settings", [&] { EditCadSettings(ws, nullptr); }},
      {"print", [&] { RunPrintDialog(ws, drawing, nullptr); }},
      {"print all", [&] { RunPrintAll(ws, drawing, ticks, nullptr); }},
      {"table browser",
       [&] {
         Ui::TTableBrowse browse;
         browse.title = "RUX3DYN";
         browse.recordCount = 3000;
         for (int c = 0; c < 24; ++c) browse.fieldNames.push_back("FIELD" + std::to_string(c));
         browse.row = [](int) { return std::vector<std::string>(24, std::string(20, 'W')); };
         ui.BrowseTable(browse);
       }},
      {"operating data",
       [&] {
         Ui::TOperatingData data;
         data.caption = "DONNEES D'OPERATION";
         ui.EditOperatingData(data);
       }},
      {"coordinate system",
       [&] {
         Ui::TViewAngles view;
         view.angles = {"-15", "90", "210"};
         ui.EditViewAngles(view);
       }},
      {"text viewer",
       [&] {
         // The place the configuration proposes on a 1366 x 768 screen.
         Ui::TTextViewer viewer;
         viewer.lines = longLines;
         viewer.left = 10;
         viewer.top = 40;
         viewer.width = 700;
         viewer.height = 768 - 91 - 20;
         ui.ShowTextViewer(viewer);
       },
       false},
      {"text window", [&] { ui.ShowTextWindow("Aide", longLines); }},
      {"list editor",
       [&] {
         Ui::TListEditor list;
         list.title = "forces";
         list.lines = longLines;
         ui.EditList(list);
       }},
      {"choice list",
       [&] {
         std::vector<std::string> items(40, "Roulement à rouleaux cylindriques");
         ui.SelectFromList("Choisir", items, 1, false, 0);
       }},
      {"error detail",
       [&] {
         TErrorDetail detail;
         detail.message = std::string(200, 'x');
         ui.ShowErrorDetail(detail);
       }},
  };
  const QSize limit = Limit();
  for (TLanguage language : {TLanguage::French, TLanguage::English, TLanguage::German}) {
    const test::TTextLanguage scoped(language);
    for (const TCase& c : cases) {
      // Shared with the driver, which may outlive a case whose dialog never opened.
      auto opened = std::make_shared<std::optional<TOpened>>();
      test::WhenModal([opened](QWidget* window) {
        *opened = Measure(window);
        static_cast<QDialog*>(window)->reject();
      });
      c.open();
      QApplication::processEvents();
      const std::string name = std::string(c.name) + " in " + LanguageCode(language);
      ASSERT_TRUE(opened->has_value()) << name << " did not open";
      EXPECT_LE((*opened)->outer.width(), limit.width()) << name;
      EXPECT_LE((*opened)->outer.height(), limit.height()) << name;
      EXPECT_TRUE((*opened)->onScreen) << name;
      if (c.hasButtons) {
        EXPECT_GE((*opened)->reachableButtons, 1) << name;
      }
    }
  }
}

// The calculation settings are taller than a low screen: their fields
// scroll, OK and Annuler stay below them.
TEST_F(ScreenFitTest, SettingsDialogScrollsItsFieldsAboveItsButtons) {
  bool scrolls = false, okReachable = false, cancelReachable = false;
  test::WhenModal([&](QWidget* dialog) {
    QApplication::processEvents();
    auto* scroll = dialog->findChild<QScrollArea*>("ScrollBox_fields");
    scrolls = scroll && scroll->widget()->height() > scroll->viewport()->height();
    okReachable = Reachable(dialog, test::Find<QAbstractButton>(dialog, "Button_ok"));
    cancelReachable = Reachable(dialog, test::Find<QAbstractButton>(dialog, "Button_cancel"));
    static_cast<QDialog*>(dialog)->reject();
  });
  EditCalcSettings(ws);
  EXPECT_TRUE(scrolls);
  EXPECT_TRUE(okReachable);
  EXPECT_TRUE(cancelReachable);
}

// The main window with a configured drawing area of the whole screen opens
// within the free area; its status line is on the screen.
TEST_F(ScreenFitTest, MainWindowOpensWithinTheScreen) {
  Thh window(ws, new TFkorvgra(ws), [] {});
  window.FitToScreen();
  window.show();
  QApplication::processEvents();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize limit = Limit();
  EXPECT_LE(Outer(&window).width(), limit.width());
  EXPECT_LE(Outer(&window).height(), limit.height());
  EXPECT_TRUE(area.contains(window.geometry())) << window.geometry().y();
  const QRect status(window.statusBar()->mapToGlobal(QPoint(0, 0)), window.statusBar()->size());
  EXPECT_TRUE(area.contains(status));

  // A drawing area that fits is given exactly.
  ws.settings.DrawingAreaWidth = 399;
  ws.settings.DrawingAreaHeight = 299;
  window.FitToScreen();
  QApplication::processEvents();
  EXPECT_EQ(window.centralWidget()->size(), QSize(400, 300));
}

}  // namespace
}  // namespace zod9
