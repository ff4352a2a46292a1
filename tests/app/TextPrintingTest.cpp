/*
 * Tests the printing of text reports and the file dialogs of QtUi. It checks that a page range is
 * clamped to the job and that a range past the last page prints nothing. With no printer
 * installed, the pages go to a PDF file chosen in a save dialog. A report wider than the page is
 * drawn in a smaller font, which is checked on the words pdftotext finds in the PDF. Each dialog
 * is answered by a test::WhenModal callback that is registered before the call that opens the
 * dialog.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>

#include "ModalDriver.h"
#include "app/PrintFont.h"
#include "app/QtUi.h"
#include "app/TextPagePrinter.h"

namespace zod9 {
namespace {

// A three-page job of 66 lines per page, with an accented character on its last page.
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
  // This relies on the first "/Count " in the file being the page tree's total, as Qt writes it.
  // It returns -1 when the file cannot be read or has no count.
  const qsizetype at = pdf.indexOf("/Count ");
  // Up to four characters follow the key and are cut at the first newline, so "/Count 2\n" gives
  // 2.
  return at < 0 ? -1 : pdf.mid(at + 7, 4).split('\n').first().trimmed().toInt();
}

TEST(TextPrintingTest, PrintsTheChosenPages) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pages.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  // Pages 2 to 9 of a three-page job print pages 2 and 3 only, so the PDF holds two pages.
  EXPECT_TRUE(PrintTextPagesOn(printer, ThreePages(), 2, 9));  // clamped to the job
  EXPECT_EQ(PdfPageCount(path), 2);

  QPrinter none(QPrinter::HighResolution);
  none.setOutputFormat(QPrinter::PdfFormat);
  none.setOutputFileName(dir.filePath(QStringLiteral("none.pdf")));
  // A range that starts after page 3 prints nothing and reports failure.
  EXPECT_FALSE(PrintTextPagesOn(none, ThreePages(), 4, 5));
}

TEST(TextPrintingTest, WithoutAPrinterThePagesGoToAPdfFile) {
  // The save dialog is expected only when no printer is listed, so the test is skipped on a
  // machine that has one.
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("report.pdf"));
  QString proposed;
  // Records the name the dialog first proposes, then answers with the test's own path so the PDF
  // lands in the temporary folder.
  test::WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    proposed = dialog->selectedFiles().value(0);
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
  });
  QtUi ui;
  Ui::TTextPrintJob job = ThreePages();
  // pdfName gives the proposed PDF name, while documentName stays the report's temporary file.
  job.pdfName = dir.filePath(QStringLiteral("welle.pdf")).toStdString();
  EXPECT_TRUE(ui.PrintTextPages(job));
  // The data file's name in its folder, not the report's scratch name.
  EXPECT_EQ(proposed, dir.filePath(QStringLiteral("welle.pdf")));
  // With no range given, all three pages are written.
  EXPECT_EQ(PdfPageCount(path), 3);
}

// The words pdftotext finds on the first page with their right edges, and
// the page width, in points.
struct TPdfWords {
  double pageWidth = 0;
  std::vector<std::pair<QString, double>> words;
};

// Runs pdftotext with bounding boxes on page 1 only, into an HTML file next to the PDF, which is
// removed after reading. Any failure returns pageWidth 0, which the caller's assertion catches.
TPdfWords FirstPageWords(const QString& pdf) {
  TPdfWords result;
  const QString html = pdf + QStringLiteral(".html");
  const std::string command = "pdftotext -bbox -f 1 -l 1 '" + pdf.toStdString() + "' '" +
                              html.toStdString() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return result;
  QFile file(html);
  if (!file.open(QIODevice::ReadOnly)) return result;
  const QString text = QString::fromUtf8(file.readAll());
  file.close();
  QFile::remove(html);
  const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\""));
  result.pageWidth = page.match(text).captured(1).toDouble();
  // This depends on pdftotext writing the attributes in the order xMin, yMin, xMax, yMax; only
  // xMax and the word's text are kept.
  const QRegularExpression word(
      QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" "
                     "yMax=\"[0-9.]+\">([^<]*)</word>"));
  for (auto it = word.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    result.words.push_back({m.captured(2), m.captured(1).toDouble()});
  }
  return result;
}

// A fixed-column report wider than the page at the configured size is
// printed smaller, so that its widest line ends inside the page frame.
TEST(TextPrintingTest, TheWidestLineFitsThePage) {
  // Without pdftotext the printed result cannot be measured.
  if (std::system("command -v pdftotext > /dev/null") != 0) GTEST_SKIP() << "no pdftotext";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("wide.pdf"));
  Ui::TTextPrintJob job;
  job.documentName = "wide";
  job.font = {"Courier New", 10, 0};
  job.linesPerPage = 66;
  // The wide line is 128 characters: BEGIN, 120 dashes and END.
  const std::string wide = "BEGIN" + std::string(120, '-') + "END";
  job.pages = {{"court", wide, "x = 1"}};
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  // At 10 points the line is far wider than an A4 or Letter page.
  EXPECT_GT(QFontMetricsF(QFont(PrintFontOf(job.font), &printer), &printer)
                .horizontalAdvance(QString::fromStdString(wide)),
            printer.pageLayout().paintRectPixels(printer.resolution()).width());
  const QFont fitted = ReportPageFont(printer, job);
  EXPECT_LT(fitted.pointSizeF(), 10);
  EXPECT_GT(fitted.pointSizeF(), 5);  // only as small as needed
  ASSERT_TRUE(PrintTextPagesOn(printer, job, 1, 1));

  const TPdfWords found = FirstPageWords(path);
  ASSERT_GT(found.pageWidth, 0);
  // The right edge of each word must stay inside the page width less the right margin, both in
  // points, with half a point of tolerance.
  const double rightMargin = printer.pageLayout().marginsPoints().right();
  bool whole = false;
  for (const auto& [text, xMax] : found.words) {
    EXPECT_LE(xMax, found.pageWidth - rightMargin + 0.5) << text.toStdString();
    // A word that both begins with BEGIN and ends with END shows the wide line was printed as one
    // unbroken run.
    if (text.endsWith(QStringLiteral("END")) && text.startsWith(QStringLiteral("BEGIN")))
      whole = true;
  }
  EXPECT_TRUE(whole) << "the widest line is not on the page in one piece";

  // A report that fits keeps its configured size.
  job.pages = {{"court"}};
  EXPECT_EQ(ReportPageFont(printer, job).pointSizeF(), 10);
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
  // Accepting without picking a file returns the proposed name joined to the starting directory.
  EXPECT_EQ(ui.SaveFileDialog(request),
            std::optional<std::string>(dir.path().toStdString() + "/arbre.ax9"));
  EXPECT_EQ(directory, dir.path());
  EXPECT_EQ(title, QStringLiteral("Enregistrer"));
  // The "pattern|pattern" filter reaches Qt as a named filter that also matches the upper-case
  // extension.
  EXPECT_EQ(filters, QStringList{QStringLiteral("*.ax9 (*.ax9 *.AX9)")});

  // A rejected open dialog yields no file name.
  test::WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(ui.OpenFileDialog(request), std::nullopt);
}

}  // namespace
}  // namespace zod9
