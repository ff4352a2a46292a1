#pragma once
// The browse of the open table (Tdbf4 in pick mode): a read-only grid of
// all records with the field names as column titles. Rows are read only
// when the grid shows them, so a table of thousands of records opens at
// once.

#include <QAbstractTableModel>
#include <QDialog>
#include <map>

#include "platform/Ui.h"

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

  // How many records have been read so far (kept for tests of the lazy read).
  int RecordsRead() const { return recordsRead_; }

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

  // The current record 1..count, or 0 in an empty table.
  int CurrentRecord() const;
  TableBrowseModel* Model() const { return model_; }

 private:
  void ShowRecordNumber();

  const Ui::TTableBrowse& browse_;
  TableBrowseModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QLabel* recordLabel_ = nullptr;
};

}  // namespace zod9
