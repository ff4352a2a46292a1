#pragma once
// The model editor of the main window: the dock "Model" with the tree of
// the whole model and the property editor of the selected entry, the load
// symbols and the selection on the drawing, and the undo stack that every
// change of the model goes through, whichever path made it (the tree, the
// properties, the menu's dialogs and prompts, the geometry table, imports).
// A change is found by comparing the data file the model would write before
// and after; undo and redo put the whole model back.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "shell/MainMenu.h"
#include "shell/editor/ModelEntries.h"
#include "shell/editor/ModelState.h"
#include "shell/editor/ModelTree.h"

class QAction;
class QDockWidget;
class QPainter;
class QTreeWidget;
class QTreeWidgetItem;
class QUndoStack;
class QWidget;

namespace zod9 {

struct Workspace;
class Thh;
class TFkorvgra;
class TModelChange;
class TLiveCalculation;
class TResultsDock;
struct TCalculation;

class TModelEditor : public QObject {
  Q_OBJECT

 public:
  TModelEditor(Workspace& ws, Thh& window, TFkorvgra& drawing);
  ~TModelEditor() override;

  QUndoStack& UndoStack() { return *undo_; }
  QDockWidget* ModelDock() const { return dock_; }
  QTreeWidget* Tree() const { return tree_; }
  // The tree's row of the entry; null when the tree has none.
  QTreeWidgetItem* TreeItem(const TEntryRef& ref) const;
  // The live results: every change that leaves the results stale asks the
  // calculation for new ones, which the dock shows when they come back for
  // the model as it still is. Without them onModelChanged is asked instead.
  void AttachResults(TLiveCalculation* live, TResultsDock* dock);

  // A command or an edit goes on: results that come back meanwhile wait for
  // its end (the dialogs work on the model in place).
  void BeginBusy() { ++busy_; }
  void EndBusy();
  // Where the property editor goes, under the tree.
  void SetPropertyEditor(QWidget* editor, std::function<void(const TEntryRef&)> show,
                         std::function<void()> refresh);

  // A change from one of the editor's own paths: the model is taken before
  // and after; a change of the data file becomes one undo step of that name
  // (read once the change is made). The result is change's.
  // An edit from the property editor leaves its fields as they stand.
  bool RunEdit(const std::string& name, const std::function<bool()>& change,
               bool fromProperties = false);

  // Around a menu command: what the model was before, and afterwards the
  // undo step (or the new history of a new or opened model).
  struct TWatch {
    TModelState state;
    std::string stored;
    std::string file;
  };
  TWatch BeforeCommand(const TMenuItem& item) const;
  void AfterCommand(const TMenuItem& item, const TWatch& before);

  void Undo();
  void Redo();
  // A model that was read or begun anew: the history starts from it.
  void StartHistory();
  // The window's toggles: the docks and the loads on the drawing.
  void Toggle(TCommand command);
  bool Toggled(TCommand command) const;
  // The undo and redo items name their step and are greyed without one;
  // called right after the window set their captions from the menu.
  void AdjustMenu(QAction* undo, QAction* redo) const;

  void Select(const TEntryRef& ref);
  TEntryRef Selected() const { return selected_; }
  // The entry's place on the widget, for tests and for the walk (its centre).
  bool EntryPoint(const TEntryRef& ref, QPointF& widgetPoint) const;

  // Everything shown again from the model: tree, properties, drawing,
  // title mark, menus; asks for the results when they do not belong to it.
  void ModelChanged();
  // Asked after every change that leaves the results stale, when no live
  // results are attached.
  std::function<void()> onModelChanged;
  // New results are asked for the model as it is now.
  void RequestResults();

  // Back from an undo command.
  void Restore(const TModelState& state, const TEntryRef& select);

 private:
  void BuildDock();
  void RebuildTree();
  void TreeSelectionChanged();
  void RunAction(TEntryAction action);
  void ContextMenu(const QPoint& at);
  void Redraw();
  void PaintOverlay(QPainter& painter) const;
  void DrawingClicked(QPointF world);
  void UpdateModified();
  void ResultsCame(int generation, std::shared_ptr<TCalculation> run);

  Workspace& ws_;
  Thh& window_;
  TFkorvgra& drawing_;
  QPointer<TFkorvgra> drawingAlive_;
  QUndoStack* undo_ = nullptr;
  QDockWidget* dock_ = nullptr;
  QDockWidget* resultsDock_ = nullptr;
  TLiveCalculation* live_ = nullptr;
  TResultsDock* results_ = nullptr;
  std::string requestedStored_;  // the data file of the model the newest request calculates
  std::shared_ptr<TCalculation> deferred_;
  int deferredGeneration_ = 0;
  int busy_ = 0;
  QTreeWidget* tree_ = nullptr;
  QWidget* properties_ = nullptr;
  std::function<void(const TEntryRef&)> showProperties_;
  std::function<void()> refreshProperties_;
  TEntryRef selected_;
  bool rebuilding_ = false;
  bool propertiesEditing_ = false;
  bool showLoads_ = true;
  // Whether the model counts as unsaved in the history's clean state (a new
  // model does, one read from its file does not).
  bool cleanModified_ = false;
};

}  // namespace zod9
