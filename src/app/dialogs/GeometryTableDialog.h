#pragma once
// The geometry table: the total length and one row per section. The row
// buttons and "mm <--> inch", "&Zeichnung" and "Quick" hand the texts to
// the engine, which fills the table again.

#include <QDialog>

#include "app/dialogs/DialogButtons.h"
#include "platform/Ui.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zod9 {

class GeometryTableDialog : public QDialog {
  Q_OBJECT

 public:
  GeometryTableDialog(Ui::TGrid& grid, const THelpRequest& help, QWidget* parent = nullptr);

  // The texts into the struct.
  void Store();

 private:
  void ShowGrid();

  Ui::TGrid& grid_;
  QLineEdit* length_ = nullptr;
  QLabel* unit_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* exportSheet_ = nullptr;
  QPushButton* importSheet_ = nullptr;
};

}  // namespace zod9
