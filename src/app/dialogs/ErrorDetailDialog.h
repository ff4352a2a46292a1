#pragma once
// The error detail window (Thelperr): the message read-only, its cause and
// remedy editable. The engine asks whether to save the edited texts.

#include <QDialog>

#include "app/dialogs/DialogButtons.h"
#include "platform/Ui.h"

class QPlainTextEdit;

namespace zod9 {

class ErrorDetailDialog : public QDialog {
  Q_OBJECT

 public:
  ErrorDetailDialog(const TErrorDetail& detail, const THelpRequest& help,
                    QWidget* parent = nullptr);

  // Cause, remedy, the modified mark and whether OK closed the window.
  void WriteBack(TErrorDetail& detail) const;

 private:
  QPlainTextEdit* cause_ = nullptr;
  QPlainTextEdit* remedy_ = nullptr;
  bool modified_ = false;
};

}  // namespace zod9
