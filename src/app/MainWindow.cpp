/*
 * Builds the main window's menus from the engine's menu tree and keeps them in step with the
 * engine. The constructor walks the tree once and files every named action, submenu and item under
 * its name; RefreshMenu later reads captions, visibility, enable states and tips afresh for each
 * name. RunCommand is the one way into the commands: window-level ones are handled here, the rest
 * go to RunMenuCommand, bracketed by the model editor's BeforeCommand and AfterCommand when an
 * editor is set. An event filter on every menu brings up the reason a greyed entry gives.
 */
#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolTip>
#include <algorithm>

#include "app/CadSettingsDialog.h"
#include "app/ConfigDialog.h"
#include "app/ModelEditor.h"
#include "app/QtLanguage.h"
#include "app/QtText.h"
#include "app/ScreenFit.h"
#include "shell/CurrentFile.h"
#include "shell/GuidedInput.h"
#include "shell/LanguageSwitch.h"
#include "shell/MainCommands.h"
#include "shell/StartUp.h"
#include "shell/StatusLine.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {
// The engine's texts are UTF-8, which fromStdString reads as such.
QString Q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}
}  // namespace

// The menus must exist before FollowLanguage and RefreshMenu fill in their texts. FitToScreen
// comes last so that the menu bar's size hint is measured with the real captions.
Thh::Thh(Workspace& ws, QWidget* drawingArea, std::function<void()> replayDrawing, QWidget* parent)
    : QMainWindow(parent), ws_(ws), replayDrawing_(std::move(replayDrawing)) {
  setObjectName("hh");
  if (drawingArea) setCentralWidget(drawingArea);
  statusLine_ = new QLabel(this);
  statusLine_->setObjectName("StatusLine");
  // Beside the passing messages (menu tips, files being written), never under them.
  statusBar()->addPermanentWidget(statusLine_);
  // Top-level menus are filed like any named item, so RefreshMenu sets their captions too; items_
  // keeps pointers into the tree MainMenu() returns, not copies.
  for (const TMenuItem& top : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(Q(top.caption));
    menu->setObjectName(Q(top.name));
    menu->setToolTipsVisible(true);
    // Lets eventFilter see mouse moves and tooltip events over this menu's disabled entries.
    menu->installEventFilter(this);
    menus_[top.name] = menu;
    actions_[top.name] = menu->menuAction();
    items_[top.name] = &top;
    AddItems(menu, top.children);
  }
  // Redo answers both keys designers know.
  if (QAction* redo = Action("mi_editRedo"))
    redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
  // shownLanguage_ starts empty, so this first call always loads Qt's translations. The
  // FollowLanguage inside the following RefreshMenu then returns false and replays nothing.
  FollowLanguage();
  RefreshMenu();
  FitToScreen();
}

void Thh::FitToScreen() {
  // Menu bar and status line around the drawing area.
  QSize chrome(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
  // Once the window is shown, the chrome is measured from the real frame: a 1100 x 850 window
  // around a 1100 x 800 central widget gives 0 x 50.
  if (isVisible() && centralWidget()) chrome = size() - centralWidget()->size();
  // A configured size of 0 becomes 1 here, which the next test treats as no configured size; 800 x
  // 600 gives a client of 801 x 601.
  QSize client(ws_.settings.DrawingAreaWidth + 1, ws_.settings.DrawingAreaHeight + 1);
  if (!centralWidget() || client.width() <= 1 || client.height() <= 1) {
    // Without a usable size, the whole window is 1024 x 768: a chrome of 0 x 50 leaves a client of
    // 1024 x 718.
    client = QSize(1024, 768) - chrome;
  }
  // The drawing scales to whatever area it gets, so a configured size too
  // large for this screen only makes the window as large as fits.
  resize(client + chrome);
  // Marks the window as explicitly positioned; KeepOnScreen then moves it into the free screen
  // area.
  setAttribute(Qt::WA_Moved);
  KeepOnScreen(this);
}

void Thh::RefreshStatusLine() {
  statusLine_->setText(Q(StatusLineText(ws_)));
}

// Recursive: submenus are filled before the next sibling is added. Entries without a name are
// never filed, so RefreshMenu leaves them alone.
void Thh::AddItems(QMenu* menu, const std::vector<TMenuItem>& items) {
  for (const TMenuItem& item : items) {
    QAction* action = nullptr;
    if (item.separator) {
      action = menu->addSeparator();
    } else if (item.IsSubmenu()) {
      QMenu* sub = menu->addMenu(Q(item.caption));
      sub->setObjectName(Q(item.name));
      sub->setToolTipsVisible(true);
      sub->installEventFilter(this);
      menus_[item.name] = sub;
      action = sub->menuAction();
      AddItems(sub, item.children);
    } else {
      action = menu->addAction(Q(item.caption));
      if (!item.shortcut.empty()) action->setShortcut(QKeySequence(Q(item.shortcut)));
      const TMenuItem* command = &item;
      // The lambda holds the item's address, so RunCommand reads the item's command and
      // availability when the entry is triggered.
      connect(action, &QAction::triggered, this, [this, command]() { RunCommand(*command); });
    }
    // Named separators are filed too, so that RefreshMenu can hide them.
    if (!item.name.empty()) {
      action->setObjectName(Q(item.name));
      actions_[item.name] = action;
      items_[item.name] = &item;
    }
  }
}

QAction* Thh::Action(const std::string& name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* Thh::Menu(const std::string& name) const {
  const auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

// True only on a change of language; the caller uses this to decide whether the drawing must be
// replayed.
bool Thh::FollowLanguage() {
  const TLanguage language = TextLanguage();
  if (shownLanguage_ == language) return false;
  shownLanguage_ = language;
  UseQtTranslations(language);
  return true;
}

void Thh::RefreshMenu() {
  // The menus, the title and the status line are read afresh below; the
  // drawing holds texts of the language it was drawn in.
  if (FollowLanguage() && DrawResultView(ws_) && replayDrawing_) replayDrawing_();
  for (const auto& [name, action] : actions_) {
    // Every name in actions_ was filed together with its item, so at() finds it.
    const TMenuItem& item = *items_.at(name);
    // Separators take only their visibility from the engine.
    if (item.separator) {
      action->setVisible(MenuItemState(ws_, item).visible);
      continue;
    }
    const TMenuState state = MenuItemState(ws_, item);
    action->setText(Q(state.caption));
    action->setVisible(state.visible);
    action->setEnabled(state.enabled);
    // The tooltip falls back to the caption. The status tip stays empty without a tooltip, and
    // eventFilter shows nothing for an empty one.
    action->setToolTip(Q(state.toolTip.empty() ? state.caption : state.toolTip));
    action->setStatusTip(Q(state.toolTip));
  }
  // Runs after the loop, so it overrides the engine's states for these five entries. Without an
  // editor they are hidden, since nothing could serve them.
  if (editor_) {
    editor_->AdjustMenu(Action("mi_editUndo"), Action("mi_editRedo"));
    for (const char* name : {"mi_viewModelDock", "mi_viewResultsDock", "mi_viewLoadSymbols"}) {
      QAction* action = Action(name);
      if (!action) continue;
      action->setCheckable(true);
      action->setChecked(editor_->Toggled(items_.at(name)->command));
    }
  } else {
    for (const char* name : {"mi_editUndo", "mi_editRedo", "mi_viewModelDock", "mi_viewResultsDock",
                             "mi_viewLoadSymbols"})
      if (QAction* action = Action(name)) action->setVisible(false);
  }
  RefreshStatusLine();
}

bool Thh::eventFilter(QObject* watched, QEvent* event) {
  auto* menu = qobject_cast<QMenu*>(watched);
  const QEvent::Type type = event->type();
  if (!menu || (type != QEvent::MouseMove && type != QEvent::ToolTip))
    return QMainWindow::eventFilter(watched, event);
  QPoint local, global;
  if (type == QEvent::MouseMove) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    local = mouse->position().toPoint();
    global = mouse->globalPosition().toPoint();
  } else {
    const auto* help = static_cast<QHelpEvent*>(event);
    local = help->pos();
    global = help->globalPos();
  }
  const QAction* action = menu->actionAt(local);
  // Only disabled entries get their status tip here; for enabled ones, Qt's own status tips
  // remain.
  const QString tip = action && !action->isEnabled() ? action->statusTip() : QString();
  if (!tip.isEmpty()) {
    shownTip_ = tip;
    statusBar()->showMessage(tip);
    QToolTip::showText(global, tip, menu, menu->actionGeometry(const_cast<QAction*>(action)));
    // Swallows only the ToolTip event, so that Qt does not replace the tip. Mouse moves still
    // reach the menu, which keeps highlighting.
    return type == QEvent::ToolTip;
  }
  // Clears only the message this filter put up, so that another message in the status line stays.
  if (!shownTip_.isEmpty() && statusBar()->currentMessage() == shownTip_) {
    statusBar()->clearMessage();
  }
  return QMainWindow::eventFilter(watched, event);
}

void Thh::RunCommand(const TMenuItem& item) {
  // An item the engine marks as unavailable runs nothing, not even the window's own commands.
  if (!item.available) return;
  // Results that come back while the command works on the model wait for its end.
  struct TBusy {
    TModelEditor* editor;
    explicit TBusy(TModelEditor* e) : editor(e) {
      if (editor) editor->BeginBusy();
    }
    ~TBusy() {
      if (editor) editor->EndBusy();
    }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
  } busy(editor_);
  switch (item.command) {
    case TCommand::Exit:
      close();
      return;
    case TCommand::About:
      ShowAbout();
      return;
    case TCommand::Config:
      ShowConfiguration();
      // The drawing area takes the configured background colour.
      if (replayDrawing_) replayDrawing_();
      RefreshMenu();
      return;
    case TCommand::Print:
      if (printDrawing) printDrawing();
      RefreshMenu();
      return;
    case TCommand::DiagramPrintAll:
      if (printAllDiagrams) printAllDiagrams();
      RefreshMenu();
      return;
    case TCommand::CadSettings:
      // Clears any earlier abort, so that the flag afterwards reflects this dialog alone.
      ws_.messages.AbortFlag = false;
      EditCadSettings(ws_, this);
      RefreshMenu();
      return;
    case TCommand::EditUndo:
    case TCommand::EditRedo:
      if (editor_) item.command == TCommand::EditUndo ? editor_->Undo() : editor_->Redo();
      RefreshMenu();
      return;
    case TCommand::ViewModelDock:
    case TCommand::ViewResultsDock:
    case TCommand::ViewLoadSymbols:
      if (editor_) editor_->Toggle(item.command);
      RefreshMenu();
      return;
    // With an editor, File New runs first through the generic path below, whose AfterCommand
    // starts a new history. An abort there, such as declining to leave the current model, ends
    // here.
    case TCommand::FileGuided:
      if (editor_) {
        // The new model is where the history starts; the guided input is
        // one step on it.
        const TMenuItem* fileNew = FindMenuItem("mi_fileNew");
        if (fileNew) RunCommand(*fileNew);
        if (ws_.messages.AbortFlag) return;
        std::string name = MenuItemState(ws_, item).caption;
        // Mnemonic marks are dropped from the step's name: "&Guided" becomes "Guided".
        name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
        editor_->RunEdit(name, [this] {
          RunGuidedInput(ws_);
          // Clearing the flag inside the step keeps an abort in the guided input from reaching
          // later commands. Returning true reports the step as done.
          ws_.messages.AbortFlag = false;
          RefreshAfterCommand(ws_, false);
          return true;
        });
        if (replayDrawing_) replayDrawing_();
        RefreshMenu();
        return;
      }
      break;
    default:
      break;
  }
  // The snapshot is taken before the engine runs, so that AfterCommand can compare stored forms
  // and the file path.
  const std::optional<TModelEditor::TWatch> watch =
      editor_ ? std::optional(editor_->BeforeCommand(item)) : std::nullopt;
  const TCommandOutcome outcome = RunMenuCommand(ws_, item);
  // The drawing is replayed before AfterCommand, so it shows the engine's display list before the
  // editor's refresh.
  if (outcome.drew && replayDrawing_) replayDrawing_();
  if (editor_ && watch) editor_->AfterCommand(item, *watch);
  RefreshMenu();
}

void Thh::ShowAbout() {
  QMessageBox::about(this, "AX9+",
                     TrQt("AX9+     calcul d'arbre") + "\nVersion 18.2\n\n" +
                         TrQt("Strength and vibration calculation of rotating shafts."));
}

// The configuration dialog; a new drawing-area size resizes the client
// area at once, as far as the screen allows.
void Thh::ShowConfiguration() {
  ws_.messages.AbortFlag = false;
  // When it returns false, nothing is applied or resized.
  if (!RunConfigurationDialog(ws_, this)) return;
  // A new language takes effect at once (menus, views; dialogs when next opened).
  ApplyLanguage(ws_);
  FitToScreen();
}

void Thh::closeEvent(QCloseEvent* event) {
  // CloseRequest decides; ignoring the event keeps the window open.
  if (!CloseRequest(ws_)) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace zod9
