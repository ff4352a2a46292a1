// The calculation document as a PDF: "/PDF" of the shipped examples read by
// Debian's PDF tools (pdfinfo, pdftotext, pdfimages, pdffonts), its values
// against the text report of the same file; the File menu's document
// command with its choices; the runs that must write nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "base/FileLines.h"
#include "base/SafeFile.h"
#include "model/ShaftModel.h"
#include "platform/ScriptedUi.h"
#include "shell/CommandLine.h"
#include "shell/DataFiles.h"
#include "shell/DocumentFile.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "support/DocumentModels.h"
#include "support/ExampleRun.h"
#include "support/FileSizeLimit.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

namespace fs = std::filesystem;

using test::Fields;
using test::Trimmed;

using test::ExamplePath;
using test::RunShell;
using test::TTempDir;

// The program in dir, in French, whose texts the checks look for; exit
// code and standard error. The session names a window platform but has no
// display: an unattended PDF never needs one.
test::TProgramRun RunIn(const TTempDir& dir, const std::string& arguments) {
  return RunShell("cd '" + dir.Dir() +
                  "' && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb LC_ALL=fr_FR.UTF-8 "
                  "timeout 120 " +
                  ZOD9_BINARY + " " + arguments + " 2>&1 >/dev/null");
}

// A tool's standard output; the test fails where the tool does.
std::string ToolOutput(const std::string& command) {
  const test::TProgramRun run = RunShell(command + " 2>/dev/null");
  EXPECT_EQ(run.exitCode, 0) << command;
  return run.output;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Runs of blanks and line ends as one blank: a wrapped paragraph reads as
// it was written.
std::string Joined(const std::string& text) {
  std::string out;
  for (const std::string& w : Words(text)) out += (out.empty() ? "" : " ") + w;
  return out;
}

double Attribute(const std::string& element, const char* name) {
  const std::string key = std::string(name) + "=\"";
  const size_t at = element.find(key);
  return at == std::string::npos ? -1e9 : std::atof(element.c_str() + at + key.size());
}

// Every word within the frame: 18 mm left, 15 mm right, the running
// header and footer inside the page; nothing overruns it.
void ExpectEveryWordInTheFrame(const std::string& pdf) {
  int words = 0;
  for (const std::string& line : Lines(ToolOutput("pdftotext -bbox " + pdf + " -"))) {
    if (line.find("<word ") == std::string::npos) continue;
    ++words;
    EXPECT_GE(Attribute(line, "xMin"), 18 / 25.4 * 72 - 0.5) << line;
    EXPECT_LE(Attribute(line, "xMax"), (210 - 15) / 25.4 * 72 + 0.5) << line;
    EXPECT_GE(Attribute(line, "yMin"), 8 / 25.4 * 72) << line;
    EXPECT_LE(Attribute(line, "yMax"), (297 - 8) / 25.4 * 72) << line;
  }
  EXPECT_GT(words, 200);
}

// Each example: A4 pages, fonts embedded, no raster picture (the drawings
// are vector graphics), every word inside the page's frame, page numbers
// "n / m", and the report's labelled values, the place of the smallest
// safeties and the support reactions as "/I" writes them.
TEST(PdfDocument, ExamplesArePagedA4VectorAndCarryTheReportValues) {
  for (const char* tool :
       {"/usr/bin/pdfinfo", "/usr/bin/pdftotext", "/usr/bin/pdfimages", "/usr/bin/pdffonts"}) {
    ASSERT_TRUE(fs::exists(tool)) << tool << " is not installed (poppler-utils)";
  }
  for (const char* model : {"cantilever", "fan_shaft_with_masses", "gearbox_input_shaft",
                            "line_shaft_three_supports", "stepped_hollow_shaft"}) {
    SCOPED_TRACE(model);
    TTempDir dir;
    const std::string name = std::string(model) + ".ax9";
    fs::copy_file(ExamplePath(model), dir.File(name));
    const test::TProgramRun pdfRun = RunIn(dir, name + " /PDF /NOGUI");
    ASSERT_EQ(pdfRun.exitCode, 0) << pdfRun.output;
    EXPECT_EQ(pdfRun.output, "");  // nothing of Qt's on standard error
    ASSERT_EQ(RunIn(dir, name + " /I /NOGUI").exitCode, 0);
    const std::string pdf = "'" + dir.File(std::string(model) + ".pdf") + "'";

    // Pages: every one A4.
    const std::string info = ToolOutput("pdfinfo " + pdf);
    const size_t pagesAt = info.find("Pages:");
    ASSERT_NE(pagesAt, std::string::npos) << info;
    const int pages = std::atoi(info.c_str() + pagesAt + 6);
    EXPECT_GE(pages, 3);
    int a4 = 0;
    for (const std::string& line : Lines(ToolOutput("pdfinfo -f 1 -l 9999 " + pdf))) {
      if (line.starts_with("Page ") && line.find(" size:") != std::string::npos) {
        EXPECT_NE(line.find(" x 84"), std::string::npos) << line;
        EXPECT_NE(line.find("(A4)"), std::string::npos) << line;
        ++a4;
      }
    }
    EXPECT_EQ(a4, pages);

    // Vector drawings: no image at all; fonts embedded.
    EXPECT_EQ(Lines(ToolOutput("pdfimages -list " + pdf)).size(), 2u) << "raster images found";
    int fonts = 0;
    for (const std::string& line : Lines(ToolOutput("pdffonts " + pdf))) {
      const std::vector<std::string> w = Words(line);
      if (line.starts_with("name") || line.starts_with("---") || w.size() < 6) continue;
      EXPECT_EQ(w[w.size() - 5], "yes") << "not embedded: " << line;
      ++fonts;
    }
    EXPECT_GT(fonts, 0);

    ExpectEveryWordInTheFrame(pdf);

    const std::string layout = ToolOutput("pdftotext -layout " + pdf + " -");
    const std::string text = Joined(layout);
    EXPECT_NE(text.find("1 / " + std::to_string(pages)), std::string::npos);
    EXPECT_NE(text.find(std::to_string(pages) + " / " + std::to_string(pages)), std::string::npos);
    const std::vector<std::string> shownLines = Lines(layout);

    std::vector<std::string> report;
    ASSERT_TRUE(ReadTextLines(dir.File(std::string(model) + ".txt"), report));
    int labelled = 0, reactions = 0, safeties = 0;
    for (size_t i = 0; i < report.size(); ++i) {
      const std::string& line = report[i];
      const std::vector<std::string> f = Fields(line);
      if (f.size() == 4 && i > 5) {
        // Label, symbol, unit, value: one printed row holds the value with
        // its symbol (or the label's first word where there is none).
        std::string value = Trimmed(f[3]);
        std::replace(value.begin(), value.end(), ',', '.');
        const std::string symbol = Trimmed(f[1]);
        const std::vector<std::string> label = Words(f[0]);
        const std::string mark = !symbol.empty() ? symbol : label.empty() ? "" : label.front();
        const bool shown =
            std::any_of(shownLines.begin(), shownLines.end(), [&](const std::string& row) {
              // A reader may join "S A" to "SA": the mark is found without blanks.
              std::string packed = row;
              std::erase(packed, ' ');
              std::string packedMark = mark;
              std::erase(packedMark, ' ');
              return row.find(value) != std::string::npos &&
                     packed.find(packedMark) != std::string::npos;
            });
        EXPECT_TRUE(shown) << line;
        ++labelled;
        if ((f[1] == "S A" || f[1] == "S F") && i + 1 < report.size()) {
          EXPECT_NE(text.find(Joined(report[i + 1])), std::string::npos) << report[i + 1];
          ++safeties;
        }
      } else if (line.find("Force radiale Fr") != std::string::npos ||
                 line.find("Force axial Fa") != std::string::npos) {
        // A paragraph, or a labelled value: "label value", the value
        // wrapped in its column where it is long.
        const size_t colon = line.find(" : ");
        ASSERT_NE(colon, std::string::npos) << line;
        const std::string row =
            Joined(line.substr(0, colon)) + " " + Joined(line.substr(colon + 3));
        EXPECT_TRUE(text.find(Joined(line)) != std::string::npos ||
                    text.find(row) != std::string::npos)
            << line;
        ++reactions;
      }
    }
    EXPECT_GT(labelled, 5);
    if (text.find("DIN 743") != std::string::npos) {
      EXPECT_EQ(safeties, 2);
    }
    if (std::string(model) != "cantilever") {
      EXPECT_GE(reactions, 4);
    }
  }
}

// The drawings keep the colours their layers have on paper: the shaft's
// outline and the bearings (#eb0000) are red on the rendered pages, not
// black.
TEST(PdfDocument, DrawingsInTheirLayersColours) {
  TTempDir dir;
  fs::copy_file(ExamplePath("gearbox_input_shaft"), dir.File("g.ax9"));
  ASSERT_EQ(RunIn(dir, "g.ax9 /PDF /NOGUI").exitCode, 0);
  ToolOutput("pdftoppm -r 40 '" + dir.File("g.pdf") + "' '" + dir.File("page") + "'");
  long red = 0;
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(dir.Dir())) {
    if (entry.path().extension() != ".ppm") continue;
    ++pages;
    const std::string ppm = dir.Read(entry.path().filename().string());
    // "P6\n<w> <h>\n255\n" and the pixels as RGB bytes.
    std::istringstream header(ppm);
    std::string magic;
    int w = 0, h = 0, maxValue = 0;
    header >> magic >> w >> h >> maxValue;
    ASSERT_EQ(magic, "P6");
    const size_t start = ppm.size() - static_cast<size_t>(w) * h * 3;
    for (size_t i = start; i + 2 < ppm.size(); i += 3) {
      const auto r = static_cast<unsigned char>(ppm[i]);
      const auto g = static_cast<unsigned char>(ppm[i + 1]);
      const auto b = static_cast<unsigned char>(ppm[i + 2]);
      if (r > 180 && g < 110 && b < 110) ++red;
    }
  }
  EXPECT_GT(pages, 3);
  EXPECT_GT(red, 500);
}

// The largest model, a hundred sections on five supports, is laid out
// without overrun: its long tables run over pages, each page A4.
TEST(PdfDocument, HundredSectionsOnFiveSupports) {
  TTempDir dir;
  {
    ScriptedUi ui;
    Workspace ws(ui);
    test::UseTestFolders(ws, dir);
    ASSERT_TRUE(ReadDataFile(ws, ExamplePath("line_shaft_three_supports")));
    test::UseHundredSectionsOnFiveSupports(ws.model);
    ASSERT_TRUE(WriteDataFile(ws, dir.File("big.ax9")));
  }
  const test::TProgramRun run = RunIn(dir, "big.ax9 /PDF /NOGUI");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string pdf = "'" + dir.File("big.pdf") + "'";
  ExpectEveryWordInTheFrame(pdf);
  const std::string text = Joined(ToolOutput("pdftotext -layout " + pdf + " -"));
  // The geometry table's last rows and every support's reaction.
  EXPECT_NE(text.find(" 100 2970.00 0.500 50.00 50.00 0.00 0.00 101 3000.00 "), std::string::npos);
  // Where it runs onto the next page, its heading row comes again.
  const std::string heading = "Nr. Pos.x [mm] r [mm] de0[mm] den[mm] di0[mm] din[mm]";
  const size_t first = text.find(heading);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(text.find(heading, first + 1), std::string::npos);
  for (const char letter : {'A', 'B', 'C', 'D', 'E'}) {
    EXPECT_NE(text.find(std::string("Force radiale Fr") + letter + " :"), std::string::npos)
        << letter;
  }
}

// The engine's side of the PDF, with a writer that stands in for the
// window layer's: what it is given, and what comes of its failures.
class PdfDocumentCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    cd_ = std::make_unique<test::TWorkingDirectory>(dir_.Dir());
    test::UseTestFolders(ws_, dir_);
    fs::copy_file(ExamplePath("gearbox_input_shaft"), dir_.File("g.ax9"));
    ASSERT_TRUE(ReadDataFile(ws_, dir_.File("g.ax9")));
    ws_.shell.currentFileName = "g";
    ws_.shell.fileDirectory = dir_.Dir() + "/";
    SetPdfDocumentWriter([this](std::ostream& out, const TCalculationDocument& doc) {
      documents_.push_back(doc);
      out << pdfBytes_;
      return writerSucceeds_;
    });
  }
  void TearDown() override { SetPdfDocumentWriter(nullptr); }

  // The blocks' headings of the last document.
  std::vector<std::string> Headings() const {
    std::vector<std::string> headings;
    for (const TDocumentBlock& b : documents_.back().blocks) {
      if (b.kind == TBlockKind::Heading && b.level == 1) headings.push_back(b.text);
    }
    return headings;
  }

  TTempDir dir_;
  std::unique_ptr<test::TWorkingDirectory> cd_;
  ScriptedUi ui_;
  Workspace ws_{ui_};
  std::vector<TCalculationDocument> documents_;
  std::string pdfBytes_ = "%PDF-1.4 stand-in\n";
  bool writerSucceeds_ = true;
};

// File > "Calculation document...": the chapters chosen on the form, the
// name proposed from the data file beside it, the file written and shown.
TEST_F(PdfDocumentCommand, ChaptersFormAndNameFromTheDataFile) {
  const TMenuItem* item = FindMenuItem("mi_fileDocument");
  ASSERT_NE(item, nullptr);
  ui_.QueueForm([](Ui::TForm& form) {
    EXPECT_TRUE(form.Field("Choice_form")->enabled);
    form.Field("Check_drawings")->checked = false;
    form.Field("Check_diagrams")->checked = false;
    form.Field("Choice_form")->choice = 1;  // PDF
    return true;
  });
  ui_.QueueFile(dir_.File("handed over"));
  RunMenuCommand(ws_, *item);
  ASSERT_EQ(ui_.fileRequests.size(), 1u);
  EXPECT_EQ(ui_.fileRequests[0].fileName, "g.pdf");
  EXPECT_EQ(fs::path(ui_.fileRequests[0].directory), fs::path(dir_.Dir() + "/"));
  ASSERT_EQ(documents_.size(), 1u);
  for (const TDocumentBlock& b : documents_[0].blocks) {
    EXPECT_NE(b.kind, TBlockKind::Drawing) << b.text;
  }
  const std::vector<std::string> headings = Headings();
  EXPECT_NE(std::find(headings.begin(), headings.end(), "Modèle"), headings.end());
  EXPECT_NE(std::find(headings.begin(), headings.end(), "Résultats"), headings.end());
  EXPECT_EQ(std::find(headings.begin(), headings.end(), "Diagrammes"), headings.end());
  // The extension the form chose is added; the desktop's program shows it.
  EXPECT_EQ(dir_.Read("handed over.pdf"), pdfBytes_);
  ASSERT_FALSE(ui_.startedPrograms.empty());
  EXPECT_EQ(ui_.startedPrograms.back().arguments.back(), dir_.File("handed over.pdf"));

  // The next time the form offers the last choice; HTML goes to the browser.
  ui_.QueueForm([](Ui::TForm& form) {
    EXPECT_FALSE(form.Field("Check_drawings")->checked);
    EXPECT_EQ(form.Field("Choice_form")->choice, 1);
    form.Field("Check_drawings")->checked = true;
    form.Field("Choice_form")->choice = 2;
    return true;
  });
  ui_.QueueFile(dir_.File("g.html"));
  RunMenuCommand(ws_, *item);
  EXPECT_EQ(ui_.fileRequests.back().fileName, "g.html");
  EXPECT_EQ(documents_.size(), 1u);  // no PDF made
  const std::string html = dir_.Read("g.html");
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_EQ(html.find("<h1>Diagrammes</h1>"), std::string::npos);
  EXPECT_EQ(ui_.startedPrograms.back().arguments.back(), dir_.File("g.html"));

  // Cancel on the form or on the file dialog writes nothing.
  ui_.QueueForm([](Ui::TForm&) { return false; });
  RunMenuCommand(ws_, *item);
  ui_.QueueForm([](Ui::TForm&) { return true; });
  ui_.QueueFile(std::nullopt);
  RunMenuCommand(ws_, *item);
  EXPECT_EQ(ui_.fileRequests.size(), 3u);
  EXPECT_EQ(documents_.size(), 1u);
}

// A PDF that cannot be made or written leaves the previous file whole and
// says why; a program without a PDF writer says so and offers HTML only.
TEST_F(PdfDocumentCommand, FailuresKeepThePreviousFile) {
  const std::string previous(4096, 'x');
  dir_.Write("g.pdf", previous);
  writerSucceeds_ = false;
  EXPECT_FALSE(WriteBatchDocument(ws_, TDocumentFormat::Pdf));
  EXPECT_EQ(dir_.Read("g.pdf"), previous);
  ASSERT_FALSE(ui_.shown.empty());
  EXPECT_NE(ui_.shown.back().text.find("g.pdf"), std::string::npos) << ui_.shown.back().text;

  writerSucceeds_ = true;
  pdfBytes_.assign(64 * 1024, '%');
  {
    test::TFileSizeLimit limit(8192);
    EXPECT_FALSE(WriteBatchDocument(ws_, TDocumentFormat::Pdf));
  }
  EXPECT_EQ(dir_.Read("g.pdf"), previous);
  for (const auto& entry : fs::directory_iterator(dir_.Dir())) {
    EXPECT_EQ(entry.path().filename().string().find(ScratchTag()), std::string::npos)
        << entry.path();
  }

  SetPdfDocumentWriter(nullptr);
  const size_t shown = ui_.shown.size();
  EXPECT_FALSE(WriteBatchDocument(ws_, TDocumentFormat::Pdf));
  ASSERT_GT(ui_.shown.size(), shown);
  EXPECT_NE(ui_.shown.back().text.find("PDF"), std::string::npos);
  EXPECT_EQ(dir_.Read("g.pdf"), previous);
  ui_.QueueForm([](Ui::TForm& form) {
    EXPECT_FALSE(form.Field("Choice_form")->enabled);
    EXPECT_EQ(form.Field("Choice_form")->choice, 2);
    return true;
  });
  ui_.QueueFile(dir_.File("g.html"));
  RunDocumentCommand(ws_);
  EXPECT_TRUE(fs::exists(dir_.File("g.html")));
}

}  // namespace
}  // namespace zod9
