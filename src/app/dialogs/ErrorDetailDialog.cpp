#include "app/dialogs/ErrorDetailDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtText.h"
#include "messages/HelpNumbers.h"

namespace zod9 {

namespace {
constexpr int kErrorDetailHelp = help::ErrorDetail;

// Cause and remedy are one line each in the error text file.
std::string OneLine(const QString& text) {
  QString line = text;
  line.replace(QChar('\n'), QChar(' '));
  line.remove(QChar('\r'));
  return FromQt(line);
}

QPlainTextEdit* Memo(QWidget* parent, const char* name, const std::string& text) {
  auto* memo = new QPlainTextEdit(ToQt(text), parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 4);
  return memo;
}
}  // namespace

ErrorDetailDialog::ErrorDetailDialog(const TErrorDetail& detail, const THelpRequest& help,
                                     QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(TrQt("Message d'erreur"));
  setObjectName(QStringLiteral("Thelperr"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(TrQt("Message d'erreur"), this));
  auto* message = new QLineEdit(ToQt(detail.message), this);
  message->setObjectName(QStringLiteral("Edit_meldung"));
  message->setReadOnly(true);
  layout->addWidget(message);
  layout->addWidget(new QLabel(TrQt("Motif"), this));
  cause_ = Memo(this, "Memo_ursache", detail.cause);
  layout->addWidget(cause_);
  layout->addWidget(new QLabel(TrQt("Secours"), this));
  remedy_ = Memo(this, "Memo_abhilfe", detail.remedy);
  layout->addWidget(remedy_);

  auto* box = new QDialogButtonBox(this);
  QPushButton* ok = box->addButton(TrQt("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("Button_ok"));
  ok->setDefault(true);
  AddHelpButton(box, TrQt("&Aide"), "Button_help", help, kErrorDetailHelp, false);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(box);

  // Connected after the texts are in, so only the user's changes count.
  connect(cause_, &QPlainTextEdit::textChanged, this, [this] { modified_ = true; });
  connect(remedy_, &QPlainTextEdit::textChanged, this, [this] { modified_ = true; });
  setMinimumWidth(480);
}

void ErrorDetailDialog::WriteBack(TErrorDetail& detail) const {
  detail.cause = OneLine(cause_->toPlainText());
  detail.remedy = OneLine(remedy_->toPlainText());
  detail.modified = modified_;
  detail.closedWithOk = result() == QDialog::Accepted;
}

}  // namespace zod9
