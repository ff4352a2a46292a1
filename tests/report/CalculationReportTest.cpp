// The calculation report through the unattended "/I" mode: golden reports
// per stress mode and in English units, the sections that depend on the
// model, and the exit codes of the real program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/SafeFile.h"
#include "calc/StationGrid.h"
#include "model/DataFileReader.h"
#include "platform/BatchUi.h"
#include "report/CalculationReport.h"
#include "report/GoldenReport.h"
#include "report/InputListing.h"
#include "report/ResultTables.h"
#include "shell/Calculation.h"
#include "shell/CommandLine.h"
#include "shell/DataFiles.h"
#include "shell/ReportInputs.h"
#include "shell/Workspace.h"
#include "support/FileSizeLimit.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zod9::test {
namespace {

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(CalculationReport, GoldenReportsPerStressModeAndUnits) {
  struct Case {
    const char* model;
    bool english;
    const char* golden;
  } cases[] = {{"cantilever", false, "report-mode1.txt"},
               {"gearbox_input_shaft", false, "report-mode4.txt"},
               // English units (inch, lbf, psi); the texts are French.
               {"gearbox_input_shaft", true, "report-mode4-english.txt"}};
  for (const Case& c : cases) {
    TTempDir dir;
    const TReportRun run = RunExampleReport(dir, c.model, "/I", ".txt", c.english);
    EXPECT_EQ(run.exitCode, 0) << c.golden;
    CompareWithGolden(MaskedReport(run.lines), c.golden);
  }
}

TEST(CalculationReport, EveryExampleGivesACompleteReport) {
  for (const char* model : {"gearbox_input_shaft", "stepped_hollow_shaft", "cantilever",
                            "line_shaft_three_supports", "fan_shaft_with_masses"}) {
    TTempDir dir;
    const TReportRun run = RunExampleReport(dir, model, "/I", ".txt");
    EXPECT_EQ(run.exitCode, 0) << model;
    // The header names the report file itself.
    ASSERT_GT(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[1], dir.File(std::string(model) + ".txt")) << model;
    for (const char* section : {"GEOMETRIE D'ARBRE", "REGLAGE", "DONNEES DE MATERIAUX",
                                "PLACEMENT DES PALIERS", "EXTREMUMS", "TENSIONS (", "SECURITE"}) {
      EXPECT_TRUE(Contains(run.lines, section)) << model << ": " << section;
    }
  }
}

TEST(CalculationReport, SectionsFollowTheModel) {
  TTempDir dir;
  // Stress mode 1: no notch factors and no DIN 743 tables; the comparison
  // stress ends the stress table.
  const TReportRun mode1 = RunExampleReport(dir, "cantilever", "/I", ".txt");
  EXPECT_FALSE(Contains(mode1.lines, "al.zd"));
  EXPECT_FALSE(Contains(mode1.lines, "KFsig."));
  EXPECT_TRUE(Contains(mode1.lines, "Tension de compar.max"));
  // A load kind without entries has neither table nor heading.
  EXPECT_FALSE(Contains(mode1.lines, "MOMENT DE FLEXION"));
  EXPECT_FALSE(Contains(mode1.lines, "FORCE AXIAL"));

  // The reactions of the further supports are results, not listed forces.
  const TReportRun three = RunExampleReport(dir, "line_shaft_three_supports", "/I", ".txt");
  ASSERT_EQ(three.exitCode, 0);
  EXPECT_TRUE(Contains(three.lines, "C. Translatable(s) appui mobile libre"));
  EXPECT_FALSE(Contains(three.lines, "Palier C"));
}

TEST(CalculationReport, EnglishUnitsConvertAllButTheDensity) {
  TTempDir dir;
  const TReportRun run = RunExampleReport(dir, "gearbox_input_shaft", "/I", ".txt", true);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(Contains(run.lines, " Pos.x [in]"));
  EXPECT_TRUE(Contains(run.lines, "Masse volumique\trho\tkg/cdm"));
  EXPECT_FALSE(Contains(run.lines, "[mm]   ") && Contains(run.lines, "Pos.x [mm]"));
  EXPECT_FALSE(Contains(run.lines, "\tMPa\t"));
  EXPECT_FALSE(Contains(run.lines, " Nm "));
}

TEST(CalculationReport, WarningsOnlyAppendTheErrorSectionOnANewPage) {
  TTempDir dir;
  TWorkingDirectory cd(dir.Dir());
  BatchUi ui;
  Workspace ws(ui);
  ws.settings.TempDir = dir.Dir();
  ws.settings.DbfDir = kBuiltData;
  ws.settings.PltDir = kBuiltData;
  ASSERT_TRUE(ReadDataFile(ws, std::string(ZOD9_DATA_DIR) + "/examples/gearbox_input_shaft.ax9"));
  ws.shell.currentFileName = "gearbox_input_shaft";
  // An operating minimum load below the bearing's own gives a warning.
  ws.model.Supports.Bearings[1].FrMin = 1;
  // The fixed-column text of the temporary directory shows the page frames.
  ASSERT_TRUE(ResultsForOutput(ws));
  ASSERT_TRUE(WriteCalculationReport(ws, CalculationReportInput(ws), 8));
  ASSERT_FALSE(ws.messages.FatalFlag);
  ASSERT_GT(ws.messages.ErrorCount, 0);
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(dir.File("OUTDOS.TXT"), lines));
  size_t section = 0, lastFrame = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("AVERTISSEMENTS ET MESSAGE D'ERREURS") != std::string::npos) section = i;
    if (lines[i].find("Calcul d'arbre") != std::string::npos && section == 0) lastFrame = i;
  }
  ASSERT_GT(section, 0u);
  // The page header of the new page stands a few lines above the section.
  EXPECT_GT(lastFrame, 10u);
  EXPECT_LT(section - lastFrame, 12u);
}

TEST(CalculationReport, ProgramExitCodes) {
  TTempDir dir;
  const std::string example = std::string(ZOD9_DATA_DIR) + "/examples/cantilever.ax9";
  {
    const TProgramRun run = RunZod9("'" + dir.File("missing.ax9") + "' /I /NOGUI", true);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.output.empty());
  }
  {
    // A shaft of no length is a fatal finding of the calculation.
    std::string text;
    std::ifstream in(example, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    const std::string marker = "Length\r\n250.0000000";
    const size_t at = text.find(marker);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, marker.size(), "Length\r\n0");
    const std::string broken = dir.Write("broken.ax9", text);
    const TProgramRun run = RunZod9("'" + broken + "' /I /NOGUI", true);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("longitude totale invalide"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("broken.txt")));
  }
}

TEST(CalculationReport, FailedWriteIsAFailure) {
  TTempDir dir;
  const std::string example = std::string(ZOD9_DATA_DIR) + "/examples/cantilever.ax9";
  TProgramRun run;
  {
    // No file can grow: the report cannot be written, whoever runs the test.
    TFileSizeLimit limit(0);
    run = RunZod9("'" + example + "' /I /NOGUI", true);
  }
  EXPECT_NE(run.exitCode, 0);
  EXPECT_FALSE(run.output.empty());
}

TEST(ResultTables, RowsRunFromTheStartToTheEndOfTheShaft) {
  TShaftModel model;
  model.SectionCount = 1;
  model.Section(1).x0 = 0;
  model.TotalLength = 500;
  const std::vector<Real> xs = ResultTablePositions(model, 50);
  ASSERT_EQ(xs.size(), 51u);
  for (size_t k = 0; k < xs.size(); ++k) EXPECT_EQ(xs[k], 10.0L * static_cast<Real>(k));
  // A step that a running sum would not hit exactly still ends at the end.
  model.Section(1).x0 = 0.1L;
  model.TotalLength = 0.7L;
  EXPECT_EQ(ResultTablePositions(model, 70).back(), 0.1L + 0.7L);
  EXPECT_EQ(ResultTablePositions(model, 70).size(), 71u);
}

TEST(ResultTables, TabModeWritesTheTableWithoutHeaderOrRules) {
  TTempDir dir;
  const TReportRun run = RunExampleReport(dir, "cantilever", "/TAB1:50", ".tab");
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 52u);  // headings and 51 rows over 250 mm
  EXPECT_EQ(run.lines[0],
            "x [mm]\tFxy [N]\tFxz [N]\tMbxy Nm\tMbxz Nm\twxy [mm]\twxz [mm]\tw'xy deg\tw'xz deg");
  EXPECT_EQ(run.lines[1].substr(0, 2), "0\t");
  EXPECT_EQ(run.lines[51].substr(0, 4), "250\t");
  for (const auto& line : run.lines) {
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 8) << line;
  }
  // The values keep nine significant digits: the table reads back as the
  // station values of the same calculation.
  BatchUi ui;
  Workspace ws(ui);
  ws.settings.DbfDir = kBuiltData;
  ASSERT_TRUE(ReadDataFile(ws, std::string(ZOD9_DATA_DIR) + "/examples/cantilever.ax9"));
  ASSERT_TRUE(Calculate(ws));
  const TShaftResults& r = ws.results;
  int compared = 0;
  for (size_t row = 1; row < run.lines.size(); ++row) {
    std::vector<long double> cells;
    std::stringstream line(run.lines[row]);
    for (std::string cell; std::getline(line, cell, '\t');) cells.push_back(std::stold(cell));
    ASSERT_EQ(cells.size(), 9u);
    const TStationResult& st = r.Station(StationOf(r.Geometry, cells[0]));
    const long double want[] = {st.Qxy, st.Qxz, st.Mxy / 1000, st.Mxz / 1000, st.Wxy, st.Wxz};
    for (size_t k = 0; k < 6; ++k) {
      EXPECT_NEAR(static_cast<double>(cells[k + 1]), static_cast<double>(want[k]),
                  1e-8 * static_cast<double>(std::fabs(want[k])))
          << row << " " << k;
      compared += want[k] != 0;
    }
  }
  EXPECT_GT(compared, 100);
  for (const char* bad : {"/TAB4", "/TAB1:10", "/TAB2:x"}) {
    TTempDir other;
    EXPECT_EQ(RunExampleReport(other, "cantilever", bad, ".tab").exitCode, 1) << bad;
  }
}

TEST(InputListing, CountsTheEntriesAndNamesTheSupports) {
  TTempDir dir;
  BatchUi ui;
  Workspace ws(ui);
  ws.settings.TempDir = dir.Dir();
  ws.settings.DbfDir = kBuiltData;
  ASSERT_TRUE(
      ReadDataFile(ws, std::string(ZOD9_DATA_DIR) + "/examples/line_shaft_three_supports.ax9"));
  ws.settings.TextDevice = 8;  // the fixed-column file of the temporary directory
  WriteInputListing(ws, ws.model);
  EXPECT_TRUE(ws.report.repeatHeader);
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(dir.File("OUTDOS.TXT"), lines));
  auto has = [&lines](const std::string& text) { return Contains(lines, text); };
  EXPECT_TRUE(has("No. des Parties d'arbre:" + std::to_string(ws.model.SectionCount)));
  EXPECT_TRUE(has("Forces:" + std::to_string(ws.model.PointForces.count)));
  EXPECT_TRUE(has("PLACEMENT DES PALIERS"));
  EXPECT_TRUE(has("B. Translatable(s) appui mobile libre \x85  xB = "));
  EXPECT_TRUE(has("C. Translatable(s) appui mobile libre \x85 xC = "));
}

}  // namespace
}  // namespace zod9::test
