/*
 * Edits the CAD drawing settings of a workspace: whether load values are drawn, and either the
 * standard dimensioning or a custom text height and dimension-line spacing. Show fills the widgets
 * from LoadCadSettings and keeps the exact texts it put into the two fields. Store reads the
 * widgets back into a TCadSettingsValues for StoreCadSettings. The unit button stores, flips
 * UnitSystem and shows again, so the values and unit labels are read under the other system. OK
 * stores before accepting; Cancel stores nothing itself.
 */
#include "app/CadSettingsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/QtText.h"
#include "base/NumberFormat.h"
#include "base/TextConversion.h"
#include "base/Units.h"
#include "cad/ShaftDrawing.h"
#include "messages/HelpNumbers.h"
#include "messages/HelpTexts.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {
// Wraps UTF-8 texts from the help and number formatters as QStrings.
QString Q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}
}  // namespace

TForm_ax9configCad::TForm_ax9configCad(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("TForm_ax9configCad");
  setWindowTitle(TrQt("AX9+ Config CAD"));
  auto* layout = new QVBoxLayout(this);
  CheckBox_f = new QCheckBox(TrQt("Présenter les valeurs des forces, moments etc."));
  CheckBox_f->setObjectName("CheckBox_f");
  layout->addWidget(CheckBox_f);

  auto* group = new QGroupBox(TrQt("Réglage des dimensions"));
  group->setObjectName("RadioGroup1");
  auto* grid = new QGridLayout(group);
  standard = new QRadioButton(TrQt("Réglage standard"));
  custom = new QRadioButton(TrQt("Configurer les dimensions"));
  grid->addWidget(standard, 0, 0, 1, 3);
  grid->addWidget(custom, 1, 0, 1, 3);
  Edit_textheight = new QLineEdit;
  Edit_textheight->setObjectName("Edit_textheight");
  Edit_dimdist = new QLineEdit;
  Edit_dimdist->setObjectName("Edit_dimdist");
  unitHeight_ = new QLabel;
  unitSpacing_ = new QLabel;
  grid->addWidget(new QLabel(TrQt("Hauteur du texte")), 2, 0);
  grid->addWidget(Edit_textheight, 2, 1);
  grid->addWidget(unitHeight_, 2, 2);
  grid->addWidget(new QLabel(TrQt("Interv. entre mes. lignes")), 3, 0);
  grid->addWidget(Edit_dimdist, 3, 1);
  grid->addWidget(unitSpacing_, 3, 2);
  layout->addWidget(group);
  // Show still sets the enabled state itself, because setChecked emits toggled only when a radio's
  // state actually changes, and custom starts unchecked.
  connect(custom, &QRadioButton::toggled, this, [this](bool on) {
    Edit_textheight->setEnabled(on);
    Edit_dimdist->setEnabled(on);
  });

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(TrQt("OK"), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(TrQt("Annuler"), QDialogButtonBox::RejectRole);
  QPushButton* help = buttons->addButton(TrQt("&Aide-Texte"), QDialogButtonBox::HelpRole);
  QPushButton* units = buttons->addButton("mm <--> inch", QDialogButtonBox::ActionRole);
  ok->setObjectName("Button_ok");
  cancel->setObjectName("Button_cancel");
  help->setObjectName("Button_helptext");
  units->setObjectName("Button_units");
  layout->addWidget(buttons);
  // Storing comes before accept, so an Accepted result from exec means StoreCadSettings has
  // already run.
  connect(ok, &QPushButton::clicked, this, [this]() {
    Store();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this]() {
    // The help callback may be unset; in that case the button does nothing.
    if (ws_.ui.onHelpRequested) ws_.ui.onHelpRequested(help::CadSettings, false);
  });
  connect(units, &QPushButton::clicked, this, [this]() { SwitchUnits(); });
  // Tool tips are attached only from help level 1 upward.
  if (ws_.settings.HelpLevel >= 1) {
    CheckBox_f->setToolTip(Q(HelpText(ws_.settings, ws_.messages, help::CadLoadValues)));
    group->setToolTip(Q(HelpText(ws_.settings, ws_.messages, help::CadDimensioning)));
    Edit_textheight->setToolTip(Q(HelpText(ws_.settings, ws_.messages, help::CadTextHeight)));
    Edit_dimdist->setToolTip(Q(HelpText(ws_.settings, ws_.messages, help::CadDimensionSpacing)));
  }
  Show();
}

void TForm_ax9configCad::Show() {
  const TCadSettingsValues v = LoadCadSettings(ws_);
  CheckBox_f->setChecked(v.showLoadValues);
  (v.custom ? custom : standard)->setChecked(true);
  Edit_textheight->setEnabled(v.custom);
  Edit_dimdist->setEnabled(v.custom);
  // The formatted texts are kept so that Store can tell an untouched field from a typed one.
  shownHeight_ = Q(FormatSig(ws_.settings, v.textHeight));
  shownSpacing_ = Q(FormatSig(ws_.settings, v.spacing));
  Edit_textheight->setText(shownHeight_);
  Edit_dimdist->setText(shownSpacing_);
  // Both fields take the same length unit, so one label text serves both.
  const QString unit = Q(ToDisplayText(ws_.settings, LengthUnit(ws_.settings)));
  unitHeight_->setText(unit);
  unitSpacing_->setText(unit);
}

void TForm_ax9configCad::Store() {
  TCadSettingsValues v;
  v.showLoadValues = CheckBox_f->isChecked();
  v.custom = custom->isChecked();
  // A text that is no number reads as 0, which keeps the stored value; so
  // does a field left as shown, so that the rounding of the display never
  // changes a value nobody typed.
  const auto typed = [](QLineEdit* edit, const QString& shown) {
    // Example: Show put "12.5" in the height field; left as is, Store passes 0 for it, while
    // typing "13" passes 13.
    return edit->text() == shown ? Real(0) : ParseReal(edit->text().toStdString());
  };
  v.textHeight = typed(Edit_textheight, shownHeight_);
  v.spacing = typed(Edit_dimdist, shownSpacing_);
  StoreCadSettings(ws_, v);
}

void TForm_ax9configCad::SwitchUnits() {
  // Storing first keeps what was typed, since Show afterwards rewrites every field from the stored
  // values.
  Store();
  // A value of 1 becomes 0; any other value, 0 included, becomes 1.
  ws_.settings.UnitSystem = ws_.settings.UnitSystem == 1 ? 0 : 1;
  Show();
}

void EditCadSettings(Workspace& ws, QWidget* parent) {
  TForm_ax9configCad dialog(ws, parent);
  // Acceptance leaves AbortFlag as it was; only cancelling sets it. A unit switch made before
  // cancelling has already stored the fields and changed UnitSystem.
  if (dialog.exec() != QDialog::Accepted) ws.messages.AbortFlag = true;
}

}  // namespace zod9
