#include <gtest/gtest.h>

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
