#pragma once
// The list editor window: the entries of one list with the buttons new,
// change, insert, delete, up to three extra buttons, OK and "Annuler". It
// only reports which button was pressed and which entry was selected.

#include <QDialog>

#include "app/dialogs/DialogButtons.h"
#include "platform/Ui.h"

class QListWidget;

namespace zod9 {

class ListEditorDialog : public QDialog {
  Q_OBJECT

 public:
  ListEditorDialog(const Ui::TListEditor& list, const THelpRequest& help,
                   QWidget* parent = nullptr);

  Ui::TListAnswer Answer() const { return answer_; }

 private:
  void Finish(int action);

  QListWidget* lines_ = nullptr;
  Ui::TListAnswer answer_;
};

}  // namespace zod9
