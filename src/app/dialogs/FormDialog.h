#pragma once
// A record dialog built from the engine's field description: labels, text
// fields with their units and "<" buttons, check boxes, radio groups and
// button rows. Every button, change and field leave hands the fields back
// to the engine, which decides what the dialog shows next; OK asks the
// engine, which may keep the dialog open.

#include <QDialog>
#include <map>
#include <string>

#include "app/dialogs/DialogButtons.h"
#include "platform/Ui.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QPlainTextEdit;
class QTableWidget;

namespace zod9 {

class FormDialog : public QDialog {
  Q_OBJECT

 public:
  FormDialog(Ui::TForm& form, const THelpRequest& help, QWidget* parent = nullptr);

  void accept() override;

 private:
  struct TWidgets {
    QLabel* label = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* unit = nullptr;
    QPushButton* side = nullptr;
    QCheckBox* check = nullptr;
    QGroupBox* group = nullptr;
    QButtonGroup* choices = nullptr;
    QPushButton* button = nullptr;
    QPlainTextEdit* memo = nullptr;
    QTableWidget* table = nullptr;
  };

  void Store();
  void ShowFields();
  // The fields above the buttons, in a scrolling page when the screen is
  // too low for them.
  void PlaceFields(QWidget* fields, QWidget* buttons);
  void CallBack(const std::function<void(Ui::TForm&, const std::string&)>& action,
                const std::string& name);

  Ui::TForm& form_;
  std::map<std::string, TWidgets> widgets_;
  bool showing_ = false;
};

}  // namespace zod9
