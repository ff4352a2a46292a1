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
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/DesktopMain.h"
#include "app/DrawingWindow.h"
#include "app/MainWindow.h"
#include "app/QtUi.h"
#include "base/TextConversion.h"
#include "messages/HelpNumbers.h"
#include "shell/Calculation.h"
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
  std::function<void(QWidget*)> fill = {};  // what the user types before the button
  int row = 0;                              // the line chosen in a list
};
QWidget* mainWindow = nullptr;  // "window-" steps save it instead of the modal window
// What the user does in the next step's window before its picture.
std::function<void(QWidget*)> prepareNext;
std::deque<TStep> steps;

bool Save(QWidget& widget, const QString& name) {
  const QString path = outputDir + "/" + name;
  const bool saved = widget.grab().toImage().save(path);
  std::cout << (saved ? "saved " : "could not save ") << path.toStdString() << "\n";
  if (!saved) ++failures;
  return saved;
}

void Settle();

// Every dialog's "&Aide-Texte" (or "&Aide", or the text item of the table
// dialog's help menu) shows its own help entry: a box captioned
// "TEXTE D'AIDE No.<n>" whose text is neither empty nor the "not available"
// or "file not found" text. The box is closed with its OK and the user is
// back in the dialog.
int helpTextsShown = 0;
void CheckHelpText(QWidget* dialog, const QString& file) {
  if (qobject_cast<QMessageBox*>(dialog)) return;
  auto* button = dialog->findChild<QAbstractButton*>(QStringLiteral("Button_helptext"));
  if (!button) button = dialog->findChild<QAbstractButton*>(QStringLiteral("Button_help"));
  auto* item = dialog->findChild<QAction*>(QStringLiteral("mi_helptext"));
  std::function<void()> press;
  if (button && button->isVisible() && button->isEnabled())
    press = [button] { button->click(); };
  else if (item && item->isEnabled())
    press = [item] { item->trigger(); };
  else
    return;
  auto fail = [&file](const std::string& why) {
    std::cerr << file.toStdString() << ": its help " << why << "\n";
    ++failures;
  };
  // Outlives this call when the button opens nothing.
  struct TBoxSeen {
    bool waiting = true;
    QString caption, text;
  };
  auto seen = std::make_shared<TBoxSeen>();
  auto closeBox = std::make_shared<std::function<void(int)>>();
  *closeBox = [seen, weak = std::weak_ptr(closeBox)](int attempts) {
    if (!seen->waiting) return;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      if (auto again = weak.lock(); again && attempts > 0)
        QTimer::singleShot(10, [again, attempts] { (*again)(attempts - 1); });
      return;
    }
    seen->caption = box->windowTitle();
    seen->text = box->text();
    box->button(QMessageBox::Ok)->click();
  };
  QTimer::singleShot(0, [closeBox] { (*closeBox)(200); });
  press();
  seen->waiting = false;
  Settle();
  const QString caption = seen->caption;
  const QString text = seen->text;
  if (caption.isEmpty()) return fail("opened no box");
  ++helpTextsShown;
  if (!caption.startsWith(QStringLiteral("TEXTE D'AIDE No.")))
    fail("box is captioned '" + caption.toStdString() + "'");
  if (text.trimmed().isEmpty() || text.contains(QStringLiteral("Aucune Aide est disponible")) ||
      text.contains(QStringLiteral("pas trouvers")))
    fail("shows '" + text.toStdString() + "' (" + caption.toStdString() + ")");
  if (QApplication::activeModalWidget() != dialog) fail("box did not lead back to the dialog");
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
      if (prepareNext) {
        const auto prepare = std::move(prepareNext);
        prepareNext = nullptr;
        prepare(modal);
        Settle();
      }
      Save(step.file.startsWith("window-") && mainWindow ? *mainWindow : *modal, step.file);
      CheckHelpText(modal, step.file);
      // A record dialog step that finds the list again: the list opened no dialog.
      if (step.file.startsWith("dialog-") &&
          modal->objectName() == QStringLiteral("TFormListEditor")) {
        std::cerr << step.file.toStdString() << " shows the list, not its record dialog\n";
        ++failures;
      }
      if (auto* list = modal->findChild<QListWidget*>(QStringLiteral("ListBox1")))
        list->setCurrentRow(step.row);
      if (step.fill) step.fill(modal);
      auto* button =
          step.button.isEmpty() ? nullptr : modal->findChild<QAbstractButton*>(step.button);
      if (button) {
        // Pressed once this tick is over: a button that opens a box of its
        // own (the help buttons) runs that box's event loop, and a timer
        // does not fire again while its own tick is still running.
        QTimer::singleShot(0, button, &QAbstractButton::click);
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
      CheckHelpText(modal, expectedDialog);
      expectedDialog.clear();
    }
    modal->close();
  });
  timer->start(300);
}

void Settle() {
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

// ---- File New through the guided input, typed key by key ----

QString Typed(long double value) {
  std::ostringstream out;
  out.precision(19);
  out << value;
  return QString::fromStdString(out.str());
}

// Types text into the named field as the keyboard would: focus, select
// all, one key press per character (an empty text deletes the selection).
void TypeKeys(QWidget* dialog, const char* name, const QString& text) {
  auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
  if (!edit) {
    std::cerr << "no field " << name << " in " << dialog->objectName().toStdString() << "\n";
    ++failures;
    return;
  }
  edit->setFocus();
  edit->selectAll();
  if (text.isEmpty()) {
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(edit, &del);
  }
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &release);
  }
  if (edit->text() != text) {
    std::cerr << name << " reads '" << edit->text().toStdString() << "' after typing '"
              << text.toStdString() << "'\n";
    ++failures;
  }
}

void ClickIn(QWidget* dialog, const char* name) {
  if (auto* b = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name))) {
    b->click();
    return;
  }
  std::cerr << "no button " << name << " in " << dialog->objectName().toStdString() << "\n";
  ++failures;
}

void Tick(QWidget* dialog, const char* name, bool on) {
  auto* box = dialog->findChild<QCheckBox*>(QString::fromLatin1(name));
  if (!box) {
    std::cerr << "no check box " << name << "\n";
    ++failures;
  } else if (box->isChecked() != on) {
    box->click();
  }
}

using TFields = std::vector<std::pair<const char*, QString>>;
std::function<void(QWidget*)> Keys(TFields fields) {
  return [fields = std::move(fields)](QWidget* dialog) {
    for (const auto& [name, text] : fields) TypeKeys(dialog, name, text);
  };
}

void Row(QWidget* dialog, int row) {
  if (auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListBox1"))) {
    list->setCurrentRow(row);
    return;
  }
  std::cerr << "no list in " << dialog->objectName().toStdString() << "\n";
  ++failures;
}

// A list editor filled with one new entry per record dialog, then OK.
void ListSteps(const QString& name, const std::vector<std::function<void(QWidget*)>>& entries) {
  for (size_t i = 0; i < entries.size(); ++i) {
    steps.push_back({QString("guided-%1-list-%2.png").arg(name).arg(i + 1), "Button_new"});
    steps.push_back({QString("guided-%1-%2.png").arg(name).arg(i + 1), "Button_ok", entries[i]});
  }
  steps.push_back({QString("guided-%1-list.png").arg(name), "Button_ok"});
}

void ChooseLoad(int row, const QString& name) {
  steps.push_back({QString("guided-load-choice-%1.png").arg(name), "Button_ok",
                   [row](QWidget* d) { Row(d, row); }});
}

// The shaft of the open model entered again from File New: the sections,
// torques, notch zones, supports, its DIN 743 material and settings are
// typed, the loads its gear derives typed as line loads, moments and axial
// forces. The new model must calculate as the one it was typed from.
void GuidedNewWalk(zod9::Thh& window, zod9::Workspace& ws) {
  if (!zod9::EnsureResults(ws) || ws.messages.FatalFlag) {
    std::cerr << "the open model does not calculate\n";
    ++failures;
    return;
  }
  const zod9::TShaftModel ref = ws.model;  // with the derived entries of its run
  const zod9::TDerivedLoadMark user = ref.DerivedMark;
  const zod9::TShaftResults refResults = ws.results;
  const zod9::TSettings& s = ws.settings;
  auto text = [&s](const std::string& stored) { return QString::fromStdString(zod9::ToDisplayText(s, stored)); };

  steps.clear();
  const zod9::TTitleBlock& t = ref.Title;
  steps.push_back({"guided-01-identification.png", "Button_ok",
                   Keys({{"Edit_name", text(t.drawingName)},
                         {"Edit_name2", text(t.drawingName2)},
                         {"Edit_number", text(t.drawingNumber)},
                         {"Edit_info1", text(t.info1)},
                         {"Edit_info2", text(t.info2)}})});
  std::vector<std::function<void(QWidget*)>> sections;
  for (int i = 1; i <= ref.SectionCount; ++i) {
    const zod9::TShaftSection& sec = ref.Section(i);
    const long double next =
        i < ref.SectionCount ? ref.Section(i + 1).x0 : ref.Section(1).x0 + ref.TotalLength;
    const long double total = ref.TotalLength;
    sections.push_back([sec, next, total](QWidget* d) {
      Keys({{"Edit_x0", Typed(sec.x0)}, {"Edit_De0", Typed(sec.De0)}})(d);
      Tick(d, "CheckBox_decyl", sec.Den == sec.De0);
      if (sec.Den != sec.De0) TypeKeys(d, "Edit_Den", Typed(sec.Den));
      TypeKeys(d, "Edit_Di0", Typed(sec.Di0));
      Tick(d, "CheckBox_dicyl", sec.Din == sec.Di0);
      if (sec.Din != sec.Di0) TypeKeys(d, "Edit_Din", Typed(sec.Din));
      Keys({{"Edit_Rn", Typed(sec.Rn)}, {"Edit_l", Typed(next - sec.x0)}, {"Edit_L", Typed(total)}})(d);
    });
  }
  ListSteps("section", sections);

  ChooseLoad(3, "torques");
  std::vector<std::function<void(QWidget*)>> entries;
  for (int i = 1; i <= user.torques; ++i)
    entries.push_back(Keys({{"Edit_T", Typed(ref.Torques[i].T / 1000)}, {"Edit_x", Typed(ref.Torques[i].x)}}));
  ListSteps("torque", entries);
  ChooseLoad(1, "line-loads");
  entries.clear();
  for (int i = user.lineLoads + 1; i <= ref.LineLoads.count; ++i) {
    const zod9::TLineLoad& q = ref.LineLoads[i];
    entries.push_back(Keys({{"Edit_q", Typed(q.q)}, {"Edit_x1", Typed(q.x1)}, {"Edit_x2", Typed(q.x2)}, {"Edit_w", Typed(q.w)}}));
  }
  ListSteps("line-load", entries);
  ChooseLoad(2, "moments");
  entries.clear();
  for (int i = user.bendingMoments + 1; i <= ref.BendingMoments.count; ++i) {
    const zod9::TBendingMomentLoad& m = ref.BendingMoments[i];
    entries.push_back(Keys({{"Edit_Mb", Typed(m.Mb / 1000)}, {"Edit_x", Typed(m.x)}, {"Edit_w", Typed(m.w)}}));
  }
  ListSteps("moment", entries);
  ChooseLoad(4, "axial-forces");
  entries.clear();
  for (int i = user.axialForces + 1; i <= ref.AxialForces.count; ++i)
    entries.push_back(Keys({{"Edit_Fx", Typed(ref.AxialForces[i].Fx)}, {"Edit_x", Typed(ref.AxialForces[i].x)}}));
  ListSteps("axial-force", entries);
  ChooseLoad(7, "notch-zones");
  entries.clear();
  for (int i = 1; i <= ref.NotchZones.count; ++i) {
    const zod9::TNotchZone& z = ref.NotchZones[i];
    entries.push_back(Keys({{"Edit_bk", Typed(z.BetaK)}, {"Edit_bkb", Typed(z.BetaKb)}, {"Edit_bkt", Typed(z.BetaKt)},
                            {"Edit_x1", Typed(z.x1)}, {"Edit_x2", Typed(z.x2)}}));
  }
  ListSteps("notch-zone", entries);
  ChooseLoad(8, "continue");

  const zod9::TSupportSet sup = ref.Supports;
  steps.push_back({"guided-supports.png", "Button_ok", [sup](QWidget* d) {
                     ClickIn(d, QString("RadioGroup_kind%1").arg(sup.Kind).toLatin1().constData());
                     ClickIn(d, QString("RadioGroup_arrangement%1").arg(sup.BearingArrangement).toLatin1().constData());
                     Keys({{"Edit_xA", Typed(sup.xA)}, {"Edit_xB", Typed(sup.xB)}})(d);
                   }});
  const int record = ref.Material.RecordNo;
  steps.push_back({"guided-material-table.png", "Button_ok", [record](QWidget* d) {
                     auto* grid = d->findChild<QTableView*>(QStringLiteral("DBGrid1"));
                     if (!grid) {
                       std::cerr << "no material table\n";
                       ++failures;
                       return;
                     }
                     grid->setCurrentIndex(grid->model()->index(record - 1, 0));
                   }});
  steps.push_back({"guided-material-rz.png", "Button_ok", Keys({{"Edit_value", Typed(ref.Material.Rz)}})});
  steps.push_back({"guided-material-kv.png", "Button_ok", Keys({{"Edit_value", Typed(ref.Material.Kv)}})});
  const zod9::TCalcSettings c = ref.Settings;
  const long double speed = ref.Drive.Speed;
  steps.push_back({"guided-settings.png", "Button_ok", [c, speed](QWidget* d) {
                     auto radio = [d](const char* group, int k) {
                       ClickIn(d, QString("%1%2").arg(group).arg(k).toLatin1().constData());
                     };
                     radio("RadioGroup_torque", c.TorqueLoadKind);
                     radio("RadioGroup_axial", c.AxialLoadKind);
                     radio("RadioGroup_shear", c.ShearMode);
                     radio("RadioGroup_stress", c.StressMode);
                     Tick(d, "CheckBox_shaftweight", c.ShaftWeightAsLineLoad);
                     Tick(d, "CheckBox_massweight", c.MassWeightAsLineLoad);
                     Tick(d, "CheckBox_steps", c.StepsAsMasses);
                     Tick(d, "CheckBox_bending", c.BendingVibrations);
                     if (c.BendingVibrations) Tick(d, "CheckBox_dunkerley", c.Dunkerley);
                     Tick(d, "CheckBox_torsion", c.TorsionalVibrations);
                     Tick(d, "CheckBox_jadyn", c.DynamicDeflection);
                     TypeKeys(d, "Edit_segments", Typed(c.SegmentCount));
                     if (c.DynamicDeflection) {
                       Keys({{"Edit_passes", Typed(c.DynamicPasses)}, {"Edit_nwelle", Typed(speed * 60)}})(d);
                       Tick(d, "CheckBox_resonance", c.ResonanceDamping);
                       if (c.ResonanceDamping) TypeKeys(d, "Edit_damping", Typed(c.Damping));
                     }
                     Tick(d, "CheckBox_stiffness", c.RespectStiffness);
                     Tick(d, "CheckBox_buckling", c.Buckling);
                   }});

  ws.model.Modified = false;  // no save question before the new model
  window.Action("mi_fileNew")->trigger();
  Settle();
  if (!steps.empty()) {
    std::cerr << "the guided input stopped before " << steps.front().file.toStdString() << "\n";
    ++failures;
    steps.clear();
    return;
  }
  Save(window, "guided-main-window.png");
  expectedDialog = "guided-report-viewer.png";
  window.Action("mi_viewStandard")->trigger();
  Settle();
  if (!expectedDialog.isEmpty()) {
    std::cerr << "the report of the new model did not open\n";
    ++failures;
    expectedDialog.clear();
  }

  // The same shaft: the same reactions, extremes and safeties.
  const zod9::TShaftResults& r = ws.results;
  auto same = [](long double a, long double b, const char* what) {
    if (std::fabs(a - b) <= 1e-9L * std::max(1.0L, std::fabs(b))) return;
    std::cerr << "the typed model differs in " << what << ": " << static_cast<double>(a) << " != "
              << static_cast<double>(b) << "\n";
    ++failures;
  };
  same(r.Reaction[1], refResults.Reaction[1], "reaction A");
  same(r.Reaction[2], refResults.Reaction[2], "reaction B");
  same(r.Station(r.StationMaxM).M, refResults.Station(refResults.StationMaxM).M, "largest moment");
  same(r.Station(r.StationMaxW).W, refResults.Station(refResults.StationMaxW).W, "largest deflection");
  same(r.MinSD, refResults.MinSD, "fatigue safety");
  same(r.MinSF, refResults.MinSF, "yield safety");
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

  // The loading schema and the manufacturing drawing, as the View menu draws them.
  for (const auto& [action, name] : {std::pair{"mi_viewschema", "schema.png"},
                                     {"mi_viewfertigung", "manufacturing-drawing.png"}}) {
    window.Action(action)->trigger();
    Settle();
    Save(window, name);
  }
  // The documentation dialogs of the Documentation menu, each closed unchanged.
  for (const auto& [action, name] :
       {std::pair{"mi_dokuinfo", "dialog-drawing-information.png"},
        {"mi_dokunew", "dialog-change.png"}, {"mi_dokusetup", "dialog-document-setup.png"},
        {"mi_dokushow", "change-protocol.png"}}) {
    expectedDialog = name;
    window.Action(action)->trigger();
    Settle();
    if (!expectedDialog.isEmpty()) {
      std::cerr << action << " opened no window\n";
      ++failures;
      expectedDialog.clear();
    }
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

  // The plot device: chosen in the device list, its settings form opens
  // with the configured command line; "Annuler" there stops the drawing.
  steps = {{"dialog-cad-device.png", "Button_ok",
            [](QWidget* d) { d->findChildren<QRadioButton*>().value(3)->setChecked(true); }},
           {"dialog-plot-settings.png", "Button_cancel"}};
  window.Action("mi_cadwellelager")->trigger();
  Settle();
  if (!steps.empty()) {
    std::cerr << "the plot settings form did not open\n";
    ++failures;
    steps.clear();
  }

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

  // The dialogs of the identification, supports and settings, closed unchanged;
  // the spreadsheet exchange says when no spreadsheet program starts.
  for (const auto& [item, file] :
       {std::pair{"mi_edittext", "dialog-identification.png"},
        {"mi_editlagerung", "dialog-supports.png"}, {"mi_editberechnung", "dialog-settings.png"},
        {"mi_editwelleexcel", "exchange-without-spreadsheet-program.png"}}) {
    steps = {{file, {}}};
    window.Action(item)->trigger();
    Settle();
    if (!steps.empty()) {
      std::cerr << item << " did not open its dialog\n";
      ++failures;
      steps.clear();
    }
  }
  // The material from the program's list, shown for review.
  ws.model.Settings.StressMode = 1;
  steps = {{"dialog-material-source.png", "Button_ok",
            [](QWidget* d) {
              // "choisir les charactéristiques de materiau de la liste"
              const auto radios = d->findChildren<QRadioButton*>();
              if (!radios.isEmpty()) radios.first()->click();
            }},
           {"dialog-material-table.png", "Button_ok"},
           {"dialog-material.png", {}}};
  window.Action("mi_editwerkstoff")->trigger();
  Settle();
  if (!steps.empty()) {
    std::cerr << "the material choice stopped before " << steps.front().file.toStdString() << "\n";
    ++failures;
    steps.clear();
  }
  ws.model.Settings.StressMode = 4;

  // The operating data of bearing A from the bearing menu, its fields and
  // groups with their hints, and the drawing settings of the CAD menu.
  steps = {{"bearing-menu.png", "Button_ok"},
           {"bearing-support.png", "Button_ok"},
           {"dialog-operating-data.png", "Button_cancel",
            [&ws](QWidget* d) {
              if (ws.settings.HelpLevel < 1) return;
              for (const char* name : {"Edit_frmin", "Edit_n", "Edit_theta", "Edit_viscosity",
                                       "RadioGroup_a23", "RadioGroup_reliability"}) {
                auto* field = d->findChild<QWidget*>(QString::fromLatin1(name));
                if (!field || field->toolTip().isEmpty()) {
                  std::cerr << "the operating data show no hint on " << name << "\n";
                  ++failures;
                }
              }
            }},
           {"dialog-cad-settings.png", "Button_cancel"}};
  window.Action("mi_editwaelzlager")->trigger();
  Settle();
  window.Action("mi_cadeinstellung")->trigger();
  Settle();
  if (!steps.empty()) {
    std::cerr << "bearings and CAD settings: " << steps.size() << " windows did not open\n";
    ++failures;
    steps.clear();
  }

  // Help: the text and the image of a record dialog, then the image
  // catalogue of the Help menu with the a23 chart.
  mainWindow = &window;
  steps = {{"list-point-forces-help.png", "Button_new"},
           {"dialog-point-force-help.png", "Button_helptext"},
           {"help-text-point-force.png", "Button_ok",
            [](QWidget* box) {
              const QString caption = QString("TEXTE D'AIDE No.%1").arg(zod9::help::PointForceDialog);
              if (box->windowTitle() != caption) {
                std::cerr << "the help box is captioned '" << box->windowTitle().toStdString() << "'\n";
                ++failures;
              }
            }},
           {"dialog-point-force-after-help.png", "Button_helpimage"},
           {"window-help-image-charges.png", {}}};
  window.Action("mi_editeinzelkraft")->trigger();
  Settle();
  steps.push_back({"help-images-catalogue.png", "Button_ok", {}, 9});
  steps.push_back({"window-help-image-a23.png", {}});
  window.Action("mi_helpimages")->trigger();
  Settle();
  if (!steps.empty()) {
    std::cerr << "help: " << steps.size() << " windows did not open\n";
    ++failures;
    steps.clear();
  }
  mainWindow = nullptr;


  // The table dialog: a bearing catalogue sorted by its bore and searched
  // ("Chercher plus" with a kept text), then a material table for editing
  // with a cell being typed (the edit is abandoned, the table stays as shipped).
  ws.table.dialog.searchText = "6206";
  steps = {{"table-bearings-pick.png", "Button_cancel"}};
  prepareNext = [](QWidget* dialog) {
    auto* grid = dialog->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    emit grid->horizontalHeader()->sectionClicked(1);
    Settle();
    dialog->findChild<QAbstractButton*>(QStringLiteral("Button_searchMore"))->click();
  };
  window.Action("mi_dbrillenkugel")->trigger();
  Settle();
  steps = {{"table-material-edit.png", "Button_cancel"}};
  prepareNext = [](QWidget* dialog) {
    auto* grid = dialog->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    grid->setCurrentIndex(grid->model()->index(2, 6));
    grid->edit(grid->currentIndex());
    Settle();
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
      editor->setText(QStringLiteral("7.85"));
  };
  window.Action("mi_dbax9wst")->trigger();
  Settle();
  if (!steps.empty()) {
    std::cerr << "the table dialog did not open\n";
    ++failures;
    steps.clear();
  }

  GuidedNewWalk(window, ws);

  // The gear loads of the model: one spur gear from its geometry, every
  // prompt answered as proposed up to the question whether its torque is
  // taken over, which is left with Annuler.
  steps.push_back({"gear-01.png", "Button_ok", [](QWidget* d) {
                     const auto radios = d->findChildren<QRadioButton*>();
                     if (!radios.isEmpty()) radios.first()->click();  // "1 roue cylindrique"
                   }});
  steps.push_back({"gear-02.png", "Button_ok"});
  steps.push_back({"gear-03.png", "Button_ok", Keys({{"Edit_value", "7.5"}})});
  for (int i = 4; i <= 14; ++i) {
    steps.push_back({QString("gear-%1.png").arg(i, 2, 10, QChar('0')), "Button_ok"});
  }
  steps.push_back({"gear-15-torque-question.png", {}});
  window.Action("mi_editkomplex")->trigger();
  Settle();
  if (!steps.empty()) {
    std::cerr << "the gear prompts stopped before " << steps.front().file.toStdString() << "\n";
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
  std::cout << helpTextsShown << " help texts shown\n";
  std::cout << (failures == 0 ? "done\n" : "failed\n");
  return failures == 0 ? 0 : 1;
}
