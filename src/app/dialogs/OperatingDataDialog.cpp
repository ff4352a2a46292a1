#include "app/dialogs/OperatingDataDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/QtText.h"
#include "messages/HelpNumbers.h"

namespace zod9 {

namespace {
constexpr int kOperatingDataHelp = help::OperatingData;
constexpr int kA23Help = help::BearingA23;

const char* const kFieldNames[4] = {"Edit_frmin", "Edit_n", "Edit_theta", "Edit_viscosity"};
const char* const kReliabilities[6] = {"90% (a1=1.00)", "95% (a1=0.62)", "96% (a1=0.53)",
                                       "97% (a1=0.44)", "98% (a1=0.33)", "99% (a1=0.21)"};

QGroupBox* RadioGroup(QWidget* parent, const QString& title, const char* name,
                      const QStringList& items, QButtonGroup* buttons) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(group);
  for (int i = 1; i <= items.size(); ++i) {
    auto* radio = new QRadioButton(items[i - 1], group);
    radio->setObjectName(QString::fromLatin1(name) + QString::number(i));
    buttons->addButton(radio, i);
    layout->addWidget(radio);
  }
  return group;
}
}  // namespace

OperatingDataDialog::OperatingDataDialog(Ui::TOperatingData& data, const THelpRequest& help,
                                         QWidget* parent)
    : QDialog(parent), data_(data) {
  setObjectName(QStringLiteral("Tax9waelz"));
  setWindowTitle(ToQt(data.caption));
  auto* layout = new QVBoxLayout(this);

  auto* fields = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(ToQt(data.labels[i]), this);
    edits_[i] = new QLineEdit(this);
    edits_[i]->setObjectName(QString::fromLatin1(kFieldNames[i]));
    label->setBuddy(edits_[i]);
    if (!data.hints[i].empty()) {
      label->setToolTip(ToQt(data.hints[i]));
      edits_[i]->setToolTip(ToQt(data.hints[i]));
    }
    fields->addWidget(label, i, 0);
    fields->addWidget(edits_[i], i, 1);
  }
  layout->addLayout(fields);

  a23Mode_ = new QButtonGroup(this);
  QGroupBox* a23Group =
      RadioGroup(this, TrQt("coefficient de lubrifiants et de materiau a23"), "RadioGroup_a23",
                 {TrQt("Calcul d'après SKF (sans additive EP)"), TrQt("Input manuel"),
                  TrQt("aISO d'après ISO 281:2007")},
                 a23Mode_);
  auto* a23Row = new QHBoxLayout;
  a23_ = new QLineEdit(a23Group);
  a23_->setObjectName(QStringLiteral("Edit_a23"));
  auto* compute = new QPushButton(QStringLiteral("<"), a23Group);
  compute->setObjectName(QStringLiteral("Button_a23"));
  compute->setAutoDefault(false);
  a23Row->addWidget(new QLabel(QStringLiteral("a23"), a23Group));
  a23Row->addWidget(a23_);
  a23Row->addWidget(compute);
  static_cast<QVBoxLayout*>(a23Group->layout())->addLayout(a23Row);
  if (!data.hints[4].empty()) a23Group->setToolTip(ToQt(data.hints[4]));
  layout->addWidget(a23Group);

  reliability_ = new QButtonGroup(this);
  QStringList reliabilities;
  for (const char* text : kReliabilities) reliabilities.push_back(QString::fromLatin1(text));
  QGroupBox* reliabilityGroup = RadioGroup(this, TrQt("probabilité d'apparition"),
                                           "RadioGroup_reliability", reliabilities, reliability_);
  if (!data.hints[5].empty()) reliabilityGroup->setToolTip(ToQt(data.hints[5]));
  layout->addWidget(reliabilityGroup);

  TDialogButtons buttons = AddDialogButtons(this, help, kOperatingDataHelp);
  AddHelpButton(buttons.box, TrQt("Aide-&Image a23"), "Button_helpimagea23", help, kA23Help, true);
  QPushButton* units =
      buttons.box->addButton(QStringLiteral("mm <--> inch"), QDialogButtonBox::ActionRole);
  units->setObjectName(QStringLiteral("Button_units"));
  units->setAutoDefault(false);
  layout->addWidget(buttons.box);

  connect(a23Mode_, &QButtonGroup::idClicked, this, [this](int id) { a23_->setEnabled(id == 2); });
  connect(compute, &QPushButton::clicked, this, [this] { CallBack(data_.computeA23); });
  connect(units, &QPushButton::clicked, this, [this] { CallBack(data_.switchUnits); });
  ShowFields();
}

void OperatingDataDialog::ShowFields() {
  const std::array<const std::string*, 4> values = {&data_.frMin, &data_.speed, &data_.theta,
                                                    &data_.viscosity};
  for (int i = 0; i < 4; ++i) edits_[i]->setText(ToQt(*values[i]));
  a23_->setText(ToQt(data_.a23));
  const int mode = data_.a23Mode == 2 || data_.a23Mode == 3 ? data_.a23Mode : 1;
  a23Mode_->button(mode)->setChecked(true);
  a23_->setEnabled(mode == 2);
  const int reliability = data_.reliability >= 1 && data_.reliability <= 6 ? data_.reliability : 1;
  reliability_->button(reliability)->setChecked(true);
}

void OperatingDataDialog::Store() const {
  data_.frMin = FromQt(edits_[0]->text());
  data_.speed = FromQt(edits_[1]->text());
  data_.theta = FromQt(edits_[2]->text());
  data_.viscosity = FromQt(edits_[3]->text());
  data_.a23 = FromQt(a23_->text());
  const int mode = a23Mode_->checkedId();
  data_.a23Mode = mode == 2 || mode == 3 ? mode : 1;
  data_.reliability = std::max(reliability_->checkedId(), 1);
}

void OperatingDataDialog::CallBack(const std::function<void(Ui::TOperatingData&)>& action) {
  if (!action) return;
  Store();
  action(data_);
  ShowFields();
}

}  // namespace zod9
