// Drives the desktop program through what a user does first (a model
// opened from the command line, its shaft drawn, the print dialog, its
// report shown, a menu opened) and saves what the screen shows as PNG
// files, for people to look at. Any dialog that appears unasked makes the
// run fail.
//
//   zod9_screenshots <output directory> [model file] [--catalogues DIR]
//
// --catalogues takes the catalogue tables from DIR instead of the shipped
// ones (a damaged copy, for example).
//
// It runs on whatever platform Qt is given: by default offscreen on a
// 1366 x 768 screen, a real X server when QT_QPA_PLATFORM=xcb is set (under
// xvfb-run, for example). Every window it meets is closed, whatever it is;
// a walk that stops making progress is ended by a watchdog with a message.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "app/DesktopMain.h"
#include "app/DrawingWindow.h"
#include "app/MainWindow.h"
#include "app/QtUi.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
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

// ---- Never hangs: a watchdog ends a walk that stops making progress ----

std::mutex phaseMutex;
std::string phase = "start";  // what the walk is doing, for the watchdog's message

void Phase(const std::string& now) {
  std::lock_guard lock(phaseMutex);
  phase = now;
}

// Runs beside the walk: a modal window nobody closes, or a loop that never
// returns to the event loop, cannot stop it.
class TWatchdog {
 public:
  explicit TWatchdog(int seconds) : thread_([this, seconds] { Watch(seconds); }) {}
  ~TWatchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  TWatchdog(const TWatchdog&) = delete;
  TWatchdog& operator=(const TWatchdog&) = delete;

 private:
  void Watch(int seconds) {
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) return;
    std::string at;
    {
      std::lock_guard current(phaseMutex);
      at = phase;
    }
    std::cerr << "zod9_screenshots: the walk did not end within " << seconds << " s (at " << at
              << "); stopped\n";
    std::cout << "failed\n" << std::flush;
    std::_Exit(3);
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

// The window's caption, and a box's text, for messages.
std::string Describe(QWidget* window) {
  std::string text = "'" + window->windowTitle().toStdString() + "'";
  if (auto* box = qobject_cast<QMessageBox*>(window))
    text += " saying '" + box->text().simplified().toStdString() + "'";
  return text;
}

// Closes a modal window as its user can: a box by its escape button or else
// its only way out, a dialog by rejecting it. close() alone is refused by
// a box without an escape button (Oui / Non), which would wait forever.
void CloseModal(QWidget* modal) {
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    QAbstractButton* way = box->escapeButton();
    for (const auto kind :
         {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok, QMessageBox::Close})
      if (!way) way = box->button(kind);
    if (!way && !box->buttons().isEmpty()) way = box->buttons().first();
    if (way) {
      way->click();
      return;
    }
  }
  if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->reject();
    return;
  }
  modal->close();
}

void Missing(const std::string& what, QWidget* window) {
  std::cerr << what << " is not in the window " << Describe(window) << "\n";
  ++failures;
}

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
    CloseModal(box);
  };
  QTimer::singleShot(0, [closeBox] { (*closeBox)(200); });
  press();
  seen->waiting = false;
  Settle();
  const QString caption = seen->caption;
  const QString text = seen->text;
  if (caption.isEmpty()) return fail("opened no box");
  ++helpTextsShown;
  // The texts in the language of the walk, before or after the number.
  const auto shown = [](const char* french, int part) {
    return QString::fromStdString(zod9::Tr("help", french))
        .section(QStringLiteral("%1"), part, part);
  };
  if (!caption.startsWith(shown("TEXTE D'AIDE No.%1", 0)))
    fail("box is captioned '" + caption.toStdString() + "'");
  const QString notAvailable = shown("Texte d'aide No %1: Aucune Aide est disponible.", 1);
  const QString notFound = shown("Fichier %1 pas trouvers !", 1);
  if (text.trimmed().isEmpty() || text.contains(notAvailable) || text.contains(notFound))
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
      Phase(step.file.toStdString());
      const int failuresBefore = failures;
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
      if (failures > failuresBefore)
        std::cerr << step.file.toStdString() << " met the window " << Describe(modal) << "\n";
      auto* button =
          step.button.isEmpty() ? nullptr : modal->findChild<QAbstractButton*>(step.button);
      if (button) {
        // Pressed once this tick is over: a button that opens a box of its
        // own (the help buttons) runs that box's event loop, and a timer
        // does not fire again while its own tick is still running.
        QTimer::singleShot(0, button, &QAbstractButton::click);
        return;
      }
      if (!step.button.isEmpty()) {
        std::cerr << step.file.toStdString() << ": no button " << step.button.toStdString()
                  << " in the window " << Describe(modal) << "\n";
        ++failures;
      }
      CloseModal(modal);
      return;
    }
    if (expectedDialog.isEmpty()) {
      std::cerr << "unexpected dialog: " << Describe(modal) << "\n";
      Save(*modal, QString("unexpected-%1.png").arg(++failures));
    } else {
      Save(*modal, expectedDialog);
      CheckHelpText(modal, expectedDialog);
      expectedDialog.clear();
    }
    CloseModal(modal);
  });
  timer->start(300);
}

void Settle() {
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

// A menu item of the main window, or a failure when there is none.
QAction* Act(zod9::Thh& window, const std::string& name) {
  QAction* action = window.Action(name);
  if (!action) {
    std::cerr << "no menu item " << name << "\n";
    ++failures;
  }
  return action;
}

void Trigger(zod9::Thh& window, const std::string& name) {
  Phase(name);
  if (QAction* action = Act(window, name)) action->trigger();
  Settle();
}

// A menu of the menu bar opened at a place and saved.
void SaveMenu(zod9::Thh& window, const std::string& name, QPoint at, const QString& file) {
  QMenu* menu = window.Menu(name);
  if (!menu) {
    std::cerr << "no menu " << name << "\n";
    ++failures;
    return;
  }
  menu->popup(window.mapToGlobal(at));
  Settle();
  Save(*menu, file);
  menu->hide();
}

// No program to start while it lives: PATH and the desktop's association
// files point to an empty place, and are put back after.
class TNoPrograms {
 public:
  explicit TNoPrograms(const std::string& nowhere) {
    for (const char* name :
         {"PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
      setenv(name, nowhere.c_str(), 1);
    }
  }
  ~TNoPrograms() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  TNoPrograms(const TNoPrograms&) = delete;
  TNoPrograms& operator=(const TNoPrograms&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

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
  auto text = [&s](const std::string& stored) {
    return QString::fromStdString(zod9::ToDisplayText(s, stored));
  };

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
      Keys({{"Edit_Rn", Typed(sec.Rn)},
            {"Edit_l", Typed(next - sec.x0)},
            {"Edit_L", Typed(total)}})(d);
    });
  }
  ListSteps("section", sections);

  // The material comes before the loads: the notch zones use it.
  const int record = ref.Material.RecordNo;
  steps.push_back({"guided-material-table.png", "Button_ok", [record](QWidget* d) {
                     auto* grid = d->findChild<QTableView*>(QStringLiteral("DBGrid1"));
                     if (!grid || !grid->model()) return Missing("the material table", d);
                     grid->setCurrentIndex(grid->model()->index(record - 1, 0));
                   }});
  steps.push_back(
      {"guided-material-rz.png", "Button_ok", Keys({{"Edit_value", Typed(ref.Material.Rz)}})});
  steps.push_back(
      {"guided-material-kv.png", "Button_ok", Keys({{"Edit_value", Typed(ref.Material.Kv)}})});

  ChooseLoad(3, "torques");
  std::vector<std::function<void(QWidget*)>> entries;
  for (int i = 1; i <= user.torques; ++i)
    entries.push_back(
        Keys({{"Edit_T", Typed(ref.Torques[i].T / 1000)}, {"Edit_x", Typed(ref.Torques[i].x)}}));
  ListSteps("torque", entries);
  ChooseLoad(1, "line-loads");
  entries.clear();
  for (int i = user.lineLoads + 1; i <= ref.LineLoads.count; ++i) {
    const zod9::TLineLoad& q = ref.LineLoads[i];
    entries.push_back(Keys({{"Edit_q", Typed(q.q)},
                            {"Edit_x1", Typed(q.x1)},
                            {"Edit_x2", Typed(q.x2)},
                            {"Edit_w", Typed(q.w)}}));
  }
  ListSteps("line-load", entries);
  ChooseLoad(2, "moments");
  entries.clear();
  for (int i = user.bendingMoments + 1; i <= ref.BendingMoments.count; ++i) {
    const zod9::TBendingMomentLoad& m = ref.BendingMoments[i];
    entries.push_back(
        Keys({{"Edit_Mb", Typed(m.Mb / 1000)}, {"Edit_x", Typed(m.x)}, {"Edit_w", Typed(m.w)}}));
  }
  ListSteps("moment", entries);
  ChooseLoad(4, "axial-forces");
  entries.clear();
  for (int i = user.axialForces + 1; i <= ref.AxialForces.count; ++i)
    entries.push_back(
        Keys({{"Edit_Fx", Typed(ref.AxialForces[i].Fx)}, {"Edit_x", Typed(ref.AxialForces[i].x)}}));
  ListSteps("axial-force", entries);
  ChooseLoad(7, "notch-zones");
  entries.clear();
  for (int i = 1; i <= ref.NotchZones.count; ++i) {
    const zod9::TNotchZone& z = ref.NotchZones[i];
    entries.push_back(Keys({{"Edit_bk", Typed(z.BetaK)},
                            {"Edit_bkb", Typed(z.BetaKb)},
                            {"Edit_bkt", Typed(z.BetaKt)},
                            {"Edit_x1", Typed(z.x1)},
                            {"Edit_x2", Typed(z.x2)}}));
  }
  ListSteps("notch-zone", entries);
  ChooseLoad(8, "continue");

  const zod9::TSupportSet sup = ref.Supports;
  steps.push_back({"guided-supports.png", "Button_ok", [sup](QWidget* d) {
                     ClickIn(d, QString("RadioGroup_kind%1").arg(sup.Kind).toLatin1().constData());
                     ClickIn(d, QString("RadioGroup_arrangement%1")
                                    .arg(sup.BearingArrangement)
                                    .toLatin1()
                                    .constData());
                     Keys({{"Edit_xA", Typed(sup.xA)}, {"Edit_xB", Typed(sup.xB)}})(d);
                   }});
  const zod9::TCalcSettings c = ref.Settings;
  const long double speed = ref.Drive.Speed;
  steps.push_back(
      {"guided-settings.png", "Button_ok", [c, speed](QWidget* d) {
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
  Trigger(window, "mi_fileGuided");
  Settle();
  if (!steps.empty()) {
    std::cerr << "the guided input stopped before " << steps.front().file.toStdString() << "\n";
    ++failures;
    steps.clear();
    return;
  }
  Save(window, "guided-main-window.png");
  expectedDialog = "guided-report-viewer.png";
  Trigger(window, "mi_viewStandard");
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
    std::cerr << "the typed model differs in " << what << ": " << static_cast<double>(a)
              << " != " << static_cast<double>(b) << "\n";
    ++failures;
  };
  same(r.Reaction[1], refResults.Reaction[1], "reaction A");
  same(r.Reaction[2], refResults.Reaction[2], "reaction B");
  same(r.Station(r.StationMaxM).M, refResults.Station(refResults.StationMaxM).M, "largest moment");
  same(r.Station(r.StationMaxW).W, refResults.Station(refResults.StationMaxW).W,
       "largest deflection");
  same(r.MinSD, refResults.MinSD, "fatigue safety");
  same(r.MinSF, refResults.MinSF, "yield safety");
}

}  // namespace

// The offscreen platform's screen: 1366 x 768, as the smallest laptop
// screens the program is used on.
std::string OffscreenScreenFile(const std::string& dir) {
  const std::string path = dir + "/offscreen-screen.json";
  std::ofstream(path) << R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1366, )"
                      << R"("height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})"
                      << "\n";
  return path;
}

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  std::string catalogues;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--catalogues" && i + 1 < argc) {
      catalogues = argv[++i];
    } else if (arg.starts_with("--catalogues=")) {
      catalogues = arg.substr(13);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.empty() || positional.size() > 2) {
    std::cerr << "usage: zod9_screenshots <output directory> [model file] [--catalogues DIR]\n";
    return 2;
  }
  std::filesystem::create_directories(positional[0]);
  if (!std::getenv("QT_QPA_PLATFORM")) {
    const std::string platform = "offscreen:configfile=" + OffscreenScreenFile(positional[0]);
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  }
  const char* limit = std::getenv("ZOD9_SCREENSHOTS_TIMEOUT");
  TWatchdog watchdog(limit && std::atoi(limit) > 0 ? std::atoi(limit) : 100);
  QApplication app(argc, argv);
  outputDir = QString::fromStdString(positional[0]);
  const std::filesystem::path programDir =
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
  const std::string model = positional.size() > 1
                                ? positional[1]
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
  if (!catalogues.empty()) ws.settings.DbfDir = zod9::DirWithSlash(catalogues);
  zod9::Thh& window = desktop.Window();
  // As the program opens it: within the free area of the screen.
  window.FitToScreen();
  window.show();
  Settle();
  Save(window, "main-window-start.png");
  // The configured menu language applies from the first frame.
  SaveMenu(window, "mi_edit", QPoint(60, 30), "menu-edit-start.png");

  Trigger(window, "mi_viewwelle");
  Settle();
  Save(window, "main-window-shaft.png");

  // Result diagrams and the summary sheet, as the Diagram and View menus draw them.
  for (const auto& [action, name] :
       {std::pair{"mi_diagmbxy", "diagram-moment.png"},
        {"mi_diagw2xyz", "diagram-deflection.png"},
        {"mi_diagsigbxyxzxyz", "diagram-bending-stress-all-planes.png"},
        {"mi_diagsd", "diagram-safety.png"},
        {"mi_viewquick", "summary-sheet.png"}}) {
    QAction* item = Act(window, action);
    if (!item) continue;
    if (!item->isEnabled()) {
      std::cerr << action << " is disabled\n";
      ++failures;
      continue;
    }
    Trigger(window, action);
    Settle();
    Save(window, name);
  }

  // The loading schema and the manufacturing drawing, as the View menu draws them.
  for (const auto& [action, name] : {std::pair{"mi_viewschema", "schema.png"},
                                     {"mi_viewfertigung", "manufacturing-drawing.png"}}) {
    Trigger(window, action);
    Settle();
    Save(window, name);
  }
  // The schema with its load values: the labels stand out on the background.
  const bool showValues = ws.model.ShowLoadValues;
  ws.model.ShowLoadValues = true;
  Trigger(window, "mi_viewschema");
  Save(window, "schema-with-values.png");
  ws.model.ShowLoadValues = showValues;
  // The documentation dialogs of the Documentation menu, each closed unchanged.
  for (const auto& [action, name] : {std::pair{"mi_dokuinfo", "dialog-drawing-information.png"},
                                     {"mi_dokunew", "dialog-change.png"},
                                     {"mi_dokusetup", "dialog-document-setup.png"},
                                     {"mi_dokushow", "change-protocol.png"}}) {
    expectedDialog = name;
    Trigger(window, action);
    Settle();
    if (!expectedDialog.isEmpty()) {
      std::cerr << action << " opened no window\n";
      ++failures;
      expectedDialog.clear();
    }
  }
  // The 3D view: its view angles are asked first, then the shaft is drawn.
  steps = {{"dialog-coordinate-system.png", "Button_ok"}};
  Trigger(window, "mi_view3D");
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
            [](QWidget* d) {
              QRadioButton* plot = d->findChildren<QRadioButton*>().value(3);
              if (!plot) return Missing("the plot device", d);
              plot->setChecked(true);
            }},
           {"dialog-plot-settings.png", "Button_cancel"}};
  Trigger(window, "mi_cadwellelager");
  Settle();
  if (!steps.empty()) {
    std::cerr << "the plot settings form did not open\n";
    ++failures;
    steps.clear();
  }

  expectedDialog = "print-dialog.png";
  Trigger(window, "mi_filePrint");
  Settle();
  if (!expectedDialog.isEmpty()) {
    std::cerr << "the print dialog did not open\n";
    ++failures;
    expectedDialog.clear();
  }

  expectedDialog = "config-dialog.png";
  Trigger(window, "mi_fileConfig");
  Settle();
  if (!expectedDialog.isEmpty()) {
    std::cerr << "the configuration dialog did not open\n";
    ++failures;
    expectedDialog.clear();
  }

  SaveMenu(window, "mi_file", QPoint(10, 30), "menu-file.png");
  SaveMenu(window, "mi_cad", QPoint(200, 30), "menu-cad.png");

  // The report opens in the modal text viewer; the watcher grabs and closes it.
  expectedDialog = "report-viewer.png";
  Trigger(window, "mi_viewStandard");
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
    Trigger(window, editor.item);
    Settle();
    if (!steps.empty()) {
      std::cerr << editor.item << ": " << steps.size() << " windows did not open\n";
      ++failures;
      steps.clear();
    }
  }
  steps = {{"dialog-geometry-table.png", {}}};
  Trigger(window, "mi_editwelleTable");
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
        {"mi_editlagerung", "dialog-supports.png"},
        {"mi_editberechnung", "dialog-settings.png"},
        {"mi_editwelleexcel", "exchange-without-spreadsheet-program.png"}}) {
    // The walk starts no spreadsheet program: none is found.
    const bool sheet = std::string(item) == "mi_editwelleexcel";
    std::optional<TNoPrograms> none;
    if (sheet) {
      none.emplace(outputDir.toStdString() + "/no-programs");
      ws.sheets.program.clear();
    }
    steps = {{file, {}}};
    Trigger(window, item);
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
  Trigger(window, "mi_editwerkstoff");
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
  Trigger(window, "mi_editwaelzlager");
  Settle();
  Trigger(window, "mi_cadeinstellung");
  Settle();
  if (!steps.empty()) {
    std::cerr << "bearings and CAD settings: " << steps.size() << " windows did not open\n";
    ++failures;
    steps.clear();
  }

  // The bearing types offered for bearing A from the catalogues, each
  // named in full; the list is left with Annuler.
  steps = {{"bearing-menu-catalogue.png", "Button_ok",
            [](QWidget* d) {
              QRadioButton* catalogue = d->findChildren<QRadioButton*>().value(1);
              if (!catalogue) return Missing("the catalogue choice", d);
              catalogue->click();
            }},
           {"bearing-support-catalogue.png", "Button_ok"},
           {"bearing-type-list.png", "Button_cancel"}};
  Trigger(window, "mi_editwaelzlager");
  if (!steps.empty()) {
    std::cerr << "the bearing types: " << steps.size() << " windows did not open\n";
    ++failures;
    steps.clear();
  }

  // Help: the text and the image of a record dialog, then the image
  // catalogue of the Help menu with the a23 chart.
  mainWindow = &window;
  steps = {
      {"list-point-forces-help.png", "Button_new"},
      {"dialog-point-force-help.png", "Button_helptext"},
      {"help-text-point-force.png", "Button_ok",
       [](QWidget* box) {
         const QString caption = QString::fromStdString(zod9::Tr("help", "TEXTE D'AIDE No.%1"))
                                     .arg(zod9::help::PointForceDialog);
         if (box->windowTitle() != caption) {
           std::cerr << "the help box is captioned '" << box->windowTitle().toStdString() << "'\n";
           ++failures;
         }
       }},
      {"dialog-point-force-after-help.png", "Button_helpimage"},
      {"window-help-image-charges.png", {}}};
  Trigger(window, "mi_editeinzelkraft");
  Settle();
  steps.push_back({"help-images-catalogue.png", "Button_ok", {}, 9});
  steps.push_back({"window-help-image-a23.png", {}});
  Trigger(window, "mi_helpimages");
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
    auto* more = dialog->findChild<QAbstractButton*>(QStringLiteral("Button_searchMore"));
    if (!grid || !more) return Missing("the bearing table", dialog);
    emit grid->horizontalHeader()->sectionClicked(1);
    Settle();
    more->click();
  };
  Trigger(window, "mi_dbrillenkugel");
  Settle();
  steps = {{"table-material-edit.png", "Button_cancel"}};
  prepareNext = [](QWidget* dialog) {
    auto* grid = dialog->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    if (!grid || !grid->model()) return Missing("the material table", dialog);
    grid->setCurrentIndex(grid->model()->index(2, 6));
    grid->edit(grid->currentIndex());
    Settle();
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
      editor->setText(QStringLiteral("7.85"));
  };
  Trigger(window, "mi_dbax9wst");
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
  Trigger(window, "mi_editkomplex");
  Settle();
  if (!steps.empty()) {
    std::cerr << "the gear prompts stopped before " << steps.front().file.toStdString() << "\n";
    ++failures;
    steps.clear();
  }

  Trigger(window, "mi_langko");
  SaveMenu(window, "mi_file", QPoint(10, 30), "menu-file-korean.png");
  Trigger(window, "mi_langen");

  ws.model.Modified = false;
  window.close();
  Settle();
  Phase("end");
  std::cout << helpTextsShown << " help texts shown\n";
  std::cout << (failures == 0 ? "done\n" : "failed\n");
  return failures == 0 ? 0 : 1;
}
