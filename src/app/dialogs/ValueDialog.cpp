/*
 * Two modal prompts share one layout: a wrapped prompt label on top, then either a line edit or a
 * yes/no radio pair, then the button box from AddDialogButtons. The caller runs the dialog and
 * afterwards reads Text() or Flag(), which only query the widget the constructor stored.
 */
#include "app/dialogs/ValueDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/QtText.h"

namespace zod9 {

namespace {
// Sets the title and builds the dialog's vertical layout with the prompt label; callers append
// their own widgets below it.
QVBoxLayout* PromptLayout(QDialog* dialog, const QString& prompt) {
  dialog->setWindowTitle(TrQt("Donnée"));
  auto* layout = new QVBoxLayout(dialog);
  auto* label = new QLabel(prompt, dialog);
  label->setObjectName(QStringLiteral("Label_prompt"));
  label->setWordWrap(true);
  layout->addWidget(label);
  return layout;
}
}  // namespace

TextValueDialog::TextValueDialog(const QString& prompt, const QString& text, int maxLength,
                                 const THelpRequest& help, int helpNumber, QWidget* parent)
    : QDialog(parent) {
  QVBoxLayout* layout = PromptLayout(this, prompt);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("Edit_value"));
  // A zero or negative maxLength keeps the line edit's default limit.
  if (maxLength > 0) edit_->setMaxLength(maxLength);
  edit_->setText(text);
  // The preset value starts selected, so typing replaces it.
  edit_->selectAll();
  layout->addWidget(edit_);
  layout->addWidget(AddDialogButtons(this, help, helpNumber).box);
  edit_->setFocus();
  setMinimumWidth(360);
}

QString TextValueDialog::Text() const {
  return edit_->text();
}

YesNoDialog::YesNoDialog(const QString& prompt, bool flag, const THelpRequest& help, int helpNumber,
                         QWidget* parent)
    : QDialog(parent) {
  QVBoxLayout* layout = PromptLayout(this, prompt);
  auto* group = new QGroupBox(TrQt("Choisir"), this);
  group->setObjectName(QStringLiteral("RadioGroup1"));
  auto* groupLayout = new QVBoxLayout(group);
  yes_ = new QRadioButton(TrQt("&Oui"), group);
  yes_->setObjectName(QStringLiteral("Radio_yes"));
  auto* no = new QRadioButton(TrQt("&Non"), group);
  no->setObjectName(QStringLiteral("Radio_no"));
  (flag ? yes_ : no)->setChecked(true);
  groupLayout->addWidget(yes_);
  groupLayout->addWidget(no);
  layout->addWidget(group);
  layout->addWidget(AddDialogButtons(this, help, helpNumber).box);
}

bool YesNoDialog::Flag() const {
  // Both radio buttons share one group box and so exclude each other: false means the no button is
  // checked.
  return yes_->isChecked();
}

}  // namespace zod9
