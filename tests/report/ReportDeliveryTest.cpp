/*
 * Runs one small report through each output device and checks where it lands: the screen viewer,
 * printer port, file, Windows printer, external program, tab text, HTML, DOS text and batch text.
 * ReportDeliveryTest builds on ChannelTest, which supplies the scratch directory dir, the
 * workspace ws and the scripted ui. SmallReport sets the header, opens the device, writes lines, a
 * table and a four-column row, then closes the output. The devices consume the ui's queued
 * answers, files, print choices and viewer actions during that run, so each test queues them
 * before calling SmallReport. The written text is compared with golden files after Masked hides
 * the scratch path.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "base/CodePage.h"
#include "report/ChannelFixture.h"
#include "report/LayoutStyle.h"
#include "report/OutputChannel.h"
#include "report/ReportPrinting.h"
#include "report/ReportTable.h"

namespace zod9 {
namespace {

using test::ChannelTest;

// Expected files live beside this test. Run the tests with
// ZOD9_REGENERATE_GOLDEN=1 to rewrite them, then review the difference.
std::string GoldenPath(const std::string& name) {
  // The golden folder is reached relative to the data directory that the ZOD9_DATA_DIR macro names
  // at compile time.
  return std::string(ZOD9_DATA_DIR) + "/../tests/report/golden/" + name;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The file is read in binary, so CR LF endings and code page bytes reach the comparison
  // unchanged; a file that cannot be opened yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void ExpectGolden(const std::string& name, const std::string& actual) {
  // Any value of the variable, even an empty one, makes getenv return non-null, so the file is
  // rewritten and nothing is compared.
  if (std::getenv("ZOD9_REGENERATE_GOLDEN")) {
    std::ofstream(GoldenPath(name), std::ios::binary) << actual;
    return;
  }
  // Asserting stops the helper before it compares against an empty read, so a missing golden file
  // is reported by its path rather than as a whole-text mismatch.
  ASSERT_TRUE(std::filesystem::exists(GoldenPath(name))) << GoldenPath(name);
  EXPECT_EQ(actual, ReadFile(GoldenPath(name))) << "golden file " << name;
}

struct ReportDeliveryTest : ChannelTest {
  void SetUp() override {
    ChannelTest::SetUp();  // runs in the scratch directory
    // The title fields are set after the base SetUp; info1 holds an accented letter passed through
    // Oem, as SmallReport's header does.
    ws.model.Title.headerLine = "Welle 1\tno.Dessin4711";
    ws.model.Title.info1 = Oem("Info ä");
    ws.model.Title.info2 = "Info 2";
  }

  // The scratch directory differs from run to run.
  std::string Masked(std::string text) const {
    // The search restarts from the beginning after each replacement, so the replacement text must
    // not contain the scratch path. With Dir() "/tmp/x1/", "/tmp/x1/out.txt" becomes
    // "<TEMP>/out.txt".
    for (size_t at = text.find(dir.Dir()); at != std::string::npos; at = text.find(dir.Dir())) {
      text.replace(at, dir.Dir().size(), "<TEMP>/");
    }
    return text;
  }

  // The private copies for the viewer and the text program in the scratch directory.
  std::vector<std::string> ViewerCopies() const {
    std::vector<std::string> copies;
    // Only the top level of the scratch directory is scanned, and full paths are collected.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Dir())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("outwin.") && name.ends_with(".txt")) copies.push_back(entry.path());
    }
    return copies;
  }
  std::string ViewerCopy() const {
    const std::vector<std::string> copies = ViewerCopies();
    // EXPECT lets the test go on; with no copy found, an empty path is returned so that later
    // comparisons fail instead of indexing an empty vector.
    EXPECT_EQ(copies.size(), 1u);
    return copies.empty() ? std::string() : copies[0];
  }

  // One small report: header, lines, a table, a four-column row.
  void SmallReport(int device) {
    SetHeaderLines(ws, "Rapport", NameNumberLine("Welle 1", "4711"), Oem("Info ä"), "Info 2", "",
                   0);
    Open(device);
    // An ASSERT in this void helper returns only from SmallReport, so nothing is written to a
    // channel that did not open; the calling test still runs its checks.
    ASSERT_FALSE(ws.messages.AbortFlag);
    PageHeader(ws, true, 0);
    ReportLine(ws, "");
    ReportLine(ws, "GEOMETRIE D'ARBRE");
    {
      // The block ends the table's lifetime before ReportRow4, so whatever the table does on
      // destruction happens before the next row.
      TReportTable table(ws, {{5, "Nr."}, {11, Oem(" Pos.x [mm]")}, {11, "   r [mm]"}});
      table.AddRow({"  1", "      0.00", "  0.500"});
      table.AddRow({"  2", "     50.00", "  1.000"});
    }
    ReportRow4(ws, Oem("Module d'élasticité"), "E", "MPa", " 210000.5");
    // These characters are markup in HTML; html.htm records how they are written.
    ReportLine(ws, "a < b & c");
    PageEnd(ws);
    // The viewer, print and program entries are present once SmallReport returns, so delivery
    // happens no later than this call.
    OutputClose(ws);
  }
};

TEST_F(ReportDeliveryTest, Screen) {
  std::string reportFile, copy, shown;
  // The action runs while the viewer is open, the only moment the report file and its copy both
  // exist, so their names and text are captured here. The window position set here is checked
  // later in the settings.
  ui.viewerAction = [&](Ui::TTextViewer& viewer) {
    reportFile = ws.report.fileName;
    EXPECT_TRUE(std::filesystem::exists(reportFile));
    copy = ViewerCopy();
    shown = ReadFile(copy);
    viewer.left = 77;  // the user moved the window
  };
  SmallReport(tdScreen);
  const auto viewers = ui.Entries("viewer");
  ASSERT_EQ(viewers.size(), 1u);
  EXPECT_EQ(viewers[0].caption, "AX9+ - " + copy);
  EXPECT_EQ(ws.settings.TextWindow.left, 77);
  EXPECT_FALSE(std::filesystem::exists(reportFile)) << "the temporary report is removed";
  EXPECT_TRUE(ViewerCopies().empty()) << "the viewer's copy is removed";
  // The golden text comes from what was read during viewing, because the copy is gone by now.
  ExpectGolden("screen.txt", Masked(shown));
}

// A link planted at the old fixed name redirects nothing, and the copy is
// the user's own, under a name no other run uses.
TEST_F(ReportDeliveryTest, ViewerCopyIsPrivateAndUnique) {
  const std::string victim = dir.File("victim.txt");
  dir.Write("victim.txt", "keep");
  // If the report were written through this link, the victim file would change.
  std::filesystem::create_symlink(victim, dir.File("outwin.txt"));
  std::set<std::string> names;
  ui.viewerAction = [&](Ui::TTextViewer& viewer) {
    // The copy's path is the caption minus its fixed prefix.
    const std::string copy = viewer.caption.substr(std::string("AX9+ - ").size());
    names.insert(copy);
    EXPECT_FALSE(std::filesystem::is_symlink(copy));
    const auto perms = std::filesystem::status(copy).permissions();
    // No group or other permission bits may be set, so only the owner can read the copy.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
  };
  SmallReport(tdScreen);
  SmallReport(tdScreen);
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(names.count(dir.File("outwin.txt")), 0u);
  EXPECT_EQ(ReadFile(victim), "keep");
}

TEST_F(ReportDeliveryTest, PrinterPort) {
  ui.QueueAnswer(TAnswer::No);  // no pause
  SmallReport(tdPrinterPort);
  // The printer port's output lands in the file lp0 of the scratch directory.
  ExpectGolden("printer-port.txt", Masked(dir.Read("lp0")));
}

TEST_F(ReportDeliveryTest, File) {
  // The name is queued without an extension; ".txt" is added, as the message and the read of
  // bericht.txt show.
  ui.QueueFile(dir.File("bericht"));
  SmallReport(tdFile);
  // The save dialog's entry holds the start directory and the filter pair.
  EXPECT_EQ(ui.Entries("save").at(0).text, "/data/|*.txt|*.txt");
  const std::string copy = ViewerCopy();
  EXPECT_EQ(ui.Boxes(TBoxKind::Message),
            std::vector<std::string>{dir.File("bericht.txt") + " et les fichiers Windows " + copy +
                                     " ont été crées.."});
  // The copy is the UTF-8 form of the CP850 file.
  EXPECT_EQ(ReadFile(copy), Cp850ToUtf8(dir.Read("bericht.txt")));
  ExpectGolden("file.txt", Masked(dir.Read("bericht.txt")));
}

TEST_F(ReportDeliveryTest, WindowsPrinter) {
  ui.QueuePrint(true);
  SmallReport(tdWindowsPrinter);
  ASSERT_EQ(ui.printJobs.size(), 1u);
  const auto& job = ui.printJobs[0];
  EXPECT_EQ(job.linesPerPage, 66);
  EXPECT_EQ(job.font.name, "Courier New");
  ASSERT_EQ(job.pages.size(), 1u);
  std::string printed;
  // The printed pages are rebuilt with one newline per line so they can be compared with the
  // golden text.
  for (const auto& line : job.pages[0]) printed += line + "\n";
  // The intermediate file is removed once printing is done.
  EXPECT_FALSE(std::filesystem::exists(dir.File("$OUT1.TMP")));
  ExpectGolden("windows-printer.txt", Masked(printed));
}

TEST_F(ReportDeliveryTest, ExternalProgram) {
  SmallReport(tdExternalProgram);
  ASSERT_EQ(ui.startedPrograms.size(), 1u);
  EXPECT_EQ(ui.startedPrograms[0].program, "/bin/true");
  // The copy outlives the run, since it is read again for the golden comparison.
  EXPECT_EQ(ui.startedPrograms[0].arguments, std::vector<std::string>{ViewerCopy()});
  ExpectGolden("external-program.txt", Masked(ReadFile(ViewerCopy())));
}

TEST_F(ReportDeliveryTest, TabText) {
  SmallReport(tdTabText);
  SmallReport(tdTabText);
  EXPECT_EQ(ws.report.spreadsheetCount, 2);
  // The scratch files of the two exports are gone; their copies stay.
  EXPECT_FALSE(std::filesystem::exists(ws.report.fileName));
  for (const auto& entry : std::filesystem::directory_iterator(dir.Dir())) {
    // Scratch files of the export start with "$$$"; the numbered copies "$$1.txt" and "$$2.txt" do
    // not, so they pass.
    EXPECT_FALSE(entry.path().filename().string().starts_with("$$$")) << entry.path();
  }
  EXPECT_TRUE(std::filesystem::exists(dir.File("$$1.txt")));
  ExpectGolden("tab-text.txt", Masked(dir.Read("$$2.txt")));
}

TEST_F(ReportDeliveryTest, Html) {
  // /bin/true succeeds, so the browser launch is recorded without a real browser.
  ws.settings.HtmlBrowser = "/bin/true";
  SmallReport(tdHtml);
  EXPECT_EQ(ws.report.fileName, dir.File("ax9.htm"));
  ASSERT_EQ(ui.startedPrograms.size(), 1u);
  EXPECT_EQ(ui.startedPrograms[0].arguments, std::vector<std::string>{dir.File("ax9.htm")});
  ExpectGolden("html.htm", Masked(dir.Read("ax9.htm")));
}

TEST_F(ReportDeliveryTest, DosText) {
  SmallReport(tdDosText);
  EXPECT_EQ(ReadFile(ViewerCopy()), Cp850ToUtf8(dir.Read("OUTDOS.TXT")));
  ExpectGolden("dos-text.txt", Masked(dir.Read("OUTDOS.TXT")));
}

TEST_F(ReportDeliveryTest, BatchText) {
  SmallReport(tdBatchText);
  ExpectGolden("batch-text.txt", Masked(dir.Read("welle.txt")));
}

TEST_F(ReportDeliveryTest, HtmlPassesAnOutsideChecker) {
  // The shell's command -v returns non-zero when tidy is not on the path.
  if (std::system("command -v tidy >/dev/null 2>&1") != 0) GTEST_SKIP() << "tidy not installed";
  ws.settings.HtmlBrowser = "/bin/true";
  SmallReport(tdHtml);
  // tidy writes its findings to stderr, so 2>&1 routes them into the pipe; -e limits the output to
  // errors and warnings.
  const std::string command = "tidy -q -e -utf8 '" + dir.File("ax9.htm") + "' 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string report;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) report += buffer;
  // pclose returns a wait status, which WEXITSTATUS decodes below.
  const int status = pclose(pipe);
  // Only what the fixed markup itself brings: no doctype, the legacy
  // attributes BGCOLOR, BORDER, ALIGN and <CENTER>.
  const char* const accepted[] = {
      "missing <!DOCTYPE>",  "attribute \"bgcolor\"", "attribute \"border\"", "attribute \"align\"",
      "attribute \"width\"", "<center> element",      "<center> is not",      "Tidy found"};
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    // Blank lines pass, and every other line must contain one of the accepted fragments.
    bool ok = line.empty();
    for (const char* a : accepted) ok = ok || line.find(a) != std::string::npos;
    EXPECT_TRUE(ok) << line;
  }
  // Exit code 1, warnings only, still passes.
  EXPECT_LT(WEXITSTATUS(status), 2) << report;  // 2 = errors
}

TEST_F(ReportDeliveryTest, MissingProgramsKeepTheWrittenFile) {
  ws.settings.WordProcessor = dir.File("nowriter");
  // The report file is kept after the error, and no program is recorded as started.
  SmallReport(tdExternalProgram);
  EXPECT_EQ(ui.Boxes(TBoxKind::Error),
            std::vector<std::string>{dir.File("nowriter") + " not found"});
  EXPECT_TRUE(std::filesystem::exists(ws.report.fileName));
  EXPECT_TRUE(ui.startedPrograms.empty());

  ws.settings.HtmlBrowser = "no-such-browser-anywhere";
  SmallReport(tdHtml);
  // back() is used because the earlier error box is still listed.
  EXPECT_EQ(ui.Boxes(TBoxKind::Error).back(), "no-such-browser-anywhere not found");
  // The HTML is still written through to its closing tag.
  EXPECT_NE(dir.Read("ax9.htm").find("</HTML>"), std::string::npos);
  EXPECT_TRUE(ui.startedPrograms.empty());
}

TEST_F(ReportDeliveryTest, PrintingSplitsPagesAtFormFeeds) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::vector<std::string>> pages;
  };
  const Case cases[] = {
      {{"a", "\f", "b", "\f"}, {{"a"}, {"b"}}},
      {{"a", "\f", "b"}, {{"a"}, {"b"}}},  // the last page without its form feed
      {{"a", "\fb", Oem("é")}, {{"a"}, {"b", "é"}}},
      {{}, {{}}},
  };
  // A trailing form feed makes no empty extra page; "\fb" starts a page that begins with "b";
  // Oem("é") comes back as "é"; and no lines give one empty page.
  for (const auto& c : cases) EXPECT_EQ(ReportPages(ws.settings, c.lines), c.pages);

  PrintReportFile(ws, ws.settings, dir.File("missing.txt"), "");
  EXPECT_EQ(ui.Boxes(TBoxKind::Message),
            std::vector<std::string>{dir.File("missing.txt") + " not found !"});
  // Cancelled in the print dialog: nothing printed.
  dir.Write("r.txt", "a\r\n\f\r\nb\r\n");
  // No print was queued, so the dialog is cancelled; the CR LF file with one form feed still
  // reports "2 pages".
  PrintReportFile(ws, ws.settings, dir.File("r.txt"), "");
  EXPECT_TRUE(ui.printJobs.empty());
  EXPECT_EQ(ui.Entries("print").back().text, "2 pages");
}

TEST_F(ReportDeliveryTest, PrintedReportProposesThePdfBesideTheDataFile) {
  // Dir() ends with a slash, as the concatenations below rely on.
  const std::string here = dir.Dir();  // the current directory of the fixture
  const struct {
    std::string name, directory, pdf;
  } cases[] = {
      {"welle", "/data/", "/data/welle.pdf"},
      {"/srv/m/getriebe.ax9", "/data/", "/srv/m/getriebe.pdf"},  // opened by its path
      {"sub/g.v2.ax9", "/data/", here + "sub/g.v2.pdf"},  // relative to the current directory
      {"", "/data/", here + "ax9.pdf"},                   // not yet stored
  };
  // A bare name takes the given directory; a path keeps its own directory; only the last extension
  // is replaced, so g.v2.ax9 becomes g.v2.pdf; relative and empty names resolve against the
  // current directory.
  for (const auto& c : cases) EXPECT_EQ(ReportPdfName(c.name, c.directory), c.pdf) << c.name;
}

TEST_F(ReportDeliveryTest, ViewerMenusPrintTheReportAndExportTheCopy) {
  ui.QueuePrint(true);
  ui.viewerAction = [](Ui::TTextViewer& viewer) {
    // Both menus are used while the viewer is open, so they act on the report and its copy before
    // removal.
    viewer.print();
    viewer.exportText();
  };
  SmallReport(tdScreen);
  ASSERT_EQ(ui.printJobs.size(), 1u);
  // rfind at position 0 tests that the second line of the first page starts with the framed title.
  EXPECT_EQ(ui.printJobs[0].pages.at(0).at(1).rfind("       ║    Rapport", 0), 0u);
  // A PDF file of the report is proposed beside the data file, not the scratch file.
  EXPECT_EQ(ui.printJobs[0].pdfName, "/data/welle.pdf");
  ASSERT_EQ(ui.startedPrograms.size(), 1u);
  // The text program still reads the copy after the viewer closed.
  EXPECT_EQ(ui.startedPrograms[0].arguments, std::vector<std::string>{ViewerCopy()});
}

}  // namespace
}  // namespace zod9
