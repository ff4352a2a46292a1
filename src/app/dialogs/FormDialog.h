#pragma once
// A record dialog built from the engine's field description: the form's
// fields (FormPanel) above OK, "Annuler", help, the spin buttons and
// "mm <--> inch". Every button, change and field leave hands the fields
// back to the engine, which decides what the dialog shows next; OK asks
// the engine, which may keep the dialog open.

#include <QDialog>
#include <string>

#include "app/dialogs/DialogButtons.h"
#include "platform/Ui.h"

namespace zod9 {

class FormPanel;

class FormDialog : public QDialog {
  Q_OBJECT

 public:
  FormDialog(Ui::TForm& form, const THelpRequest& help, QWidget* parent = nullptr);

  void accept() override;

 private:
  void ShowFields();
  // The fields above the buttons, in a scrolling page when the screen is
  // too low for them.
  void PlaceFields(QWidget* fields, QWidget* buttons);

  Ui::TForm& form_;
  FormPanel* panel_ = nullptr;
};

}  // namespace zod9
