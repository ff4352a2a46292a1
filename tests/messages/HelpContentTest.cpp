// The shipped help: every help number of the program has its text, every
// image parses inside its window and is listed in the catalogue, and no
// dialog uses a number that the help files do not hold.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "base/SafeFile.h"
#include "calc/BearingLife.h"
#include "messages/HelpNumbers.h"
#include "messages/HelpTexts.h"
#include "messages/PlotFile.h"
#include "platform/ScriptedUi.h"
#include "shell/HelpImages.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

const std::string kData = std::string(ZOD9_BIN_DATA_DIR) + "/";

std::vector<std::string> Lines(const std::string& name) {
  std::vector<std::string> lines;
  EXPECT_TRUE(ReadTextLines(kData + name, lines)) << name;
  return lines;
}

std::string FileFor(int number) {
  return number < 4000 ? "korvant.hlp" : "ax9.hlp";
}

std::set<int> TableNumbers() {
  std::set<int> numbers;
  for (const THelpTopic& t : HelpTopics()) numbers.insert(t.number);
  return numbers;
}

TEST(HelpTable, OneLinePerNumberWithTheNumbersTheProgramGives) {
  std::set<int> seen;
  int below4000 = 0;
  int ownBlock = 0;
  for (const THelpTopic& t : HelpTopics()) {
    EXPECT_TRUE(seen.insert(t.number).second) << t.name << " repeats " << t.number;
    EXPECT_GT(t.number, 0);
    EXPECT_LT(t.number, 10000);
    if (t.number < 4000) ++below4000;
    if (t.number >= 5000 && t.number <= 5995) ++ownBlock;
  }
  EXPECT_EQ(below4000, 41);
  EXPECT_EQ(static_cast<int>(seen.size()) - below4000 - ownBlock, 57);
}

TEST(ShippedHelpTexts, EveryNumberHasItsEntryInItsFile) {
  ScriptedUi ui;
  Workspace ws(ui);
  const std::map<std::string, std::vector<std::string>> files = {
      {"korvant.hlp", Lines("korvant.hlp")}, {"ax9.hlp", Lines("ax9.hlp")}};
  for (const THelpTopic& t : HelpTopics()) {
    const THelpEntry entry = FindHelpEntry(files.at(FileFor(t.number)), t.number);
    ASSERT_TRUE(entry.found) << t.number << " " << t.name;
    EXPECT_GE(entry.lines.size(), 1u);
    EXPECT_LE(entry.lines.size(), 5u) << t.number;
    for (const std::string& line : entry.lines) {
      EXPECT_FALSE(line.empty()) << t.number;
      // Longer texts could not be shown.
      EXPECT_LT(line.size(), 255u) << t.number;
    }
    EXPECT_FALSE(HelpText(ws.settings, ws.messages, t.number).empty());
  }
}

// Each entry holds every text line up to the next entry, and every number
// line is an entry of the table or a continuation of one: a text line that
// began with digits would show up here.
TEST(ShippedHelpTexts, NoTextLineIsLostOrReadAsANumber) {
  const std::set<int> table = TableNumbers();
  for (const char* name : {"korvant.hlp", "ax9.hlp"}) {
    const std::vector<std::string> lines = Lines(name);
    int entryNumber = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
      const int number = HelpLineNumber(lines[i]);
      if (number < 0) continue;
      if (number % 5 != 0) {
        EXPECT_TRUE(number - entryNumber >= 1 && number - entryNumber <= 4)
            << name << ": line " << lines[i];
        continue;
      }
      entryNumber = number;
      EXPECT_TRUE(table.count(number)) << name << ": " << number << " is no help number";
      EXPECT_EQ(FileFor(number), name) << number;
      size_t textLines = 0;
      for (size_t j = i + 1; j < lines.size(); ++j) {
        const int n = HelpLineNumber(lines[j]);
        if (n >= 0 && n % 5 == 0) break;
        if (n < 0) ++textLines;
      }
      EXPECT_EQ(FindHelpEntry(lines, number).lines.size(), textLines) << name << ": " << number;
    }
  }
}

// Checks that everything drawn lies inside the 160 x 120 mm window and
// keeps the lines of each pen.
class TBoundsCanvas : public TPlotCanvas {
 public:
  std::vector<std::string> faults;
  int primitives = 0;
  int colour = 0;
  std::map<int, std::vector<std::array<Real, 4>>> lines;
  Real textWidth = 0;

  void SetColor(int palette) override { colour = palette; }
  void Line(Real x1, Real y1, Real x2, Real y2) override {
    Inside(x1, y1);
    Inside(x2, y2);
    lines[colour].push_back({x1, y1, x2, y2});
  }
  void Circle(Real cx, Real cy, Real r) override { Box(cx, cy, r); }
  void Arc(Real cx, Real cy, Real r, Real, Real) override { Box(cx, cy, r); }
  void SetTextStyle(int, Real w, Real, Real) override { textWidth = w; }
  void Text(Real x, Real y, const std::string& text) override {
    Inside(x, y);
    Inside(x + textWidth * static_cast<Real>(text.size()), y);
  }

 private:
  void Box(Real cx, Real cy, Real r) {
    Inside(cx - r, cy - r);
    Inside(cx + r, cy + r);
  }
  void Inside(Real x, Real y) {
    ++primitives;
    if (!(x >= 0 && x <= 160 && y >= 0 && y <= 120))
      faults.push_back(std::to_string(static_cast<double>(x)) + ", " +
                       std::to_string(static_cast<double>(y)));
  }
};

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShippedHelpImages, ParseInsideTheirWindowAndAreCatalogued) {
  ScriptedUi ui;
  Workspace ws(ui);
  ws.settings.PltDir = kData;
  std::vector<TCatalogueEntry> catalogue;
  ASSERT_TRUE(ReadCatalogue(ws, catalogue));
  EXPECT_TRUE(ui.shown.empty());  // no "Fichier DBH erreur"
  EXPECT_GE(catalogue.size(), 10u);
  std::set<std::string> listed;
  for (const TCatalogueEntry& e : catalogue) {
    listed.insert(e.name);
    EXPECT_LE(e.name.size(), 8u);
    EXPECT_LE(e.info.size(), 50u);
    EXPECT_FALSE(e.info.empty());
  }
  // Images named by the help entries and images shipped are all listed.
  std::set<std::string> images;
  for (const THelpTopic& t : HelpTopics()) {
    const THelpEntry entry = LookUpHelp(ws.settings, ws.messages, t.number);
    if (!entry.image.empty()) images.insert(entry.image);
  }
  for (const auto& file : std::filesystem::directory_iterator(kData))
    if (file.path().extension() == ".plt") images.insert(file.path().stem().string());
  for (const std::string& name : images) {
    EXPECT_TRUE(listed.count(name)) << name << " is not in the catalogue";
    EXPECT_TRUE(IsRegularFile(kData + name + ".plt")) << name;
  }
  for (const std::string& name : listed) {
    TBoundsCanvas canvas;
    ReadPlotFile(Contents(kData + name + ".plt"), canvas);
    EXPECT_GT(canvas.primitives, 10) << name;
    EXPECT_TRUE(canvas.faults.empty()) << name << ": " << canvas.faults.front();
  }
}

// The a23 chart follows the life factor of the bearing calculation: its
// curve (pen 2) mapped back through the chart's logarithmic axes.
TEST(ShippedHelpImages, A23ChartFollowsTheLifeFactor) {
  TBoundsCanvas canvas;
  ReadPlotFile(Contents(kData + "a23.plt"), canvas);
  const auto& curve = canvas.lines[PlotPenColour(2)];
  ASSERT_GE(curve.size(), 100u);
  // Frame 25..150 mm by 20..100 mm; kappa 0.05..10, a23 0.05..5.
  const auto kappaAt = [](Real x) {
    return std::pow(10.0L, std::log10(0.05L) + (x - 25) / 125 * std::log10(200.0L));
  };
  const auto decadesAt = [](Real y) { return std::log10(0.05L) + (y - 20) / 80 * 2; };
  for (const auto& segment : curve) {
    const Real kappa = kappaAt(segment[2]);
    // One plotter unit (0.025 mm) of rounding in x and y, at the steepest slope.
    EXPECT_NEAR(static_cast<double>(decadesAt(segment[3])),
                static_cast<double>(std::log10(LifeFactorA23(kappa))), 0.003)
        << static_cast<double>(kappa);
  }
}

// Help numbers written as numbers into the sources: a dialog that does not
// take its number from the table is found here.
std::vector<int> LiteralHelpNumbers(const std::string& text) {
  static const std::regex uses(
      R"((?:HelpNumber|helpNumber|k\w*Help\w*)\s*=\s*(\d{3,4})\b|onHelpRequested\((\d{3,4}),)");
  std::vector<int> numbers;
  // Only lines that speak of help go through the (slow) expression.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.find("elp") == std::string::npos) continue;
    for (std::sregex_iterator m(line.begin(), line.end(), uses), last; m != last; ++m)
      numbers.push_back(std::stoi((*m)[1].matched ? (*m)[1].str() : (*m)[2].str()));
  }
  return numbers;
}

TEST(ShippedHelpTexts, EveryNumberTheSourcesUseHasAnEntry) {
  EXPECT_EQ(LiteralHelpNumbers("ws.messages.HelpNumber = 2050;\nform.helpNumber = 5995;\n"
                               "constexpr int kChangeHelp = 3000;\nonHelpRequested(2080, false);\n"
                               "ws.messages.HelpNumber = 0; request.helpNumber = help::CadDevice;"),
            (std::vector<int>{2050, 5995, 3000, 2080}));
  const std::map<std::string, std::vector<std::string>> files = {
      {"korvant.hlp", Lines("korvant.hlp")}, {"ax9.hlp", Lines("ax9.hlp")}};
  for (const auto& file : std::filesystem::recursive_directory_iterator(ZOD9_SOURCE_DIR)) {
    const std::string ext = file.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    for (int number : LiteralHelpNumbers(Contents(file.path().string())))
      EXPECT_TRUE(FindHelpEntry(files.at(FileFor(number)), number).found)
          << file.path().filename() << " uses help number " << number << " without a help text";
  }
}

}  // namespace
}  // namespace zod9
