#include "app/dialogs/TableBrowseDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/QtText.h"

namespace zod9 {

namespace {
constexpr size_t kCachedRows = 2000;
}

TableBrowseModel::TableBrowseModel(const Ui::TTableBrowse& browse, QObject* parent)
    : QAbstractTableModel(parent), browse_(browse), headers_(ToQt(browse.fieldNames)) {}

int TableBrowseModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(browse_.recordCount, 0);
}

int TableBrowseModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

const QStringList& TableBrowseModel::Row(int record) const {
  auto found = cache_.find(record);
  if (found != cache_.end()) return found->second;
  if (cache_.size() >= kCachedRows) cache_.clear();
  QStringList texts;
  if (browse_.row) texts = ToQt(browse_.row(record));
  ++recordsRead_;
  return cache_.emplace(record, std::move(texts)).first->second;
}

QVariant TableBrowseModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  const QStringList& texts = Row(index.row() + 1);
  return index.column() < texts.size() ? QVariant(texts[index.column()]) : QVariant();
}

QVariant TableBrowseModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  return section < headers_.size() ? QVariant(headers_[section]) : QVariant();
}

TableBrowseDialog::TableBrowseDialog(const Ui::TTableBrowse& browse, QWidget* parent)
    : QDialog(parent), browse_(browse) {
  setObjectName(QStringLiteral("Tdbf4"));
  setWindowTitle(ToQt(browse.caption) + QStringLiteral("   ") + ToQt(browse.title));
  auto* layout = new QVBoxLayout(this);
  model_ = new TableBrowseModel(browse, this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("DBGrid1"));
  grid_->setModel(model_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setTabKeyNavigation(true);
  // Sizing columns to their contents would read every record.
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  layout->addWidget(grid_);

  recordLabel_ = new QLabel(this);
  recordLabel_->setObjectName(QStringLiteral("Label_record"));
  auto* box = new QDialogButtonBox(this);
  QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("Button_ok"));
  ok->setDefault(true);
  QPushButton* cancel = box->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Button_cancel"));
  cancel->setAutoDefault(false);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(grid_, &QTableView::doubleClicked, this, &QDialog::accept);
  auto* foot = new QHBoxLayout;
  foot->addWidget(recordLabel_);
  foot->addWidget(box, 1);
  layout->addLayout(foot);

  const int count = model_->rowCount();
  if (count > 0) {
    const int record = std::clamp(browse.currentRecord, 1, count);
    grid_->setCurrentIndex(model_->index(record - 1, 0));
    grid_->scrollTo(model_->index(record - 1, 0), QAbstractItemView::PositionAtCenter);
  }
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TableBrowseDialog::ShowRecordNumber);
  ShowRecordNumber();
  grid_->setFocus();
  resize(720, 480);
}

int TableBrowseDialog::CurrentRecord() const {
  const QModelIndex current = grid_->currentIndex();
  return current.isValid() ? current.row() + 1 : 0;
}

void TableBrowseDialog::ShowRecordNumber() {
  recordLabel_->setText(QString::number(CurrentRecord()) + QStringLiteral("/") +
                        QString::number(model_->rowCount()));
}

}  // namespace zod9
