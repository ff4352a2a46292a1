#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "ModalDriver.h"
#include "app/QtUi.h"
#include "app/TextPagePrinter.h"

namespace zod9 {
namespace {

Ui::TTextPrintJob ThreePages() {
  Ui::TTextPrintJob job;
  job.documentName = "/tmp/$OUT1.TMP";
  job.pages = {{"page 1", "ligne 2"}, {"page 2"}, {"page 3 é"}};
  job.linesPerPage = 66;
  return job;
}

// The page count of a PDF written by Qt, read from its page tree.
int PdfPageCount(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray pdf = file.readAll();
  const qsizetype at = pdf.indexOf("/Count ");
  return at < 0 ? -1 : pdf.mid(at + 7, 4).split('\n').first().trimmed().toInt();
}

TEST(TextPrintingTest, PrintsTheChosenPages) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pages.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  EXPECT_TRUE(PrintTextPagesOn(printer, ThreePages(), 2, 9));  // clamped to the job
  EXPECT_EQ(PdfPageCount(path), 2);

  QPrinter none(QPrinter::HighResolution);
  none.setOutputFormat(QPrinter::PdfFormat);
  none.setOutputFileName(dir.filePath(QStringLiteral("none.pdf")));
  EXPECT_FALSE(PrintTextPagesOn(none, ThreePages(), 4, 5));
}

TEST(TextPrintingTest, WithoutAPrinterThePagesGoToAPdfFile) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("report.pdf"));
  QString proposed;
  test::WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    proposed = dialog->selectedFiles().value(0);
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
  });
  QtUi ui;
  EXPECT_TRUE(ui.PrintTextPages(ThreePages()));
  EXPECT_TRUE(proposed.endsWith(QStringLiteral("$OUT1.pdf"))) << proposed.toStdString();
  EXPECT_EQ(PdfPageCount(path), 3);
}

TEST(TextPrintingTest, SaveDialogStartsInTheDirectoryWithTheProposedName) {
  QTemporaryDir dir;
  TFileDialogRequest request;
  request.caption = "Enregistrer";
  request.directory = dir.path().toStdString();
  request.fileName = "arbre.ax9";
  request.filter = "*.ax9|*.ax9";
  QString directory, title;
  QStringList filters;
  test::WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    directory = dialog->directory().absolutePath();
    title = dialog->windowTitle();
    filters = dialog->nameFilters();
    static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
  });
  QtUi ui;
  EXPECT_EQ(ui.SaveFileDialog(request),
            std::optional<std::string>(dir.path().toStdString() + "/arbre.ax9"));
  EXPECT_EQ(directory, dir.path());
  EXPECT_EQ(title, QStringLiteral("Enregistrer"));
  EXPECT_EQ(filters, QStringList{QStringLiteral("*.ax9 (*.ax9 *.AX9)")});

  test::WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(ui.OpenFileDialog(request), std::nullopt);
}

}  // namespace
}  // namespace zod9
