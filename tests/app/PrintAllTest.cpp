// "Print All" into PDF files: one landscape page per ticked box in the
// order of the groups, no blank last page, nothing for no tick; the dialog
// "Print Diagram" keeps its ticks for the run.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

#include "app/DrawingWindow.h"
#include "app/ModalDriver.h"
#include "app/PrintAllDialog.h"
#include "base/Paths.h"
#include "calc/ShaftFixtures.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using test::Find;
using test::WhenModal;

// The command's standard error is merged into its output by " 2>&1", and every line it prints is
// collected. pclose, held as the unique_ptr's deleter, closes the pipe on return. If popen fails,
// the pointer is null and the result is empty.
std::string Shell(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  std::string output;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  return output;
}

// The count comes from pdfinfo's "Pages:" line. The result is -1 when that line is missing or does
// not parse, as for a file that does not exist, so such a file cannot pass for a real page count.
int PageCount(const std::string& pdf) {
  const std::string info = Shell("/usr/bin/pdfinfo " + pdf);
  const size_t at = info.find("Pages:");
  int pages = -1;
  if (at != std::string::npos) std::sscanf(info.c_str() + at, "Pages: %d", &pages);
  return pages;
}

// The drawing-area settings are 639 x 479, one pixel less each way than the widget's 640 x 480.
// Files go into the test's own temporary directory.
class PrintAllTest : public ::testing::Test {
 protected:
  PrintAllTest() {
    ws.settings.DrawingAreaWidth = 639;
    ws.settings.DrawingAreaHeight = 479;
    ws.settings.TempDir = dir.Dir();
    test::SteppedShaftOnSupports(ws.model, 2, 200);
    drawing.resize(640, 480);
  }

  // The printer writes a PDF at 300 dpi. The value PrintAllOnPrinter returns is compared below
  // with the number of pages in the file.
  int PrintToPdf(const TPrintAllTicks& ticks, const std::string& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    printer.setResolution(300);
    return PrintAllOnPrinter(ws, drawing, printer, ticks);
  }

  // Members are built in declaration order, and ws takes ui while drawing takes ws. Moving any of
  // them above what it takes would hand over an object not yet constructed.
  test::TTempDir dir;
  ScriptedUi ui;
  Workspace ws{ui};
  TFkorvgra drawing{ws};
};

TEST_F(PrintAllTest, OnePageALandscapeSheetPerTickInTheOrderOfTheGroups) {
  // The page checks read the file back with pdfinfo and pdftotext, so the test is skipped without
  // them.
  if (!FileExists("/usr/bin/pdfinfo")) GTEST_SKIP() << "poppler-utils are not installed";
  TPrintAllTicks none{};
  // No tick gives a count of 0, and no file is created at all.
  EXPECT_EQ(PrintToPdf(none, dir.File("none.pdf")), 0);
  EXPECT_FALSE(FileExists(dir.File("none.pdf")));

  TPrintAllTicks three{};
  three[0] = three[5] = three[15] = true;  // Fq xy, Mb xz, phi xy,xz,res
  EXPECT_EQ(PrintToPdf(three, dir.File("three.pdf")), 3);
  EXPECT_EQ(PageCount(dir.File("three.pdf")), 3);
  // (The reader writes the "fl" of "flexion" as a ligature.)
  const std::vector<std::string> titles = {"loi de la force de cisaillement (xy-plan)",
                                           "loi du moment de", "angle de pliage (xz-plan)"};
  // pdftotext reads only the given page, and "-" sends its text to standard output. The page's
  // index picks the expected title.
  for (int page = 1; page <= 3; ++page) {
    const std::string text = Shell("/usr/bin/pdftotext -f " + std::to_string(page) + " -l " +
                                   std::to_string(page) + " " + dir.File("three.pdf") + " -");
    EXPECT_NE(text.find(titles[static_cast<size_t>(page - 1)]), std::string::npos) << page << "\n"
                                                                                   << text;
    // Page 2's title is cut short before the ligature, so its plane is checked on its own.
    if (page == 2) {
      EXPECT_NE(text.find("(xz-plan)"), std::string::npos) << text;
    }
  }
  // Landscape: every page wider than high.
  const std::string sizes = Shell("/usr/bin/pdfinfo -f 1 -l 3 " + dir.File("three.pdf"));
  // With -f and -l, pdfinfo prints one line per page that begins with "Page" and holds "size: w x
  // h". Only those lines are parsed. rfind with position 0 tests that prefix.
  int pages = 0;
  std::istringstream lines(sizes);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("size:");
    if (line.rfind("Page", 0) != 0 || at == std::string::npos) continue;
    double w = 0, h = 0;
    ASSERT_EQ(std::sscanf(line.c_str() + at, "size: %lf x %lf", &w, &h), 2) << line;
    EXPECT_GT(w, h);
    ++pages;
  }
  EXPECT_EQ(pages, 3);

  // Ticking every box gives 16 pages, and the returned count matches.
  TPrintAllTicks all{};
  all.fill(true);
  EXPECT_EQ(PrintToPdf(all, dir.File("all.pdf")), 16);
  EXPECT_EQ(PageCount(dir.File("all.pdf")), 16);
}

// The calculation succeeds first, and only then is FatalFlag set. With the flag set, a ticked box
// still prints nothing and creates no file.
TEST_F(PrintAllTest, FatalCalculationPrintsNothing) {
  ASSERT_TRUE(Calculate(ws));
  ws.messages.FatalFlag = true;
  TPrintAllTicks ticks{};
  ticks[1] = true;
  EXPECT_EQ(PrintToPdf(ticks, dir.File("fatal.pdf")), 0);
  EXPECT_FALSE(FileExists(dir.File("fatal.pdf")));
}

TEST_F(PrintAllTest, DialogKeepsItsTicksAndNothingTickedPrintsNothing) {
  // With any printer installed, a printer's own dialog would open in place of the file prompt.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer dialog would open";
  TPrintAllTicks ticks{};
  WhenModal([](QWidget* dialog) {
    // The box names count from one and the ticks from zero, so CheckBox_5 shows up as ticks[4].
    Find<QCheckBox>(dialog, "CheckBox_5")->setChecked(true);  // Mb xy
    static_cast<QDialog*>(dialog)->accept();
  });
  // The queued name answers the file prompt of this first run.
  ui.QueueFile(dir.File("mb.pdf"));
  RunPrintAll(ws, drawing, ticks, nullptr);
  EXPECT_TRUE(ticks[4]);
  EXPECT_TRUE(FileExists(dir.File("mb.pdf")));

  bool kept = false;
  // The second run's dialog records whether the box is still ticked from the first run, then
  // unticks it before OK.
  WhenModal([&](QWidget* dialog) {
    kept = Find<QCheckBox>(dialog, "CheckBox_5")->isChecked();
    Find<QCheckBox>(dialog, "CheckBox_5")->setChecked(false);
    static_cast<QDialog*>(dialog)->accept();
  });
  RunPrintAll(ws, drawing, ticks, nullptr);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(ui.QueuesEmpty());  // no file asked for: nothing to print
}

}  // namespace
}  // namespace zod9
