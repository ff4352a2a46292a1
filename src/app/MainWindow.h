#pragma once
// The main window: the menu bar built from the engine's menu tree, the
// drawing area in the middle and the status line. Every command goes to
// the engine; afterwards the window re-reads captions and states.

#include <QMainWindow>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/Language.h"
#include "shell/MainMenu.h"

class QAction;
class QLabel;
class QMenu;

namespace zod9 {

struct Workspace;

class Thh : public QMainWindow {
  Q_OBJECT

 public:
  // drawingArea becomes the central widget; replayDrawing repaints it after
  // the engine changed the display list.
  Thh(Workspace& ws, QWidget* drawingArea, std::function<void()> replayDrawing,
      QWidget* parent = nullptr);

  // The action (or submenu action) of a menu item, nullptr for an unknown name.
  QAction* Action(const std::string& name) const;
  QMenu* Menu(const std::string& name) const;
  // File > Print: the print dialog of the drawing window.
  std::function<void()> printDrawing;
  std::function<void()> printAllDiagrams;  // "Print All" of the Diagram menu

  // The model editor every command reports its changes to (may stay unset).
  void SetModelEditor(class TModelEditor* editor) { editor_ = editor; }

  // Runs the command of a menu item as its menu entry would.
  void RunCommand(const TMenuItem& item);
  // Captions, visibility and enable states from the engine, and the
  // status line.
  void RefreshMenu();
  // After the language of the texts changed: Qt's own texts follow it and
  // the result view is drawn again in it. False when it had not changed.
  bool FollowLanguage();
  // The configured drawing area, or 1024 x 768 without one, within the
  // free area of the screen; a window reaching past it is moved into it.
  void FitToScreen();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Shows the tooltip of a greyed command under the mouse and puts it into
  // the status line: menus neither hover nor tip disabled entries by themselves.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddItems(QMenu* menu, const std::vector<TMenuItem>& items);
  void ShowAbout();
  void ShowConfiguration();
  void RefreshStatusLine();

  Workspace& ws_;
  class TModelEditor* editor_ = nullptr;
  std::function<void()> replayDrawing_;
  QLabel* statusLine_ = nullptr;
  QString shownTip_;                        // the greyed command's reason now in the status line
  std::optional<TLanguage> shownLanguage_;  // the language the window shows
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  std::map<std::string, const TMenuItem*> items_;
};

}  // namespace zod9
