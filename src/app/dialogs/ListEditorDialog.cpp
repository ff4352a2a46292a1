#include "app/dialogs/ListEditorDialog.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtText.h"
#include "app/ScreenFit.h"

namespace zod9 {

ListEditorDialog::ListEditorDialog(const Ui::TListEditor& list, const THelpRequest& help,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TFormListEditor"));
  setWindowTitle(ToQt(list.title));
  auto* layout = new QVBoxLayout(this);
  lines_ = new QListWidget(this);
  lines_->setObjectName(QStringLiteral("ListBox1"));
  // The lines are columns of figures: a fixed-pitch font keeps them aligned.
  lines_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  lines_->addItems(ToQt(list.lines));
  if (list.selected >= 1 && list.selected <= lines_->count())
    lines_->setCurrentRow(list.selected - 1);
  int widest = 0;
  const QFontMetrics metrics(lines_->font());
  for (const std::string& line : list.lines)
    widest = std::max(widest, metrics.horizontalAdvance(ToQt(line)));
  // As wide as the lines, within the screen: longer lines scroll.
  const int most = std::min(1100, LargestClientSize(parent).width() - 60);
  lines_->setMinimumWidth(std::min(std::max(widest + 40, 420), most));
  lines_->setMinimumHeight(metrics.height() * 12);
  layout->addWidget(lines_);

  auto* actions = new QHBoxLayout;
  auto addAction = [&](const QString& caption, const char* name, int action) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, action] { Finish(action); });
    actions->addWidget(button);
    return button;
  };
  addAction(TrQt("&Nouveau"), "Button_new", Ui::kListNew);
  addAction(TrQt("&Changer"), "Button_change", Ui::kListChange);
  addAction(TrQt("&Insérer"), "Button_insert", Ui::kListInsert);
  addAction(TrQt("&Supprimer"), "Button_delete", Ui::kListDelete);
  const char* const extraNames[] = {"Button_extra1", "Button_extra2", "Button_extra3"};
  for (size_t k = 0; k < list.extraButtons.size() && k < 3; ++k)
    addAction(ToQt(list.extraButtons[k]), extraNames[k], Ui::kListExtra1 + static_cast<int>(k));
  actions->addStretch();
  layout->addLayout(actions);

  TDialogButtons buttons = AddDialogButtons(this, help, list.helpNumber);
  buttons.helpText->setText(TrQt("&Aide"));
  auto* messages = buttons.box->addButton(TrQt("&Messages d'erreur"), QDialogButtonBox::ActionRole);
  messages->setObjectName(QStringLiteral("Button_messages"));
  messages->setAutoDefault(false);
  messages->setVisible(static_cast<bool>(list.showMessages));
  connect(messages, &QPushButton::clicked, this, [show = list.showMessages] {
    if (show) show();
  });
  layout->addWidget(buttons.box);
  // OK and "Annuler" go through the button box: OK leaves with action 0.
  disconnect(buttons.box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons.box, &QDialogButtonBox::accepted, this, [this] { Finish(Ui::kListOk); });
  connect(lines_, &QListWidget::itemDoubleClicked, this, [this] { Finish(Ui::kListDoubleClick); });
  lines_->setFocus();
}

void ListEditorDialog::Finish(int action) {
  answer_.action = action;
  answer_.selected =
      lines_->currentRow() >= 0 && lines_->currentItem() && lines_->currentItem()->isSelected()
          ? lines_->currentRow() + 1
          : 0;
  accept();
}

}  // namespace zod9
