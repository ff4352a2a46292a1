#pragma once
// The table dialog (Tdbf4): a grid of the open table's rows with the
// navigator, search, sorting by a click on a column title and the menus of
// the dialog. Rows are read only when the grid shows them, so a table of
// thousands of records opens at once. The engine decides every step; the
// window hands the actions back through the request's callbacks.

#include <QAbstractTableModel>
#include <QDialog>
#include <map>

#include "platform/Ui.h"

class QAction;
class QLabel;
class QTableView;

namespace zod9 {

class TableBrowseModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TableBrowseModel(const Ui::TTableBrowse& browse, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // How many records have been read so far (kept for tests of the lazy read).
  int RecordsRead() const { return recordsRead_; }
  // The record shown in row (0-based), and the row of a record (-1 if not shown).
  int RecordAt(int row) const;
  int RowOf(int record) const;
  // Rows, their order or their count changed.
  void Reload();

 signals:
  void CellWritten(int record);

 private:
  const QStringList& Row(int record) const;

  const Ui::TTableBrowse& browse_;
  QStringList headers_;
  // The rows read lately; dropped as a whole when it grows large.
  mutable std::map<int, QStringList> cache_;
  mutable int recordsRead_ = 0;
};

class TableBrowseDialog : public QDialog {
  Q_OBJECT

 public:
  TableBrowseDialog(const Ui::TTableBrowse& browse, QWidget* parent = nullptr);

  // The current record, or 0 in an empty table.
  int CurrentRecord() const;
  TableBrowseModel* Model() const { return model_; }

 public slots:
  // Esc and the window's close button: a cell being typed is dropped, not
  // written; with changes held the engine asks first.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  QWidget* BuildNavigator();
  void ShowRecordNumber();
  void Act(const char* action);
  void GoToRecord(int record);
  void GoToRow(int row);
  void CommitEdit();
  void DropEdit();
  void Ok();
  // "Annuler": every held change is dropped.
  void Discard();
  void ShowUndoState();

  const Ui::TTableBrowse& browse_;
  TableBrowseModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QLabel* recordLabel_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
};

}  // namespace zod9
