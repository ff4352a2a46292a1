#pragma once
// The "Donnée" dialogs of the value prompts: one text field, or a choice
// "&Oui" / "&Non", with the prompt above and the four common buttons.

#include <QDialog>

#include "app/dialogs/DialogButtons.h"

class QLineEdit;
class QRadioButton;

namespace zod9 {

class TextValueDialog : public QDialog {
  Q_OBJECT

 public:
  // maxLength limits the field to that many characters when it is positive.
  TextValueDialog(const QString& prompt, const QString& text, int maxLength,
                  const THelpRequest& help, int helpNumber, QWidget* parent = nullptr);

  QString Text() const;

 private:
  QLineEdit* edit_ = nullptr;
};

class YesNoDialog : public QDialog {
  Q_OBJECT

 public:
  YesNoDialog(const QString& prompt, bool flag, const THelpRequest& help, int helpNumber,
              QWidget* parent = nullptr);

  bool Flag() const;

 private:
  QRadioButton* yes_ = nullptr;
};

}  // namespace zod9
