/*
 * The "Print All" command: a dialog of tick boxes in four groups, then the ticked diagram pages
 * printed as one landscape document. `RunPrintAll` stops at once on a fatal error and stores the
 * ticks the dialog returns. It then picks a target: the system's print dialog, or a PDF file when
 * the system has no printer. It hands the pages to `PrintAllOnPrinter`, which drives
 * `PrintDiagramPages` with a painter opened on demand.
 */
#include "app/PrintAllDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/DrawingWindow.h"
#include "app/QtText.h"
#include "base/CodePage.h"
#include "base/Paths.h"
#include "messages/ErrorTexts.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

// The boxes form a 4×4 block, one column per group, and each starts ticked as in `ticks`.
PrintAllDialog::PrintAllDialog(const TPrintAllTicks& ticks, QWidget* parent) : QDialog(parent) {
  setWindowTitle(TrQt("Print Diagram"));
  setObjectName(QStringLiteral("PrintAllDialog"));
  auto* layout = new QVBoxLayout(this);
  auto* groups = new QGridLayout;
  const auto& captions = PrintAllCaptions();
  static const char* const kGroups[] = {"Fq", "Mb", "s", "phi"};
  for (int g = 0; g < 4; ++g) {
    auto* group = new QGroupBox(QString::fromLatin1(kGroups[g]), this);
    auto* column = new QVBoxLayout(group);
    for (int k = 0; k < 4; ++k) {
      // Boxes, captions and ticks share one index, 4*g+k. For example, group 2, row 1 is index 9,
      // and its object name is CheckBox_10 because names count from 1.
      const size_t box = static_cast<size_t>(4 * g + k);
      boxes_[box] = new QCheckBox(QString::fromLatin1(captions[box]), group);
      boxes_[box]->setObjectName(QStringLiteral("CheckBox_%1").arg(box + 1));
      boxes_[box]->setChecked(ticks[box]);
      column->addWidget(boxes_[box]);
    }
    groups->addWidget(group, 0, g);
  }
  layout->addLayout(groups);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(TrQt("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("Button_ok"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(TrQt("Annuler"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Button_cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

TPrintAllTicks PrintAllDialog::Ticks() const {
  TPrintAllTicks ticks{};
  for (size_t i = 0; i < boxes_.size(); ++i) ticks[i] = boxes_[i]->isChecked();
  return ticks;
}

// Painting goes through two callbacks: one opens the painter on the printer, the other paints one
// page. Landscape is set here as well, so a direct caller gets the same orientation as
// `RunPrintAll`.
int PrintAllOnPrinter(Workspace& ws, TFkorvgra& drawing, QPrinter& printer,
                      const TPrintAllTicks& ticks) {
  printer.setPageOrientation(QPageLayout::Landscape);
  QPainter painter;
  const int printed = PrintDiagramPages(
      ws, ticks, [&] { return painter.begin(&printer); },
      [&](bool first) {
        // A page break only between two pages: no blank sheet at the end.
        if (!first && !printer.newPage()) return false;
        drawing.PaintPage(painter, printer);
        return true;
      });
  // The painter may never have been opened, or opening it may have failed, so it is ended only
  // when active.
  if (painter.isActive()) painter.end();
  return printed;
}

void RunPrintAll(Workspace& ws, TFkorvgra& drawing, TPrintAllTicks& ticks, QWidget* parent) {
  // The abort flag is cleared at the start, so only this run decides it. A fatal flag already set
  // shows the error list and prints nothing.
  ws.messages.AbortFlag = false;
  if (ws.messages.FatalFlag) {
    ShowErrorList(ws);
    return;
  }
  PrintAllDialog dialog(ticks, parent);
  if (dialog.exec() != QDialog::Accepted) {
    ws.messages.AbortFlag = true;
    return;
  }
  // The ticks are kept before the emptiness check, so the choice comes back next time even when it
  // selects no page. In that case the command ends without a message.
  ticks = dialog.Ticks();
  if (PrintAllPages(ticks).empty()) return;

  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  // With no printer on the system, the pages go to a PDF file. Its default name is the current
  // file's base name plus ".pdf", or "diagrams.pdf" when no file is open. It is written at 600
  // dpi.
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    TFileDialogRequest request;
    request.caption = "PDF";
    const std::string name = ws.shell.currentFileName;
    request.fileName = (name.empty() ? std::string("diagrams") : BaseNameOf(name)) + ".pdf";
    request.directory = ws.shell.fileDirectory;
    request.filter = "PDF (*.pdf)|*.pdf";
    const std::optional<std::string> path = ws.ui.SaveFileDialog(request);
    if (!path) {
      ws.messages.AbortFlag = true;
      return;
    }
    // The name check is left to `CheckNewFileName`. When it refuses, the command ends without
    // touching the abort flag.
    if (!CheckNewFileName(ws, *path)) return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(*path));
    printer.setResolution(600);
  } else {
    QPrintDialog printDialog(&printer, parent);
    if (printDialog.exec() != QDialog::Accepted) {
      ws.messages.AbortFlag = true;
      return;
    }
  }
  const int printed = PrintAllOnPrinter(ws, drawing, printer, ticks);
  // The drawing is replayed after printing, whether or not any page came out.
  drawing.Replay();
  // An error is reported only if no page was printed and no fatal or abort flag is already set.
  // This keeps a second message from following a cause that was already reported.
  if (printed == 0 && !ws.messages.FatalFlag && !ws.messages.AbortFlag) {
    ws.messages.AbortFlag = true;
    ShowError(ws, TrCp850(Oem("impression impossible : ")) + printer.printerName().toStdString());
  }
}

}  // namespace zod9
