#include "app/dialogs/DialogButtons.h"

#include <QDialog>
#include <QPushButton>

#include "app/QtText.h"

namespace zod9 {

QPushButton* AddHelpButton(QDialogButtonBox* box, const QString& caption, const char* objectName,
                           const THelpRequest& help, int helpNumber, bool image) {
  QPushButton* button = box->addButton(caption, QDialogButtonBox::ActionRole);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setAutoDefault(false);
  button->setEnabled(static_cast<bool>(help));
  QObject::connect(button, &QPushButton::clicked, box, [help, helpNumber, image] {
    if (help) help(helpNumber, image);
  });
  return button;
}

TDialogButtons AddDialogButtons(QDialog* dialog, const THelpRequest& help, int helpNumber,
                                bool withHelpImage) {
  TDialogButtons b;
  b.box = new QDialogButtonBox(dialog);
  b.ok = b.box->addButton(TrQt("OK"), QDialogButtonBox::AcceptRole);
  b.ok->setObjectName(QStringLiteral("Button_ok"));
  b.ok->setDefault(true);
  b.cancel = b.box->addButton(TrQt("Annuler"), QDialogButtonBox::RejectRole);
  b.cancel->setObjectName(QStringLiteral("Button_cancel"));
  b.cancel->setAutoDefault(false);
  b.helpText =
      AddHelpButton(b.box, TrQt("&Aide-Texte"), "Button_helptext", help, helpNumber, false);
  if (withHelpImage) {
    b.helpImage =
        AddHelpButton(b.box, TrQt("Aide-&Image"), "Button_helpimage", help, helpNumber, true);
  }
  QObject::connect(b.box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(b.box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return b;
}

}  // namespace zod9
