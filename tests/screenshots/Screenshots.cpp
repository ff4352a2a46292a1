// Drives the desktop program through what a user does first (a model
// opened from the command line, its shaft drawn, the print dialog, its
// report shown, a menu opened) and saves what the screen shows as PNG
// files, for people to look at. Any dialog that appears unasked makes the
// run fail.
//
//   zod9_screenshots <output directory> [model file]
//
// It runs on whatever platform Qt is given: offscreen by default, a real X
// server when QT_QPA_PLATFORM=xcb is set (under xvfb-run, for example).

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>

#include "app/DesktopMain.h"
#include "app/DrawingWindow.h"
#include "app/MainWindow.h"
#include "app/QtUi.h"
#include "shell/Workspace.h"

namespace {

QString outputDir;
QString expectedDialog;  // file name for the next modal window, empty = none expected
int failures = 0;
// Editing sessions: each modal window in turn is saved under the name and
// then left with the button named (after choosing the first line of a
// list), or closed when no button is named.
struct TStep {
  QString file;
  QString button;
};
std::deque<TStep> steps;

bool Save(QWidget& widget, const QString& name) {
  const QString path = outputDir + "/" + name;
  const bool saved = widget.grab().toImage().save(path);
  std::cout << (saved ? "saved " : "could not save ") << path.toStdString() << "\n";
  if (!saved) ++failures;
  return saved;
}

// Modal windows block the driver: a timer grabs and closes each one.
void WatchModalWindows() {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, []() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (expectedDialog.isEmpty() && !steps.empty()) {
      const TStep step = steps.front();
      steps.pop_front();
      Save(*modal, step.file);
      // A record dialog step that finds the list again: the list opened no dialog.
      if (step.file.startsWith("dialog-") &&
          modal->objectName() == QStringLiteral("TFormListEditor")) {
        std::cerr << step.file.toStdString() << " shows the list, not its record dialog\n";
        ++failures;
      }
      if (auto* list = modal->findChild<QListWidget*>(QStringLiteral("ListBox1")))
        list->setCurrentRow(0);
      auto* button =
          step.button.isEmpty() ? nullptr : modal->findChild<QAbstractButton*>(step.button);
      if (button) {
        button->click();
        return;
      }
      modal->close();
      return;
    }
    if (expectedDialog.isEmpty()) {
      std::cerr << "unexpected dialog: " << modal->windowTitle().toStdString() << "\n";
      Save(*modal, QString("unexpected-%1.png").arg(++failures));
    } else {
      Save(*modal, expectedDialog);
      expectedDialog.clear();
    }
    modal->close();
  });
  timer->start(300);
}

void Settle() {
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc < 2) {
    std::cerr << "usage: zod9_screenshots <output directory> [model file]\n";
    return 2;
  }
  QApplication app(argc, argv);
  outputDir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(outputDir);
  const std::filesystem::path programDir =
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
  const std::string model = argc > 2
                                ? std::string(argv[2])
                                : (programDir / "data/examples/gearbox_input_shaft.ax9").string();

  zod9::QtUi ui;
  zod9::TDesktop desktop(ui);
  WatchModalWindows();
  const zod9::TStartResult start = desktop.Start({model});
  if (start.endProgram) {
    std::cerr << "the program ended at start with code " << start.exitCode << "\n";
    return 1;
  }
  zod9::Workspace& ws = desktop.Ws();
  ws.settings.ConfigDir = outputDir.toStdString();  // the recent-files list goes there
  zod9::Thh& window = desktop.Window();
  window.resize(1100, 800);
  window.show();
  Settle();
  Save(window, "main-window-start.png");
  // The configured menu language applies from the first frame.
  QMenu* edit = window.Menu("mi_edit");
  edit->popup(window.mapToGlobal(QPoint(60, 30)));
  Settle();
  Save(*edit, "menu-edit-start.png");
  edit->hide();

  window.Action("mi_viewwelle")->trigger();
  Settle();
  Save(window, "main-window-shaft.png");

  // Result diagrams and the summary sheet, as the Diagram and View menus draw them.
  for (const auto& [action, name] :
       {std::pair{"mi_diagmbxy", "diagram-moment.png"}, {"mi_diagw2xyz", "diagram-deflection.png"},
        {"mi_diagsigbxyxzxyz", "diagram-bending-stress-all-planes.png"},
        {"mi_diagsd", "diagram-safety.png"}, {"mi_viewquick", "summary-sheet.png"}}) {
    if (!window.Action(action)->isEnabled()) {
      std::cerr << action << " is disabled\n";
      ++failures;
      continue;
    }
    window.Action(action)->trigger();
    Settle();
    Save(window, name);
  }

  // The 3D view: its view angles are asked first, then the shaft is drawn.
  steps = {{"dialog-coordinate-system.png", "Button_ok"}};
  window.Action("mi_view3D")->trigger();
  Settle();
  if (!steps.empty()) {
    std::cerr << "the coordinate system dialog did not open\n";
    ++failures;
    steps.clear();
  }
  Save(window, "main-window-3d.png");

  expectedDialog = "print-dialog.png";
  window.Action("mi_filePrint")->trigger();
  Settle();
  if (!expectedDialog.isEmpty()) {
    std::cerr << "the print dialog did not open\n";
    ++failures;
    expectedDialog.clear();
  }

  expectedDialog = "config-dialog.png";
  window.Action("mi_fileConfig")->trigger();
  Settle();
  if (!expectedDialog.isEmpty()) {
    std::cerr << "the configuration dialog did not open\n";
    ++failures;
    expectedDialog.clear();
  }

  QMenu* file = window.Menu("mi_file");
  file->popup(window.mapToGlobal(QPoint(10, 30)));
  Settle();
  Save(*file, "menu-file.png");
  file->hide();
  QMenu* cad = window.Menu("mi_cad");
  cad->popup(window.mapToGlobal(QPoint(200, 30)));
  Settle();
  Save(*cad, "menu-cad.png");
  cad->hide();

  // The report opens in the modal text viewer; the watcher grabs and closes it.
  expectedDialog = "report-viewer.png";
  window.Action("mi_viewStandard")->trigger();
  Settle();
  if (!expectedDialog.isEmpty()) {
    std::cerr << "the report viewer did not open\n";
    ++failures;
  }
  Save(window, "main-window-after-report.png");

  // The input editors of the Edit menu: each list, then its record dialog.
  const struct {
    const char* item;
    const char* list;
    const char* button;
    const char* dialog;
  } editors[] = {
      {"mi_editwelleStandard", "list-sections.png", "Button_change", "dialog-section.png"},
      {"mi_editeinzelkraft", "list-point-forces.png", "Button_new", "dialog-point-force.png"},
      {"mi_editstreckenlast", "list-line-loads.png", "Button_new", "dialog-line-load.png"},
      {"mi_editbiegemoment", "list-bending-moments.png", "Button_new", "dialog-bending-moment.png"},
      {"mi_editdrehmoment", "list-torques.png", "Button_new", "dialog-torque.png"},
      {"mi_editaxialkraft", "list-axial-forces.png", "Button_new", "dialog-axial-force.png"},
      {"mi_editmasse", "list-masses.png", "Button_new", "dialog-mass.png"},
      {"mi_editkerbzone", "list-notch-zones.png", "Button_new", "dialog-notch-zone.png"},
  };
  for (const auto& editor : editors) {
    steps = {{editor.list, editor.button}, {editor.dialog, {}}};
    window.Action(editor.item)->trigger();
    Settle();
    if (!steps.empty()) {
      std::cerr << editor.item << ": " << steps.size() << " windows did not open\n";
      ++failures;
      steps.clear();
    }
  }
  steps = {{"dialog-geometry-table.png", {}}};
  window.Action("mi_editwelleTable")->trigger();
  Settle();
  if (!steps.empty()) {
    std::cerr << "the geometry table did not open\n";
    ++failures;
    steps.clear();
  }

  window.Action("mi_langko")->trigger();
  Settle();
  file->popup(window.mapToGlobal(QPoint(10, 30)));
  Settle();
  Save(*file, "menu-file-korean.png");
  file->hide();
  window.Action("mi_langen")->trigger();

  ws.model.Modified = false;
  window.close();
  Settle();
  std::cout << (failures == 0 ? "done\n" : "failed\n");
  return failures == 0 ? 0 : 1;
}
