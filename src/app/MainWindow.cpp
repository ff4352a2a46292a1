#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/CadSettingsDialog.h"
#include "config/ConfigFile.h"
#include "config/ConfigImport.h"
#include "shell/CurrentFile.h"
#include "shell/MainCommands.h"
#include "shell/StartUp.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {
QString Q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}
}  // namespace

Thh::Thh(Workspace& ws, QWidget* drawingArea, std::function<void()> replayDrawing, QWidget* parent)
    : QMainWindow(parent), ws_(ws), replayDrawing_(std::move(replayDrawing)) {
  setObjectName("hh");
  if (drawingArea) setCentralWidget(drawingArea);
  statusBar();
  for (const TMenuItem& top : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(Q(top.caption));
    menu->setObjectName(Q(top.name));
    menu->setToolTipsVisible(true);
    menus_[top.name] = menu;
    actions_[top.name] = menu->menuAction();
    items_[top.name] = &top;
    AddItems(menu, top.children);
  }
  RefreshMenu();
  resize(1024, 768);
}

void Thh::AddItems(QMenu* menu, const std::vector<TMenuItem>& items) {
  for (const TMenuItem& item : items) {
    QAction* action = nullptr;
    if (item.separator) {
      action = menu->addSeparator();
    } else if (item.IsSubmenu()) {
      QMenu* sub = menu->addMenu(Q(item.caption));
      sub->setObjectName(Q(item.name));
      sub->setToolTipsVisible(true);
      menus_[item.name] = sub;
      action = sub->menuAction();
      AddItems(sub, item.children);
    } else {
      action = menu->addAction(Q(item.caption));
      if (!item.shortcut.empty()) action->setShortcut(QKeySequence(Q(item.shortcut)));
      const TMenuItem* command = &item;
      connect(action, &QAction::triggered, this, [this, command]() { RunCommand(*command); });
    }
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

void Thh::RefreshMenu() {
  for (const auto& [name, action] : actions_) {
    const TMenuItem& item = *items_.at(name);
    if (item.separator) {
      action->setVisible(MenuItemState(ws_, item).visible);
      continue;
    }
    const TMenuState state = MenuItemState(ws_, item);
    action->setText(Q(state.caption));
    action->setVisible(state.visible);
    action->setEnabled(state.enabled);
    action->setToolTip(Q(state.toolTip.empty() ? state.caption : state.toolTip));
  }
}

void Thh::RunCommand(const TMenuItem& item) {
  if (!item.available) return;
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
    case TCommand::CadSettings:
      ws_.messages.AbortFlag = false;
      EditCadSettings(ws_, this);
      RefreshMenu();
      return;
    default:
      break;
  }
  const TCommandOutcome outcome = RunMenuCommand(ws_, item);
  if (outcome.drew && replayDrawing_) replayDrawing_();
  RefreshMenu();
}

void Thh::ShowAbout() {
  QMessageBox::about(this, "AX9+",
                     "AX9+     calcul d'arbre\nVersion 18.2\n\n"
                     "Strength and vibration calculation of rotating shafts.");
}

// The configuration dialog's file operations: "&Enregister" writes the
// settings, "Import.." reads another configuration file.
void Thh::ShowConfiguration() {
  QDialog dialog(this);
  dialog.setObjectName("config");
  dialog.setWindowTitle("Configuration");
  auto* layout = new QVBoxLayout(&dialog);
  auto* file = new QLabel(&dialog);
  file->setObjectName("Label_file");
  const auto showFile = [&]() { file->setText(Q(ConfigFilePath(ws_.settings))); };
  showFile();
  layout->addWidget(file);
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton("Annuler", QDialogButtonBox::RejectRole);
  QPushButton* save = buttons->addButton("&Enregister", QDialogButtonBox::ActionRole);
  QPushButton* import = buttons->addButton("Import..", QDialogButtonBox::ActionRole);
  ok->setObjectName("Button_ok");
  cancel->setObjectName("Button_cancel");
  save->setObjectName("Button_save");
  import->setObjectName("Button_import");
  layout->addWidget(buttons);
  connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  connect(save, &QPushButton::clicked, &dialog, [this]() {
    ws_.messages.AbortFlag = false;
    WriteConfiguration(ws_);
  });
  connect(import, &QPushButton::clicked, &dialog, [this, &showFile]() {
    ws_.messages.AbortFlag = false;
    ImportConfiguration(ws_);
    showFile();
  });
  dialog.exec();
  ws_.messages.AbortFlag = false;
}

void Thh::closeEvent(QCloseEvent* event) {
  if (!CloseRequest(ws_)) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace zod9
