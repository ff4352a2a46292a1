/*
 * Shows the workspace's section table in a QTableWidget and turns typed cells into model edits.
 * Fill rebuilds headings and rows from SectionTable(ws_) with filling_ set, so its own setText
 * calls do not reach CellTyped. CellTyped commits a cell through runEdit (or directly when runEdit
 * is unset), records a refusal in refused_, refills the table and reports the refusal. The
 * delegate sets enterPending_ when Enter is pressed in an editor; closeEditor then reads
 * enterPending_ and refused_ to decide whether to go down, stay, or follow Tab. currentChanged
 * keeps runColumn_ at the column of the last move that was not a Tab.
 */
#include "app/SectionTableView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>

#include "app/QtText.h"
#include "shell/Workspace.h"
#include "shell/editor/SectionTable.h"

namespace zod9 {

namespace {

// Tells the table that Enter ends the edit, before the edit is stored.
class TCellDelegate : public QStyledItemDelegate {
 public:
  TCellDelegate(std::function<void()> onEnter, QObject* parent)
      : QStyledItemDelegate(parent), onEnter_(std::move(onEnter)) {}

 protected:
  // The flag is set before the base filter handles the key, which stores the value and closes the
  // editor, so closeEditor already sees it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) onEnter_();
    }
    return QStyledItemDelegate::eventFilter(watched, event);
  }

 private:
  std::function<void()> onEnter_;
};

}  // namespace

SectionTableView::SectionTableView(Workspace& ws, QWidget* parent) : QTableWidget(parent), ws_(ws) {
  setObjectName(QStringLiteral("Table_sections"));
  setColumnCount(kSectionColumns);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  setTabKeyNavigation(true);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The delegate is parented to the table; the lambda only sets the flag closeEditor reads.
  setItemDelegate(new TCellDelegate([this] { enterPending_ = true; }, this));
  connect(this, &QTableWidget::itemChanged, this, &SectionTableView::CellTyped);
  Fill();
}

SectionTableView::~SectionTableView() {
  // A cell being typed in when the table goes stores nothing.
  disconnect(this, &QTableWidget::itemChanged, this, nullptr);
  filling_ = true;
}

void SectionTableView::Fill() {
  const TSectionTable table = SectionTable(ws_);
  filling_ = true;
  // E.g. three sections that may still be appended to give four rows, the last headed "+".
  const int rows = static_cast<int>(table.rows.size()) + (table.canAppend ? 1 : 0);
  setRowCount(rows);
  // Narrow columns: the unit under the symbol.
  QStringList headings;
  for (const std::string& symbol : table.symbols)
    headings << ToQt(symbol) + QStringLiteral("\n[") + ToQt(table.unit) + QStringLiteral("]");
  setHorizontalHeaderLabels(headings);
  QStringList numbers;
  for (int r = 0; r < rows; ++r) {
    const bool isNew = r >= static_cast<int>(table.rows.size());
    // The empty row appends a section.
    numbers << (isNew ? QStringLiteral("+") : QString::number(r + 1));
    for (int c = 0; c < kSectionColumns; ++c) {
      const QString text = isNew ? QString() : ToQt(table.rows[r][c]);
      // Existing items are reused and only their text is set, so the current cell keeps its place
      // across a refill.
      QTableWidgetItem* cell = item(r, c);
      if (!cell) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(r, c, cell);
      }
      cell->setText(text);
    }
  }
  setVerticalHeaderLabels(numbers);
  resizeColumnsToContents();
  // Room for four digits at least; the six columns fit a narrow dock.
  const int least = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8;
  // Each column takes its content width, or the width of four digits plus 8 pixels when that is
  // wider.
  for (int c = 0; c < kSectionColumns; ++c) setColumnWidth(c, std::max(columnWidth(c), least));
  filling_ = false;
}

void SectionTableView::CellTyped(QTableWidgetItem* cell) {
  if (filling_ || !cell) return;
  // Model sections are counted from 1: table row 0 is section 1.
  const int row = cell->row() + 1;
  const auto column = static_cast<TSectionColumn>(cell->column());
  const std::string text = FromQt(cell->text().trimmed());
  std::string refusal;
  // An empty cell of the new row appends nothing.
  if (!(row > ws_.model.SectionCount && text.empty())) {
    // refusal is captured by reference; runEdit runs this as one undoable edit and the bool tells
    // whether the change was stored.
    const std::function<bool()> change = [&] {
      refusal = CommitSectionCell(ws_, row, column, text);
      return refusal.empty();
    };
    const std::string name = SectionCellActionName(ws_, row, column);
    if (runEdit)
      runEdit(name, change);
    else
      change();
  }
  // Read by the closeEditor call that follows the commit.
  refused_ = !refusal.empty();
  // Refilled in every case, so a refused cell shows the model's value again.
  Fill();
  if (onRefused) onRefused(refusal);
}

void SectionTableView::GoDown() {
  const int next = currentRow() + 1;
  // Goes to the column where the current Tab run began; on the last row nothing moves.
  if (next < rowCount()) setCurrentCell(next, runColumn_);
}

void SectionTableView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Enter outside an editor moves down here; inside an editor the delegate sees it instead.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && state() != EditingState) {
    GoDown();
    return;
  }
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    // Keeps currentChanged from taking the column Tab moves to as a new runColumn_.
    tabbing_ = true;
    QTableWidget::keyPressEvent(event);
    tabbing_ = false;
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void SectionTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const bool enter = enterPending_;
  const bool refused = refused_;
  enterPending_ = false;
  refused_ = false;
  if (enter) {
    // Stored, then down to the next row, unless it was refused.
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (!refused) GoDown();
    return;
  }
  const bool tab = hint == QAbstractItemDelegate::EditNextItem ||
                   hint == QAbstractItemDelegate::EditPreviousItem;
  tabbing_ = tab;
  // A refused value with Tab drops the hint, so the focus stays on the refused cell.
  QTableWidget::closeEditor(editor, refused && tab ? QAbstractItemDelegate::NoHint : hint);
  tabbing_ = false;
}

void SectionTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableWidget::currentChanged(current, previous);
  // A click or arrow key starts a new run column; a Tab keeps the old one.
  if (!tabbing_ && current.isValid()) runColumn_ = current.column();
}

}  // namespace zod9
