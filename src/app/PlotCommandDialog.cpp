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
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "cad/PlotCommand.h"
#include "shell/Workspace.h"
#include "messages/HelpNumbers.h"

namespace zod9 {

namespace {

QGroupBox* Radios(const char* name, const QString& title, const QStringList& items, int checked) {
  auto* group = new QGroupBox(title);
  group->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(group);
  for (int i = 0; i < items.size(); ++i) {
    auto* radio = new QRadioButton(items[i], group);
    radio->setChecked(i == checked);
    layout->addWidget(radio);
  }
  return group;
}

int Checked(const QGroupBox* group) {
  const auto radios = group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
  for (int i = 0; i < radios.size(); ++i) {
    if (radios[i]->isChecked()) return i;
  }
  return 0;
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

// Numbers that are not numbers count as 0, as in every field of the program.
long double Number(const QLineEdit* edit) {
  return ParseReal(FromQt(edit->text()));
}

}  // namespace

TForm_conflyntrax::TForm_conflyntrax(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("TForm_conflyntrax");
  setWindowTitle("LYNTRAX");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  int row = 0;
  const auto labelled = [grid, &row](const QString& label, QWidget* field,
                                     QWidget* extra = nullptr) {
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(field, row, 1);
    if (extra) grid->addWidget(extra, row, 2);
    ++row;
  };

  Edit_lyntraxPath = Edit("Edit_lyntraxPath", "wlyntrax");
  auto* path = new QPushButton("...");
  path->setObjectName("Button_lyntraxpath");
  path->setAutoDefault(false);
  labelled(QString::fromUtf8("LYNTRAX répertoire du programme"), Edit_lyntraxPath, path);
  connect(path, &QPushButton::clicked, this, [this] {
    const QString chosen = QFileDialog::getOpenFileName(
        this, "LYNTRAX", Edit_lyntraxPath->text(),
        "LYNTRAX for Windows (wlyntrax.exe);;LYNTRAX for MS-DOS (lyntrax.exe)");
    if (!chosen.isEmpty()) Edit_lyntraxPath->setText(chosen);
  });

  RadioGroup_outcode = Radios("RadioGroup_outcode", "code de destination",
                              {"HP-GL Laserjet (HPL)", "Postscript (PS)", "HP-GL Plotter (PLT)",
                               "HP-GL/2 (PL2)", "Aristo (ART)"},
                              0);
  RadioGroup_d =
      Radios("RadioGroup_d", "Interface de production", {"seriell", "parallel", "Datei"}, 1);
  grid->addWidget(RadioGroup_outcode, row, 0);
  grid->addWidget(RadioGroup_d, row++, 1, 1, 2);
  Edit_com = Edit("Edit_com", "1");
  Edit_lpt = Edit("Edit_lpt", "1");
  labelled("COM", Edit_com);
  labelled("LPT", Edit_lpt);

  Edit_outdir = Edit("Edit_outdir", ToQt(ws_.settings.TempDir));
  auto* dirButtons = new QWidget;
  auto* dirLayout = new QHBoxLayout(dirButtons);
  dirLayout->setContentsMargins(0, 0, 0, 0);
  auto* chooseDir = new QPushButton("Dir...");
  auto* tempDir = new QPushButton("<");
  chooseDir->setObjectName("Button_outdir");
  tempDir->setObjectName("Button_outdir_default");
  for (QPushButton* b : {chooseDir, tempDir}) {
    b->setAutoDefault(false);
    dirLayout->addWidget(b);
  }
  labelled("", Edit_outdir, dirButtons);
  connect(chooseDir, &QPushButton::clicked, this, [this] {
    const QString chosen = QFileDialog::getExistingDirectory(this, "Dir...", Edit_outdir->text());
    if (!chosen.isEmpty()) Edit_outdir->setText(ToQt(DirWithSlash(FromQt(chosen))));
  });
  connect(tempDir, &QPushButton::clicked, this,
          [this] { Edit_outdir->setText(ToQt(ws_.settings.TempDir)); });

  Edit_scale = Edit("Edit_scale", "1");
  CheckBox_scale = Check("CheckBox_scale", QString::fromUtf8("échelle ajuster ?"));
  labelled(QString::fromUtf8("échelle"), Edit_scale, CheckBox_scale);
  CheckBox_rotate = Check("CheckBox_rotate", QString::fromUtf8("rotation de 90 degrés ?"));
  grid->addWidget(CheckBox_rotate, row++, 0, 1, 3);
  Edit_xnull = Edit("Edit_xnull", "0");
  Edit_ynull = Edit("Edit_ynull", "0");
  labelled(QString::fromUtf8("déplacement: point de référence en abscisse"), Edit_xnull);
  labelled(QString::fromUtf8("déplacement: point de référence en ordonnée"), Edit_ynull);
  Edit_textbreitenfaktor = Edit("Edit_textbreitenfaktor", "1");
  labelled("Largeur/hauteur du texte", Edit_textbreitenfaktor);
  ComboBox_psfont = new QComboBox;
  ComboBox_psfont->setObjectName("ComboBox_psfont");
  ComboBox_psfont->setEditable(true);
  ComboBox_psfont->addItems(ToQt(PostscriptFonts()));
  ComboBox_psfont->setCurrentIndex(-1);
  labelled("Postscript font", ComboBox_psfont);

  Label_commandline = new QLabel;
  Label_commandline->setObjectName("Label_commandline");
  Label_commandline->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(Label_commandline);

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton("Annuler", QDialogButtonBox::RejectRole);
  QPushButton* help = buttons->addButton("&Aide", QDialogButtonBox::HelpRole);
  ok->setObjectName("Button_ok");
  cancel->setObjectName("Button_cancel");
  help->setObjectName("Button_help");
  help->setAutoDefault(false);
  layout->addWidget(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (ws_.ui.onHelpRequested) ws_.ui.onHelpRequested(help::PlotProgramDir, false);
  });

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
  Refresh();
}

TPlotParameters TForm_conflyntrax::Parameters() const {
  TPlotParameters p;
  p.program = FromQt(Edit_lyntraxPath->text());
  p.outputCode = Checked(RadioGroup_outcode) + 1;
  p.interface = static_cast<TPlotInterface>(Checked(RadioGroup_d) + 1);
  p.comPort = static_cast<int>(ParseInt(FromQt(Edit_com->text())));
  p.lptPort = static_cast<int>(ParseInt(FromQt(Edit_lpt->text())));
  p.outputDir = FromQt(Edit_outdir->text());
  p.scale = CheckBox_scale->isChecked() ? 0 : Number(Edit_scale);
  p.rotate = CheckBox_rotate->isChecked();
  p.xOffset = Number(Edit_xnull);
  p.yOffset = Number(Edit_ynull);
  p.textWidth = Number(Edit_textbreitenfaktor);
  p.postscriptFont = FromQt(ComboBox_psfont->currentText());
  return p;
}

std::string TForm_conflyntrax::CommandLine() const {
  return PlotCommandLine(ws_.settings, Parameters());
}

void TForm_conflyntrax::Refresh() {
  const TPlotParameters p = Parameters();
  ComboBox_psfont->setEnabled(p.outputCode == 2);
  Edit_scale->setEnabled(!CheckBox_scale->isChecked());
  Label_commandline->setText(ToQt(CommandLine()));
}

std::optional<std::string> BuildPlotCommandLine(Workspace& ws, QWidget* parent) {
  TForm_conflyntrax form(ws, parent);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.CommandLine();
}

}  // namespace zod9
