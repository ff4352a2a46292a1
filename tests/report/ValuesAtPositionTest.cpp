#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/SafeFile.h"
#include "calc/Stresses.h"
#include "messages/Messages.h"
#include "model/DataFileReader.h"
#include "platform/ScriptedUi.h"
#include "report/ErrorReport.h"
#include "report/ReportOutput.h"
#include "report/ResultTables.h"
#include "report/ValuesAtPosition.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/ReportInputs.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"
#include "support/TextLanguage.h"

namespace zod9 {
namespace {

struct ValuesAtPositionTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir dir;

  void Load(const std::string& model) {
    const std::string data = std::filesystem::path(ZOD9_BINARY).parent_path().string() + "/data/";
    ws.settings.DbfDir = data;
    ws.settings.PltDir = data;
    ws.settings.TempDir = dir.Dir();
    ws.settings.TextDevice = tdDosText;
    ws.settings.AskTextDevice = false;
    ASSERT_TRUE(ReadDataFile(ws, std::string(ZOD9_DATA_DIR) + "/examples/" + model));
  }
  std::vector<std::string> Written() {
    std::vector<std::string> lines;
    ReadTextLines(dir.File("OUTDOS.TXT"), lines);
    return lines;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(ValuesAtPositionTest, ValuesOfTheNearestStation) {
  Load("cantilever.ax9");
  ui.QueueText("100");
  ASSERT_TRUE(ResultsForOutput(ws));
  WriteValuesAtPosition(ws, ValuesAtPositionInput(ws));
  ASSERT_FALSE(ws.messages.AbortFlag);
  const auto lines = Written();
  const TShaftResults& r = ws.results;
  const int i = 100 * r.StationCount / static_cast<int>(ws.model.TotalLength);
  const TStationResult& st = r.Station(i);
  EXPECT_TRUE(Has(lines, Oem("Données pour Position x = 100 mm   (i=") + std::to_string(i) + "/" +
                             std::to_string(r.StationCount) + ", x="));
  EXPECT_TRUE(Has(lines, "Moment de flexion : " + FormatSig(ws.settings, st.M / 1000) + " Nm"));
  EXPECT_TRUE(Has(lines, "Moment de flexion : xy = "));
  EXPECT_TRUE(Has(lines, Oem("Flèche : ") + FormatSig(ws.settings, st.W) + " mm pour phi = "));
  EXPECT_TRUE(Has(lines, "Securite : " + FormatSig(ws.settings, st.SD)));
  EXPECT_FALSE(Has(lines, "DIN 743 Parameter:"));
  // A position outside the shaft is asked again.
  ui.QueueText("-5");
  ui.QueueText(std::nullopt);
  ASSERT_TRUE(ResultsForOutput(ws));
  WriteValuesAtPosition(ws, ValuesAtPositionInput(ws));
  EXPECT_TRUE(ws.messages.AbortFlag);
}

TEST_F(ValuesAtPositionTest, DinParametersInStressMode4) {
  Load("gearbox_input_shaft.ax9");
  ASSERT_EQ(ws.model.Settings.StressMode, 4);
  ui.QueueText("90");
  ASSERT_TRUE(ResultsForOutput(ws));
  WriteValuesAtPosition(ws, ValuesAtPositionInput(ws));
  ASSERT_FALSE(ws.messages.AbortFlag);
  const auto lines = Written();
  EXPECT_TRUE(Has(lines, "DIN 743 Parameter:"));
  const int i = 90 * ws.results.StationCount / static_cast<int>(ws.model.TotalLength);
  const TDinStationValues v = DinStationValues({ws.model, ws.messages, ws.settings}, ws.results, i);
  // The safety the method gives at the station is the one the row shows.
  EXPECT_NEAR(static_cast<double>(v.SD), static_cast<double>(ws.results.Station(i).SD), 1e-9);
  EXPECT_TRUE(Has(lines, "Securite against endurance failure"));
  EXPECT_TRUE(Has(lines, FormatSig(ws.settings, v.sigBADK)));
  EXPECT_TRUE(Has(lines, "Sig.mv"));
}

// The values at a position in English and German: the texts of the
// language only, and the symbols of the DIN 743 rows in their column.
TEST_F(ValuesAtPositionTest, ValuesInEachLanguage) {
  const std::vector<std::string> symbols = {"Sig.zdWK", "Sig.bADK", "tau tFK", "S A", "S F"};
  auto columns = [&symbols](const std::vector<std::string>& lines) {
    std::vector<size_t> found;
    for (const auto& line : lines) {
      for (const std::string& symbol : symbols) {
        const size_t at = line.find(" " + symbol + " ");
        if (at != std::string::npos) found.push_back(at + 1);
      }
    }
    return found;
  };
  Load("gearbox_input_shaft.ax9");
  ASSERT_TRUE(ResultsForOutput(ws));
  ui.QueueText("90");
  WriteValuesAtPosition(ws, ValuesAtPositionInput(ws));
  const std::vector<size_t> french = columns(Written());
  ASSERT_EQ(french.size(), symbols.size());
  const size_t column = *std::min_element(french.begin(), french.end());
  const struct {
    TLanguage language;
    std::vector<std::string> texts;
  } cases[] = {
      {TLanguage::English,
       {"AX9+ V18.2  Values at a position", "Values at position x = 90 mm",
        "Bending moment: xy = ", "Deflection: ", " at phi = ", " from the xy plane",
        "DIN 743 parameters:", "Component fatigue limit bending", "Fatigue safety"}},
      {TLanguage::German,
       {"Werte an einer Stelle", "Werte an der Stelle x = 90 mm",
        "Biegemoment: xy = ", "Durchbiegung: ", " bei phi = ", " zur xy-Ebene",
        "Kenngrößen nach DIN 743:", "Bauteil-Wechselfestigk. Biegung",
        "Sicherheit gegen Dauerbruch"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(LanguageCode(c.language));
    test::TTextLanguage scoped(c.language);
    ui.QueueText("90");
    WriteValuesAtPosition(ws, ValuesAtPositionInput(ws));
    ASSERT_FALSE(ws.messages.AbortFlag);
    std::vector<std::string> lines = Written();
    // All in the symbols' column, also where a long French label pushes one out.
    EXPECT_EQ(columns(lines), std::vector<size_t>(symbols.size(), column));
    // The header's texts are the shaft's own.
    const TTitleBlock& title = ws.model.Title;
    std::erase_if(lines, [&title](const std::string& line) {
      for (const std::string* own : {&title.drawingName, &title.info1, &title.info2}) {
        if (line.find(*own) != std::string::npos) return true;
      }
      return false;
    });
    std::string shown;
    for (const auto& line : lines) shown += Cp850ToUtf8(line) + "\n";
    for (const std::string& text : c.texts) EXPECT_NE(shown.find(text), std::string::npos) << text;
    EXPECT_TRUE(test::ForeignTexts(shown, c.language).empty())
        << ::testing::PrintToString(test::ForeignTexts(shown, c.language)) << shown;
  }
}

}  // namespace
}  // namespace zod9

namespace zod9 {
namespace {

// The result tables of the report menu: the kind and the number of points
// are asked, then points + 1 rows run from the start to the end.
TEST_F(ValuesAtPositionTest, ResultTablesAskKindAndPoints) {
  Load("cantilever.ax9");
  ui.QueueChoice(2);   // stresses per plane
  ui.QueueText("50");  // points
  ASSERT_TRUE(ResultsForOutput(ws));
  WriteResultTables(ws, ws.model, ws.results);
  ASSERT_FALSE(ws.messages.AbortFlag);
  EXPECT_EQ(ui.lastItems.size(), 3u);
  EXPECT_EQ(ui.Entries("text").back().text, "nombre des points (résolution)");
  std::vector<double> positions;
  for (const auto& line : Written()) {
    std::istringstream in(line);
    double x = 0;
    std::string rest;
    if (in >> x && std::getline(in, rest)) positions.push_back(x);
  }
  ASSERT_EQ(positions.size(), 51u);
  EXPECT_EQ(positions.front(), 0);
  EXPECT_EQ(positions[1], ws.model.TotalLength / 50);
  EXPECT_EQ(positions.back(), ws.model.TotalLength);
}

TEST_F(ValuesAtPositionTest, ErrorReportOnTheScreen) {
  Load("cantilever.ax9");
  WriteErrorReport(ws);
  EXPECT_EQ(ui.Boxes(TBoxKind::Message).back(), "Aucune erreur dans les calculs");
  // Warnings only: the report shows each message with its cause.
  AddError(ws, "Somme Mt <> 0 !");
  ws.settings.TextDevice = tdScreen;
  WriteErrorReport(ws);
  const auto viewers = ui.Entries("viewer");
  ASSERT_EQ(viewers.size(), 1u);
  EXPECT_NE(viewers[0].text.find("Somme Mt <> 0 !"), std::string::npos);
  EXPECT_NE(viewers[0].text.find("couples introduits ne s'équilibrent pas"), std::string::npos);
  // A fatal list goes to the list dialog instead.
  ws.messages.FatalFlag = true;
  WriteErrorReport(ws);
  EXPECT_EQ(ui.Entries("viewer").size(), 1u);
  EXPECT_EQ(ui.Entries("select").size(), 1u);
}

}  // namespace
}  // namespace zod9
