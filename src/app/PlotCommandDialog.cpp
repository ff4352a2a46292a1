/*
 * A modal form that edits the plot program's settings and shows, below the controls, the command
 * line they produce. The constructor builds each control from `settings.fields` and wires every
 * edit, box, radio button and the font combo to `Refresh`. `Refresh` enables or disables fields
 * and rebuilds the command-line label through `CommandLine`, which reads the controls back with
 * `Fields`. `RunPlotSettingsForm` writes the results into the caller's settings with `Store`, and
 * only on OK.
 */
#include "app/PlotCommandDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/QtText.h"
#include "base/Paths.h"

namespace zod9 {

namespace {

// checked is 1-based.
QGroupBox* Radios(const char* name, const QString& title, const QStringList& items, int checked) {
  // Builds one radio button per item inside a group box. The group's object name lets
  // `settings.hints` find it for a tooltip. Buttons that share the group as parent exclude each
  // other, so at most one is checked. If `checked` is outside 1..items.size(), no button starts
  // checked.
  auto* group = new QGroupBox(title);
  group->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(group);
  for (int i = 0; i < items.size(); ++i) {
    auto* radio = new QRadioButton(items[i], group);
    radio->setChecked(i + 1 == checked);
    layout->addWidget(radio);
  }
  return group;
}

// Gives the 1-based position of the checked radio button, the same numbering `Radios` takes. With
// none checked it returns 1, so the first item stands in for an empty choice. For example, if the
// third of five buttons is checked, this returns 3.
int Checked(const QGroupBox* group) {
  const auto radios = group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
  for (int i = 0; i < radios.size(); ++i) {
    if (radios[i]->isChecked()) return i + 1;
  }
  return 1;
}

QLineEdit* Edit(const char* name, const QString& text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QCheckBox* Check(const char* name, const QString& text) {
  auto* box = new QCheckBox(text);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

}  // namespace

// Controls are placed row by row in a three-column grid: label, field, and an optional extra
// widget. The settings object is held by reference and outlives the form, so `Store` can write
// straight back into it.
TForm_conflyntrax::TForm_conflyntrax(Ui::TPlotSettings& settings, const THelpRequest& helpRequest,
                                     QWidget* parent)
    : QDialog(parent), settings_(settings) {
  const Ui::TPlotFields& f = settings.fields;
  setObjectName("TForm_conflyntrax");
  setWindowTitle("LYNTRAX");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  int row = 0;
  // Adds a label, a field and an optional extra widget in the current row, then moves down one
  // row. It captures `row` by reference so later direct `grid->addWidget` calls can share the same
  // counter.
  const auto labelled = [grid, &row](const QString& label, QWidget* field,
                                     QWidget* extra = nullptr) {
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(field, row, 1);
    if (extra) grid->addWidget(extra, row, 2);
    ++row;
  };

  Edit_lyntraxPath = Edit("Edit_lyntraxPath", ToQt(f.program));
  auto* path = new QPushButton("...");
  path->setObjectName("Button_lyntraxpath");
  // Turning off auto-default means pressing Enter in an edit triggers OK, not this browse button.
  path->setAutoDefault(false);
  labelled(TrQt("LYNTRAX répertoire du programme"), Edit_lyntraxPath, path);
  connect(path, &QPushButton::clicked, this, [this] {
    const QString chosen =
        QFileDialog::getOpenFileName(this, "LYNTRAX", Edit_lyntraxPath->text(),
                                     TrQt("LYNTRAX for Windows (wlyntrax.exe)") + ";;" +
                                         TrQt("LYNTRAX for MS-DOS (lyntrax.exe)"));
    // A cancelled file dialog returns an empty string, which keeps the path already typed.
    if (!chosen.isEmpty()) Edit_lyntraxPath->setText(chosen);
  });

  RadioGroup_outcode = Radios("RadioGroup_outcode", TrQt("code de destination"),
                              {"HP-GL Laserjet (HPL)", "Postscript (PS)", "HP-GL Plotter (PLT)",
                               "HP-GL/2 (PL2)", "Aristo (ART)"},
                              f.outputCode);
  RadioGroup_d = Radios("RadioGroup_d", TrQt("Interface de production"),
                        {TrQt("seriell"), TrQt("parallel"), TrQt("Datei")}, f.interface);
  // Both radio groups share one row: the output-code group in column 0, and the interface group
  // spanning columns 1 and 2.
  grid->addWidget(RadioGroup_outcode, row, 0);
  grid->addWidget(RadioGroup_d, row++, 1, 1, 2);
  Edit_com = Edit("Edit_com", ToQt(f.comPort));
  Edit_lpt = Edit("Edit_lpt", ToQt(f.lptPort));
  labelled("COM", Edit_com);
  labelled("LPT", Edit_lpt);

  Edit_outdir = Edit("Edit_outdir", ToQt(f.outputDir));
  auto* dirButtons = new QWidget;
  auto* dirLayout = new QHBoxLayout(dirButtons);
  dirLayout->setContentsMargins(0, 0, 0, 0);
  auto* chooseDir = new QPushButton(TrQt("Dir..."));
  auto* tempDir = new QPushButton("<");
  chooseDir->setObjectName("Button_outdir");
  tempDir->setObjectName("Button_outdir_default");
  for (QPushButton* b : {chooseDir, tempDir}) {
    b->setAutoDefault(false);
    dirLayout->addWidget(b);
  }
  // The output directory's row has an empty label. Its extra column holds the choose-directory
  // button and the button that restores the temporary directory.
  labelled("", Edit_outdir, dirButtons);
  connect(chooseDir, &QPushButton::clicked, this, [this] {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, TrQt("Dir..."), Edit_outdir->text());
    // The chosen directory goes through `DirWithSlash` before it is shown. An empty result,
    // meaning the dialog was cancelled, leaves the field as it was.
    if (!chosen.isEmpty()) Edit_outdir->setText(ToQt(DirWithSlash(FromQt(chosen))));
  });
  connect(tempDir, &QPushButton::clicked, this,
          [this] { Edit_outdir->setText(ToQt(settings_.temporaryDirectory)); });

  Edit_scale = Edit("Edit_scale", ToQt(f.scale));
  CheckBox_scale = Check("CheckBox_scale", TrQt("échelle ajuster ?"));
  CheckBox_scale->setChecked(f.fitScale);
  labelled(TrQt("échelle"), Edit_scale, CheckBox_scale);
  CheckBox_rotate = Check("CheckBox_rotate", TrQt("rotation de 90 degrés ?"));
  CheckBox_rotate->setChecked(f.rotate);
  grid->addWidget(CheckBox_rotate, row++, 0, 1, 3);
  Edit_xnull = Edit("Edit_xnull", ToQt(f.xOffset));
  Edit_ynull = Edit("Edit_ynull", ToQt(f.yOffset));
  labelled(TrQt("déplacement: point de référence en abscisse"), Edit_xnull);
  labelled(TrQt("déplacement: point de référence en ordonnée"), Edit_ynull);
  Edit_textbreitenfaktor = Edit("Edit_textbreitenfaktor", ToQt(f.textWidth));
  labelled(TrQt("Largeur/hauteur du texte"), Edit_textbreitenfaktor);
  // An editable combo, so a font name that is not in `settings.postscriptFonts` can still be typed
  // or kept.
  ComboBox_psfont = new QComboBox;
  ComboBox_psfont->setObjectName("ComboBox_psfont");
  ComboBox_psfont->setEditable(true);
  ComboBox_psfont->addItems(ToQt(settings.postscriptFonts));
  // `addItems` on an empty combo makes item 0 current. Resetting the index to -1 first lets the
  // stored font, even an empty one, appear as the text instead of the first list entry.
  ComboBox_psfont->setCurrentIndex(-1);
  ComboBox_psfont->setCurrentText(ToQt(f.postscriptFont));
  labelled(TrQt("Postscript font"), ComboBox_psfont);

  Label_commandline = new QLabel;
  Label_commandline->setObjectName("Label_commandline");
  Label_commandline->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(Label_commandline);

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(TrQt("OK"), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(TrQt("Annuler"), QDialogButtonBox::RejectRole);
  QPushButton* help = buttons->addButton(TrQt("&Aide"), QDialogButtonBox::HelpRole);
  ok->setObjectName("Button_ok");
  cancel->setObjectName("Button_cancel");
  help->setObjectName("Button_help");
  help->setAutoDefault(false);
  layout->addWidget(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this, helpRequest] {
    if (helpRequest) helpRequest(settings_.helpNumber, false);
  });

  // Signals are connected only after every control exists, because `Refresh` reads all of them. A
  // change signal fired earlier would reach null pointers. The constructor's own `setText` and
  // `setChecked` calls above therefore call nothing.
  for (QLineEdit* edit : {Edit_lyntraxPath, Edit_com, Edit_lpt, Edit_outdir, Edit_scale, Edit_xnull,
                          Edit_ynull, Edit_textbreitenfaktor}) {
    connect(edit, &QLineEdit::textChanged, this, [this] { Refresh(); });
  }
  for (QCheckBox* box : {CheckBox_scale, CheckBox_rotate}) {
    connect(box, &QCheckBox::toggled, this, [this] { Refresh(); });
  }
  for (QGroupBox* group : {RadioGroup_outcode, RadioGroup_d}) {
    for (QRadioButton* radio : group->findChildren<QRadioButton*>()) {
      connect(radio, &QRadioButton::toggled, this, [this] { Refresh(); });
    }
  }
  connect(ComboBox_psfont, &QComboBox::currentTextChanged, this, [this] { Refresh(); });
  // Tooltips are matched by object name, which is why each control gets one. A hint whose name
  // matches no child is ignored.
  for (const auto& [control, hint] : settings.hints) {
    if (auto* widget = findChild<QWidget*>(ToQt(control))) widget->setToolTip(ToQt(hint));
  }
  // Called once by hand so the enabled states and the command-line label match the starting values
  // before the form is shown.
  Refresh();
}

// Reads every control back into a fresh field set. Each radio group becomes its 1-based index
// through `Checked`.
Ui::TPlotFields TForm_conflyntrax::Fields() const {
  Ui::TPlotFields f;
  f.program = FromQt(Edit_lyntraxPath->text());
  f.outputCode = Checked(RadioGroup_outcode);
  f.interface = Checked(RadioGroup_d);
  f.comPort = FromQt(Edit_com->text());
  f.lptPort = FromQt(Edit_lpt->text());
  f.outputDir = FromQt(Edit_outdir->text());
  f.scale = FromQt(Edit_scale->text());
  f.fitScale = CheckBox_scale->isChecked();
  f.rotate = CheckBox_rotate->isChecked();
  f.xOffset = FromQt(Edit_xnull->text());
  f.yOffset = FromQt(Edit_ynull->text());
  f.textWidth = FromQt(Edit_textbreitenfaktor->text());
  f.postscriptFont = FromQt(ComboBox_psfont->currentText());
  return f;
}

std::string TForm_conflyntrax::CommandLine() const {
  // Opened with a line and nothing changed: the line stays as it was,
  // switches the form does not know included.
  const Ui::TPlotFields fields = Fields();
  // If the form opened with a stored line and the controls still equal the stored fields, the
  // stored line is returned unchanged. It is also returned when no `commandLine` builder is set.
  // Otherwise, for example after the scale is edited, the builder makes a new line from the
  // current fields.
  if ((!settings_.line.empty() && fields == settings_.fields) || !settings_.commandLine) {
    return settings_.line;
  }
  return settings_.commandLine(fields);
}

void TForm_conflyntrax::Store() {
  // The line must be taken before the fields are overwritten. If the fields were stored first,
  // `CommandLine` would always see them equal and return the old line.
  settings_.line = CommandLine();
  settings_.fields = Fields();
}

void TForm_conflyntrax::Refresh() {
  // The font combo is enabled only while the second output code is checked. The scale edit is
  // enabled only while the fit-scale box is unticked.
  ComboBox_psfont->setEnabled(Checked(RadioGroup_outcode) == 2);
  Edit_scale->setEnabled(!CheckBox_scale->isChecked());
  Label_commandline->setText(ToQt(CommandLine()));
}

// The form writes back into `settings` only after OK. Cancel or closing the window leaves the
// caller's settings as they were.
bool RunPlotSettingsForm(Ui::TPlotSettings& settings, const THelpRequest& help, QWidget* parent) {
  TForm_conflyntrax form(settings, help, parent);
  if (form.exec() != QDialog::Accepted) return false;
  form.Store();
  return true;
}

}  // namespace zod9
