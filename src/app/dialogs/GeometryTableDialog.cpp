#include "app/dialogs/GeometryTableDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/QtText.h"

namespace zod9 {

GeometryTableDialog::GeometryTableDialog(Ui::TGrid& grid, const THelpRequest& help, QWidget* parent)
    : QDialog(parent), grid_(grid) {
  setObjectName(QStringLiteral("TForm_ax9tab1"));
  setWindowTitle(ToQt(grid.caption));
  auto* layout = new QVBoxLayout(this);
  auto* lengthRow = new QHBoxLayout;
  auto* label = new QLabel(ToQt(grid.lengthLabel), this);
  length_ = new QLineEdit(this);
  length_->setObjectName(QStringLiteral("Edit_length"));
  length_->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
  label->setBuddy(length_);
  unit_ = new QLabel(this);
  lengthRow->addWidget(label);
  lengthRow->addWidget(length_);
  lengthRow->addWidget(unit_);
  lengthRow->addStretch();
  layout->addLayout(lengthRow);

  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("StringGrid1"));
  table_->verticalHeader()->setVisible(false);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(table_);

  auto* rowButtons = new QHBoxLayout;
  auto addButton = [&](const QString& caption, const char* name, const char* key) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    rowButtons->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, k = std::string(key)] {
      Store();
      if (grid_.onButton) grid_.onButton(grid_, k);
      ShowGrid();
    });
    return button;
  };
  addButton(QStringLiteral("+"), "Button_plus", "+");
  addButton(QStringLiteral("+1"), "Button_plus1", "+1");
  addButton(QStringLiteral("-"), "Button_minus", "-");
  addButton(QStringLiteral("mm <--> inch"), "Button_units", "units");
  addButton(TrQt("&Zeichnung"), "Button_draw", "draw");
  addButton(TrQt("Quick"), "Button_quick", "quick");
  rowButtons->addStretch();
  layout->addLayout(rowButtons);
  // The spreadsheet: the rows to a workbook and back from the saved one.
  rowButtons = new QHBoxLayout;
  addButton(TrQt("Start Excel"), "Button_startexcel", "startexcel");
  exportSheet_ = addButton(TrQt("Export -> Excel"), "Button_exportexcel", "exportexcel");
  importSheet_ = addButton(TrQt("Import <- Excel"), "Button_importexcel", "importexcel");
  addButton(TrQt("Close Excel"), "Button_closeexcel", "closeexcel");
  rowButtons->addStretch();
  layout->addLayout(rowButtons);
  TDialogButtons buttons = AddDialogButtons(this, help, grid.helpNumber);
  layout->addWidget(buttons.box);
  ShowGrid();
}

void GeometryTableDialog::ShowGrid() {
  length_->setText(ToQt(grid_.lengthText));
  unit_->setText(ToQt(grid_.lengthUnit));
  exportSheet_->setEnabled(grid_.sheetLinked);
  importSheet_->setEnabled(grid_.sheetLinked);
  table_->clear();
  table_->setColumnCount(static_cast<int>(grid_.columns.size()));
  table_->setHorizontalHeaderLabels(ToQt(grid_.columns));
  table_->setRowCount(static_cast<int>(grid_.rows.size()));
  for (int r = 0; r < table_->rowCount(); ++r) {
    const auto& cells = grid_.rows[static_cast<size_t>(r)];
    for (int c = 0; c < table_->columnCount() && c < static_cast<int>(cells.size()); ++c) {
      auto* item = new QTableWidgetItem(ToQt(cells[static_cast<size_t>(c)]));
      // The first column numbers the rows.
      if (c == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(r, c, item);
    }
  }
  table_->resizeColumnsToContents();
  int width = 4;
  for (int c = 0; c < table_->columnCount(); ++c)
    width +=
        std::max(table_->columnWidth(c), fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
  for (int c = 1; c < table_->columnCount(); ++c)
    table_->setColumnWidth(c, std::max(table_->columnWidth(c),
                                       fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10));
  table_->setMinimumWidth(width + 24);
  table_->setMinimumHeight(table_->horizontalHeader()->height() +
                           table_->verticalHeader()->defaultSectionSize() * 12);
}

void GeometryTableDialog::Store() {
  grid_.lengthText = FromQt(length_->text());
  for (int r = 0; r < table_->rowCount() && r < static_cast<int>(grid_.rows.size()); ++r) {
    auto& cells = grid_.rows[static_cast<size_t>(r)];
    for (int c = 0; c < table_->columnCount() && c < static_cast<int>(cells.size()); ++c) {
      if (const QTableWidgetItem* item = table_->item(r, c))
        cells[static_cast<size_t>(c)] = FromQt(item->text());
    }
  }
}

}  // namespace zod9
