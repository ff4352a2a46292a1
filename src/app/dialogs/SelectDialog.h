#pragma once
// The choice dialog "Choisir": a radio group (Tin_radiodialog) for a few
// items or a list box (Tin_codedialog) for many, the prompt above them.

#include <QDialog>
#include <QStringList>

#include "app/dialogs/DialogButtons.h"

class QButtonGroup;
class QListWidget;

namespace zod9 {

class SelectDialog : public QDialog {
  Q_OBJECT

 public:
  // preselected is 1-based; outside 1..n the first item is preselected.
  SelectDialog(const QString& prompt, const QStringList& items, int preselected, bool listBox,
               const THelpRequest& help, int helpNumber, QWidget* parent = nullptr);

  // The chosen item 1..n, 0 when there is none.
  int Chosen() const;

 private:
  QButtonGroup* radios_ = nullptr;
  QListWidget* list_ = nullptr;
};

}  // namespace zod9
