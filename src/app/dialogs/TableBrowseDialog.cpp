/*
 * Shows a table's records in a grid through a model that reads each row lazily from the browse
 * request's callbacks, and wraps it in a dialog with menus, a navigator and search buttons. The
 * model maps 0-based view rows to 1-based records, caches each record's texts on first read and
 * drops the cache on Reload or when it grows full. Menus and the navigator exist only when an act
 * callback is present; their actions, sort clicks, closing and OK all go through act, whose
 * returned step says whether to reload, which record to show, whether to accept or to stay open.
 */
#include "app/dialogs/TableBrowseDialog.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/QtText.h"

namespace zod9 {

namespace {
// When the cache reaches this many rows it is emptied as a whole before the next read, not trimmed
// one entry at a time.
constexpr size_t kCachedRows = 2000;
constexpr int kMaxColumnPixels = 420;

bool Has(const std::function<int()>& f) {
  return static_cast<bool>(f);
}
}  // namespace

TableBrowseModel::TableBrowseModel(const Ui::TTableBrowse& browse, QObject* parent)
    : QAbstractTableModel(parent),
      browse_(browse),
      headers_(ToQt(browse.columnTitles.empty() ? browse.fieldNames : browse.columnTitles)) {}

int TableBrowseModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // A rowCount callback takes precedence over the fixed record count; a negative result is shown
  // as an empty table.
  return std::max(Has(browse_.rowCount) ? browse_.rowCount() : browse_.recordCount, 0);
}

int TableBrowseModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

int TableBrowseModel::RecordAt(int row) const {
  if (row < 0) return 0;
  // Without a recordAt callback row n shows record n+1, so row 0 is record 1; a negative row maps
  // to 0, meaning no record.
  return browse_.recordAt ? browse_.recordAt(row + 1) : row + 1;
}

int TableBrowseModel::RowOf(int record) const {
  if (record < 1) return -1;
  // The callback answers with a 1-based row; without it a record beyond recordCount has no row and
  // gives -1.
  if (browse_.rowOf) return browse_.rowOf(record) - 1;
  return record <= browse_.recordCount ? record - 1 : -1;
}

void TableBrowseModel::Reload() {
  // The reset makes every view drop its indices, and the cached texts are cleared because order or
  // contents may have changed.
  beginResetModel();
  cache_.clear();
  endResetModel();
}

const QStringList& TableBrowseModel::Row(int record) const {
  auto found = cache_.find(record);
  if (found != cache_.end()) return found->second;
  // std::map keeps references to other entries valid on insert, so only this full clear discards
  // texts handed out earlier.
  if (cache_.size() >= kCachedRows) cache_.clear();
  QStringList texts;
  // With no row callback an empty list is cached, so every cell of that record reads as empty.
  if (browse_.row) texts = ToQt(browse_.row(record));
  ++recordsRead_;
  return cache_.emplace(record, std::move(texts)).first->second;
}

QVariant TableBrowseModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Other roles, such as colours or fonts, get the view's defaults.
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole) return {};
  const QStringList& texts = Row(RecordAt(index.row()));
  if (index.column() >= texts.size()) return {};
  const QString& text = texts[index.column()];
  // Numbers come right-aligned in their field's width.
  const bool right = text.startsWith(QLatin1Char(' '));
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
  }
  return right ? text.trimmed() : text;
}

QVariant TableBrowseModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) {
    const int record = RecordAt(section);
    // Rows marked deleted carry a star (edit mode shows them).
    const bool deleted = browse_.editMode && browse_.deleted && browse_.deleted(record);
    // A deleted record 17 is labelled "* 17" in edit mode.
    return (deleted ? QStringLiteral("* ") : QString()) + QString::number(record);
  }
  return section < headers_.size() ? QVariant(headers_[section]) : QVariant();
}

Qt::ItemFlags TableBrowseModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  const size_t column = static_cast<size_t>(index.column());
  // Editing needs edit mode and a setCell callback; columns past the end of columnEditable count
  // as editable.
  const bool editable = browse_.editMode && browse_.setCell &&
                        (column >= browse_.columnEditable.size() || browse_.columnEditable[column]);
  return editable ? f | Qt::ItemIsEditable : f;
}

bool TableBrowseModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !browse_.setCell) return false;
  const int record = RecordAt(index.row());
  // The comparison uses the trimmed display text, so retyping the same number writes nothing and
  // reports no change.
  if (data(index, Qt::EditRole).toString() == value.toString()) return false;  // unchanged
  // Columns go to the engine 1-based; a refused write leaves the cache and the view as they were.
  if (!browse_.setCell(record, index.column() + 1, FromQt(value.toString()))) return false;
  // Only this record is re-read, and the whole row is repainted since the engine may have changed
  // other columns too.
  cache_.erase(record);
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  emit CellWritten(record);
  return true;
}

TableBrowseDialog::TableBrowseDialog(const Ui::TTableBrowse& browse, QWidget* parent)
    : QDialog(parent), browse_(browse) {
  setObjectName(QStringLiteral("Tdbf4"));
  setWindowTitle(browse.windowCaption.empty()
                     ? ToQt(browse.caption) + QStringLiteral("   ") + ToQt(browse.title)
                     : ToQt(browse.windowCaption));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 1, 1);
  // BuildMenus sets the menu bar on layout(), so the layout above must already exist.
  if (browse.act) BuildMenus();
  model_ = new TableBrowseModel(browse, this);
  if (browse.act) layout->addWidget(BuildNavigator());

  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("DBGrid1"));
  grid_->setModel(model_);
  grid_->setEditTriggers(browse.editMode ? QAbstractItemView::DoubleClicked |
                                               QAbstractItemView::EditKeyPressed |
                                               QAbstractItemView::AnyKeyPressed
                                         : QAbstractItemView::NoEditTriggers);
  // Edit mode selects single cells to type into; browsing selects whole rows.
  grid_->setSelectionBehavior(browse.editMode ? QAbstractItemView::SelectItems
                                              : QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setTabKeyNavigation(true);
  grid_->setAlternatingRowColors(true);
  // Sizing columns to their contents would read every record: the width
  // comes from the field's width and its title.
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid_->horizontalHeader()->setSectionsClickable(true);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  const QFontMetrics digits(grid_->font());
  const QFontMetrics titles(grid_->horizontalHeader()->font());
  // The vertical header width plus a margin of 40, to which each column's width is added for the
  // dialog's first width.
  int total = grid_->verticalHeader()->sizeHint().width() + 40;
  for (int c = 0; c < model_->columnCount(); ++c) {
    const size_t i = static_cast<size_t>(c);
    const int chars = i < browse.columnWidths.size() ? browse.columnWidths[i] : 10;
    const QString title = model_->headerData(c, Qt::Horizontal).toString();
    // With 10 characters, a 7-pixel '0' and a 50-pixel title, the width is max(70, 50) + 18 = 88,
    // capped at 420.
    const int width = std::min(kMaxColumnPixels,
                               std::max(digits.horizontalAdvance(QString(chars, QLatin1Char('0'))),
                                        titles.horizontalAdvance(title)) +
                                   18);
    grid_->setColumnWidth(c, width);
    total += width;
  }
  // The program's own column stands beside the first, where it is seen.
  if (browse.besideFirst > 1 && browse.besideFirst <= model_->columnCount())
    grid_->horizontalHeader()->moveSection(browse.besideFirst - 1, 1);
  // The filter serves closeOnPick, where arrow keys choose a record.
  grid_->installEventFilter(this);
  layout->addWidget(grid_, 1);

  recordLabel_ = new QLabel(this);
  recordLabel_->setObjectName(QStringLiteral("Label_record"));
  auto* box = new QDialogButtonBox(this);
  if (browse.act) {
    QPushButton* search = box->addButton(TrQt("&Chercher"), QDialogButtonBox::ActionRole);
    search->setObjectName(QStringLiteral("Button_search"));
    // Without autoDefault, Enter in the grid never presses a search button.
    search->setAutoDefault(false);
    connect(search, &QPushButton::clicked, this, [this] { Act("search"); });
    QPushButton* more = box->addButton(TrQt("Chercher &plus"), QDialogButtonBox::ActionRole);
    more->setObjectName(QStringLiteral("Button_searchMore"));
    more->setAutoDefault(false);
    connect(more, &QPushButton::clicked, this, [this] { Act("searchMore"); });
  }
  QPushButton* ok = box->addButton(TrQt("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("Button_ok"));
  ok->setDefault(true);
  ok->setAutoDefault(false);
  QPushButton* cancel = box->addButton(TrQt("Annuler"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Button_cancel"));
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &TableBrowseDialog::Ok);
  connect(cancel, &QPushButton::clicked, this, &TableBrowseDialog::Discard);
  // In edit mode a double-click opens the cell editor, so it chooses a record only when browsing.
  if (!browse.editMode && browse.choosing)
    connect(grid_, &QTableView::doubleClicked, this, &TableBrowseDialog::Ok);
  auto* foot = new QHBoxLayout;
  foot->addWidget(recordLabel_);
  foot->addWidget(box, 1);
  layout->addLayout(foot);

  if (browse.act) {
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
      CommitEdit();
      const int record = CurrentRecord();
      // The engine sorts by the 1-based column; afterwards the grid goes to the record it names,
      // or else stays on the record that was current.
      const Ui::TTableBrowse::TStep step = browse_.act("sort", record, section + 1);
      model_->Reload();
      GoToRecord(step.record > 0 ? step.record : record);
    });
    connect(grid_, &QTableView::clicked, this, [this] {
      ShowRecordNumber();
      if (browse_.closeOnPick) Ok();
    });
    connect(model_, &TableBrowseModel::CellWritten, this, [this](int record) {
      ShowUndoState();
      // An edit of the key column moves the row: show it where it went.
      QTimer::singleShot(0, this, [this, record] {
        model_->Reload();
        GoToRecord(record);
      });
    });
  }

  GoToRecord(browse.currentRecord);
  if (browse.currentColumn > 0 && grid_->currentIndex().isValid()) {
    // currentColumn is 1-based and applies only when the start record gave a current cell.
    grid_->setCurrentIndex(model_->index(grid_->currentIndex().row(), browse.currentColumn - 1));
  }
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TableBrowseDialog::ShowRecordNumber);
  ShowRecordNumber();
  ShowUndoState();
  grid_->setFocus();
  const QRect screen =
      this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
  // The width is total kept between 640 and the screen width less 40, e.g. 300 becomes 640; the
  // height is 560 or less on a small screen.
  resize(std::clamp(total, 640, screen.width() - 40), std::min(560, screen.height() - 60));
}

void TableBrowseDialog::BuildMenus() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("MainMenu1"));
  layout()->setMenuBar(bar);
  // menuCaptions is read at indices 0 to 6, so it must hold at least seven entries.
  const auto& c = browse_.menuCaptions;
  // Each item sends its action name to Act; the names are string literals, so capturing the
  // pointer is enough.
  auto add = [this](QMenu* menu, const QString& caption, const char* name, const char* action) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, [this, action] { Act(action); });
    return item;
  };
  QMenu* file = bar->addMenu(ToQt(c[0]));
  file->setObjectName(QStringLiteral("mi_file"));
  add(file, TrQt("Export HTML"), "mi_exporthtml", "exportHtml");
  add(file, TrQt("Save As Delimited"), "mi_savedelimited", "saveDelimited");
  if (browse_.editMode) {
    add(file, TrQt("Append dbf"), "mi_appenddbf", "appendDbf");
    add(file, TrQt("Append Delimited"), "mi_appenddelimited", "appendDelimited");
    file->addSeparator();
  }
  add(file, ToQt(c[1]), "mi_print", "print");
  file->addSeparator();
  QAction* exit = file->addAction(ToQt(c[2]));
  exit->setObjectName(QStringLiteral("mi_exit"));
  // Exit goes straight to Ok, not through Act.
  connect(exit, &QAction::triggered, this, &TableBrowseDialog::Ok);
  if (browse_.editMode) {
    QMenu* edit = bar->addMenu(ToQt(c[3]));
    edit->setObjectName(QStringLiteral("mi_edit"));
    undo_ = add(edit, TrQt("&Défaire"), "mi_undo", "undo");
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = add(edit, TrQt("&Refaire"), "mi_redo", "redo");
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The keys work with the menu closed; a cell being typed takes them first.
    addAction(undo_);
    addAction(redo_);
    edit->addSeparator();
    add(edit, TrQt("Append"), "mi_append", "append");
    QAction* pack = add(edit, TrQt("Pack"), "mi_pack", "pack");
    pack->setToolTip(TrQt("Effacer les articles marqués"));
    pack->setStatusTip(pack->toolTip());
    if (browse_.canRestoreShipped) {
      edit->addSeparator();
      add(edit, TrQt("Restaurer le catalogue livré"), "mi_restoreshipped", "restoreShipped");
    }
    edit->setToolTipsVisible(true);
  }
  QMenu* view = bar->addMenu(ToQt(c[4]));
  view->setObjectName(QStringLiteral("mi_view"));
  add(view, TrQt("&Chercher"), "mi_search", "search");
  add(view, TrQt("Chercher &plus"), "mi_searchmore", "searchMore");
  QMenu* help = bar->addMenu(ToQt(c[5]));
  help->setObjectName(QStringLiteral("mi_help"));
  // Without a caption, the help menu's own caption names its first item.
  add(help, browse_.caption.empty() ? ToQt(c[5]) : ToQt(browse_.caption), "mi_helptext",
      "helpText");
  add(help, ToQt(c[6]), "mi_helpdb", "helpDb");
  add(help, TrQt("Aide-&Image"), "mi_helpimage", "helpImage");
  add(help, ToQt(c[0]), "mi_helpfile", "fileName");
}

QWidget* TableBrowseDialog::BuildNavigator() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("DBNavigator1"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  auto button = [this, bar, row](const QString& text, const QString& tip, const char* name,
                                 std::function<void()> onClick) {
    auto* b = new QToolButton(bar);
    b->setText(text);
    b->setToolTip(tip);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(false);
    b->setMinimumWidth(30);
    connect(b, &QToolButton::clicked, this, std::move(onClick));
    row->addWidget(b);
  };
  button(QStringLiteral("|◀"), TrQt("Premier"), "Nav_first", [this] { GoToRow(0); });
  button(QStringLiteral("◀"), TrQt("Précédent"), "Nav_prior",
         [this] { GoToRow(std::max(0, grid_->currentIndex().row() - 1)); });
  button(QStringLiteral("▶"), TrQt("Suivant"), "Nav_next",
         [this] { GoToRow(std::min(model_->rowCount() - 1, grid_->currentIndex().row() + 1)); });
  button(QStringLiteral("▶|"), TrQt("Dernier"), "Nav_last",
         [this] { GoToRow(model_->rowCount() - 1); });
  if (browse_.editMode) {
    button(QStringLiteral("+"), TrQt("Insérer un article"), "Nav_insert",
           [this] { Act("insert"); });
    button(QStringLiteral("−"), TrQt("Marquer / rappeler l'article effacé"), "Nav_delete",
           [this] { Act("delete"); });
    button(QStringLiteral("✎"), TrQt("Modifier la cellule"), "Nav_edit", [this] {
      if (grid_->currentIndex().isValid()) grid_->edit(grid_->currentIndex());
    });
    button(QStringLiteral("✔"), TrQt("Enregistrer la modification"), "Nav_post",
           [this] { CommitEdit(); });
    button(QStringLiteral("✘"), TrQt("Abandonner la modification"), "Nav_cancel",
           [this] { DropEdit(); });
    button(QStringLiteral("⟳"), TrQt("Rafraîchir"), "Nav_refresh", [this] {
      const int record = CurrentRecord();
      model_->Reload();
      GoToRecord(record);
    });
  }
  row->addStretch(1);
  return bar;
}

void TableBrowseDialog::CommitEdit() {
  QWidget* editor = QApplication::focusWidget();
  if (!editor || editor == grid_ || !grid_->isAncestorOf(editor)) return;
  // The focused widget inside the grid, other than the grid itself, is the open cell editor;
  // commitData makes the delegate write its text through setData.
  emit grid_->itemDelegate()->commitData(editor);
  emit grid_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TableBrowseDialog::DropEdit() {
  QWidget* editor = QApplication::focusWidget();
  if (!editor || editor == grid_ || !grid_->isAncestorOf(editor)) return;
  // RevertModelCache closes the editor without writing its text.
  emit grid_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void TableBrowseDialog::reject() {
  DropEdit();
  if (!browse_.editMode || !browse_.act) {
    QDialog::reject();
    return;
  }
  // The engine decides: accept goes on through Ok and its "ok" step, stay keeps the dialog open,
  // anything else closes it unsaved.
  const Ui::TTableBrowse::TStep step = browse_.act("close", CurrentRecord(), 1);
  if (step.accept) {
    Ok();
  } else if (!step.stay) {
    QDialog::reject();
  }
}

void TableBrowseDialog::Discard() {
  DropEdit();
  // Unlike reject, this never asks the engine before closing.
  QDialog::reject();
}

void TableBrowseDialog::ShowUndoState() {
  // A missing callback leaves the action disabled.
  if (undo_) undo_->setEnabled(browse_.canUndo && browse_.canUndo());
  if (redo_) redo_->setEnabled(browse_.canRedo && browse_.canRedo());
}

void TableBrowseDialog::Act(const char* action) {
  // The typed text is written first so the engine acts on the stored value.
  CommitEdit();
  const int record = CurrentRecord();
  const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() + 1 : 1;
  const Ui::TTableBrowse::TStep step = browse_.act(action, record, column);
  if (step.reload) model_->Reload();
  // After a reload without a named record the grid returns to the record that was current, whose
  // row may have moved.
  if (step.record > 0 || step.reload) GoToRecord(step.record > 0 ? step.record : record);
  ShowUndoState();
  if (step.accept) Ok();
}

void TableBrowseDialog::GoToRow(int row) {
  // Out-of-range rows are ignored; the current column is kept.
  if (row < 0 || row >= model_->rowCount()) return;
  const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0;
  grid_->setCurrentIndex(model_->index(row, column));
  grid_->scrollTo(model_->index(row, column), QAbstractItemView::EnsureVisible);
  ShowRecordNumber();
}

void TableBrowseDialog::GoToRecord(int record) {
  const int count = model_->rowCount();
  if (count <= 0) return;
  int row = model_->RowOf(record);
  // A record with no row falls back to the first row; the clamp keeps the row inside the table.
  if (row < 0) row = 0;
  row = std::clamp(row, 0, count - 1);
  const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0;
  grid_->setCurrentIndex(model_->index(row, column));
  grid_->scrollTo(model_->index(row, column), QAbstractItemView::PositionAtCenter);
  ShowRecordNumber();
}

bool TableBrowseDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress && browse_.closeOnPick) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      // The grid moves first; the record then current is the one taken.
      QTimer::singleShot(0, this, &TableBrowseDialog::Ok);
    }
  }
  // The key event is never consumed, so the grid still handles it.
  return QDialog::eventFilter(watched, event);
}

int TableBrowseDialog::CurrentRecord() const {
  const QModelIndex current = grid_->currentIndex();
  return current.isValid() ? model_->RecordAt(current.row()) : 0;
}

void TableBrowseDialog::ShowRecordNumber() {
  // With a rowCount callback the total is the full record count, which can differ from the rows
  // shown, e.g. "12/500" with only 40 rows listed.
  const int total = browse_.rowCount ? browse_.recordCount : model_->rowCount();
  recordLabel_->setText(QString::number(CurrentRecord()) + QStringLiteral("/") +
                        QString::number(total));
}

void TableBrowseDialog::Ok() {
  // A second Ok after the dialog has already been accepted and hidden, such as a deferred
  // arrow-key pick, does nothing.
  if (!isVisible() && result() == QDialog::Accepted) return;
  CommitEdit();
  if (browse_.act) {
    // Here column 0 means no current cell, whereas Act sends 1 in that case.
    const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() + 1 : 0;
    // A table that could not be written keeps the dialog open, the changes still held.
    if (browse_.act("ok", CurrentRecord(), column).stay) return;
  }
  accept();
}

}  // namespace zod9
