/*
 * Edits the shaft model through a dock that holds a tree of its entries, and keeps an undo history
 * of whole-model snapshots. Each change — a tree action, a property edit, the guided input or an
 * engine command — is captured before and after. When the stored form differs, a TModelChange
 * holding both states goes onto a QUndoStack. ModelChanged then refreshes the tree, the
 * properties, the drawing and the menu, and asks the live calculation for results when the model's
 * results are invalid. Results that arrive during a busy span or a modal dialog wait in deferred_
 * until EndBusy. Results for a model whose stored form has changed since the request are dropped
 * and asked for again. The drawing calls back here to paint load symbols and the selection, and to
 * select an entry on a click.
 */
#include "app/ModelEditor.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSplitter>
#include <QTreeWidget>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/DrawingWindow.h"
#include "app/LiveCalculation.h"
#include "app/MainWindow.h"
#include "app/QtText.h"
#include "app/ResultsDock.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "messages/Messages.h"
#include "shell/Calculation.h"
#include "shell/CurrentFile.h"
#include "shell/MainCommands.h"
#include "shell/Workspace.h"
#include "shell/editor/ResultSummary.h"

namespace zod9 {

namespace {

// The translation context for every text this file translates.
constexpr const char* kContext = "editor";

QString T(const char* french) {
  return QString::fromStdString(Tr(kContext, french));
}

QString Q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// Each tree item stores its entry kind and index under these roles. Top-level items store index 0.
constexpr int kKindRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;

// A null item gives the empty reference, which stands for "nothing selected".
TEntryRef RefOf(const QTreeWidgetItem* item) {
  if (!item) return {};
  return {static_cast<TEntryKind>(item->data(0, kKindRole).toInt()),
          item->data(0, kIndexRole).toInt()};
}

}  // namespace

// One change of the model: the whole model before and after it.
class TModelChange : public QUndoCommand {
 public:
  // Both states and both selections are kept whole. The name becomes the undo text, which
  // AdjustMenu appends to the Undo and Redo captions.
  TModelChange(TModelEditor& editor, TModelState before, TModelState after, TEntryRef selectBefore,
               TEntryRef selectAfter, const QString& name)
      : QUndoCommand(name),
        editor_(editor),
        before_(std::move(before)),
        after_(std::move(after)),
        selectBefore_(selectBefore),
        selectAfter_(selectAfter) {}

  void undo() override { editor_.Restore(before_, selectBefore_); }
  // QUndoStack::push calls redo at once. Later redos restore after_ together with the selection
  // the change left.
  void redo() override {
    // Pushed after the change was made: the first redo has nothing to do.
    if (first_) {
      first_ = false;
      return;
    }
    editor_.Restore(after_, selectAfter_);
  }

 private:
  TModelEditor& editor_;
  TModelState before_;
  TModelState after_;
  TEntryRef selectBefore_;
  TEntryRef selectAfter_;
  bool first_ = true;
};

// Parented to the window, so Qt deletes the editor with it. The drawing's overlay and click hooks
// are routed here.
TModelEditor::TModelEditor(Workspace& ws, Thh& window, TFkorvgra& drawing)
    : QObject(&window), ws_(ws), window_(window), drawing_(drawing), drawingAlive_(&drawing) {
  undo_ = new QUndoStack(this);
  // When undo or redo reaches the saved state, or leaves it, the Modified flag and the title mark
  // follow.
  connect(undo_, &QUndoStack::cleanChanged, this, [this] { UpdateModified(); });
  BuildDock();
  drawing_.overlay = [this](QPainter& painter) { PaintOverlay(painter); };
  drawing_.clicked = [this](QPointF world) { DrawingClicked(world); };
}

TModelEditor::~TModelEditor() {
  // The window may have taken its drawing area down first.
  if (drawingAlive_) {
    // Both hooks capture this; clearing them keeps the drawing from calling a destroyed editor.
    drawing_.overlay = nullptr;
    drawing_.clicked = nullptr;
  }
}

void TModelEditor::BuildDock() {
  dock_ = new QDockWidget(&window_);
  dock_->setObjectName("ModelDock");
  dock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  auto* splitter = new QSplitter(Qt::Vertical, dock_);
  splitter->setObjectName("ModelSplitter");
  // The tree is the splitter's first widget; SetPropertyEditor adds the fields as the second.
  tree_ = new QTreeWidget(splitter);
  tree_->setObjectName("ModelTree");
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setMinimumWidth(200);
  splitter->addWidget(tree_);
  dock_->setWidget(splitter);
  window_.addDockWidget(Qt::LeftDockWidgetArea, dock_);
  connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] { TreeSelectionChanged(); });
  connect(tree_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { ContextMenu(at); });

  // The keys of the tree.
  struct TKeyed {
    TEntryAction action;
    QList<QKeySequence> keys;
  };
  const TKeyed keyed[] = {
      {TEntryAction::Insert, {QKeySequence(Qt::Key_Insert)}},
      {TEntryAction::Delete, {QKeySequence(QKeySequence::Delete)}},
      {TEntryAction::Duplicate, {QKeySequence(Qt::CTRL | Qt::Key_D)}},
      {TEntryAction::MoveUp, {QKeySequence(Qt::ALT | Qt::Key_Up)}},
      {TEntryAction::MoveDown, {QKeySequence(Qt::ALT | Qt::Key_Down)}},
  };
  for (const TKeyed& k : keyed) {
    auto* action = new QAction(tree_);
    action->setShortcuts(k.keys);
    // WidgetShortcut makes the keys act only while the tree has focus, so Delete typed in a
    // property field deletes no entry.
    action->setShortcutContext(Qt::WidgetShortcut);
    const TEntryAction what = k.action;
    connect(action, &QAction::triggered, this, [this, what] { RunAction(what); });
    tree_->addAction(action);
  }
  RebuildTree();
}

// May be called after BuildDock; the editor is shown at once for the current selection. The
// initial sizes of 280 and 400 pixels put the tree above the fields.
void TModelEditor::SetPropertyEditor(QWidget* editor, std::function<void(const TEntryRef&)> show,
                                     std::function<void()> refresh) {
  auto* splitter = qobject_cast<QSplitter*>(dock_->widget());
  properties_ = editor;
  showProperties_ = std::move(show);
  refreshProperties_ = std::move(refresh);
  if (splitter && editor) {
    splitter->addWidget(editor);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    // The fields get the larger part: the tree scrolls more easily than a form.
    splitter->setSizes({280, 400});
  }
  if (showProperties_) showProperties_(selected_);
}

void TModelEditor::RebuildTree() {
  // Guards TreeSelectionChanged while clear() and setCurrentItem() fire selection signals, so
  // selected_ is not overwritten during the rebuild.
  rebuilding_ = true;
  dock_->setWindowTitle(T("Modèle"));
  // What was open stays open.
  std::vector<int> open;
  // Items are recreated, so open lists are remembered by the kind of their top-level entry, not by
  // item.
  for (int i = 0; i < tree_->topLevelItemCount(); ++i)
    if (tree_->topLevelItem(i)->isExpanded())
      open.push_back(tree_->topLevelItem(i)->data(0, kKindRole).toInt());
  // An empty tree means this is the first build.
  const bool first = tree_->topLevelItemCount() == 0;
  tree_->clear();
  QTreeWidgetItem* current = nullptr;
  for (const TTreeEntry& node : ModelTree(ws_)) {
    auto* top = new QTreeWidgetItem(tree_, QStringList(Q(node.text)));
    top->setData(0, kKindRole, static_cast<int>(node.ref.kind));
    top->setData(0, kIndexRole, 0);
    top->setToolTip(0, Q(node.text));
    if (node.ref == selected_) current = top;
    for (const TTreeEntry& child : node.children) {
      auto* item = new QTreeWidgetItem(top, QStringList(Q(child.text)));
      item->setData(0, kKindRole, static_cast<int>(child.ref.kind));
      item->setData(0, kIndexRole, child.ref.index);
      item->setToolTip(0, Q(child.text));
      if (child.ref == selected_) current = item;
    }
    const bool wasOpen =
        std::find(open.begin(), open.end(), static_cast<int>(node.ref.kind)) != open.end();
    // At first the lists a shaft always has are open.
    const bool openAtFirst =
        first && (node.ref.kind == TEntryKind::Sections || node.ref.kind == TEntryKind::Supports);
    top->setExpanded(wasOpen || openAtFirst);
  }
  // The selected entry is shown inside its open parent. If the rebuilt tree no longer holds it,
  // the selection is cleared.
  if (current) {
    if (current->parent()) current->parent()->setExpanded(true);
    tree_->setCurrentItem(current);
    tree_->scrollToItem(current);
  } else {
    selected_ = {};
  }
  rebuilding_ = false;
}

// A linear search over both levels; returns nullptr when no item carries the reference.
QTreeWidgetItem* TModelEditor::TreeItem(const TEntryRef& ref) const {
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* top = tree_->topLevelItem(i);
    if (RefOf(top) == ref) return top;
    for (int j = 0; j < top->childCount(); ++j)
      if (RefOf(top->child(j)) == ref) return top->child(j);
  }
  return nullptr;
}

// Reacts only to the user's selection. An empty selection gives the empty reference, and the
// drawing repaints its highlight.
void TModelEditor::TreeSelectionChanged() {
  if (rebuilding_) return;
  const QList<QTreeWidgetItem*> items = tree_->selectedItems();
  selected_ = items.isEmpty() ? TEntryRef{} : RefOf(items.front());
  if (showProperties_) showProperties_(selected_);
  drawing_.update();
}

void TModelEditor::Select(const TEntryRef& ref) {
  // A reference to an entry that does not exist selects nothing.
  selected_ = EntryExists(ws_, ref) ? ref : TEntryRef{};
  RebuildTree();
  if (showProperties_) showProperties_(selected_);
  drawing_.update();
}

void TModelEditor::RunAction(TEntryAction action) {
  const TEntryRef ref = selected_;
  // A delete the rules refuse says why; other actions that do not apply
  // to the entry do nothing.
  const bool member = ListOf(ref.kind) != ref.kind;
  // member is true for an entry inside a list, because ListOf maps it to another kind. A delete on
  // such an entry goes on even where it does not apply, so that RunEntryAction can supply the
  // refusal.
  if (!EntryActionApplies(ws_, ref, action) && !(action == TEntryAction::Delete && member)) return;
  TEntryActionResult result;
  // The step is named once it is done (a new entry by its number).
  RunEdit(result.name, [&] {
    result = RunEntryAction(ws_, ref, action);
    // The selection is set inside the step, so that RunEdit records it as the selection after the
    // change.
    if (result.done) selected_ = result.select;
    return result.done;
  });
  if (!result.refusal.empty()) ShowError(ws_, result.refusal);
  // A new, moved or copied entry shows its own fields.
  if (result.done && showProperties_) showProperties_(selected_);
  // Focus returns to the tree, where the keys of WidgetShortcut act.
  tree_->setFocus();
}

void TModelEditor::ContextMenu(const QPoint& at) {
  QTreeWidgetItem* item = tree_->itemAt(at);
  // A right click selects the item under the cursor, so the chosen action works on it. Over empty
  // space the reference is empty, and the entries are enabled only as far as EntryActionApplies
  // allows for it.
  if (item) tree_->setCurrentItem(item);
  const TEntryRef ref = RefOf(item);
  QMenu menu(tree_);
  struct TEntry {
    const char* text;
    TEntryAction action;
    QKeySequence key;
  };
  const TEntry entries[] = {
      {"Insérer", TEntryAction::Insert, QKeySequence(Qt::Key_Insert)},
      {"Dupliquer", TEntryAction::Duplicate, QKeySequence(Qt::CTRL | Qt::Key_D)},
      {"Effacer", TEntryAction::Delete, QKeySequence(QKeySequence::Delete)},
      {"Monter", TEntryAction::MoveUp, QKeySequence(Qt::ALT | Qt::Key_Up)},
      {"Descendre", TEntryAction::MoveDown, QKeySequence(Qt::ALT | Qt::Key_Down)},
  };
  for (const TEntry& e : entries) {
    QAction* action = menu.addAction(T(e.text));
    action->setShortcut(e.key);
    // Unlike the key, a delete that does not apply is greyed here and gives no refusal.
    action->setEnabled(EntryActionApplies(ws_, ref, e.action));
    const TEntryAction what = e.action;
    connect(action, &QAction::triggered, this, [this, what] { RunAction(what); });
  }
  // Blocks until the menu closes; a chosen entry runs RunAction on selected_.
  menu.exec(tree_->viewport()->mapToGlobal(at));
}

bool TModelEditor::RunEdit(const std::string& name, const std::function<bool()>& change,
                           bool fromProperties) {
  // The busy span holds back results that come in while the step runs, until EndBusy.
  BeginBusy();
  // Set during a property edit, so that ModelChanged does not rewrite the field being typed into.
  propertiesEditing_ = fromProperties;
  // What a calculation appended is not the user's, and its results stop
  // belonging to the model with the change.
  UndoDerivedLoads(ws_.model);
  const TEntryRef selectBefore = selected_;
  TModelState before = CaptureModel(ws_);
  const std::string storedBefore = StoredForm(ws_, before);
  const bool result = change();
  TModelState after = CaptureModel(ws_);
  // Only a change to what would be stored makes an undo step. ModelChanged runs either way, and
  // change's result is returned unchanged.
  if (StoredForm(ws_, after) != storedBefore) {
    undo_->push(new TModelChange(*this, std::move(before), std::move(after), selectBefore,
                                 selected_, Q(name)));
  }
  ModelChanged();
  propertiesEditing_ = false;
  EndBusy();
  return result;
}

// The snapshot, its stored form and the file path, which AfterCommand compares against.
TModelEditor::TWatch TModelEditor::BeforeCommand(const TMenuItem&) const {
  TWatch watch;
  watch.state = CaptureModel(ws_);
  watch.stored = StoredForm(ws_, watch.state);
  watch.file = CurrentFilePath(ws_);
  return watch;
}

void TModelEditor::AfterCommand(const TMenuItem& item, const TWatch& before) {
  TModelState after = CaptureModel(ws_);
  const bool changed = StoredForm(ws_, after) != before.stored;
  const bool aborted = ws_.messages.AbortFlag;
  switch (item.command) {
    case TCommand::FileNew:
    case TCommand::FileGuided:
    case TCommand::FileOpen:
    case TCommand::FileOpenTable:
    case TCommand::Recent:
      // Another model: its history starts here.
      if (!aborted || changed || CurrentFilePath(ws_) != before.file) StartHistory();
      return;
    case TCommand::FileSave:
    case TCommand::FileSaveAs:
      // A successful save marks the current step as clean. cleanModified_ is cleared, so that
      // undoing past this step marks the model as unsaved again.
      if (!ws_.model.Modified) {
        cleanModified_ = false;
        undo_->setClean();
        UpdateModified();
      }
      return;
    default:
      break;
  }
  // A command that changed nothing in the file still gets the tree rebuilt. Results are asked for
  // when they are invalid and no fatal error stands.
  if (!changed) {
    // Nothing of the file changed: a dialog left with OK alone does not
    // make the model unsaved.
    UpdateModified();
    RebuildTree();
    if (!ws_.model.ResultsValid && !ws_.messages.FatalFlag) RequestResults();
    return;
  }
  QString name = Q(MenuItemState(ws_, item).caption);
  // The step is named after the command's caption without its mnemonic marks.
  name.remove('&');
  // The selection survives the command only if its entry still exists; the undo step records both
  // selections.
  const TEntryRef select = EntryExists(ws_, selected_) ? selected_ : TEntryRef{};
  undo_->push(new TModelChange(*this, before.state, std::move(after), selected_, select, name));
  selected_ = select;
  RebuildTree();
  if (refreshProperties_) refreshProperties_();
  UpdateModified();
  drawing_.update();
  if (!ws_.model.ResultsValid) RequestResults();
}

void TModelEditor::AttachResults(TLiveCalculation* live, TResultsDock* dock) {
  live_ = live;
  results_ = dock;
  // One dock serves both roles: results_ for showing results, resultsDock_ for its visibility.
  resultsDock_ = dock;
  connect(live_, &TLiveCalculation::Finished, this,
          [this](int generation, std::shared_ptr<TCalculation> run) {
            ResultsCame(generation, std::move(run));
          });
}

void TModelEditor::RequestResults() {
  // Without a live calculation, the owner's onModelChanged callback stands in for it.
  if (!live_) {
    if (onModelChanged) onModelChanged();
    return;
  }
  // The stored form at request time lets ResultsCame tell whether the results still belong to the
  // model. A deferred run is dropped, since it belongs to an older request.
  requestedStored_ = StoredForm(ws_, CaptureModel(ws_));
  deferred_.reset();
  results_->SetCalculating(true);
  live_->Request(ws_);
}

void TModelEditor::EndBusy() {
  // busy_ counts nested spans. Only the last EndBusy delivers a deferred run: with RunCommand's
  // span and RunEdit's open, the first EndBusy only lowers busy_ from 2 to 1.
  if (--busy_ > 0 || !deferred_) return;
  std::shared_ptr<TCalculation> run = std::move(deferred_);
  ResultsCame(deferredGeneration_, std::move(run));
}

void TModelEditor::ResultsCame(int generation, std::shared_ptr<TCalculation> run) {
  // A run older than the newest request is ignored; a newer one is on its way.
  if (!run || generation != live_->Latest()) return;
  // A dialog may be working on the model: the results wait for its end.
  if (busy_ > 0 || QApplication::activeModalWidget()) {
    deferred_ = std::move(run);
    deferredGeneration_ = generation;
    return;
  }
  // Results of a model that has changed since are not its results.
  if (StoredForm(ws_, CaptureModel(ws_)) != requestedStored_) {
    RequestResults();
    return;
  }
  // The summary is taken before the run is moved into the workspace.
  const TResultSummary summary = SummariseResults(*run, ws_.settings);
  TakeCalculation(ws_, std::move(*run));
  results_->ShowSummary(summary);
  // A configured view of results is drawn again with them; the shaft
  // drawing does not depend on them.
  const TResultView view = ConfiguredResultView(ws_.settings);
  if (view != TResultView::Default && view != TResultView::Shaft && DrawResultView(ws_))
    drawing_.Replay();
  window_.RefreshMenu();
}

void TModelEditor::StartHistory() {
  undo_->clear();
  // After clear() the stack is clean, so Modified keeps the model's earlier flag: a model that was
  // already unsaved stays marked.
  cleanModified_ = ws_.model.Modified;
  if (!EntryExists(ws_, selected_)) selected_ = {};
  RebuildTree();
  if (showProperties_) showProperties_(selected_);
  UpdateModified();
  drawing_.update();
  if (!ws_.model.ResultsValid) RequestResults();
}

void TModelEditor::Undo() {
  if (undo_->canUndo()) undo_->undo();
}

void TModelEditor::Redo() {
  if (undo_->canRedo()) undo_->redo();
}

// Serves undo and redo. Errors of the state that was left are cleared, and the selection given
// with the step is restored.
void TModelEditor::Restore(const TModelState& state, const TEntryRef& select) {
  RestoreModel(ws_, state);
  ClearErrors(ws_);
  selected_ = select;
  ModelChanged();
}

// The flag is updated first, so that the menu refresh at the end sees it. The selection is checked
// before the tree is rebuilt.
void TModelEditor::ModelChanged() {
  UpdateModified();
  if (!EntryExists(ws_, selected_)) selected_ = {};
  RebuildTree();
  if (refreshProperties_ && !propertiesEditing_) refreshProperties_();
  Redraw();
  if (!ws_.model.ResultsValid) RequestResults();
  window_.RefreshMenu();
}

void TModelEditor::UpdateModified() {
  // Modified is set while the stack is off its clean step, or while cleanModified_ holds.
  ws_.model.Modified = !undo_->isClean() || cleanModified_;
  // The title shows the mark where its placeholder stands.
  if (!window_.windowTitle().contains(QStringLiteral("[*]")))
    window_.setWindowTitle(window_.windowTitle() + QStringLiteral("[*]"));
  window_.setWindowModified(ws_.model.Modified);
}

void TModelEditor::Redraw() {
  // Replays only when DrawResultView reports that it drew.
  if (DrawResultView(ws_)) drawing_.Replay();
}

void TModelEditor::Toggle(TCommand command) {
  switch (command) {
    case TCommand::ViewModelDock:
      dock_->setVisible(!dock_->isVisible());
      break;
    case TCommand::ViewResultsDock:
      if (resultsDock_) resultsDock_->setVisible(!resultsDock_->isVisible());
      break;
    case TCommand::ViewLoadSymbols:
      showLoads_ = !showLoads_;
      drawing_.update();
      break;
    default:
      break;
  }
}

// Gives each toggle's checked state, which RefreshMenu uses; other commands report false.
bool TModelEditor::Toggled(TCommand command) const {
  switch (command) {
    case TCommand::ViewModelDock:
      return dock_->isVisible();
    case TCommand::ViewResultsDock:
      return resultsDock_ && resultsDock_->isVisible();
    case TCommand::ViewLoadSymbols:
      return showLoads_;
    default:
      return false;
  }
}

void TModelEditor::AdjustMenu(QAction* undo, QAction* redo) const {
  // The window has just set the engine's caption; the step's name follows it.
  auto adjust = [](QAction* action, bool can, const QString& step) {
    if (!action) return;
    action->setEnabled(can);
    if (can && !step.isEmpty())
      action->setText(
          Q(Placed(Tr(kContext, "%1 : %2"), {action->text().toStdString(), step.toStdString()})));
  };
  adjust(undo, undo_->canUndo(), undo_->undoText());
  adjust(redo, undo_->canRedo(), undo_->redoText());
}

// The middle of the entry's span on the axis: a span from 100 to 300 gives the widget point of
// (200, 0). Returns false when the entry has no span.
bool TModelEditor::EntryPoint(const TEntryRef& ref, QPointF& widgetPoint) const {
  double from = 0, to = 0;
  if (!EntrySpan(ws_, ref, from, to)) return false;
  widgetPoint = drawing_.WorldToWidget((from + to) / 2, 0);
  return true;
}

void TModelEditor::DrawingClicked(QPointF world) {
  // Clicks count only while the screen shows the shaft drawing of the current display-list
  // generation; a negative generation means that none is shown.
  if (ws_.cad.shaftScreenGeneration < 0 ||
      ws_.cad.window.list.Generation() != ws_.cad.shaftScreenGeneration)
    return;
  // Five pixels either side of the click.
  const double tolerance = std::fabs(drawing_.WidgetToWorld(QPointF(5, 0)).x() -
                                     drawing_.WidgetToWorld(QPointF(0, 0)).x());
  // The tolerance is the world width of five pixels; at 0.5 mm per pixel it is 2.5 mm.
  const TEntryRef ref = EntryAt(ws_, world.x(), tolerance);
  if (ref.kind == TEntryKind::None) return;
  Select(ref);
  dock_->show();
}

void TModelEditor::PaintOverlay(QPainter& painter) const {
  // The overlay is drawn only over the shaft drawing of the current generation, as with clicks.
  if (ws_.cad.shaftScreenGeneration < 0 ||
      ws_.cad.window.list.Generation() != ws_.cad.shaftScreenGeneration)
    return;
  const TShaftModel& m = ws_.model;
  // The user's entries only, not the loads a calculation appended.
  auto count = [this](TEntryKind list) { return EntryCount(ws_, list); };
  if (m.SectionCount < 1) return;
  painter.setRenderHint(QPainter::Antialiasing);
  auto at = [this](double x, double y) { return drawing_.WorldToWidget(x, y); };
  auto radius = [&m](double x) {
    return static_cast<double>(DiameterOutAt(m, static_cast<Real>(x))) / 2;
  };
  // On a screen where 10 mm measure 12 px, the arrow is 30 px; at 20 px it would be 50, and it is
  // clamped to 40.
  const double unit = std::max(8.0, std::fabs(at(0, 10).y() - at(0, 0).y()));  // 10 mm on screen
  const double arrow = std::clamp(unit * 2.5, 18.0, 40.0);

  if (showLoads_) {
    const QColor loadColour(200, 40, 40);
    QPen pen(loadColour, 1.6);
    painter.setPen(pen);
    painter.setBrush(loadColour);
    auto downArrow = [&](double x, double length) {
      // The tip sits on the shaft's outer surface, and the tail above it, since widget y grows
      // downwards.
      const QPointF tip = at(x, radius(x));
      const QPointF tail = tip - QPointF(0, length);
      painter.drawLine(tail, tip);
      QPolygonF head;
      head << tip << tip + QPointF(-4, -8) << tip + QPointF(4, -8);
      painter.drawPolygon(head);
    };
    auto label = [&](double x, const std::string& name) {
      const std::string shown = ToDisplayText(ws_.settings, TrimBlanks(name));
      if (shown.empty()) return;
      // Labels stand 3 px to the right of the arrow and 3 px above its tail.
      const QPointF p = at(x, radius(x)) - QPointF(-3, arrow + 3);
      painter.drawText(p, Q(shown));
    };
    for (int i = 1; i <= count(TEntryKind::PointForces); ++i) {
      downArrow(static_cast<double>(m.PointForces[i].x), arrow);
      label(static_cast<double>(m.PointForces[i].x), m.PointForces[i].Name);
    }
    for (int i = 1; i <= count(TEntryKind::LineLoads); ++i) {
      const double x1 = static_cast<double>(m.LineLoads[i].x1);
      const double x2 = static_cast<double>(m.LineLoads[i].x2);
      const double top = std::max(radius(x1), radius(x2));
      const QPointF a = at(x1, top) - QPointF(0, arrow * 0.7);
      const QPointF b = at(x2, top) - QPointF(0, arrow * 0.7);
      painter.drawLine(a, b);
      // One arrow about every 14 px: a load 100 px wide gives 7 steps and 8 arrows. Each one runs
      // from the line down to the surface below it.
      const int steps = std::max(1, static_cast<int>((b.x() - a.x()) / 14));
      for (int k = 0; k <= steps; ++k) {
        const double x = x1 + (x2 - x1) * k / steps;
        downArrow(x, at(x, radius(x)).y() - a.y());
      }
      label(x1, m.LineLoads[i].Name);
    }
    // Moments and torques: an arc with its arrow above the shaft.
    auto arc = [&](double x, bool torque) {
      const QPointF c = at(x, radius(x)) - QPointF(0, arrow * 0.6);
      const double r = arrow * 0.35;
      QPainterPath path;
      // Moments start at 20 degrees and torques at 200, both sweeping 280 degrees; the dot marks
      // where the arc ends.
      path.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), torque ? 200 : 20);
      path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), torque ? 200 : 20, 280);
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(path);
      painter.setBrush(painter.pen().color());
      const QPointF end = path.currentPosition();
      painter.drawEllipse(end, 2.5, 2.5);
    };
    for (int i = 1; i <= count(TEntryKind::BendingMoments); ++i) {
      arc(static_cast<double>(m.BendingMoments[i].x), false);
      label(static_cast<double>(m.BendingMoments[i].x), m.BendingMoments[i].Name);
    }
    for (int i = 1; i <= count(TEntryKind::Torques); ++i) {
      arc(static_cast<double>(m.Torques[i].x), true);
      label(static_cast<double>(m.Torques[i].x), m.Torques[i].Name);
    }
    for (int i = 1; i <= count(TEntryKind::AxialForces); ++i) {
      const double x = static_cast<double>(m.AxialForces[i].x);
      // The arrow lies along the axis and points the way Fx acts; zero counts as positive.
      const double sign = m.AxialForces[i].Fx < 0 ? -1 : 1;
      const QPointF tip = at(x, 0);
      const QPointF tail = tip - QPointF(sign * arrow, 0);
      painter.drawLine(tail, tip);
      QPolygonF head;
      head << tip << tip + QPointF(-sign * 8, -4) << tip + QPointF(-sign * 8, 4);
      painter.drawPolygon(head);
      label(x, m.AxialForces[i].Name);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(30, 110, 40), 1.4, Qt::DashLine));
    for (int i = 1; i <= count(TEntryKind::GearLoads); ++i) {
      const TGearLoad& g = m.GearLoads[i];
      const double x = static_cast<double>(g.x), b = static_cast<double>(g.b) / 2,
                   r = static_cast<double>(GearWheelDiameter(g)) / 2;
      // The gear is a dashed box as wide as b and as tall as its wheel diameter, centred on the
      // axis.
      painter.drawRect(QRectF(at(x - b, r), at(x + b, -r)));
    }
    painter.setPen(QPen(QColor(120, 60, 160), 1.4, Qt::DashLine));
    for (int i = 1; i <= count(TEntryKind::Masses); ++i) {
      const TAddedMass& a = m.AddedMasses[i];
      // A mass is at least 2 mm wide and never drawn narrower than the shaft at its position.
      const double x = static_cast<double>(a.x), b = std::max(1.0, static_cast<double>(a.b) / 2),
                   r = std::max(radius(x), static_cast<double>(a.De) / 2);
      painter.drawRect(QRectF(at(x - b, r), at(x + b, -r)));
    }
    painter.setPen(QPen(QColor(200, 120, 0), 3));
    for (int i = 1; i <= count(TEntryKind::NotchZones); ++i) {
      const double x1 = static_cast<double>(m.NotchZones[i].x1);
      const double x2 = static_cast<double>(m.NotchZones[i].x2);
      const double r = std::max(radius(x1), radius(x2));
      painter.drawLine(at(x1, -r) + QPointF(0, 4), at(x2, -r) + QPointF(0, 4));
    }
    // Supports: a triangle under the shaft.
    painter.setPen(QPen(QColor(40, 40, 160), 1.4));
    painter.setBrush(Qt::NoBrush);
    const int supports = SupportsInUse(m);
    for (int k = 1; k <= supports; ++k) {
      double from = 0, to = 0;
      // A support whose bearing has no span is skipped.
      if (!EntrySpan(ws_, {TEntryKind::Bearing, k}, from, to)) continue;
      const double x = (from + to) / 2;
      // Under the bearing where one is drawn, else under the shaft.
      const double outer =
          ws_.model.Supports.Kind == 1
              ? radius(x)
              : std::max(radius(x), static_cast<double>(ws_.model.Supports.Bearings[k].D) / 2);
      const QPointF apex = at(x, -outer) + QPointF(0, 3);
      QPolygonF triangle;
      triangle << apex << apex + QPointF(-9, 14) << apex + QPointF(9, 14);
      painter.drawPolygon(triangle);
    }
  }

  // The selected entry.
  double from = 0, to = 0;
  if (EntrySpan(ws_, selected_, from, to)) {
    // The highlight's height is the largest outer radius of nine evenly spaced samples: a span
    // from 0 to 80 is sampled every 10. Gears and masses can raise it.
    double top = 0;
    const int samples = 8;
    for (int k = 0; k <= samples; ++k)
      top = std::max(top, radius(from + (to - from) * k / samples));
    if (selected_.kind == TEntryKind::GearLoad)
      top = std::max(
          top, static_cast<double>(GearWheelDiameter(ws_.model.GearLoads[selected_.index])) / 2);
    if (selected_.kind == TEntryKind::Mass)
      top = std::max(top, static_cast<double>(ws_.model.AddedMasses[selected_.index].De) / 2);
    QRectF box(at(from, top), at(to, -top));
    // The box is padded by 5 px, and by an arrow's length above when load symbols are shown, so
    // that those symbols fall inside it.
    box = box.normalized().adjusted(-5, -5 - (showLoads_ ? arrow : 0), 5, 5);
    QColor fill(30, 120, 255, 50);
    painter.setPen(QPen(QColor(30, 120, 255), 2));
    painter.setBrush(fill);
    painter.drawRect(box);
  }
}

}  // namespace zod9
