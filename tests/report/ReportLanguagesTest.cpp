// The reports in each language of the texts: the gearbox example's report
// and summary sheet against golden files (the French ones are those of the
// program's own texts), no text of another language in what is written, and
// translations that keep the fixed columns of the reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "base/Translation.h"
#include "cad/SummarySheet.h"
#include "platform/BatchUi.h"
#include "report/GoldenReport.h"
#include "report/InputListing.h"
#include "report/ReportText.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "support/TextLanguage.h"

namespace zod9::test {
namespace {

struct TLanguageCase {
  TLanguage language;
  const char* report;  // golden of the gearbox report
  const char* sheet;   // golden of its summary sheet
};

const TLanguageCase kLanguages[] = {
    {TLanguage::French, "report-mode4.txt", "summary-sheet-fr.txt"},
    {TLanguage::English, "gearbox-report-en.txt", "summary-sheet-en.txt"},
    {TLanguage::German, "gearbox-report-de.txt", "summary-sheet-de.txt"},
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The summary sheet's four tables of the calculated example, a row a line
// with its cells between bars, in UTF-8.
std::vector<std::string> SummarySheetText(const std::string& model) {
  BatchUi ui;
  Workspace ws(ui);
  ws.settings.DbfDir = kBuiltData;
  ws.settings.PltDir = kBuiltData;
  EXPECT_TRUE(ReadDataFile(ws, ExamplePath(model)));
  EXPECT_TRUE(Calculate(ws));
  std::vector<std::string> lines;
  for (const TSheetTable& table : SummarySheetTables(ws)) {
    for (const auto& row : table.rows) {
      std::string line;
      for (const auto& cell : row) line += "| " + Cp850ToUtf8(cell) + " ";
      lines.push_back(line + "|");
    }
    lines.push_back("");
  }
  return lines;
}

// Whatever is shown in a language holds no text of another's catalogue.
void ExpectOneLanguage(const std::vector<std::string>& lines, TLanguage language,
                       const std::string& what) {
  if (language == TLanguage::French) return;
  const std::vector<std::string> foreign = ForeignTexts(Joined(lines), language);
  EXPECT_TRUE(foreign.empty()) << what << ": " << ::testing::PrintToString(foreign);
}

bool Holds(const std::vector<std::string>& lines, const std::string& text) {
  return Joined(lines).find(text) != std::string::npos;
}

// The unattended report below its header, whose lines after the program's
// title are the shaft's own texts (French in the examples).
std::vector<std::string> Body(const std::vector<std::string>& lines) {
  constexpr size_t kHeaderLines = 6;
  return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(kHeaderLines, lines.size())),
          lines.end()};
}

TEST(ReportLanguages, GearboxReportAndSummarySheetInEachLanguage) {
  for (const TLanguageCase& c : kLanguages) {
    SCOPED_TRACE(LanguageCode(c.language));
    std::unique_ptr<TTextLanguage> scoped;
    if (c.language != TLanguage::French) scoped = std::make_unique<TTextLanguage>(c.language);
    TTempDir dir;
    const TReportRun run = RunExampleReport(dir, "gearbox_input_shaft", "/I", ".txt");
    EXPECT_EQ(run.exitCode, 0);
    CompareWithGolden(MaskedReport(run.lines), c.report);
    ExpectOneLanguage(Body(run.lines), c.language, c.report);
    const std::vector<std::string> sheet = SummarySheetText("gearbox_input_shaft");
    CompareWithGolden(sheet, c.sheet);
    ExpectOneLanguage(sheet, c.language, c.sheet);
  }
}

// Texts of each part of the report in the language, and none of the
// French left; the texts that were English in the French report too.
TEST(ReportLanguages, EveryPartOfTheReportIsTranslated) {
  struct TExpected {
    TLanguage language;
    std::vector<std::string> texts;
  } cases[] = {
      {TLanguage::English,
       {"AX9+     shaft calculation",
        "SHAFT GEOMETRY",
        "Shaft length: ",
        "SETTINGS",
        "NOTCH ZONES",
        "LINE LOADS",
        "(Gear load",
        "GEAR LOADS",
        "Hand of helix   : right",
        "MATERIAL DATA",
        "Surface roughness\tRz",
        "SUPPORTS:  Locating/non-locating bearing",
        "EXTREME VALUES",
        "STRESSES (Strength to DIN 743)",
        "Fatigue safety\tS A",
        "Safety against yielding\tS F",
        "Bending natural frequencies",
        "A.: Deep groove ball brg. 6207",
        "Basic dynamic load rating\tC",
        "Reliability\t\t%\t90"}},
      {TLanguage::German,
       {"AX9+     Wellenberechnung",
        "WELLENGEOMETRIE",
        "Wellenlänge: ",
        "EINSTELLUNGEN",
        "KERBZONEN",
        "STRECKENLASTEN",
        "(Zahnrad",
        "ZAHNRADKRÄFTE",
        "Flankenrichtung : rechts",
        "WERKSTOFFDATEN",
        "Rauheit\tRz",
        "LAGERUNG:  Fest-/Loslager",
        "EXTREMWERTE",
        "SPANNUNGEN (Festigkeit nach DIN 743)",
        "Sicherheit gegen Dauerbruch\tS A",
        "Sicherheit gegen Fließen\tS F",
        "Biege-Eigenfrequenzen",
        "A.: Rillenkugellager 6207",
        "Dynamische Tragzahl\tC",
        "Erlebenswahrscheinlichkeit\t\t%\t90"}},
  };
  for (const TExpected& c : cases) {
    SCOPED_TRACE(LanguageCode(c.language));
    TTextLanguage scoped(c.language);
    TTempDir dir;
    const TReportRun run = RunExampleReport(dir, "gearbox_input_shaft", "/I", ".txt");
    ASSERT_EQ(run.exitCode, 0);
    for (const std::string& text : c.texts) EXPECT_TRUE(Holds(run.lines, text)) << text;
    // French words and the English lines of the French report are gone.
    for (const char* french : {"arbre", "Arbre", " du ", " la ", " à ", "d'après", "Roue",
                               "Securite", "Basic load rating", "surface roughness", "é", "è"}) {
      EXPECT_FALSE(Holds(Body(run.lines), french)) << french;
    }
  }
}

// Lines of the fixed-column parts of the report: table rows (padded to
// their columns, ended by a blank) and rows of label, symbol, unit and value
// (tab-separated in the unattended report).
bool IsTableRow(const std::string& line) {
  return !line.empty() && line.back() == ' ' && line.find('\t') == std::string::npos &&
         std::any_of(line.begin(), line.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The report of every example in English and German has the lines of the
// French one; its table rows keep the widths and their numbers the columns,
// and a row's label stays within its column where the French one does.
TEST(ReportLanguages, TranslatedReportsKeepTheColumns) {
  constexpr size_t kRowLabelWidth = 33;  // the symbol starts at column 35
  for (const char* model : {"gearbox_input_shaft", "stepped_hollow_shaft", "cantilever",
                            "line_shaft_three_supports", "fan_shaft_with_masses"}) {
    SCOPED_TRACE(model);
    TTempDir frenchDir;
    const std::vector<std::string> french = RunExampleReport(frenchDir, model, "/I", ".txt").lines;
    ASSERT_GT(french.size(), 20u);
    for (TLanguage language : {TLanguage::English, TLanguage::German}) {
      SCOPED_TRACE(LanguageCode(language));
      TTextLanguage scoped(language);
      TTempDir dir;
      const std::vector<std::string> lines = RunExampleReport(dir, model, "/I", ".txt").lines;
      ASSERT_EQ(lines.size(), french.size());
      ExpectOneLanguage(Body(lines), language, model);
      for (size_t i = 2; i < lines.size(); ++i) {
        const std::string& fr = french[i];
        const std::string& line = lines[i];
        if (IsTableRow(fr)) {
          ASSERT_EQ(Utf8ToCp850(line).size(), Utf8ToCp850(fr).size()) << line << "\n" << fr;
          const std::string a = Utf8ToCp850(fr), b = Utf8ToCp850(line);
          for (size_t k = 0; k < a.size(); ++k) {
            if (std::isdigit(static_cast<unsigned char>(a[k]))) {
              EXPECT_EQ(b[k], a[k]) << line << "\n" << fr;
            }
          }
        } else if (const size_t tab = fr.find('\t'); tab != std::string::npos && tab > 0) {
          const std::string label = Utf8ToCp850(line.substr(0, line.find('\t')));
          EXPECT_LE(label.size(), std::max(kRowLabelWidth, Utf8ToCp850(fr.substr(0, tab)).size()))
              << label;
        }
      }
    }
  }
}

// Texts cut to a fixed width: table headings (before their unit), labels of
// the first table column, the bearing type of the bearing block. Each
// translation fits, with the blank that keeps it off the next column
// wherever the French text has it.
TEST(ReportLanguages, TranslationsFitTheirFields) {
  struct TField {
    const char* context;
    const char* french;
    size_t width;  // what the text may fill
  };
  const TField fields[] = {
      {"report heading", "Nr.", 3},
      // 15 wide, the unit "[mm]" after it
      {"report heading", "Barycentrexs", 11},
      // 10 wide at least, then the angle unit ("deg" at most)
      {"report heading", "Direction effective", 7},
      {"report heading", "valeur", 13},
      // 20 wide, then "mm]"
      {"", "  x flèche max [", 16},
      {"derived load", "(Roue dent", 11},
      {"", "Moment flex.max", 21},
      {"", "Angle pliage max", 21},
      {"", "Flèche max", 21},
      {"", "Flèche de Fax", 21},
      {"", "Torsion max", 21},
      {"", "Flèche max dyn.", 21},
      {"", "Contrainte de flexion max", 21},
      {"", "Contrainte au cisaill.max", 21},
      {"", "Effort de traction max", 21},
      {"", "Tension de compar.max", 21},
      {"bearing heading", "Roulement rainuré à billes", 22},
      {"bearing heading", "Roulement de billes articulé", 22},
      {"bearing heading", "Douille d'aiguille", 22},
      {"bearing heading", "Roulement à aiguilles sans bague intérieure", 22},
      {"bearing heading", "Roulement à rouleaux cylindriques", 22},
      {"bearing heading", "Roulement à rouleaux coniques", 22},
      {"bearing heading", "Roulement à rouleaux articulé", 22},
      {"bearing heading", "Roulement à billes à contact oblique", 22},
      // The rows of the values at a position: label column of 33.
      {"", "Element alternat.strength T/P", 33},
      {"", "Element alternat.strength fléche", 33},
      {"", "Element alternat.strength torsion", 33},
      {"", "average tension T/P", 33},
      {"", "average tension fléche", 33},
      {"", "average tension torsion", 33},
      {"", "average tension reference", 33},
      {"", "amplitude tension T/P", 33},
      {"", "amplitude tension fléche", 33},
      {"", "amplitude tension torsion", 33},
      {"", "coeff. average tension", 33},
      {"", "perm.amplitude tension T/P", 33},
      {"", "perm.amplitude tension fléche", 33},
      {"", "perm.amplitude tension torsion", 33},
      {"", "Yield limit T/P", 33},
      {"", "Yield limit fléche", 33},
      {"", "Yield limit torsion", 33},
      {"", "shaft diameter", 33},
      {"", "inside diameter", 33},
  };
  for (TLanguage language : {TLanguage::English, TLanguage::German}) {
    SCOPED_TRACE(LanguageCode(language));
    TTextLanguage scoped(language);
    for (const TField& f : fields) {
      const std::string text = *f.context ? OemTr(f.context, f.french) : OemTr(f.french);
      EXPECT_LE(text.size(), f.width) << f.french << " -> " << Cp850ToUtf8(text);
    }
  }
}

TEST(ReportLanguages, InputListingInEachLanguage) {
  struct TCase {
    TLanguage language;
    std::vector<std::string> texts;
  } cases[] = {
      {TLanguage::English,
       {"Number of shaft sections:", "Complex loads:", "SUPPORTS",
        "C. Non-locating bearing at xC = "}},
      {TLanguage::German,
       {"Anzahl Wellenabschnitte:", "Komplexe Lasten:", "LAGERUNG", "C. Loslager bei xC = "}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(LanguageCode(c.language));
    TTextLanguage scoped(c.language);
    TTempDir dir;
    BatchUi ui;
    Workspace ws(ui);
    ws.settings.TempDir = dir.Dir();
    ws.settings.DbfDir = kBuiltData;
    ASSERT_TRUE(ReadDataFile(ws, ExamplePath("line_shaft_three_supports")));
    ws.settings.TextDevice = 8;  // the fixed-column file of the temporary directory
    WriteInputListing(ws, ws.model);
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(dir.File("OUTDOS.TXT"), lines));
    // The header's texts are the shaft's own.
    const TTitleBlock& title = ws.model.Title;
    std::erase_if(lines, [&title](const std::string& line) {
      for (const std::string* own : {&title.drawingName, &title.info1, &title.info2}) {
        if (!own->empty() && line.find(*own) != std::string::npos) return true;
      }
      return false;
    });
    for (auto& line : lines) line = Cp850ToUtf8(line);
    for (const std::string& text : c.texts) EXPECT_TRUE(Holds(lines, text)) << text;
    ExpectOneLanguage(lines, c.language, "input listing");
    EXPECT_FALSE(Holds(lines, "Translatable")) << Joined(lines);
  }
}

}  // namespace
}  // namespace zod9::test
