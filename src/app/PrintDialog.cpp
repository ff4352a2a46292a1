/*
 * The "Impression" command and its dialog, which hold the printout's scale, origin, border, fit,
 * colour mode and orientation, plus an owned `QPrinter`. `RunPrintDialog` proposes values, runs
 * the dialog, and on OK applies the values and repaints the drawing. It then prints on the
 * dialog's printer, or through `PrintToPdfFile` when `HasPrinter` is false. Within the dialog,
 * `Fetch` and `Store` move the shown values to and from the print-settings table. `ChoosePrinter`
 * opens the system dialog, and the printer label is refreshed whenever the window is activated.
 */
#include "app/PrintDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/DrawingWindow.h"
#include "app/QtText.h"
#include "app/dialogs/DialogButtons.h"
#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "messages/FileChecks.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

constexpr int kHelpNumber = help::PrintDialog;
// The printer label is cut to this many characters, so a long name or PDF path cannot widen the
// dialog.
constexpr int kPrinterNameLength = 40;

QLineEdit* NumberEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaximumWidth(120);
  return edit;
}

QRadioButton* Radio(const QString& caption, const char* name, QWidget* parent) {
  auto* radio = new QRadioButton(caption, parent);
  radio->setObjectName(QString::fromLatin1(name));
  return radio;
}

QPushButton* ActionButton(QDialogButtonBox* box, const QString& caption, const char* name) {
  QPushButton* button = box->addButton(caption, QDialogButtonBox::ActionRole);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// The page into a PDF file named by the user; false when cancelled or not written.
bool PrintToPdfFile(Workspace& ws, TFkorvgra& drawing, bool landscape) {
  TFileDialogRequest request;
  request.caption = "PDF";
  const std::string name = ws.shell.currentFileName;
  // The suggested name is the current file's base name plus ".pdf", or "drawing.pdf" when no file
  // is open.
  request.fileName = name.empty() ? "drawing.pdf" : BaseNameOf(name) + ".pdf";
  request.directory = ws.shell.fileDirectory;
  request.filter = "PDF (*.pdf)|*.pdf";
  const std::optional<std::string> path = ws.ui.SaveFileDialog(request);
  if (!path) {
    ws.messages.AbortFlag = true;
    return false;
  }
  // Whether an existing file may be replaced follows the user's `confirmOverwrite` setting.
  if (!CheckNewFileName(ws, *path, ws.shell.confirmOverwrite)) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(*path));
  printer.setResolution(600);
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // If `PrintDrawing` fails, the abort flag is set and the error names the chosen path.
  if (drawing.PrintDrawing(printer)) return true;
  ws.messages.AbortFlag = true;
  ShowError(ws, Placed(TrCp850(Oem("fichier %1 erreur d'accès au fichier !")), {*path}));
  return false;
}

}  // namespace

// The dialog owns its printer for its whole life, so a printer picked with `ChoosePrinter` is the
// one `RunPrintDialog` prints on.
PrintDialog::PrintDialog(Workspace& ws, const TPrintSettingsValues& values, QWidget* parent)
    : QDialog(parent), ws_(ws), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setWindowTitle(TrQt("Impression"));
  setObjectName(QStringLiteral("PrintDialog"));
  // The printer chosen earlier in the run, while the system still has it.
  const QString chosen = ToQt(ws.cad.window.printer.name);
  if (!chosen.isEmpty() && QPrinterInfo::availablePrinterNames().contains(chosen)) {
    printer_->setPrinterName(chosen);
  }
  // Setting the orientation before the first `Show` gives the system print dialog the same
  // orientation as the radio buttons.
  printer_->setPageOrientation(values.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);

  scaleX_ = NumberEdit(this, "Edit_xscale");
  scaleY_ = NumberEdit(this, "Edit_yscale");
  originX_ = NumberEdit(this, "Edit_xorigin");
  originY_ = NumberEdit(this, "Edit_yorigin");
  auto* fields = new QFormLayout;
  fields->addRow(TrQt("échelle x"), scaleX_);
  fields->addRow(TrQt("échelle y"), scaleY_);
  fields->addRow(TrQt("Point zero x"), originX_);
  fields->addRow(TrQt("Point zero y"), originY_);

  border_ = new QCheckBox(TrQt("Bordure"), this);
  border_->setObjectName(QStringLiteral("CheckBox_border"));
  fit_ = new QCheckBox(TrQt("ajuster"), this);
  fit_->setObjectName(QStringLiteral("CheckBox_fit"));
  auto* checks = new QVBoxLayout;
  checks->addWidget(border_);
  checks->addWidget(fit_);
  checks->addStretch();

  auto* shading = new QGroupBox(TrQt("ombrage"), this);
  shading->setObjectName(QStringLiteral("RadioGroup_shading"));
  monochrome_ = Radio(TrQt("Monochrome"), "RadioButton_mono", shading);
  colour_ = Radio(TrQt("Couleur / nuance de gris"), "RadioButton_colour", shading);
  auto* shadingLayout = new QVBoxLayout(shading);
  shadingLayout->addWidget(monochrome_);
  shadingLayout->addWidget(colour_);

  auto* orientation = new QGroupBox(TrQt("page orientation", "Impression"), this);
  orientation->setObjectName(QStringLiteral("RadioGroup_orientation"));
  portrait_ = Radio(TrQt("Portrait"), "RadioButton_portrait", orientation);
  landscape_ = Radio(TrQt("Paysage"), "RadioButton_landscape", orientation);
  auto* orientationLayout = new QVBoxLayout(orientation);
  orientationLayout->addWidget(portrait_);
  orientationLayout->addWidget(landscape_);

  printerName_ = new QLabel(this);
  printerName_->setObjectName(QStringLiteral("Label_printer"));

  auto* box = new QDialogButtonBox(this);
  QPushButton* ok = box->addButton(TrQt("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("Button_ok"));
  ok->setDefault(true);
  QPushButton* cancel = box->addButton(TrQt("Annuler"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Button_cancel"));
  cancel->setAutoDefault(false);
  AddHelpButton(box, TrQt("&Aide"), "Button_help", ws.ui.onHelpRequested, kHelpNumber, false);
  connect(ActionButton(box, TrQt("Base de données"), "Button_fetch"), &QPushButton::clicked, this,
          &PrintDialog::Fetch);
  connect(ActionButton(box, TrQt("&Enregister Base de données"), "Button_store"),
          &QPushButton::clicked, this, &PrintDialog::Store);
  connect(ActionButton(box, TrQt("Imprimante..."), "Button_printer"), &QPushButton::clicked, this,
          &PrintDialog::ChoosePrinter);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* grid = new QGridLayout(this);
  grid->addLayout(fields, 0, 0);
  grid->addLayout(checks, 0, 1);
  grid->addWidget(shading, 1, 0);
  grid->addWidget(orientation, 1, 1);
  grid->addWidget(printerName_, 2, 0, 1, 2);
  grid->addWidget(box, 3, 0, 1, 2);

  Show(values);
  ShowPrinter();
}

// Defined here rather than in the header, because destroying the `unique_ptr` needs `QPrinter` to
// be a complete type.
PrintDialog::~PrintDialog() = default;

// The edit texts pass through `ToStoredText`, the counterpart of `ToDisplayText` in `Show`. Colour
// mode is stored as 1 for monochrome and 2 otherwise.
TPrintSettingsValues PrintDialog::Values() const {
  TPrintSettingsValues v;
  v.scaleX = ToStoredText(FromQt(scaleX_->text()));
  v.scaleY = ToStoredText(FromQt(scaleY_->text()));
  v.originX = ToStoredText(FromQt(originX_->text()));
  v.originY = ToStoredText(FromQt(originY_->text()));
  v.border = border_->isChecked();
  v.fit = fit_->isChecked();
  v.colourMode = monochrome_->isChecked() ? 1 : 2;
  v.landscape = landscape_->isChecked();
  return v;
}

// Any colour mode other than 1 selects the colour button. Checking one radio button of a pair
// unchecks the other, so each pair ends with exactly one set.
void PrintDialog::Show(const TPrintSettingsValues& v) {
  const TSettings& s = ws_.settings;
  scaleX_->setText(ToQt(ToDisplayText(s, v.scaleX)));
  scaleY_->setText(ToQt(ToDisplayText(s, v.scaleY)));
  originX_->setText(ToQt(ToDisplayText(s, v.originX)));
  originY_->setText(ToQt(ToDisplayText(s, v.originY)));
  border_->setChecked(v.border);
  fit_->setChecked(v.fit);
  (v.colourMode == 1 ? monochrome_ : colour_)->setChecked(true);
  (v.landscape ? landscape_ : portrait_)->setChecked(true);
}

bool PrintDialog::HasPrinter() const {
  // A PDF target counts only once a file name has been set. Otherwise any printer on the system is
  // enough, even if none was picked explicitly.
  if (printer_->outputFormat() == QPrinter::PdfFormat) return !printer_->outputFileName().isEmpty();
  return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// The label is refreshed on every activation, so it shows the current printer again after another
// window had focus.
bool PrintDialog::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) ShowPrinter();
  return QDialog::event(event);
}

// The label shows, in order of precedence: a PDF target with its file, then the printer's name
// when a printer exists, then a note that output will go to a PDF file.
void PrintDialog::ShowPrinter() {
  QString name;
  if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
    name = TrQt("PDF : ") + printer_->outputFileName();
  } else if (HasPrinter()) {
    name = printer_->printerName();
  } else {
    name = TrQt("Pas d'imprimante : fichier PDF");
  }
  printerName_->setText(name.left(kPrinterNameLength));
}

// The current values go in, so whatever `FetchPrintSettings` leaves unchanged stays as shown.
void PrintDialog::Fetch() {
  TPrintSettingsValues v = Values();
  FetchPrintSettings(ws_, v);
  Show(v);
}

void PrintDialog::Store() {
  StorePrintSettings(ws_, Values());
}

void PrintDialog::ChoosePrinter() {
  // The orientation picked in this dialog is passed to the printer, so the system dialog opens
  // with it.
  printer_->setPageOrientation(landscape_->isChecked() ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait);
  QPrintDialog dialog(printer_.get(), this);
  // Only an accepted choice of a real printer is remembered for the run. A PDF target chosen in
  // the system dialog is kept only in this dialog's printer.
  if (dialog.exec() == QDialog::Accepted && printer_->outputFormat() == QPrinter::NativeFormat) {
    ws_.cad.window.printer.name = FromQt(printer_->printerName());
  }
  (printer_->pageLayout().orientation() == QPageLayout::Landscape ? landscape_ : portrait_)
      ->setChecked(true);
  ShowPrinter();
}

// Values are applied and the drawing repainted before printing, so the printout uses the new
// scale, origin and mode.
void RunPrintDialog(Workspace& ws, TFkorvgra& drawing, QWidget* parent) {
  ws.messages.AbortFlag = false;
  // The help number is set for the whole command, and the help button opens the same topic.
  ws.messages.HelpNumber = kHelpNumber;
  PrintDialog dialog(ws, ProposePrintSettings(ws), parent);
  if (dialog.exec() != QDialog::Accepted) {
    ws.messages.AbortFlag = true;
    return;
  }
  const TPrintSettingsValues values = dialog.Values();
  ApplyPrintSettings(ws, values);
  drawing.repaint();
  // The abort flag is cleared again after the dialog closes, so only the printing below decides
  // it.
  ws.messages.AbortFlag = false;
  if (!dialog.HasPrinter()) {
    PrintToPdfFile(ws, drawing, values.landscape);
    return;
  }
  QPrinter& printer = dialog.Printer();
  // The orientation is set again from the radio buttons, since they may have changed after
  // `ChoosePrinter` last set the printer.
  printer.setPageOrientation(values.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (!drawing.PrintDrawing(printer)) {
    ws.messages.AbortFlag = true;
    ShowError(
        ws, TrCp850(Oem("impression impossible : ")) + ToStoredText(FromQt(printer.printerName())));
  }
}

}  // namespace zod9
