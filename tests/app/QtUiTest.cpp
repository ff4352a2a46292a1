/*
 * Tests the QtUi prompts and several dialogs without a person at the screen. Each test registers a
 * WhenModal callback before making the call that opens a modal window, because that call does not
 * return until the window closes. The callback finds widgets by object name, records what they
 * show, works them and closes the window. The test then checks the value the QtUi call returned,
 * any request struct the dialog wrote back into, and what the callback recorded. QtFileFilter and
 * LimitText are checked directly.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>

#include "ModalDriver.h"
#include "app/FileDialogFilter.h"
#include "app/QtText.h"
#include "app/QtUi.h"
#include "app/TextViewerWindow.h"
#include "app/dialogs/DiagramLimitsDialog.h"
#include "app/dialogs/TableBrowseDialog.h"

namespace zod9 {
namespace {

using test::Find;
using test::WhenModal;

// Fails with the button's name if no button has that object name. ASSERT_NE only leaves this
// helper, so the calling callback runs on.
void Click(QWidget* dialog, const char* button) {
  auto* b = Find<QAbstractButton>(dialog, button);
  ASSERT_NE(b, nullptr) << button;
  b->click();
}

// For every kind except Captioned, the caption argument is ignored and the kind picks the title.
// The message text, accents included, comes through unchanged in all four cases.
TEST(QtUiTest, BoxCaptionsFollowTheKind) {
  struct TCase {
    TBoxKind kind;
    const char* caption;
    const char* shown;
  };
  const TCase cases[] = {{TBoxKind::Error, "ignored", "Erreur : "},
                         {TBoxKind::Message, "ignored", "Message:"},
                         {TBoxKind::Help, "ignored", "Aide"},
                         {TBoxKind::Captioned, "Mon titre é", "Mon titre é"}};
  QtUi ui;
  for (const TCase& c : cases) {
    QString caption, text;
    // A fresh callback is registered on each pass, before ShowBox opens the box.
    WhenModal([&](QWidget* box) {
      caption = box->windowTitle();
      text = static_cast<QMessageBox*>(box)->text();
      // Caption and text are read before OK closes the box.
      static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    ui.ShowBox(c.kind, c.caption, "fichier introuvable ou accès impossible !");
    EXPECT_EQ(caption, QString::fromUtf8(c.shown));
    EXPECT_EQ(text, QString::fromUtf8("fichier introuvable ou accès impossible !"));
  }
}

// Yes, No and Cancel map to their answers. A box closed without any button also counts as Cancel.
TEST(QtUiTest, YesNoCancelAnswers) {
  QtUi ui;
  struct TCase {
    std::function<void(QMessageBox*)> act;
    TAnswer expected;
  };
  const TCase cases[] = {
      {[](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); }, TAnswer::Yes},
      {[](QMessageBox* b) { b->button(QMessageBox::No)->click(); }, TAnswer::No},
      {[](QMessageBox* b) { b->button(QMessageBox::Cancel)->click(); }, TAnswer::Cancel},
      {[](QMessageBox* b) { b->close(); }, TAnswer::Cancel},
  };
  for (const TCase& c : cases) {
    QString caption;
    WhenModal([&](QWidget* box) {
      caption = box->windowTitle();
      c.act(static_cast<QMessageBox*>(box));
    });
    // The caption comes through as given, inner spaces included.
    EXPECT_EQ(ui.AskYesNoCancel("AX9+     calcul d'arbre", "Save Changes ?"), c.expected);
    EXPECT_EQ(caption, QStringLiteral("AX9+     calcul d'arbre"));
  }
}

// With the list flag false the choices are radio buttons and there is no ListBox1. The
// preselection and the result are one-based: preselect 2 checks the second radio button, and
// clicking radios[2] returns 3.
TEST(QtUiTest, SelectFromListRadioButtons) {
  QtUi ui;
  std::vector<std::pair<int, bool>> help;
  ui.onHelpRequested = [&](int number, bool image) { help.emplace_back(number, image); };
  int preselected = 0;
  WhenModal([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choisir"));
    EXPECT_EQ(Find<QListWidget>(dialog, "ListBox1"), nullptr);
    auto radios = dialog->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 3);
    for (int i = 0; i < 3; ++i)
      if (radios[i]->isChecked()) preselected = i + 1;
    // The image help calls onHelpRequested with the prompt's number and true, and the dialog stays
    // open for the next click.
    Click(dialog, "Button_helpimage");  // stays open
    radios[2]->click();
    Click(dialog, "Button_ok");
  });
  EXPECT_EQ(ui.SelectFromList("choisir palier..", {"a", "b", "c"}, 2, false, 6160), 3);
  EXPECT_EQ(preselected, 2);
  EXPECT_EQ(help, (std::vector<std::pair<int, bool>>{{6160, true}}));
}

// With the list flag true, nine items go into ListBox1, whose rows count from zero. Preselecting 8
// makes row 7 current, and OK returns 8.
TEST(QtUiTest, SelectFromListListBox) {
  QtUi ui;
  std::vector<std::string> items;
  for (int i = 1; i <= 9; ++i) items.push_back("Message " + std::to_string(i));
  int current = -1;
  WhenModal([&](QWidget* dialog) {
    auto* list = Find<QListWidget>(dialog, "ListBox1");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 9);
    current = list->currentRow();
    Click(dialog, "Button_ok");
  });
  EXPECT_EQ(ui.SelectFromList("prompt", items, 8, true, 1210), 8);
  EXPECT_EQ(current, 7);

  WhenModal([&](QWidget* dialog) {
    current = Find<QListWidget>(dialog, "ListBox1")->currentRow();
    Click(dialog, "Button_cancel");
  });
  // Cancel returns 0 whatever row is current.
  EXPECT_EQ(ui.SelectFromList("prompt", items, 0, true, 1210), 0);
  EXPECT_EQ(current, 0);  // out of range preselects the first item
}

// The limit counts characters, not UTF-8 bytes. The default "abcdefgh" is shown as "abcde", and
// "éèxyz123" comes back as "éèxyz", five characters although é and è take two bytes each. The
// caption is "Donnée" whatever the prompt says.
TEST(QtUiTest, ReadTextRespectsMaxLength) {
  QtUi ui;
  QString caption, shown;
  WhenModal([&](QWidget* dialog) {
    caption = dialog->windowTitle();
    auto* edit = Find<QLineEdit>(dialog, "Edit_value");
    shown = edit->text();
    edit->setText(QString::fromUtf8("éèxyz123"));
    Click(dialog, "Button_ok");
  });
  EXPECT_EQ(ui.ReadText("Type recherche", "abcdefgh", 5, 2450),
            std::optional<std::string>("éèxyz"));
  EXPECT_EQ(caption, QString::fromUtf8("Donnée"));
  EXPECT_EQ(shown, QStringLiteral("abcde"));

  // A rejected dialog, as with Escape, gives no value.
  WhenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });  // ESC
  EXPECT_EQ(ui.ReadText("Type recherche", "abc", 50, 2450), std::nullopt);
}

// The help box of a dialog's "&Aide-Texte" opens on that dialog, closes
// with its OK and leaves the user in the dialog, which still answers.
TEST(QtUiTest, HelpBoxOpensOnItsDialogAndReturnsToIt) {
  // The help handler itself opens a captioned box, so the help box is a second modal window opened
  // from inside the first.
  QtUi ui;
  ui.onHelpRequested = [&ui](int number, bool) {
    ui.ShowBox(TBoxKind::Captioned, "TEXTE D'AIDE No." + std::to_string(number), "Température en °C");
  };
  bool boxOnDialog = false;
  QString caption;
  bool dialogOpenAfterHelp = false;
  WhenModal([&](QWidget* dialog) {
    // This inner callback is registered before Button_helptext is clicked, so it is the one that
    // handles the help box. It records whether the box's parent is the dialog.
    WhenModal([&, dialog](QWidget* box) {
      boxOnDialog = box->parentWidget() == dialog;
      caption = box->windowTitle();
      Click(box, "Button_ok");
    });
    Click(dialog, "Button_helptext");
    // Once the box's OK returns, the dialog must still be visible and be the active modal widget,
    // or the typed value and OK that follow would not reach it.
    dialogOpenAfterHelp = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
    Find<QLineEdit>(dialog, "Edit_value")->setText(QStringLiteral("6206"));
    Click(dialog, "Button_ok");
  });
  EXPECT_EQ(ui.ReadText("Type recherche", "", 20, 2450), std::optional<std::string>("6206"));
  EXPECT_TRUE(boxOnDialog);
  EXPECT_EQ(caption, QStringLiteral("TEXTE D'AIDE No.2450"));
  EXPECT_TRUE(dialogOpenAfterHelp);
}

// A prompt without a help number offers no help rather than a box saying
// there is none; with a number both help buttons work.
TEST(QtUiTest, PromptsWithoutHelpNumberDisableTheirHelp) {
  // Each of the three prompts is opened twice, once with help number 0 and once with 6160.
  QtUi ui;
  ui.onHelpRequested = [](int, bool) {};
  const std::function<void(int)> prompts[] = {
      [&ui](int n) { ui.SelectFromList("Recevoir quelle roue?", {"roue1", "roue2"}, 1, false, n); },
      [&ui](int n) { ui.ReadText("x-Coordonnée", "100", 20, n); },
      [&ui](int n) { ui.ReadYesNo("Calculer ?", true, n); }};
  for (const auto& prompt : prompts) {
    for (int number : {0, 6160}) {
      // The flags start as the opposite of what is expected, so the test fails if the callback
      // never runs. For 0 they start true and must become false.
      bool text = !number, image = !number;
      WhenModal([&](QWidget* dialog) {
        text = Find<QPushButton>(dialog, "Button_helptext")->isEnabled();
        image = Find<QPushButton>(dialog, "Button_helpimage")->isEnabled();
        Click(dialog, "Button_cancel");
      });
      prompt(number);
      EXPECT_EQ(text, number != 0) << number;
      EXPECT_EQ(image, number != 0) << number;
    }
  }
}

// A default of true opens with Radio_yes checked. Choosing no and OK returns false, and Cancel
// returns no value.
TEST(QtUiTest, ReadYesNo) {
  QtUi ui;
  bool yesChecked = false;
  WhenModal([&](QWidget* dialog) {
    yesChecked = Find<QRadioButton>(dialog, "Radio_yes")->isChecked();
    Click(dialog, "Radio_no");
    Click(dialog, "Button_ok");
  });
  EXPECT_EQ(ui.ReadYesNo("Calculer ?", true, 0), std::optional<bool>(false));
  EXPECT_TRUE(yesChecked);

  WhenModal([](QWidget* dialog) { Click(dialog, "Button_cancel"); });
  EXPECT_EQ(ui.ReadYesNo("Calculer ?", false, 0), std::nullopt);
}

// The message field is read-only. Editing the cause sets modified, and OK sets closedWithOk.
TEST(QtUiTest, ErrorDetailEditsCauseAndRemedy) {
  QtUi ui;
  TErrorDetail detail{"Fatal  : pas d'arbre", "cause", "remedy"};
  bool messageReadOnly = false;
  WhenModal([&](QWidget* dialog) {
    messageReadOnly = Find<QLineEdit>(dialog, "Edit_meldung")->isReadOnly();
    Find<QPlainTextEdit>(dialog, "Memo_ursache")->setPlainText("new\ncause");
    Click(dialog, "Button_ok");
  });
  ui.ShowErrorDetail(detail);
  EXPECT_TRUE(messageReadOnly);
  // The two typed lines are joined by a space into one line.
  EXPECT_EQ(detail.cause, "new cause");  // one line in the error text file
  EXPECT_EQ(detail.remedy, "remedy");
  EXPECT_TRUE(detail.modified);
  EXPECT_TRUE(detail.closedWithOk);

  TErrorDetail untouched{"m", "c", "r"};
  // Closing the window without OK leaves both flags false, even on the untouched detail.
  WhenModal([](QWidget* dialog) { dialog->close(); });
  ui.ShowErrorDetail(untouched);
  EXPECT_FALSE(untouched.modified);
  EXPECT_FALSE(untouched.closedWithOk);
}

// Each "description|patterns" pair becomes "description (patterns)", and pairs are joined by ";;".
// ";"-separated patterns are listed with their other letter case after each, as in "*.HTM *.htm".
// "*.*" becomes "*", and an empty filter stays empty.
TEST(QtUiTest, FileDialogFilters) {
  const std::pair<const char*, const char*> cases[] = {
      {"*.ax9|*.ax9", "*.ax9 (*.ax9 *.AX9)"},
      {"txt|*.txt|All files|*.*", "txt (*.txt *.TXT);;All files (*)"},
      {"HTML files|*.HTM;*.HTML|All files|*.*",
       "HTML files (*.HTM *.htm *.HTML *.html);;All files (*)"},
      {"*.dxf|*.dxf|*.*|*.*", "*.dxf (*.dxf *.DXF);;*.* (*)"},
      {"", ""},
  };
  for (const auto& [filter, expected] : cases) {
    EXPECT_EQ(QtFileFilter(filter), QString::fromLatin1(expected)) << filter;
  }
}

// The viewer opens at its stored place, 30,40 and 500 x 300. Select-all plus copy puts the lines
// on the clipboard joined by "\n", and mi_print calls the print callback once. After the move and
// resize, quitting writes the new position and size back into viewer.
TEST(QtUiTest, TextViewerStoresItsPlaceAndCopies) {
  Ui::TTextViewer viewer;
  viewer.caption = "AX9+ - /tmp/outwin.txt";
  viewer.lines = {"ligne 1", "Flèche 2"};
  viewer.left = 30;
  viewer.top = 40;
  viewer.width = 500;
  viewer.height = 300;
  int printed = 0;
  viewer.print = [&] { ++printed; };
  QRect opened;
  QString caption;
  WhenModal([&](QWidget* window) {
    opened = QRect(window->pos(), window->size());
    caption = window->windowTitle();
    Find<QAction>(window, "mi_selectAll")->trigger();
    Find<QAction>(window, "mi_copy")->trigger();
    Find<QAction>(window, "mi_print")->trigger();
    EXPECT_FALSE(Find<QAction>(window, "mi_exportNotepad")->isEnabled());
    window->move(70, 80);
    window->resize(640, 480);
    Find<QAction>(window, "mi_quit")->trigger();
  });
  QtUi ui;
  ui.ShowTextViewer(viewer);
  EXPECT_EQ(opened, QRect(30, 40, 500, 300));
  EXPECT_EQ(caption, QStringLiteral("AX9+ - /tmp/outwin.txt"));
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("ligne 1\nFlèche 2"));
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(viewer.left, 70);
  EXPECT_EQ(viewer.top, 80);
  EXPECT_EQ(viewer.width, 640);
  EXPECT_EQ(viewer.height, 480);
}

// A report line of 85 characters is seen whole although the stored size is smaller.
TEST(QtUiTest, TextViewerOpensWideEnoughForTheLongestLine) {
  // The second line is 7 + 77 + 1 = 85 characters. The stored width is 620, and the window must
  // open wide enough that the text needs no horizontal scrolling, yet no wider than the screen's
  // available area.
  Ui::TTextViewer viewer;
  viewer.lines = {"kurz", std::string(7, ' ') + std::string(77, '-') + "|"};
  viewer.left = 10;
  viewer.width = 620;
  viewer.height = 300;
  int horizontalRange = -1;
  int openedWidth = 0;
  WhenModal([&](QWidget* window) {
    auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    openedWidth = window->width();
    // Events are handled before the scroll bar is read so that its range matches the laid-out
    // text.
    QApplication::processEvents();
    if (memo) horizontalRange = memo->horizontalScrollBar()->maximum();
    Find<QAction>(window, "mi_quit")->trigger();
  });
  QtUi ui;
  ui.ShowTextViewer(viewer);
  EXPECT_LE(openedWidth, QGuiApplication::primaryScreen()->availableGeometry().width());
  // A maximum of 0 means the longest line fits with no horizontal scrolling.
  EXPECT_EQ(horizontalRange, 0) << "opened " << openedWidth << " wide";
  // The width the window opened at is the width stored back.
  EXPECT_EQ(viewer.width, openedWidth);
}

// The six hints are shown in order on the four edits and then the two radio groups. The a23 edit
// is disabled while a23Mode is 1.
TEST(QtUiTest, OperatingDataCallsBackAndShowsTheFieldsAgain) {
  Ui::TOperatingData data;
  data.caption = "DONNEES D'OPERATION";
  data.labels = {"Fr min N", "n 1/min", "theta °C", "nu mm²/s"};
  data.hints = {"force min", "vitesse", "température", "viscosité", "a23 ...", "probabilité"};
  data.frMin = "100";
  data.speed = "1500";
  data.theta = "70";
  data.viscosity = "68";
  data.a23 = "1";
  data.a23Mode = 1;
  data.reliability = 3;
  std::string speedSeen;
  data.computeA23 = [&](Ui::TOperatingData& d) {
    speedSeen = d.speed;
    d.a23 = "2.5";
  };
  data.switchUnits = [](Ui::TOperatingData& d) { d.frMin = "22.5"; };
  bool disabledAtFirst = false, enabledAfter = false, reliabilityShown = false;
  QString a23Shown, frMinShown;
  QStringList hints;
  WhenModal([&](QWidget* dialog) {
    for (const char* name : {"Edit_frmin", "Edit_n", "Edit_theta", "Edit_viscosity"})
      hints.push_back(Find<QWidget>(dialog, name)->toolTip());
    hints.push_back(Find<QWidget>(dialog, "RadioGroup_a23")->toolTip());
    hints.push_back(Find<QWidget>(dialog, "RadioGroup_reliability")->toolTip());
    auto* a23 = Find<QLineEdit>(dialog, "Edit_a23");
    disabledAtFirst = !a23->isEnabled();
    reliabilityShown = Find<QRadioButton>(dialog, "RadioGroup_reliability3")->isChecked();
    Find<QLineEdit>(dialog, "Edit_n")->setText("3000");
    // computeA23 sees "3000", so the typed speed is copied into the data before the callback runs.
    // The value the callback sets is then shown in the dialog.
    Click(dialog, "Button_a23");
    a23Shown = a23->text();
    // switchUnits changes frMin in the data, and the dialog shows the new value at once.
    Click(dialog, "Button_units");
    frMinShown = Find<QLineEdit>(dialog, "Edit_frmin")->text();
    // The radio buttons' names end with the value they stand for. RadioGroup_a232 gives mode 2 and
    // enables the a23 edit, and RadioGroup_reliability6 gives 6.
    Click(dialog, "RadioGroup_a232");
    enabledAfter = a23->isEnabled();
    a23->setText("0.7");
    Click(dialog, "RadioGroup_reliability6");
    Click(dialog, "Button_ok");
  });
  QtUi ui;
  EXPECT_TRUE(ui.EditOperatingData(data));
  EXPECT_TRUE(disabledAtFirst);
  EXPECT_TRUE(reliabilityShown);
  EXPECT_EQ(hints.join('|'),
            QString::fromUtf8("force min|vitesse|température|viscosité|a23 ...|probabilité"));
  EXPECT_EQ(speedSeen, "3000");
  EXPECT_EQ(a23Shown, QStringLiteral("2.5"));
  EXPECT_EQ(frMinShown, QStringLiteral("22.5"));
  EXPECT_TRUE(enabledAfter);
  EXPECT_EQ(data.a23Mode, 2);
  EXPECT_EQ(data.a23, "0.7");
  EXPECT_EQ(data.reliability, 6);
  EXPECT_EQ(data.speed, "3000");

  WhenModal([](QWidget* dialog) { Click(dialog, "Button_cancel"); });
  // Cancel returns false.
  EXPECT_FALSE(ui.EditOperatingData(data));
}

// Of 5000 records, record 4000 opens as row 3999, because rows count from zero and records from
// one. Row 41 therefore shows "M42", and OK on it returns 42.
TEST(QtUiTest, BrowseTableReadsOnlyShownRowsAndReturnsTheRecord) {
  Ui::TTableBrowse browse;
  browse.title = "Materiaux";
  browse.caption = "choisir";
  browse.recordCount = 5000;
  browse.currentRecord = 4000;
  browse.fieldNames = {"NAME", "RM"};
  browse.row = [](int record) {
    return std::vector<std::string>{"M" + std::to_string(record), std::to_string(record * 10)};
  };
  int startRow = -1, recordsRead = 0;
  QString cell, header, caption;
  WhenModal([&](QWidget* dialog) {
    auto* grid = Find<QTableView>(dialog, "DBGrid1");
    startRow = grid->currentIndex().row();
    caption = dialog->windowTitle();
    cell = grid->model()->index(41, 0).data().toString();
    header = grid->model()->headerData(1, Qt::Horizontal).toString();
    grid->setCurrentIndex(grid->model()->index(41, 1));
    // The count is taken before OK, while the model still exists. Under 500 records read out of
    // 5000 shows that rows are fetched only as the view needs them.
    recordsRead = static_cast<TableBrowseDialog*>(dialog)->Model()->RecordsRead();
    Click(dialog, "Button_ok");
  });
  QtUi ui;
  EXPECT_EQ(ui.BrowseTable(browse), std::optional<int>(42));
  EXPECT_EQ(startRow, 3999);
  // The window title is the caption and the title joined by three spaces.
  EXPECT_EQ(caption, QStringLiteral("choisir   Materiaux"));
  EXPECT_EQ(cell, QStringLiteral("M42"));
  EXPECT_EQ(header, QStringLiteral("RM"));
  EXPECT_LT(recordsRead, 500);

  WhenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
  EXPECT_EQ(ui.BrowseTable(browse), std::nullopt);
}

// Before Calculate, Edit_xmax shows the current limit, 100. Calculate fills all four edits from
// automatic, and Edit_xmin is then typed over with 10.
TEST(QtUiTest, DiagramLimitsCalculateFillsTheAutomaticLimits) {
  Ui::TDiagramLimitsRequest request;
  request.caption = "Moment de flexion";
  request.limits = {0, -5, 100, 5};
  request.automatic = {0, -1250.7L, 800, 2.25L};
  QString xmax;
  WhenModal([&](QWidget* dialog) {
    xmax = Find<QLineEdit>(dialog, "Edit_xmax")->text();
    Click(dialog, "Button_calculate");
    Find<QLineEdit>(dialog, "Edit_xmin")->setText("10");
    Click(dialog, "Button_ok");
  });
  QtUi ui;
  const auto limits = ui.EditDiagramLimits(request);
  ASSERT_TRUE(limits);
  EXPECT_EQ(xmax, QStringLiteral("100"));
  // The result holds -1251, the text that LimitText makes from -1250.7, so the limits come from
  // the edits' text.
  EXPECT_EQ(*limits, (std::array<long double, 4>{10, -1251, 800, 2.25L}));

  WhenModal([](QWidget* dialog) { Click(dialog, "Button_cancel"); });
  EXPECT_FALSE(ui.EditDiagramLimits(request));
}

// Three refused OKs each leave the dialog open: xmin equal to xmax at 100, the non-number "abc",
// and ymin 0 while positiveY is set. A ymin of 0.5 is then accepted.
TEST(QtUiTest, DiagramLimitsRefuseMinimumNotBelowMaximumAndText) {
  Ui::TDiagramLimitsRequest request;
  request.limits = {0, 1, 100, 10};
  request.positiveY = true;
  std::vector<bool> stayedOpen;
  WhenModal([&](QWidget* dialog) {
    auto* xmin = Find<QLineEdit>(dialog, "Edit_xmin");
    auto* ymin = Find<QLineEdit>(dialog, "Edit_ymin");
    xmin->setText("100");  // not below xmax
    Click(dialog, "Button_ok");
    stayedOpen.push_back(dialog->isVisible());
    xmin->setText("abc");
    Click(dialog, "Button_ok");
    stayedOpen.push_back(dialog->isVisible());
    xmin->setText("0");
    ymin->setText("0");  // a safety axis starts above 0
    Click(dialog, "Button_ok");
    stayedOpen.push_back(dialog->isVisible());
    ymin->setText("0.5");
    Click(dialog, "Button_ok");
  });
  QtUi ui;
  const auto limits = ui.EditDiagramLimits(request);
  EXPECT_EQ(stayedOpen, (std::vector<bool>{true, true, true}));
  ASSERT_TRUE(limits);
  EXPECT_EQ(*limits, (std::array<long double, 4>{0, 0.5L, 100, 10}));
}

// Two calls with true set one wait cursor, and a single false removes it. A second false then
// changes nothing.
TEST(QtUiTest, WaitCursorIsBalancedAndEndsForADialog) {
  QtUi ui;
  ui.SetWaitCursor(true);
  ui.SetWaitCursor(true);
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  ui.SetWaitCursor(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  ui.SetWaitCursor(false);  // no second restore of somebody else's cursor

  // Opening a box lifts the wait cursor while the box is shown, and it is not put back when the
  // box closes.
  ui.SetWaitCursor(true);
  bool waitingInBox = true;
  WhenModal([&](QWidget* box) {
    waitingInBox = QApplication::overrideCursor() != nullptr;
    static_cast<QMessageBox*>(box)->accept();
  });
  ui.ShowBox(TBoxKind::Message, "", "x");
  EXPECT_FALSE(waitingInBox);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The title set before any main window exists is applied by SetMainWindow, with Qt's "[*]"
// placeholder for the window-modified mark added. The screen's client width is the main window's
// width, 800.
TEST(QtUiTest, MainWindowTitleStatusAndScreen) {
  QtUi ui;
  ui.SetWindowTitle("AX9+ - test.ax9");
  QMainWindow window;
  window.resize(800, 600);
  ui.SetMainWindow(&window);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("AX9+ - test.ax9[*]"));
  ui.SetStatusText("Calcul...");
  EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Calcul..."));
  const TScreenInfo screen = ui.Screen();
  EXPECT_GT(screen.width, 0);
  EXPECT_GT(screen.dpiY, 0);
  EXPECT_EQ(screen.clientWidth, 800);
}

// Values close to zero show as "0". The other three values come out as 3.142, -1251 and 0.5.
TEST(QtUiTest, LimitTexts) {
  EXPECT_EQ(LimitText(0.000001L), QStringLiteral("0"));
  EXPECT_EQ(LimitText(3.14159L), QStringLiteral("3.142"));
  EXPECT_EQ(LimitText(-1250.7L), QStringLiteral("-1251"));
  EXPECT_EQ(LimitText(0.5L), QStringLiteral("0.5"));
}

// ---- 3D view: the "Coordinate System" dialog ----
TEST(QtUiTest, CoordinateSystemPresetsBarsAndRefusedAngles) {
  // Each preset becomes a button named "Button_" plus its name, and clicking it sets the three
  // edits. Moving a scroll bar writes its value into its edit.
  Ui::TViewAngles view;
  view.angles = {"-15", "90", "210"};
  view.presets = {{"xy", {"0", "90", "-360"}}, {"<", {"15", "90", "210"}}};
  view.check = [](const std::array<std::string, 3>& a) {
    return a[0] == "-360" && a[1] == "-360" ? std::string("sur une ligne") : std::string();
  };
  QString afterPreset, afterBar, refusal;
  WhenModal([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Coordinate System"));
    EXPECT_EQ(Find<QScrollBar>(dialog, "ScrollBar_z")->value(), 210);
    Click(dialog, "Button_xy");
    afterPreset = Find<QLineEdit>(dialog, "Edit_z")->text();
    Find<QScrollBar>(dialog, "ScrollBar_y")->setValue(-360);
    afterBar = Find<QLineEdit>(dialog, "Edit_y")->text();
    Find<QLineEdit>(dialog, "Edit_x")->setText("-360");
    // The check refuses x and y both at -360, puts its text into Label_error, and leaves the
    // dialog open.
    Click(dialog, "Button_ok");  // refused: the dialog stays
    refusal = Find<QLabel>(dialog, "Label_error")->text();
    Find<QLineEdit>(dialog, "Edit_x")->setText("0");
    Click(dialog, "Button_ok");
  });
  QtUi ui;
  ASSERT_TRUE(ui.EditViewAngles(view));
  EXPECT_EQ(afterPreset, QStringLiteral("-360"));
  EXPECT_EQ(afterBar, QStringLiteral("-360"));
  EXPECT_EQ(refusal, QStringLiteral("sur une ligne"));
  // The accepted angles keep z from the preset and y from the scroll bar.
  EXPECT_EQ(view.angles, (std::array<std::string, 3>{"0", "-360", "-360"}));

  WhenModal([](QWidget* dialog) { Click(dialog, "Button_cancel"); });
  EXPECT_FALSE(ui.EditViewAngles(view));
}


// An outputCode of 3 checks the third radio button of RadioGroup_outcode. Tooltips come from the
// hints map, so Edit_com, which has no hint, has none.
TEST(QtUiTest, PlotSettingsFormOpensWithTheLineAndShowsHints) {
  Ui::TPlotSettings form;
  form.line = "/opt/wlyntrax /srv/lyntrax /CPLT /Q9";
  form.fields.program = "/opt/wlyntrax";
  form.fields.outputCode = 3;
  form.fields.outputDir = "/srv/";
  form.temporaryDirectory = "/tmp/";
  form.postscriptFonts = {"Courier", "Symbol"};
  form.hints = {{"Edit_scale", "Echelle du tracé"}, {"RadioGroup_outcode", "Code"}};
  form.commandLine = [](const Ui::TPlotFields& f) {
    return f.program + " " + f.outputDir + "lyntrax /C" + std::to_string(f.outputCode) + " /M" +
           f.scale;
  };
  QString opened, changed;
  WhenModal([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("LYNTRAX"));
    EXPECT_EQ(Find<QLineEdit>(dialog, "Edit_lyntraxPath")->text(), QStringLiteral("/opt/wlyntrax"));
    EXPECT_TRUE(Find<QGroupBox>(dialog, "RadioGroup_outcode")
                    ->findChildren<QRadioButton*>()[2]
                    ->isChecked());
    EXPECT_EQ(Find<QWidget>(dialog, "Edit_scale")->toolTip(), QStringLiteral("Echelle du tracé"));
    EXPECT_EQ(Find<QWidget>(dialog, "RadioGroup_outcode")->toolTip(), QStringLiteral("Code"));
    EXPECT_TRUE(Find<QWidget>(dialog, "Edit_com")->toolTip().isEmpty());
    // Unchanged, the line keeps the switches the form does not know.
    opened = Find<QLabel>(dialog, "Label_commandline")->text();
    Find<QLineEdit>(dialog, "Edit_scale")->setText("2");
    // After any field changes, the label is rebuilt by commandLine, which drops the /CPLT and /Q9
    // switches.
    changed = Find<QLabel>(dialog, "Label_commandline")->text();
    Click(dialog, "Button_ok");
  });
  QtUi ui;
  ASSERT_TRUE(ui.EditPlotSettings(form));
  EXPECT_EQ(opened, QStringLiteral("/opt/wlyntrax /srv/lyntrax /CPLT /Q9"));
  EXPECT_EQ(changed, QStringLiteral("/opt/wlyntrax /srv/lyntrax /C3 /M2"));
  EXPECT_EQ(form.line, "/opt/wlyntrax /srv/lyntrax /C3 /M2");
  EXPECT_EQ(form.fields.scale, "2");

  // Cancel after typing a scale leaves both the line and the fields as they were.
  const Ui::TPlotSettings before = form;
  WhenModal([](QWidget* dialog) {
    Find<QLineEdit>(dialog, "Edit_scale")->setText("5");
    Click(dialog, "Button_cancel");
  });
  EXPECT_FALSE(ui.EditPlotSettings(form));
  EXPECT_EQ(form.line, before.line);
  EXPECT_EQ(form.fields, before.fields);
}

}  // namespace
}  // namespace zod9
