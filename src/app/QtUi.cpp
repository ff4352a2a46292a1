/*
 * Implements the platform Ui with modal Qt dialogs. Each prompt and dialog first ends any wait
 * cursor through EndWaiting, then opens over Parent(), so a box raised from within a dialog stays
 * above it. Some dialogs store into the caller's structure only once accepted, while
 * ShowErrorDetail writes back however it closed. The wait cursor is one override cursor guarded by
 * waiting_, and a zero-delay timer owned by cursorGuard_ clears it once control is back in the
 * event loop. The title and status text go to the main window, held through a QPointer that turns
 * null when that window is destroyed.
 */
#include "app/QtUi.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/FileDialogFilter.h"
#include "app/PlotCommandDialog.h"
#include "app/QtText.h"
#include "app/ScreenFit.h"
#include "app/TextPagePrinter.h"
#include "app/TextViewerWindow.h"
#include "app/dialogs/CoordinateSystemDialog.h"
#include "app/dialogs/DiagramLimitsDialog.h"
#include "app/dialogs/DialogButtons.h"
#include "app/dialogs/ErrorDetailDialog.h"
#include "app/dialogs/FormDialog.h"
#include "app/dialogs/GeometryTableDialog.h"
#include "app/dialogs/ImportPreviewDialog.h"
#include "app/dialogs/ListEditorDialog.h"
#include "app/dialogs/OperatingDataDialog.h"
#include "app/dialogs/ParameterStudyDialog.h"
#include "app/dialogs/SelectDialog.h"
#include "app/dialogs/TableBrowseDialog.h"
#include "app/dialogs/ValueDialog.h"
#include "platform/ExternalProgram.h"

namespace zod9 {

namespace {
// Page ranges of the print dialog stop here, as they always did.
constexpr int kMaxPrintPages = 255;

// The three fixed kinds get a translated caption and ignore the given one; only Captioned shows
// the caller's caption.
QString BoxCaption(TBoxKind kind, const std::string& caption) {
  switch (kind) {
    case TBoxKind::Error:
      return TrQt("Erreur : ");
    case TBoxKind::Message:
      return TrQt("Message:");
    case TBoxKind::Help:
      return TrQt("Aide");
    case TBoxKind::Captioned:
      break;
  }
  return ToQt(caption);
}

// A prompt without a help number has no entry to show: its help buttons
// stay disabled rather than open a box saying so.
THelpRequest HelpFor(const THelpRequest& help, int helpNumber) {
  return helpNumber > 0 ? help : THelpRequest();
}

// Drops the extension only when the last dot comes after the last slash, so a dot in a folder name
// survives: "out/run.v2/report.txt" gives "out/run.v2/report.pdf", and "out/run.v2/notes" gives
// "out/run.v2/notes.pdf". An empty name gives "report.pdf".
QString PdfNameFor(const std::string& documentName) {
  QString name = ToQt(documentName);
  const qsizetype dot = name.lastIndexOf(QChar('.'));
  if (dot > name.lastIndexOf(QChar('/'))) name.truncate(dot);
  return name.isEmpty() ? QStringLiteral("report.pdf") : name + QStringLiteral(".pdf");
}
}  // namespace

QtUi::QtUi() = default;

// Restores the cursor if a wait is still on, so the override cursor does not outlive this object.
QtUi::~QtUi() {
  EndWaiting();
}

// Applies a title that was set before the window existed. The "[*]" placeholder is where Qt puts
// its modified marker.
void QtUi::SetMainWindow(QMainWindow* window) {
  mainWindow_ = window;
  if (mainWindow_ && !title_.empty())
    mainWindow_->setWindowTitle(ToQt(title_) + QStringLiteral("[*]"));
}

// A box or prompt opened from inside a dialog (its help buttons, its
// checks) belongs to that dialog, so that it stays above it on screen.
QWidget* QtUi::Parent() const {
  // A modal widget that is hidden is passed over. With neither a modal widget nor a main window
  // the result is null, and the dialog has no parent.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  return mainWindow_.data();
}

void QtUi::EndWaiting() {
  // waiting_ pairs each setOverrideCursor with exactly one restore. Without an application object
  // there is no cursor to restore.
  if (!waiting_) return;
  waiting_ = false;
  if (QApplication::instance()) QApplication::restoreOverrideCursor();
}

void QtUi::ShowBox(TBoxKind kind, const std::string& caption, const std::string& text) {
  EndWaiting();
  // Only the Error kind gets the critical icon; the other kinds show none.
  QMessageBox box(kind == TBoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                  BoxCaption(kind, caption), ToQt(text), QMessageBox::Ok, Parent());
  box.button(QMessageBox::Ok)->setObjectName(QStringLiteral("Button_ok"));
  box.exec();
}

TAnswer QtUi::AskYesNoCancel(const std::string& caption, const std::string& question) {
  EndWaiting();
  QMessageBox box(QMessageBox::Question, ToQt(caption), ToQt(question),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Parent());
  // The button texts come from the program's own translations, not Qt's.
  box.button(QMessageBox::Yes)->setText(TrQt("&Oui"));
  box.button(QMessageBox::No)->setText(TrQt("&Non"));
  box.button(QMessageBox::Cancel)->setText(TrQt("Annuler"));
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  box.exec();
  // Escape and any outcome other than Yes or No fall through to Cancel.
  if (box.clickedButton() == box.button(QMessageBox::Yes)) return TAnswer::Yes;
  if (box.clickedButton() == box.button(QMessageBox::No)) return TAnswer::No;
  return TAnswer::Cancel;
}

int QtUi::SelectFromList(const std::string& prompt, const std::vector<std::string>& items,
                         int preselected, bool listBox, int helpNumber) {
  EndWaiting();
  SelectDialog dialog(ToQt(prompt), ToQt(items), preselected, listBox,
                      HelpFor(onHelpRequested, helpNumber), helpNumber, Parent());
  // A cancelled dialog answers 0; an accepted one answers whatever Chosen gives.
  return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : 0;
}

std::optional<std::string> QtUi::ReadText(const std::string& prompt, const std::string& text,
                                          int maxLength, int helpNumber) {
  EndWaiting();
  TextValueDialog dialog(ToQt(prompt), ToQt(text), maxLength, HelpFor(onHelpRequested, helpNumber),
                         helpNumber, Parent());
  // nullopt sets a cancel apart from an accepted empty text.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FromQt(dialog.Text());
}

std::optional<bool> QtUi::ReadYesNo(const std::string& prompt, bool flag, int helpNumber) {
  EndWaiting();
  YesNoDialog dialog(ToQt(prompt), flag, HelpFor(onHelpRequested, helpNumber), helpNumber,
                     Parent());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Flag();
}

void QtUi::ShowErrorDetail(TErrorDetail& detail) {
  EndWaiting();
  ErrorDetailDialog dialog(detail, onHelpRequested, Parent());
  dialog.exec();
  // WriteBack runs even after a cancel, so detail always receives the dialog's final state.
  dialog.WriteBack(detail);
}

std::optional<std::string> QtUi::FileDialog(const TFileDialogRequest& request, bool save) {
  EndWaiting();
  QFileDialog dialog(Parent(), ToQt(request.caption), ToQt(request.directory),
                     QtFileFilter(request.filter));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving allows a name that does not exist yet, while opening requires an existing file.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The engine confirms an overwrite itself.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (!request.fileName.empty()) dialog.selectFile(ToQt(request.fileName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  // An accepted dialog whose first selected path is missing or empty answers like a cancel.
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return FromQt(chosen.first());
}

std::optional<std::string> QtUi::SaveFileDialog(const TFileDialogRequest& request) {
  return FileDialog(request, true);
}

std::optional<std::string> QtUi::OpenFileDialog(const TFileDialogRequest& request) {
  return FileDialog(request, false);
}

void QtUi::ShowTextWindow(const std::string& caption, const std::vector<std::string>& lines) {
  EndWaiting();
  QDialog dialog(Parent());
  dialog.setObjectName(QStringLiteral("TextWindow"));
  dialog.setWindowTitle(ToQt(caption));
  auto* layout = new QVBoxLayout(&dialog);
  auto* text = new QPlainTextEdit(ToQt(lines).join(QChar('\n')), &dialog);
  text->setObjectName(QStringLiteral("Memo1"));
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(text);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(box);
  const QFontMetrics metrics(text->font());
  // Sized for about 84 widths of 'M' by 30 lines of the fixed font, then kept within the screen.
  dialog.resize(metrics.horizontalAdvance(QChar('M')) * 84, metrics.lineSpacing() * 30);
  KeepOnScreen(&dialog);
  dialog.exec();
}

void QtUi::SetWindowTitle(const std::string& title) {
  // Kept so that SetMainWindow can apply it to a window that is set later.
  title_ = title;
  // The window marks an unsaved model with "*" where the placeholder stands.
  if (mainWindow_) mainWindow_->setWindowTitle(ToQt(title) + QStringLiteral("[*]"));
}

void QtUi::SetStatusText(const std::string& text) {
  // With no main window, the status text is dropped.
  if (mainWindow_) mainWindow_->statusBar()->showMessage(ToQt(text));
}

void QtUi::SetWaitCursor(bool waiting) {
  if (!waiting) {
    EndWaiting();
    return;
  }
  // Nested waits add nothing: the override cursor is set once, and a single EndWaiting clears it.
  if (waiting_ || !QApplication::instance()) return;
  waiting_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A command runs without returning to the event loop; once it is back
  // there the command has ended, so a forgotten hourglass ends as well.
  if (!cursorGuard_) cursorGuard_ = std::make_unique<QObject>();
  // The timer belongs to cursorGuard_, so it cannot fire into a destroyed QtUi. It fires only once
  // the running command has returned to the event loop.
  QTimer::singleShot(0, cursorGuard_.get(), [this] { EndWaiting(); });
}

void QtUi::Beep() {
  QApplication::beep();
}

TScreenInfo QtUi::Screen() const {
  TScreenInfo info;
  // Without a GUI application there is no screen, and the default-constructed info is returned.
  const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  if (!screen) return info;
  info.width = screen->size().width();
  info.height = screen->size().height();
  info.dpiX = qRound(screen->logicalDotsPerInchX());
  info.dpiY = qRound(screen->logicalDotsPerInchY());
  if (mainWindow_) {
    const QRect frame = mainWindow_->frameGeometry();
    info.windowWidth = frame.width();
    info.windowHeight = frame.height();
    // The client area is the central widget, or the whole window when no central widget is set.
    const QWidget* client = mainWindow_->centralWidget();
    const QSize clientSize = client ? client->size() : mainWindow_->size();
    info.clientWidth = clientSize.width();
    info.clientHeight = clientSize.height();
  } else {
    // Before the window exists it will fill the available area; the frame
    // and menu take what they take on a common desktop.
    const QSize available = screen->availableSize();
    info.windowWidth = available.width();
    info.windowHeight = available.height();
    // Takes the default TScreenInfo's window-minus-client margin off the available size. If that
    // margin were 8 by 54, a 1920 by 1040 area would give a client of 1912 by 986.
    info.clientWidth = available.width() - (TScreenInfo{}.windowWidth - TScreenInfo{}.clientWidth);
    info.clientHeight =
        available.height() - (TScreenInfo{}.windowHeight - TScreenInfo{}.clientHeight);
  }
  return info;
}

void QtUi::ShowTextViewer(TTextViewer& viewer) {
  EndWaiting();
  TextViewerWindow window(viewer, Parent());
  window.exec();
}

bool QtUi::PrintTextPages(const TTextPrintJob& job) {
  EndWaiting();
  // At most 255 pages are offered. An empty job prints nothing and answers false.
  const int count = std::min(static_cast<int>(job.pages.size()), kMaxPrintPages);
  if (count == 0) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Portrait);
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    // Without an installed printer the pages go into a PDF file.
    const QString path = QFileDialog::getSaveFileName(
        Parent(), TrQt("Imprimer dans un fichier PDF"),
        job.pdfName.empty() ? PdfNameFor(job.documentName) : ToQt(job.pdfName),
        QStringLiteral("PDF (*.pdf)"));
    // Cancelling the file dialog prints nothing and answers false.
    if (path.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Without a print dialog there is no range to choose, so every page from 1 to count goes into
    // the PDF.
    return PrintTextPagesOn(printer, job, 1, count);
  }
  QPrintDialog dialog(&printer, Parent());
  // The dialog limits the choice to pages 1 to count and preselects all of them.
  dialog.setMinMax(1, count);
  dialog.setFromTo(1, count);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialog.exec() != QDialog::Accepted) return false;
  int first = 1;
  int last = count;
  // A range is used only when the user picked one. A last page before the first is raised to the
  // first, so a range from 5 to 3 prints page 5 alone.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = printer.fromPage();
    last = std::max(printer.toPage(), first);
  }
  return PrintTextPagesOn(printer, job, first, last);
}

std::optional<std::array<long double, 4>> QtUi::EditDiagramLimits(
    const TDiagramLimitsRequest& request) {
  EndWaiting();
  DiagramLimitsDialog dialog(request, onHelpRequested, Parent());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Limits();
}

Ui::TStartResult QtUi::StartProgram(const std::string& program,
                                    const std::vector<std::string>& arguments,
                                    const std::string& workingDirectory) {
  return StartResultOf(StartProgramDetached(program, arguments, workingDirectory));
}

std::optional<int> QtUi::BrowseTable(const TTableBrowse& browse) {
  EndWaiting();
  TableBrowseDialog dialog(browse, Parent());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const int record = dialog.CurrentRecord();
  // A current record below 1 means no record, and answers like a cancel.
  if (record < 1) return std::nullopt;
  return record;
}

bool QtUi::EditOperatingData(TOperatingData& data) {
  EndWaiting();
  OperatingDataDialog dialog(data, onHelpRequested, Parent());
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog's values reach data only after acceptance.
  dialog.Store();
  return true;
}

Ui::TListAnswer QtUi::EditList(const TListEditor& list) {
  EndWaiting();
  ListEditorDialog dialog(list, onHelpRequested, Parent());
  // A cancel answers a default-constructed TListAnswer.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.Answer();
}

bool QtUi::EditForm(TForm& form) {
  EndWaiting();
  FormDialog dialog(form, onHelpRequested, Parent());
  return dialog.exec() == QDialog::Accepted;
}

bool QtUi::EditGrid(TGrid& grid) {
  EndWaiting();
  GeometryTableDialog dialog(grid, onHelpRequested, Parent());
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Store();
  return true;
}

bool QtUi::EditViewAngles(TViewAngles& view) {
  EndWaiting();
  TForm_cadutil8 dialog(view, onHelpRequested, Parent());
  return dialog.exec() == QDialog::Accepted;
}

bool QtUi::EditPlotSettings(TPlotSettings& settings) {
  EndWaiting();
  return RunPlotSettingsForm(settings, onHelpRequested, Parent());
}

bool QtUi::PreviewImport(TImportPreview& preview) {
  EndWaiting();
  TImportPreviewDialog dialog(preview, onHelpRequested, Parent());
  // Acceptance alone is not enough: a refusal left in preview also answers false.
  return dialog.exec() == QDialog::Accepted && preview.refusal.empty();
}

bool QtUi::EditParameterStudy(TParameterStudy& study) {
  EndWaiting();
  TParameterStudyDialog dialog(study, onHelpRequested, Parent());
  // At the right edge of the screen, so that the diagram the study draws
  // in the window stays in sight beside it.
  const QSize largest = LargestClientSize(&dialog);
  // Shrinks the dialog to the largest client size. It is then placed at the top right, with
  // frameWidth, the area width that client size leaves over, kept clear for the frame. For an area
  // 1920 wide starting at x 0, a largest width of 1904 and a dialog 600 wide, frameWidth is 16 and
  // x is 1920 - 600 - 16 = 1304.
  dialog.resize(dialog.size().boundedTo(largest));
  const QRect area = AvailableArea(&dialog);
  const int frameWidth = area.width() - largest.width();
  dialog.move(area.right() + 1 - dialog.width() - frameWidth, area.top());
  KeepOnScreen(&dialog);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace zod9
