#pragma once
// The button row most dialogs share: "OK", "Annuler" and the two help
// buttons "&Aide-Texte" and "Aide-&Image". The help buttons leave the
// dialog open.

#include <QDialogButtonBox>
#include <functional>

class QDialog;
class QPushButton;

namespace zod9 {

// Shows help number n as text (false) or as image (true); may be empty.
using THelpRequest = std::function<void(int helpNumber, bool image)>;

struct TDialogButtons {
  QDialogButtonBox* box = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* helpText = nullptr;
  QPushButton* helpImage = nullptr;
};

// OK accepts (and is the default, so Enter accepts), Annuler rejects (as
// does ESC). Without a help handler the help buttons are disabled.
TDialogButtons AddDialogButtons(QDialog* dialog, const THelpRequest& help, int helpNumber,
                                bool withHelpImage = true);

// A help button that calls help(helpNumber, image) and leaves the dialog open.
QPushButton* AddHelpButton(QDialogButtonBox* box, const QString& caption, const char* objectName,
                           const THelpRequest& help, int helpNumber, bool image);

}  // namespace zod9
