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
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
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
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "app/DesktopMain.h"
#include "app/DrawingWindow.h"
#include "app/MainWindow.h"
#include "app/ModelEditor.h"
#include "app/QtUi.h"
#include "app/ResultsDock.h"
#include "base/LocalNames.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "messages/HelpNumbers.h"
#include "shell/Calculation.h"
#include "shell/DocumentFile.h"
#include "shell/Workspace.h"
#include "shell/editor/BearingEntry.h"
#include "shell/editor/EntryForms.h"
#include "shell/editor/ModelState.h"
#include "shell/editor/SectionTable.h"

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
      // The fill may have left the window itself (its OK clicked).
      if (!modal->isVisible()) return;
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

// ---- The same shaft built in the model editor alone, from File New ----

// What the walk does with its hands: the characters of the values and names
// it types, and every other key press and click.
struct TWalkCount {
  int typed = 0;
  int other = 0;
};
TWalkCount walkCount;

// With ZOD9_WALK_TRACE set, every counted action is listed.
void Trace(const QWidget* on, const char* what) {
  if (!std::getenv("ZOD9_WALK_TRACE")) return;
  std::cerr << "  walk " << walkCount.other << ": " << what << " "
            << (on ? on->objectName().toStdString() : std::string("-")) << "\n";
}

// The widget that has the keyboard: the field or the table cell being typed in.
QWidget* Focused(QWidget* fallback) {
  QWidget* focus = QApplication::focusWidget();
  return focus && focus->window() == fallback->window() ? focus : fallback;
}

void WalkKey(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  to = Focused(to);
  ++walkCount.other;
  Trace(to, QKeySequence(key | modifiers).toString().toLatin1().constData());
  QTest::keyClick(to, key, modifiers);
  Settle();
}

void WalkType(QWidget* to, const QString& text) {
  walkCount.typed += static_cast<int>(text.size());
  // One key per character, accented ones included; the first one may open
  // a table cell's editor, which takes the rest.
  for (const QChar ch : text) {
    QWidget* target = Focused(to);
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(Focused(to), &release);
  }
}

void WalkClick(QWidget* widget, QPoint at = {}) {
  ++walkCount.other;
  Trace(widget, "click");
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                    at.isNull() ? widget->rect().center() : at);
  Settle();
}

// Shortest text that reads back as the value within the comparison's reach.
QString Exact(long double value) {
  for (int digits = 6; digits <= 19; ++digits) {
    std::ostringstream out;
    out.precision(digits);
    out << value;
    if (std::fabs(std::stold(out.str()) - value) <= 1e-13L * std::max(1.0L, std::fabs(value)))
      return QString::fromStdString(out.str());
  }
  return Typed(value);
}

// A click on the entry in the tree: its list opened first (a click on its
// arrow), the tree scrolled to it (a turn of the wheel) when out of sight.
bool ClickEntry(zod9::TModelEditor& editor, const zod9::TEntryRef& ref) {
  QTreeWidget* tree = editor.Tree();
  // Back from a dialog, the window is the active one again.
  QApplication::setActiveWindow(tree->window());
  QTreeWidgetItem* item = editor.TreeItem(ref);
  if (!item) {
    std::cerr << "the walk finds no entry " << static_cast<int>(ref.kind) << "/" << ref.index
              << " in the tree\n";
    ++failures;
    return false;
  }
  if (item->parent() && !item->parent()->isExpanded()) {
    ++walkCount.other;
    Trace(tree, "expand");
    item->parent()->setExpanded(true);
    Settle();
  }
  if (!tree->viewport()->rect().contains(tree->visualItemRect(item))) {
    ++walkCount.other;
    Trace(tree, "scroll");
    tree->scrollToItem(item);
    Settle();
  }
  WalkClick(tree->viewport(), tree->visualItemRect(item).center());
  return true;
}

// A shown widget of the property editor by its name (a panel replaced
// after a commit may still be there, hidden, until it is deleted).
template <class W>
W* Shown(QWidget* editor, const QString& name) {
  for (W* w : editor->findChildren<W*>(name))
    if (w->isVisible()) return w;
  return nullptr;
}

// What the reference's form shows in a field, or the exact text given for it.
QString Wanted(const zod9::Ui::TFormField& f, const std::map<std::string, QString>& exact) {
  const auto given = exact.find(f.name);
  return given != exact.end() ? given->second : QString::fromStdString(f.text);
}

// Whether the editor shows the field otherwise than the reference.
bool Differs(QWidget* editor, const zod9::Ui::TFormField& f,
             const std::map<std::string, QString>& exact) {
  const QString name = QString::fromStdString(f.name);
  switch (f.kind) {
    case zod9::Ui::TFieldKind::Edit: {
      auto* edit = Shown<QLineEdit>(editor, name);
      return edit && edit->isEnabled() && edit->text() != Wanted(f, exact);
    }
    case zod9::Ui::TFieldKind::Check: {
      auto* box = Shown<QCheckBox>(editor, name);
      return box && box->isEnabled() && box->isChecked() != f.checked;
    }
    case zod9::Ui::TFieldKind::Choice: {
      auto* radio = Shown<QRadioButton>(editor, name + QString::number(f.choice));
      return radio && radio->isEnabled() && !radio->isChecked();
    }
    default:
      return false;
  }
}

// The next field after the named one (all from the start when empty) that
// differs from the reference.
const zod9::Ui::TFormField* NextDiffering(QWidget* editor, const zod9::TEntryForm& target,
                                          const std::string& after,
                                          const std::map<std::string, QString>& exact) {
  bool on = after.empty();
  for (const zod9::Ui::TFormField& f : target.form.fields) {
    if (!on) {
      on = f.name == after;
      continue;
    }
    if (Differs(editor, f, exact)) return &f;
  }
  return nullptr;
}

// The field Enter goes on to from the named one: the next shown, enabled
// text field.
std::string NextByEnter(QWidget* editor, const zod9::TEntryForm& target, const std::string& from) {
  bool on = false;
  for (const zod9::Ui::TFormField& f : target.form.fields) {
    if (!on) {
      on = f.name == from;
      continue;
    }
    if (f.kind != zod9::Ui::TFieldKind::Edit) continue;
    auto* edit = Shown<QLineEdit>(editor, QString::fromStdString(f.name));
    if (edit && edit->isEnabled() && !edit->isReadOnly()) return f.name;
  }
  return {};
}

// A field scrolled into sight (a turn of the wheel) when it is not wholly in sight.
void Reveal(QScrollArea* scroll, QWidget* field) {
  if (!scroll || !field) return;
  const QRect inViewport(field->mapTo(scroll->viewport(), QPoint(0, 0)), field->size());
  if (scroll->viewport()->rect().contains(inViewport)) return;
  ++walkCount.other;
  Trace(field, "scroll to");
  scroll->ensureWidgetVisible(field);
  Settle();
}

// A row of a table scrolled into sight, as above.
void Reveal(QAbstractItemView* view, const QModelIndex& index) {
  if (view->viewport()->rect().contains(view->visualRect(index))) return;
  ++walkCount.other;
  Trace(view, "scroll to");
  view->scrollTo(index);
  Settle();
}

// The property editor's fields of the entry brought to what the reference
// model's form shows, as a user does it: a field is clicked unless Enter
// has brought the focus there, typed, and left with Enter when the next
// field to change is the one Enter goes to; otherwise the next click
// leaves it, which stores it. The last one is stored with Enter when
// nothing is clicked after it (commitLast). A tick or a choice is clicked.
void MatchFields(QWidget* editor, zod9::Workspace& refWs, const zod9::TEntryRef& ref,
                 const std::map<std::string, QString>& exact = {}, bool commitLast = false) {
  const std::unique_ptr<zod9::TEntryForm> target = zod9::EntryForm(refWs, ref);
  if (!target) {
    std::cerr << "the reference has no form for entry " << static_cast<int>(ref.kind) << "\n";
    ++failures;
    return;
  }
  auto* scroll = editor->findChild<QScrollArea*>(QStringLiteral("ScrollBox_properties"));
  std::string at;
  while (const zod9::Ui::TFormField* f = NextDiffering(editor, *target, at, exact)) {
    at = f->name;
    const QString name = QString::fromStdString(f->name);
    switch (f->kind) {
      case zod9::Ui::TFieldKind::Edit: {
        auto* edit = Shown<QLineEdit>(editor, name);
        if (QApplication::focusWidget() != edit) {
          Reveal(scroll, edit);
          WalkClick(edit);
        }
        WalkType(edit, Wanted(*f, exact));
        const zod9::Ui::TFormField* next = NextDiffering(editor, *target, f->name, exact);
        if (next ? next->kind == zod9::Ui::TFieldKind::Edit &&
                       NextByEnter(editor, *target, f->name) == next->name
                 : commitLast)
          WalkKey(edit, Qt::Key_Return);
        break;
      }
      case zod9::Ui::TFieldKind::Check: {
        auto* box = Shown<QCheckBox>(editor, name);
        Reveal(scroll, box);
        WalkClick(box, QPoint(6, box->height() / 2));
        break;
      }
      case zod9::Ui::TFieldKind::Choice: {
        auto* radio = Shown<QRadioButton>(editor, name + QString::number(f->choice));
        Reveal(scroll, radio);
        WalkClick(radio, QPoint(6, radio->height() / 2));
        break;
      }
      default:
        break;
    }
  }
}

// The sections typed into the table of the Sections node: the first row
// whole, then column by column, so that each appended section starts as a
// copy of the one before and only what differs is typed. Enter goes down
// a column, Tab to the right; a cell elsewhere is clicked.
void MatchSectionTable(QWidget* editor, zod9::Workspace& refWs) {
  auto* table = Shown<QTableWidget>(editor, QStringLiteral("Table_sections"));
  if (!table) {
    std::cerr << "the Sections node shows no table\n";
    ++failures;
    return;
  }
  const zod9::TSectionTable want = zod9::SectionTable(refWs);
  const int rows = static_cast<int>(want.rows.size());
  std::vector<std::pair<int, int>> order;
  for (int c = 0; c < zod9::kSectionColumns; ++c) order.push_back({0, c});
  for (int c = 0; c < zod9::kSectionColumns; ++c)
    for (int r = 1; r < rows; ++r) order.push_back({r, c});
  auto differs = [&](const std::pair<int, int>& cell) {
    const auto [r, c] = cell;
    QTableWidgetItem* item = table->item(r, c);
    return !item || item->text() != QString::fromStdString(want.rows[r][c]);
  };
  for (size_t k = 0; k < order.size(); ++k) {
    const auto [r, c] = order[k];
    if (!differs(order[k])) continue;
    if (r >= table->rowCount()) {
      std::cerr << "the section table has no row " << r + 1 << "\n";
      ++failures;
      return;
    }
    if (table->currentRow() != r || table->currentColumn() != c) {
      Reveal(table, table->model()->index(r, c));
      WalkClick(table->viewport(), table->visualRect(table->model()->index(r, c)).center());
    }
    WalkType(table, QString::fromStdString(want.rows[r][c]));
    // A cylinder stays one: its end diameter follows the typed start.
    auto follows = [&](const std::pair<int, int>& cell) {
      const auto [r2, c2] = cell;
      if (r2 != r || !((c == 1 && c2 == 2) || (c == 3 && c2 == 4))) return false;
      const QString start = table->item(r, c)->text(), end = table->item(r, c2)->text();
      return (end == start || end == QStringLiteral("0")) && want.rows[r][c2] == want.rows[r][c];
    };
    size_t next = k + 1;
    while (next < order.size() && (!differs(order[next]) || follows(order[next]))) ++next;
    if (next == order.size()) {
      WalkKey(table, Qt::Key_Return);
    } else if (order[next] == std::pair{r + 1, c}) {
      WalkKey(table, Qt::Key_Return);
    } else if (order[next] == std::pair{r, c + 1}) {
      WalkKey(table, Qt::Key_Tab);
    }
  }
}

// Choice n (from 1) of a choice dialog, a list or a group of radio
// buttons, clicked unless it is the chosen one already.
void WalkChoose(QWidget* dialog, int n) {
  if (auto* l = dialog->findChild<QListWidget*>(QStringLiteral("ListBox1"))) {
    QListWidgetItem* it = l->item(n - 1);
    if (!it) return Missing("choice " + std::to_string(n), dialog);
    if (l->currentRow() != n - 1) WalkClick(l->viewport(), l->visualItemRect(it).center());
    return;
  }
  const QList<QRadioButton*> radios = dialog->findChildren<QRadioButton*>();
  if (n < 1 || n > radios.size()) return Missing("choice " + std::to_string(n), dialog);
  QRadioButton* radio = radios[n - 1];
  if (!radio->isChecked()) WalkClick(radio, QPoint(6, radio->height() / 2));
}

// A prompt for one value: the value typed where the field shows another,
// then Enter.
TStep ValueStep(const QString& file, long double value) {
  return {file, {}, [value](QWidget* d) {
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("Edit_value"));
            if (!edit) return Missing("the value field", d);
            edit->setFocus();
            edit->selectAll();
            const QString text = Exact(value);
            if (edit->text() != text) WalkType(edit, text);
            WalkKey(edit, Qt::Key_Return);
          }};
}

// A click on a line of the table dialog's grid, then on its OK.
void WalkPickRow(QWidget* dialog, int row) {
  auto* grid = dialog->findChild<QTableView*>(QStringLiteral("DBGrid1"));
  if (!grid || !grid->model()) return Missing("the catalogue table", dialog);
  const QModelIndex index = grid->model()->index(row, 0);
  Reveal(grid, index);
  if (grid->currentIndex().row() != row)
    WalkClick(grid->viewport(), grid->visualRect(index).center());
}

// A click on the catalogue row of the designation (unless it is the current one).
void WalkPickDesignation(QWidget* dialog, const QString& designation) {
  auto* grid = dialog->findChild<QTableView*>(QStringLiteral("DBGrid1"));
  if (!grid || !grid->model()) return Missing("the catalogue table", dialog);
  QAbstractItemModel* model = grid->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    const QModelIndex index = model->index(row, 0);
    if (model->data(index).toString().trimmed() != designation) continue;
    Reveal(grid, index);
    if (grid->currentIndex().row() != row)
      WalkClick(grid->viewport(), grid->visualRect(index).center());
    return;
  }
  Missing("the row of " + designation.toStdString(), dialog);
}

// The file dialog answered: the name typed into its name field, then its
// Save button.
void WalkSaveAs(QWidget* dialog, const QString& path, bool counted) {
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  auto* box = dialog->findChild<QDialogButtonBox*>();
  QAbstractButton* save = nullptr;
  if (box)
    for (QAbstractButton* b : box->buttons())
      if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) save = b;
  if (!name || !save) return Missing("the file name field and its button", dialog);
  name->setFocus();
  name->selectAll();
  if (counted) {
    WalkType(name, path);
    WalkClick(save);
  } else {
    name->setText(path);
    save->click();
  }
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits for the live results of the model as it is now.
// Waits until the Results dock shows the results of the model as it is now.
void WaitForResults(zod9::Thh& window, zod9::Workspace& ws) {
  auto* dock = window.findChild<zod9::TResultsDock*>();
  for (int i = 0; i < 400 && (!ws.model.ResultsValid || (dock && dock->Calculating())); ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (dock && dock->Calculating()) {
    std::cerr << "the Results dock is still calculating\n";
    ++failures;
  }
}

void EditorWalk(zod9::TDesktop& desktop, zod9::Thh& window, zod9::Workspace& ws,
                const zod9::TModelState& reference, const zod9::TShaftResults& refResults) {
  Phase("editor walk");
  zod9::TModelEditor& editor = desktop.Editor();
  QTreeWidget* tree = editor.Tree();
  auto* properties = window.findChild<QWidget*>(QStringLiteral("PropertyEditor"));
  if (!tree || !properties) {
    std::cerr << "the model editor is not in the window\n";
    ++failures;
    return;
  }
  // The model as shipped, beside the one being built: its forms say what to type.
  zod9::QtUi refUi;
  zod9::Workspace refWs(refUi);
  refWs.settings = ws.settings;
  zod9::RestoreModel(refWs, reference);
  using K = zod9::TEntryKind;
  const zod9::TShaftModel& r = reference.model;

  walkCount = {};
  ws.model.Modified = false;  // no save question before the new model
  // Ctrl+N (the screen has no window manager to hand the shortcut on: the
  // window is made active and the item run as the key would).
  QApplication::setActiveWindow(&window);
  ++walkCount.other;
  Trigger(window, "mi_fileNew");
  const std::string templateStored = zod9::StoredForm(ws, zod9::CaptureModel(ws));
  const int stepsBefore = editor.UndoStack().count();
  if (stepsBefore != 0) {
    std::cerr << "File New leaves " << stepsBefore << " undo steps\n";
    ++failures;
  }

  // An entry is visited only where the template shows it otherwise.
  auto formsDiffer = [&](const zod9::TEntryRef& ref) {
    const std::unique_ptr<zod9::TEntryForm> now = zod9::EntryForm(ws, ref);
    const std::unique_ptr<zod9::TEntryForm> want = zod9::EntryForm(refWs, ref);
    if (!now || !want) return now != want;
    for (const zod9::Ui::TFormField& f : want->form.fields) {
      if (!f.enabled) continue;
      const zod9::Ui::TFormField* g = now->form.Field(f.name);
      using F = zod9::Ui::TFieldKind;
      if (!g || (f.kind == F::Edit && g->text != f.text) ||
          (f.kind == F::Check && g->checked != f.checked) ||
          (f.kind == F::Choice && g->choice != f.choice)) {
        if (std::getenv("ZOD9_WALK_TRACE")) std::cerr << "  differs: " << f.name << "\n";
        return true;
      }
    }
    return false;
  };
  // The calculation settings first: the material's source depends on them.
  for (const K node : {K::Settings, K::Title})
    if (formsDiffer({node, 0}) && ClickEntry(editor, {node, 0}))
      MatchFields(properties, refWs, {node, 0});

  // The sections, typed into the table of the Sections node.
  if (ClickEntry(editor, {K::Sections, 0})) MatchSectionTable(properties, refWs);
  Save(window, "editor-section.png");

  // The material from the DIN 743 list, with its roughness and size factor.
  const int record = r.Material.RecordNo;
  steps.push_back({"editor-material-table.png", {}, [record](QWidget* d) {
                     WalkPickRow(d, record - 1);
                     WalkClick(d->findChild<QAbstractButton*>(QStringLiteral("Button_ok")));
                   }});
  steps.push_back(ValueStep("editor-material-rz.png", r.Material.Rz));
  steps.push_back(ValueStep("editor-material-kv.png", r.Material.Kv));
  if (ClickEntry(editor, {K::Material, 0})) {
    WalkClick(Shown<QAbstractButton>(properties, QStringLiteral("Button_catalogue")));
    Settle();
    MatchFields(properties, refWs, {K::Material, 0});
  }
  if (!steps.empty()) {
    std::cerr << "the material choice stopped before " << steps.front().file.toStdString() << "\n";
    ++failures;
    steps.clear();
  }

  if (formsDiffer({K::Supports, 0}) && ClickEntry(editor, {K::Supports, 0}))
    MatchFields(properties, refWs, {K::Supports, 0});

  // The loads, each list begun with Insert and continued with copies. The
  // values a designer has from a calculation of their own (the drive's
  // torque, the gear forces) are typed in full.
  auto list = [&](K node, K member, int count, auto exactOf) {
    for (int i = 1; i <= count; ++i) {
      if (i == 1) {
        if (ClickEntry(editor, {node, 0})) WalkKey(tree, Qt::Key_Insert);
      } else if (ClickEntry(editor, {member, i - 1})) {
        WalkKey(tree, Qt::Key_D, Qt::ControlModifier);
      }
      MatchFields(properties, refWs, {member, i}, exactOf(i));
    }
  };
  auto none = [](int) { return std::map<std::string, QString>{}; };
  list(K::Torques, K::Torque, r.DerivedMark.active ? r.DerivedMark.torques : r.Torques.count,
       [&r](int i) {
         return std::map<std::string, QString>{{"Edit_T", Exact(r.Torques[i].T / 1000)}};
       });
  list(K::GearLoads, K::GearLoad, r.GearLoads.count, [&r](int i) {
    const zod9::TGearLoad& g = r.GearLoads[i];
    return std::map<std::string, QString>{{"Edit_Ft", Exact(g.Ft)},
                                          {"Edit_Fr", Exact(g.Fr)},
                                          {"Edit_Fx", Exact(g.Fx)},
                                          {"Edit_Mt", Exact(g.Mt)}};  // N·m as shown
  });
  list(K::NotchZones, K::NotchZone, r.NotchZones.count, none);

  // The bearings: their operating data first, so that the catalogue shows
  // the life each candidate would reach, then the bearing from it.
  const int bearings = zod9::BearingSupportCount(r);
  for (int k = 1; k <= bearings; ++k) {
    const zod9::TRollingBearing& b = r.Supports.Bearings[k];
    if (b.Designation.empty()) continue;
    if (!ClickEntry(editor, {K::Bearing, k})) continue;
    std::map<std::string, QString> exact;
    if (ws.model.Drive.Speed != r.Drive.Speed) exact["Edit_n"] = Exact(r.Drive.Speed * 60);
    MatchFields(properties, refWs, {K::Bearing, k}, exact);
    steps.push_back({QString("editor-bearing-type-%1.png").arg(k), {}, [b](QWidget* d) {
                       WalkChoose(d, b.BearingType);
                       WalkClick(d->findChild<QAbstractButton*>(QStringLiteral("Button_ok")));
                     }});
    steps.push_back({k == 1 ? QString("editor-bearing-choice.png")
                            : QString("editor-bearing-choice-%1.png").arg(k),
                     {},
                     [b](QWidget* d) {
                       WalkPickDesignation(d, QString::fromStdString(b.Designation));
                       WalkClick(d->findChild<QAbstractButton*>(QStringLiteral("Button_ok")));
                     }});
    // A deep groove ball bearing: where its radial and axial factors come
    // from, here typed as the shipped model has them.
    if (b.BearingType == 1) {
      const int clearance = std::clamp<int>(b.Clearance, 1, 5);
      steps.push_back(
          {QString("editor-bearing-factors-%1.png").arg(k), {}, [clearance](QWidget* d) {
             WalkChoose(d, clearance);
             WalkClick(d->findChild<QAbstractButton*>(QStringLiteral("Button_ok")));
           }});
      if (clearance == 1) {
        steps.push_back(ValueStep(QString("editor-bearing-x-%1.png").arg(k), b.X));
        steps.push_back(ValueStep(QString("editor-bearing-y-%1.png").arg(k), b.Y));
      }
    }
    // The life of the row taken, confirmed.
    steps.push_back({QString("editor-bearing-life-%1.png").arg(k), {}, [](QWidget* d) {
                       auto* box = qobject_cast<QMessageBox*>(d);
                       if (!box) return Missing("the life question", d);
                       WalkClick(box->button(QMessageBox::Yes));
                     }});
    WalkClick(Shown<QAbstractButton>(properties, QStringLiteral("Button_catalogue")));
    Settle();
    if (!steps.empty()) {
      std::cerr << "the bearing choice " << k << " stopped before "
                << steps.front().file.toStdString() << "\n";
      ++failures;
      steps.clear();
    }
  }
  WaitForResults(window, ws);
  Save(window, "editor-results-after-edit.png");

  // Saved under a name of its own, through the file dialog.
  // The file dialog opens in the folder of the walk's pictures, as in
  // the user's own folder.
  ws.shell.fileDirectory = outputDir.toStdString();
  const QString saved = outputDir + "/gearbox-walk.ax9";
  std::filesystem::remove(saved.toStdString());
  steps.push_back({"editor-save-as.png", {}, [](QWidget* d) {
                     WalkSaveAs(d, QStringLiteral("gearbox-walk.ax9"), true);
                   }});
  ++walkCount.other;  // File > Save as: the menu, then its item
  ++walkCount.other;
  Trigger(window, "mi_fileSaveAs");
  if (!steps.empty()) {
    std::cerr << "the file dialog did not open\n";
    ++failures;
    steps.clear();
  }
  std::cout << "model editor walk: " << walkCount.typed << " characters typed, " << walkCount.other
            << " other key presses and clicks\n";
  if (walkCount.other > 100) {
    std::cerr << "the model editor walk needs more than 100 key presses and clicks\n";
    ++failures;
  }
  const std::string savedBytes = FileBytes(saved.toStdString());
  if (savedBytes.empty()) {
    std::cerr << "the walk's model was not saved\n";
    ++failures;
  }

  // The same calculation as the shipped file's, with the same catalogue rows.
  if (!zod9::EnsureResults(ws) || ws.messages.FatalFlag) {
    std::cerr << "the walk's model does not calculate\n";
    ++failures;
  } else {
    const zod9::TShaftResults& now = ws.results;
    auto same = [](long double a, long double b, const std::string& what) {
      if (std::fabs(a - b) <= 1e-9L * std::max(1.0L, std::fabs(b))) return;
      std::cerr << "the walk's model differs in " << what << ": " << static_cast<double>(a)
                << " != " << static_cast<double>(b) << "\n";
      ++failures;
    };
    same(now.Reaction[1], refResults.Reaction[1], "reaction A");
    same(now.Reaction[2], refResults.Reaction[2], "reaction B");
    same(now.MinSD, refResults.MinSD, "fatigue safety");
    same(now.MinSF, refResults.MinSF, "yield safety");
    // The gear wheels carry the shipped forces, torque and working
    // diameter (their torque does not reach the reactions: a wrong unit
    // there shows only here).
    for (int i = 1; i <= r.GearLoads.count; ++i) {
      const zod9::TGearLoad& want = r.GearLoads[i];
      const zod9::TGearLoad& got = ws.model.GearLoads[i];
      const std::string wheel = "gear wheel " + std::to_string(i) + " ";
      same(got.Ft, want.Ft, wheel + "Ft");
      same(got.Fr, want.Fr, wheel + "Fr");
      same(got.Fx, want.Fx, wheel + "Fx");
      same(got.Mt, want.Mt, wheel + "Mt");
      same(got.dw, want.dw, wheel + "dw");
      same(got.x, want.x, wheel + "x");
    }
    // The shipped bearings were typed by hand from a maker's sheet; the
    // walk takes the catalogue's row of the same designation. Its life is
    // compared with the life the same row reaches in the shipped model,
    // as the catalogue choice shows it beside the row.
    for (int k = 1; k <= zod9::BearingSupportCount(r); ++k) {
      const zod9::TRollingBearing& want = r.Supports.Bearings[k];
      const zod9::TRollingBearing& got = ws.model.Supports.Bearings[k];
      if (got.Designation != want.Designation || got.CatalogueCode == 0) {
        std::cerr << "bearing " << k << " is '" << got.Designation << "' row " << got.CatalogueCode
                  << ", not the catalogue's '" << want.Designation << "'\n";
        ++failures;
        continue;
      }
      bool found = false;
      for (const zod9::TBearingCandidate& c : zod9::BearingCandidates(refWs, k, want.BearingType)) {
        if (c.record != got.CatalogueCode) continue;
        found = true;
        const long double hours = got.L10 * 1e6L / (ws.model.Drive.Speed * 3600);
        if (!c.lifeKnown) {
          std::cerr << "the catalogue shows no life for bearing " << k << "\n";
          ++failures;
        } else {
          same(hours, c.l10h, "the life of bearing " + std::to_string(k));
        }
      }
      if (!found) {
        std::cerr << "the catalogue offers no row " << got.CatalogueCode << " for bearing " << k
                  << "\n";
        ++failures;
      }
    }
  }
  {
    // For people to read what differs from the shipped file.
    std::ofstream(outputDir.toStdString() + "/editor-walk-reference.ax9", std::ios::binary)
        << zod9::StoredForm(ws, reference);
    std::ofstream(outputDir.toStdString() + "/editor-walk-built.ax9", std::ios::binary)
        << zod9::StoredForm(ws, zod9::CaptureModel(ws));
    std::ofstream(outputDir.toStdString() + "/editor-walk-template.ax9", std::ios::binary)
        << templateStored;
  }

  // Every step undone gives the template back; every one redone, saved
  // again, the same file.
  const zod9::TModelState built = zod9::CaptureModel(ws);
  const int stepCount = editor.UndoStack().count();
  while (editor.UndoStack().canUndo()) editor.Undo();
  Settle();
  if (zod9::StoredForm(ws, zod9::CaptureModel(ws)) != templateStored) {
    std::cerr << "undoing the " << stepCount << " steps of the walk does not give the template\n";
    ++failures;
  }
  while (editor.UndoStack().canRedo()) editor.Redo();
  Settle();
  const QString again = outputDir + "/gearbox-walk-redone.ax9";
  std::filesystem::remove(again.toStdString());
  steps.push_back({"editor-save-again.png", {}, [](QWidget* d) {
                     WalkSaveAs(d, QStringLiteral("gearbox-walk-redone.ax9"), false);
                   }});
  Trigger(window, "mi_fileSaveAs");
  steps.clear();
  if (FileBytes(again.toStdString()) != savedBytes) {
    std::cerr << "the redone walk saves another file than the walk\n";
    ++failures;
  }
  (void)built;

  // A click on the drawing selects the entry there.
  Trigger(window, "mi_viewwelle");
  Settle();
  QPointF at;
  auto* drawing = window.findChild<zod9::TFkorvgra*>();
  if (drawing && editor.EntryPoint({K::Bearing, 1}, at)) {
    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    Settle();
    if (!(editor.Selected() == zod9::TEntryRef{K::Bearing, 1})) {
      std::cerr << "a click on bearing A of the drawing does not select it\n";
      ++failures;
    }
    Save(window, "editor-drawing-selection.png");
  } else {
    std::cerr << "the walk finds no drawing with bearing A\n";
    ++failures;
  }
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
  // The shipped model and its results, for the model editor's walk.
  zod9::EnsureResults(ws);
  const zod9::TModelState reference = zod9::CaptureModel(ws);
  const zod9::TShaftResults referenceResults = ws.results;
  // As the program opens it: within the free area of the screen.
  window.FitToScreen();
  window.show();
  Settle();
  Save(window, "main-window-start.png");
  // For work on the model editor's walk: that walk alone.
  if (std::getenv("ZOD9_EDITOR_WALK_ONLY")) {
    EditorWalk(desktop, window, ws, reference, referenceResults);
    ws.model.Modified = false;
    window.close();
    Settle();
    Phase("end");
    std::cout << (failures == 0 ? "done\n" : "failed\n");
    return failures == 0 ? 0 : 1;
  }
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

  // The parameter study: the gearbox's third section varied with the
  // proposed range, run in the background; the dialog with its table, then
  // the diagram it drew in the window.
  prepareNext = [](QWidget* dialog) {
    auto* run = dialog->findChild<QPushButton*>(QStringLiteral("Button_run"));
    if (!run) return Missing("Button_run", dialog);
    run->click();
    QElapsedTimer timer;
    timer.start();
    while (!run->isEnabled() && timer.elapsed() < 60000) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!run->isEnabled()) Missing("the end of the study's run", dialog);
  };
  steps = {{"dialog-parameter-study.png", "Button_close"}};
  Trigger(window, "mi_diagstudy");
  Settle();
  if (!steps.empty()) {
    std::cerr << "the parameter study did not open\n";
    ++failures;
    steps.clear();
  }
  Save(window, "diagram-parameter-study.png");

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

  // The calculation document: its chapters and form, then the file dialog
  // with the name taken from the data file, cancelled there (the desktop's
  // viewer is not started in the walk); the PDF is then written as the
  // command writes it, in the window's own application.
  QString proposed;
  steps = {{"dialog-document.png", "Button_ok"},
           {"dialog-document-file.png", "", [&proposed](QWidget* d) {
              auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
              if (!name) return Missing("the file name field", d);
              proposed = name->text();
            }}};
  Trigger(window, "mi_fileDocument");
  Settle();
  if (!steps.empty()) {
    std::cerr << "the calculation document form did not open\n";
    ++failures;
    steps.clear();
  }
  const QString expectedName =
      QString::fromStdString(zod9::LocalBaseName(ws.shell.currentFileName)) + ".pdf";
  if (proposed != expectedName) {
    std::cerr << "the document was proposed as \"" << proposed.toStdString() << "\", not \""
              << expectedName.toStdString() << "\"\n";
    ++failures;
  }
  if (!zod9::WriteDocumentFile(ws, (outputDir + "/document.pdf").toStdString(),
                               zod9::TDocumentFormat::Pdf)) {
    std::cerr << "the window wrote no PDF document\n";
    ++failures;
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
  // A duty cycle of two load cases in its dialog, closed unchanged.
  {
    const zod9::TDutyCycle kept = ws.model.DutyCycle;
    zod9::TDutyCycle& cycle = ws.model.DutyCycle;
    cycle.Cases.count = 2;
    cycle.Cases[1] = zod9::TDutyCase{"Full load", 60, 1450.0L / 60};
    cycle.Cases[2] = zod9::TDutyCase{"Half load", 40, 2900.0L / 60, 0.5L};
    steps = {{"dialog-duty-cycle.png", {}}};
    Trigger(window, "mi_editdutycycle");
    Settle();
    if (!steps.empty()) {
      std::cerr << "the duty cycle dialog did not open\n";
      ++failures;
      steps.clear();
    }
    ws.model.DutyCycle = kept;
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
  steps = {{"list-point-forces-help.png", "Button_new"},
           {"dialog-point-force-help.png", "Button_helptext"},
           {"help-text-point-force.png", "Button_ok",
            [](QWidget* box) {
              const QString caption = QString::fromStdString(zod9::Tr("help", "TEXTE D'AIDE No.%1"))
                                          .arg(zod9::help::PointForceDialog);
              if (box->windowTitle() != caption) {
                std::cerr << "the help box is captioned '" << box->windowTitle().toStdString()
                          << "'\n";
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

  EditorWalk(desktop, window, ws, reference, referenceResults);

  ws.model.Modified = false;
  window.close();
  Settle();
  Phase("end");
  std::cout << helpTextsShown << " help texts shown\n";
  std::cout << (failures == 0 ? "done\n" : "failed\n");
  return failures == 0 ? 0 : 1;
}
