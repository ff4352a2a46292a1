// The calculation document as a user hands it over: "/HTML" of the shipped
// examples read by outside readers, its values against the text report of
// the same file, and the runs that must write nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include "base/FileLines.h"
#include "base/SafeFile.h"
#include "model/ShaftModel.h"
#include "platform/ScriptedUi.h"
#include "shell/CommandLine.h"
#include "shell/DataFiles.h"
#include "shell/DocumentFile.h"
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

// The program in dir on the given arguments, in French, whose texts the
// checks look for; exit code and standard error.
test::TProgramRun RunIn(const TTempDir& dir, const std::string& arguments) {
  return RunShell("cd '" + dir.Dir() +
                  "' && env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=fr_FR.UTF-8 timeout 120 " +
                  ZOD9_BINARY + " " + arguments + " 2>&1 >/dev/null");
}

std::string Unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), character);
    }
  }
  return text;
}

// The text between each opening tag of the element and its end tag.
std::vector<std::string> Elements(const std::string& html, const std::string& tag) {
  std::vector<std::string> found;
  const std::string close = "</" + tag + ">";
  for (size_t at = html.find("<" + tag); at != std::string::npos;
       at = html.find("<" + tag, at + 1)) {
    const char next = html[at + tag.size() + 1];
    if (next != '>' && next != ' ') continue;  // <tbody> is no <tr>
    const size_t start = html.find('>', at) + 1;
    const size_t end = html.find(close, start);
    if (end == std::string::npos) break;
    found.push_back(html.substr(start, end - start));
  }
  return found;
}

// What the document shows as text: its table rows as cells, its paragraphs
// and headings.
struct TShownText {
  std::vector<std::vector<std::string>> rows;
  std::set<std::string> lines;

  explicit TShownText(std::string html) {
    // The pictures hold no report values.
    for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at)) {
      html.erase(at, html.find("</svg>", at) + 6 - at);
    }
    for (const std::string& row : Elements(html, "tr")) {
      std::vector<std::string> cells;
      for (const std::string& tag : {std::string("td"), std::string("th")})
        for (const std::string& cell : Elements(row, tag)) cells.push_back(Unescaped(cell));
      rows.push_back(cells);
    }
    for (const char* tag : {"p", "h1", "h2"})
      for (const std::string& text : Elements(html, tag)) lines.insert(Unescaped(text));
  }

  bool HasRow(const std::vector<std::string>& cells) const {
    return std::find(rows.begin(), rows.end(), cells) != rows.end();
  }
  // A line of the text report: a paragraph, or a label with its value.
  bool Carries(const std::string& line) const {
    if (lines.count(line)) return true;
    const size_t colon = line.find(": ");
    if (colon == std::string::npos) return false;
    auto trimmed = [](std::string s) {
      s.erase(0, s.find_first_not_of(' '));
      s.erase(s.find_last_not_of(' ') + 1);
      return s;
    };
    return HasRow({trimmed(line.substr(0, colon)), "", trimmed(line.substr(colon + 1)), ""});
  }
};

// Every inline picture read by Debian's XML reader: the number of pictures,
// or the reader's complaint.
std::string ParsedPictures(const TTempDir& dir, const std::string& html) {
  dir.Write("svg.py",
            "import re, sys, xml.etree.ElementTree as ET\n"
            "text = open(sys.argv[1], encoding='utf-8').read()\n"
            "svgs = re.findall(r'<svg\\b.*?</svg>', text, re.S)\n"
            "for s in svgs:\n"
            "    ET.fromstring(s)\n"
            "print(len(svgs))\n");
  const test::TProgramRun run =
      RunShell("/usr/bin/python3 '" + dir.File("svg.py") + "' '" + html + "' 2>&1");
  return run.exitCode == 0 ? Trimmed(run.output.substr(0, run.output.find('\n'))) : run.output;
}

// Each example: the document is written, tidy finds no error in it, every
// picture is well-formed XML with ids of its own, and the report's labelled
// values, the position of the smallest safety and the support reactions
// stand in it as "/I" writes them.
TEST(HtmlDocument, ExamplesReadWellAndCarryTheReportValues) {
  // tools/install-deps.sh installs it: a missing checker is a failure, not a pass.
  ASSERT_TRUE(fs::exists("/usr/bin/tidy")) << "tidy is not installed";
  for (const char* model : {"cantilever", "fan_shaft_with_masses", "gearbox_input_shaft",
                            "line_shaft_three_supports", "stepped_hollow_shaft"}) {
    SCOPED_TRACE(model);
    TTempDir dir;
    fs::copy_file(ExamplePath(model), dir.File(std::string(model) + ".ax9"));
    const std::string name = std::string(model) + ".ax9";
    ASSERT_EQ(RunIn(dir, name + " /HTML /NOGUI").exitCode, 0);
    ASSERT_EQ(RunIn(dir, name + " /I /NOGUI").exitCode, 0);
    const std::string htmlFile = dir.File(std::string(model) + ".html");
    const std::string html = dir.Read(std::string(model) + ".html");
    ASSERT_FALSE(html.empty());

    {
      const test::TProgramRun tidy = RunShell("tidy -q -e '" + htmlFile + "' 2>&1");
      EXPECT_LT(tidy.exitCode, 2) << tidy.output;
      EXPECT_EQ(tidy.output.find("Error:"), std::string::npos) << tidy.output;
    }
    // The shaft, the schema and at least the bending moment, deflection,
    // slope, torque, twist and stress diagrams.
    const std::string pictures = ParsedPictures(dir, htmlFile);
    EXPECT_GE(std::atoi(pictures.c_str()), 8) << pictures;
    // Many pictures in one page: an id used twice would draw one picture's
    // blocks in another.
    std::set<std::string> ids;
    for (size_t at = html.find(" id=\""); at != std::string::npos;
         at = html.find(" id=\"", at + 1)) {
      const std::string id = html.substr(at + 5, html.find('"', at + 5) - at - 5);
      EXPECT_TRUE(ids.insert(id).second) << id;
    }
    for (size_t at = html.find("href=\"#"); at != std::string::npos;
         at = html.find("href=\"#", at + 1)) {
      const std::string id = html.substr(at + 7, html.find('"', at + 7) - at - 7);
      EXPECT_TRUE(ids.count(id)) << "no picture part " << id;
    }

    std::vector<std::string> report;
    ASSERT_TRUE(ReadTextLines(dir.File(std::string(model) + ".txt"), report));
    const TShownText shown(html);
    int labelled = 0, reactions = 0, safeties = 0;
    for (size_t i = 0; i < report.size(); ++i) {
      const std::string& line = report[i];
      const std::vector<std::string> f = Fields(line);
      if (f.size() == 4 && i > 5) {
        // Label, symbol, unit, value; the text report's value column takes
        // the spreadsheet's decimal separator, the document the report's.
        std::string value = Trimmed(f[3]);
        std::replace(value.begin(), value.end(), ',', '.');
        EXPECT_TRUE(shown.HasRow({Trimmed(f[0]), Trimmed(f[1]), value, Trimmed(f[2])})) << line;
        ++labelled;
        // The smallest safeties are followed by where they are.
        if ((f[1] == "S A" || f[1] == "S F") && i + 1 < report.size()) {
          EXPECT_TRUE(shown.Carries(Trimmed(report[i + 1]))) << report[i + 1];
          ++safeties;
        }
      } else if (line.find("Force radiale Fr") != std::string::npos ||
                 line.find("Force axial Fa") != std::string::npos) {
        EXPECT_TRUE(shown.Carries(Trimmed(line))) << line;
        ++reactions;
      }
    }
    EXPECT_GT(labelled, 5);
    if (html.find("DIN 743") != std::string::npos) {
      EXPECT_EQ(safeties, 2);
    }
    // The clamped shaft has no bearing reactions.
    if (std::string(model) != "cantilever") {
      EXPECT_GE(reactions, 4);
    }
  }
}

// A fatal calculation writes no document in either form, ends with 1 and
// says why; the document of an earlier run stays as it was.
TEST(HtmlDocument, FatalModelWritesNothing) {
  const std::string fatal = test::FatalCantileverText();
  ASSERT_FALSE(fatal.empty());
  for (const auto& [mode, document] : {std::pair{"/HTML", "fatal.html"}, {"/PDF", "fatal.pdf"}}) {
    SCOPED_TRACE(mode);
    TTempDir dir;
    dir.Write("fatal.ax9", fatal);
    dir.Write(document, "earlier document");
    const test::TProgramRun run = RunIn(dir, std::string("fatal.ax9 ") + mode + " /NOGUI");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("De"), std::string::npos) << run.output;
    EXPECT_EQ(dir.Read(document), "earlier document");
  }
}

// A write that fails half-way leaves the previous document whole and says so.
TEST(HtmlDocument, FailedWriteKeepsThePreviousFile) {
  TTempDir dir;
  test::TWorkingDirectory cd(dir.Dir());
  fs::copy_file(ExamplePath("gearbox_input_shaft"), dir.File("g.ax9"));
  const std::string previous(4096, 'x');
  dir.Write("g.html", previous);
  ScriptedUi ui;
  Workspace ws(ui);
  test::UseTestFolders(ws, dir);
  ws.messages.commandLine = {"g.ax9", "/HTML", "/NOGUI"};
  int exitCode = 0;
  {
    test::TFileSizeLimit limit(8192);
    exitCode = EvaluateCommandLine(ws, ParseCommandLine(ws.messages.commandLine)).exitCode;
  }
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(dir.Read("g.html"), previous);
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_NE(ui.shown.back().text.find("g.html"), std::string::npos) << ui.shown.back().text;
  // No scratch file of the failed write is left beside it.
  for (const auto& entry : fs::directory_iterator(dir.Dir())) {
    EXPECT_EQ(entry.path().filename().string().find(ScratchTag()), std::string::npos)
        << entry.path();
  }
}

// A run with messages lists them at the end; a safety below the required
// one shows in the safety diagrams against the line of the minimum.
TEST(HtmlDocument, MessagesAndTheRequiredSafety) {
  TTempDir dir;
  test::TWorkingDirectory cd(dir.Dir());
  ScriptedUi ui;
  Workspace ws(ui);
  test::UseTestFolders(ws, dir);
  ASSERT_TRUE(ReadDataFile(ws, ExamplePath("gearbox_input_shaft")));
  // Torques far beyond what the shaft can carry: it would yield.
  for (int i = 1; i <= ws.model.Torques.count; ++i) ws.model.Torques[i].T *= 100;
  ws.model.ResultsValid = false;
  ws.shell.currentFileName = "g.ax9";
  ASSERT_TRUE(WriteBatchHtmlDocument(ws));
  const std::string html = dir.Read("g.html");
  const size_t messages = html.find("<h1>AVERTISSEMENTS ET MESSAGE D'ERREURS</h1>");
  ASSERT_NE(messages, std::string::npos);
  const std::string list = html.substr(messages);
  EXPECT_NE(list.find("<thead>"), std::string::npos);
  EXPECT_NE(list.find("S f &lt; 1.2"), std::string::npos) << list.substr(0, 2000);
  // Both safety diagrams carry the minimum.
  int lines = 0;
  for (size_t at = html.find(">S min = 1.2<"); at != std::string::npos;
       at = html.find(">S min = 1.2<", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 2);
  EXPECT_LT(ws.results.MinSF, 1.2L);
}

// The user's logo block, where one is configured, heads the title block.
TEST(HtmlDocument, ConfiguredLogoHeadsTheTitleBlock) {
  TTempDir dir;
  test::TWorkingDirectory cd(dir.Dir());
  ScriptedUi ui;
  Workspace ws(ui);
  test::UseTestFolders(ws, dir);
  ASSERT_TRUE(ReadDataFile(ws, ExamplePath("cantilever")));
  ws.shell.currentFileName = "c.ax9";
  const auto titleBlock = [&dir]() {
    const std::string html = dir.Read("c.html");
    const size_t model = html.find("<h1>", html.find("<h1>") + 1);
    return html.substr(0, model);
  };
  ASSERT_TRUE(WriteBatchHtmlDocument(ws));
  EXPECT_EQ(titleBlock().find("<svg"), std::string::npos);
  dir.Write("$logo_1.dx$",
            "  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n0\r\n 20\r\n0\r\n 40\r\n10\r\n"
            "  0\r\nEOF\r\n");
  ASSERT_TRUE(WriteBatchHtmlDocument(ws));
  const std::string head = titleBlock();
  EXPECT_NE(head.find("<svg"), std::string::npos) << head;
  EXPECT_NE(head.find("<circle"), std::string::npos);
  EXPECT_NE(head.find("r=\"10\""), std::string::npos);
}

// The largest model: a hundred sections on five supports is laid out whole,
// every section a row of the geometry and shaft data tables.
TEST(HtmlDocument, HundredSectionsOnFiveSupports) {
  TTempDir dir;
  test::TWorkingDirectory cd(dir.Dir());
  ScriptedUi ui;
  Workspace ws(ui);
  test::UseTestFolders(ws, dir);
  // The material, loads and settings of a shipped model on a new shaft.
  ASSERT_TRUE(ReadDataFile(ws, ExamplePath("line_shaft_three_supports")));
  TShaftModel& m = ws.model;
  test::UseHundredSectionsOnFiveSupports(m);
  ws.shell.currentFileName = "big.ax9";

  ASSERT_TRUE(WriteBatchHtmlDocument(ws)) << (ui.shown.empty() ? "" : ui.shown.back().text);
  const std::string html = dir.Read("big.html");
  const TShownText shown(html);
  // Geometry: a row per section and the end; shaft data: a row per section.
  bool geometryEnd = false, lastSectionData = false;
  for (const auto& row : shown.rows) {
    if (row.size() == 7 && row[0] == std::to_string(kMaxSections + 1)) geometryEnd = true;
    if (row.size() == 5 && row[0] == std::to_string(kMaxSections)) lastSectionData = true;
  }
  EXPECT_TRUE(geometryEnd);
  EXPECT_TRUE(lastSectionData);
  const std::vector<std::string> tables = Elements(html, "table");
  size_t longest = 0;
  for (const std::string& table : tables) {
    longest = std::max(longest, Elements(table, "tr").size());
    // Every column table names its columns once, in a heading the
    // printed pages repeat.
    if (table.find("<th>") != std::string::npos) {
      EXPECT_NE(table.find("<thead>"), std::string::npos);
    }
  }
  EXPECT_EQ(longest, static_cast<size_t>(kMaxSections + 2));  // heading, sections, end
  for (const char letter : {'A', 'B', 'C', 'D', 'E'}) {
    const std::string reaction = std::string("Force radiale Fr") + letter + " : ";
    EXPECT_NE(html.find(reaction), std::string::npos) << letter;
  }
}

}  // namespace
}  // namespace zod9
