// The spreadsheet menu: the data file to a workbook and back, the report
// and the result curves, the menu states and the spreadsheet program.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "base/CodePage.h"
#include "exchange/ResultCurvesSheet.h"
#include "exchange/SheetExchange.h"
#include "exchange/XlsxReader.h"
#include "exchange/XlsxWriter.h"
#include "model/DataFileReader.h"
#include "model/DataFileWriter.h"
#include "model/ExampleModels.h"
#include "platform/BatchUi.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/SheetCommands.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using test::TTempDir;
using namespace test::examples;

const std::string kBuiltData =
    std::filesystem::path(ZOD9_BINARY).parent_path().string() + "/data/";

// What the spreadsheet program does when the user saves: a new file in
// place of the old one, with the cells as edited.
void SaveInSpreadsheet(const std::string& path, const std::function<void(TSheet&)>& edit = {}) {
  TSheet sheet;
  std::string error;
  ASSERT_TRUE(ReadWorkbookFile(path, sheet, error)) << error;
  if (edit) edit(sheet);
  ASSERT_TRUE(WriteWorkbookFile(path, sheet, "saved", error)) << error;
}

std::string Written(const Workspace& ws) {
  std::ostringstream out;
  WriteDataFile(out, ws.model, ws.documentation, ws.settings);
  return out.str();
}

class SpreadsheetMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws.settings.TempDir = dir.Dir();
    ws.settings.DbfDir = kBuiltData;
    ws.sheets.program = "calc-for-tests";
  }

  // A shipped example as the current, stored model.
  std::string OpenExample(const std::string& name) {
    const std::string path = dir.File(name + ".ax9");
    std::filesystem::copy_file(std::string(ZOD9_DATA_DIR) + "/examples/" + name + ".ax9", path);
    EXPECT_TRUE(ReadDataFile(ws, path));
    ws.shell.currentFileName = name;
    ws.shell.fileDirectory = dir.Dir();
    ws.model.Modified = false;
    return path;
  }

  bool Enabled(const std::string& item) const {
    return MenuItemState(ws, *FindMenuItem(item)).enabled;
  }

  TTempDir dir;
  ScriptedUi ui;
  Workspace ws{ui};
};

TEST_F(SpreadsheetMenuTest, StartThenImportGivesTheDataFileByteForByte) {
  const std::string path = OpenExample("gearbox_input_shaft");
  const std::string original = dir.Read("gearbox_input_shaft.ax9");
  EXPECT_FALSE(Enabled("mi_oleexporttoexcel"));
  EXPECT_FALSE(Enabled("mi_oleimportfromexcel"));

  RunMenuCommand(ws, *FindMenuItem("mi_olestartexcel"));
  EXPECT_FALSE(ws.messages.AbortFlag);
  const std::string workbook = ws.sheets.menu.path;
  ASSERT_EQ(ui.startedPrograms.size(), 1u);
  EXPECT_EQ(ui.startedPrograms[0].program, "calc-for-tests");
  EXPECT_EQ(ui.startedPrograms[0].arguments, std::vector<std::string>{workbook});
  EXPECT_EQ(workbook.substr(workbook.size() - 5), ".xlsx");
  EXPECT_EQ(workbook.rfind(dir.Dir(), 0), 0u);  // in the configured temporary directory
  // Export and import are there once a workbook is.
  EXPECT_TRUE(Enabled("mi_oleexporttoexcel"));
  EXPECT_TRUE(Enabled("mi_oleimportfromexcel"));

  // Not saved in the spreadsheet yet: the user is asked to save first.
  ImportSheet(ws);
  EXPECT_TRUE(ws.messages.AbortFlag);
  ASSERT_FALSE(ui.Boxes(TBoxKind::Message).empty());
  EXPECT_NE(ui.Boxes(TBoxKind::Message).back().find("Save the workbook"), std::string::npos);

  SaveInSpreadsheet(workbook);
  TSheet sheet;
  std::string error;
  ASSERT_TRUE(ReadWorkbookFile(workbook, sheet, error));
  EXPECT_EQ(DataFileFromSheet(sheet), original);
  ws.model = TShaftModel{};
  ws.messages.AbortFlag = false;
  ImportSheet(ws);
  EXPECT_FALSE(ws.messages.AbortFlag);
  EXPECT_EQ(Written(ws), original);
  EXPECT_TRUE(ws.model.Modified);
  // The scratch data file is gone again.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Dir())) {
    if (entry.path() != path) {
      EXPECT_NE(entry.path().extension(), ".ax9") << entry.path();
    }
  }
}

TEST_F(SpreadsheetMenuTest, ImportOfABrokenDataFileKeepsTheModel) {
  OpenExample("cantilever");
  StartSheet(ws);
  const std::string before = Written(ws);
  SaveInSpreadsheet(ws.sheets.menu.path, [](TSheet& s) {
    for (int r = 1; r <= s.LastRow(); ++r) s.SetText(r, 1, "garbage " + std::to_string(r));
  });
  ImportSheet(ws);
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(Written(ws), before);
  EXPECT_FALSE(ui.Boxes(TBoxKind::Error).empty());
}

TEST_F(SpreadsheetMenuTest, StartNeedsAStoredModel) {
  StartSheet(ws);
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ui.Boxes(TBoxKind::Message),
            std::vector<std::string>{"You must save your input data before you can use Excel "
                                     "interface (Menu \"File -> Save\")"});
  EXPECT_TRUE(ui.startedPrograms.empty());
}

TEST_F(SpreadsheetMenuTest, ExportAsksForANameFirstAndWritesAFreshWorkbook) {
  OpenExample("cantilever");
  StartSheet(ws);
  const std::string first = ws.sheets.menu.path;
  // The model loses its name (File New), then is exported.
  ws.shell.currentFileName.clear();
  ws.model.Modified = true;
  ui.QueueFile(std::nullopt);
  ExportSheet(ws);
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ui.startedPrograms.size(), 1u);

  ws.messages.AbortFlag = false;
  ui.QueueFile(dir.File("named.ax9"));
  ExportSheet(ws);
  EXPECT_FALSE(ws.messages.AbortFlag);
  EXPECT_EQ(ws.shell.currentFileName, "named");
  EXPECT_FALSE(ws.model.Modified);
  ASSERT_EQ(ui.startedPrograms.size(), 2u);
  // A new workbook: the one open in the spreadsheet is not overwritten.
  EXPECT_NE(ws.sheets.menu.path, first);
  EXPECT_TRUE(std::filesystem::exists(first));
  TSheet sheet;
  std::string error;
  ASSERT_TRUE(ReadWorkbookFile(ws.sheets.menu.path, sheet, error));
  EXPECT_EQ(DataFileFromSheet(sheet), dir.Read("named.ax9"));
}

TEST_F(SpreadsheetMenuTest, AProgramThatCannotStartIsReported) {
  OpenExample("cantilever");
  ui.QueueStartResult({Ui::TStartStatus::NotFound, ENOENT});
  StartSheet(ws);
  EXPECT_TRUE(ws.messages.AbortFlag);
  ASSERT_EQ(ui.Boxes(TBoxKind::Error).size(), 1u);
  EXPECT_EQ(ui.Boxes(TBoxKind::Error)[0].rfind("Could not start Excel", 0), 0u);
  EXPECT_NE(ui.Boxes(TBoxKind::Error)[0].find("calc-for-tests"), std::string::npos);
}

// The real launcher with a stand-in for the spreadsheet program: it starts
// detached, receives the workbook, and a program that is not there is said.
TEST(SpreadsheetLauncher, StartsTheConfiguredProgramWithTheWorkbook) {
  TTempDir dir;
  BatchUi ui;
  Workspace ws(ui);
  ws.settings.TempDir = dir.Dir();
  const std::string fake = dir.Write("fake-calc", "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.got\"\n");
  chmod(fake.c_str(), 0755);
  ws.sheets.program = fake;
  TSheet sheet;
  sheet.SetText(1, 1, "x");
  TWorkbookLink link;
  ASSERT_TRUE(SendWorkbook(ws, ws.settings, ws.sheets, link, sheet, "launch-"));
  for (int i = 0; i < 500 && dir.Read("fake-calc.got").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(dir.Read("fake-calc.got"), link.path);

  ws.sheets.program = dir.File("no-such-calc");
  TWorkbookLink other;
  EXPECT_FALSE(SendWorkbook(ws, ws.settings, ws.sheets, other, sheet, "launch-"));
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_TRUE(other.Linked());  // the workbook was written and can be opened by hand
}

// The environment of one test: variables set for it, restored after.
class TScopedEnv {
 public:
  void Set(const char* name, const std::string& value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name, value.c_str(), 1);
  }
  ~TScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// A machine with no spreadsheet program: nothing is started, and the user
// reads that none could be, where the workbook is and how to go on. The
// desktop's opener is used only where the desktop names a program for
// workbooks.
TEST_F(SpreadsheetMenuTest, WithoutASpreadsheetProgramTheUserIsToldWhereTheWorkbookIs) {
  OpenExample("cantilever");
  const std::string bin = dir.File("bin");
  std::filesystem::create_directories(bin);
  TScopedEnv env;
  env.Set("PATH", bin);
  env.Set("HOME", dir.File("home"));
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) env.Set(name, dir.File("home"));
  env.Set("XDG_CONFIG_DIRS", dir.File("etc"));
  env.Set("XDG_DATA_DIRS", dir.File("share"));
  ws.sheets.program.clear();
  EXPECT_EQ(SpreadsheetProgram(ws.sheets), "");

  StartSheet(ws);
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_TRUE(ui.startedPrograms.empty());
  ASSERT_TRUE(ws.sheets.menu.Linked());
  EXPECT_TRUE(std::filesystem::exists(ws.sheets.menu.path));
  ASSERT_EQ(ui.Boxes(TBoxKind::Error).size(), 1u);
  const std::string box = ui.Boxes(TBoxKind::Error)[0];
  EXPECT_EQ(box.rfind("Could not start Excel\n", 0), 0u) << box;
  EXPECT_NE(box.find("Aucun tableur n'a été trouvé"), std::string::npos) << box;
  EXPECT_NE(box.find("\n" + ws.sheets.menu.path + "\n"), std::string::npos) << box;
  EXPECT_EQ(ws.sheets.menu.path.front(), '/');  // the full path
  EXPECT_NE(box.find("Ouvrez-le avec un tableur"), std::string::npos) << box;

  // The desktop's opener, once the desktop names a program for workbooks.
  const std::string opener = dir.Write("bin/xdg-open", "#!/bin/sh\nexit 0\n");
  chmod(opener.c_str(), 0755);
  EXPECT_EQ(SpreadsheetProgram(ws.sheets), "");
  std::filesystem::create_directories(dir.File("share/applications"));
  dir.Write("share/applications/mimeinfo.cache",
            "[MIME Cache]\napplication/vnd.openxmlformats-officedocument.spreadsheetml.sheet="
            "calc.desktop;\n");
  EXPECT_EQ(SpreadsheetProgram(ws.sheets), "xdg-open");
  // A spreadsheet program on PATH comes first.
  const std::string calc = dir.Write("bin/gnumeric", "#!/bin/sh\nexit 0\n");
  chmod(calc.c_str(), 0755);
  EXPECT_EQ(SpreadsheetProgram(ws.sheets), "gnumeric");
}

TEST(SpreadsheetLauncher, TheDesktopNamesAWorkbookProgram) {
  TTempDir dir;
  const std::string type = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
  const struct {
    std::string text;
    bool listed;
  } cases[] = {
      {"[Default Applications]\r\n" + type + "=calc.desktop\r\n", true},
      {"[Added Associations]\n" + type + "=a.desktop;b.desktop;\n", true},
      {"[Default Applications]\n" + type + "=\n" + type + "=;\n", false},
      {"[Removed Associations]\n" + type + "=calc.desktop;\n", false},
      {"[MIME Cache]\napplication/pdf=viewer.desktop;\n", false},
  };
  for (const auto& c : cases) {
    const std::string file = dir.Write("mimeapps.list", c.text);
    EXPECT_EQ(WorkbookHandlerListed({dir.File("missing.list"), file}), c.listed) << c.text;
  }
}

// A 100 mm cantilever: 100 points give 101 rows from 0 to 100.
void HundredMillimetreCantilever(Workspace& ws) {
  Cantilever(ws.model, ws.documentation);
  Steps(ws.model, {{40, 60, 60, 0, 0, 3}, {60, 50, 50, 0, 0, 3}});
  ws.model.PointForces[1].x = 100;
  ws.model.LineLoads[1].x1 = 40;
  ws.model.LineLoads[1].x2 = 100;
}

TEST_F(SpreadsheetMenuTest, DiagramWritesEveryStationRowInMetricUnits) {
  HundredMillimetreCantilever(ws);
  ws.settings.UnitSystem = 1;  // inch on screen: the sheet stays metric
  ui.QueueText("100");
  DiagramSheet(ws);
  ASSERT_FALSE(ws.messages.AbortFlag);
  EXPECT_EQ(ws.messages.HelpNumber, 7040);
  ASSERT_EQ(ui.startedPrograms.size(), 1u);
  TSheet sheet;
  std::string error;
  ASSERT_TRUE(ReadWorkbookFile(ui.startedPrograms[0].arguments[0], sheet, error)) << error;
  EXPECT_EQ(sheet.LastRow(), 102);  // headings and 101 rows
  EXPECT_EQ(sheet.LastColumn(), kResultCurveColumns);
  EXPECT_EQ(sheet.Text(1, 1), "x [mm]");
  EXPECT_EQ(sheet.Text(1, 10), "Sig.bxy N/mm²");
  EXPECT_EQ(sheet.Text(1, 19), "phi Sig.b °");
  EXPECT_EQ(sheet.Text(1, 26), "Safety dyn");
  for (int k = 0; k <= 100; ++k) {
    ASSERT_NE(sheet.Cell(k + 2, 1), nullptr);
    EXPECT_EQ(sheet.Cell(k + 2, 1)->number, k);
  }
  // Clamped end: the moment of the end force and of the line load, in N·m
  // (2000 N · 100 mm + 5 N/mm · 60 mm · 70 mm); the shaft's own weight adds
  // well under 1 %. Near the free end only the end force over one of the
  // 1000 segments is left.
  const double moment = (2000.0 * 100 + 5.0 * 60 * 70) * 0.001;
  const auto resultant = [&sheet](int row) {
    return std::hypot(sheet.Cell(row, 4)->number, sheet.Cell(row, 5)->number);
  };
  ASSERT_TRUE(sheet.Cell(2, 4) && sheet.Cell(2, 5) && sheet.Cell(102, 4) && sheet.Cell(102, 5));
  EXPECT_NEAR(resultant(2), moment, 0.01 * moment);
  EXPECT_LE(resultant(102), 2000.0 * (100.0 / 1000) * 0.001 * 1.001);
}

TEST_F(SpreadsheetMenuTest, DiagramStopsWhenThePointsAreNotGiven) {
  HundredMillimetreCantilever(ws);
  ui.QueueText(std::nullopt);
  DiagramSheet(ws);
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_TRUE(ui.startedPrograms.empty());
}

TEST_F(SpreadsheetMenuTest, PrintoutOpensTheReportItWrote) {
  OpenExample("cantilever");
  ws.settings.TabTextSeparator = 1;
  RunMenuCommand(ws, *FindMenuItem("mi_oleprintoutexcel"));
  ASSERT_EQ(ui.startedPrograms.size(), 1u);
  const std::string workbook = ui.startedPrograms[0].arguments[0];
  TSheet sheet;
  std::string error;
  ASSERT_TRUE(ReadWorkbookFile(workbook, sheet, error)) << error;
  EXPECT_GT(sheet.LastRow(), 20);
  int numbers = 0;
  for (const auto& [at, cell] : sheet.Cells()) numbers += cell.IsNumber();
  EXPECT_GT(numbers, 10);
  // Only the workbook is left of it.
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Dir()))
    files += entry.is_regular_file() && entry.path().extension() == ".txt";
  EXPECT_EQ(files, 0);
}

TEST_F(SpreadsheetMenuTest, PrintoutOfAFatalResultShowsTheMessagesInstead) {
  OpenExample("cantilever");
  ws.messages.FatalFlag = true;
  PrintoutSheet(ws);
  EXPECT_TRUE(ui.startedPrograms.empty());
}

TEST(TabSeparatedCells, NumbersBecomeNumberCellsAndTheRestStaysText) {
  TSheet sheet;
  PutTabSeparatedLine(sheet, 1, "x\t12.5\t0001\t-1e-300\t1,5\t 7 \t\tend", false);
  EXPECT_EQ(sheet.Text(1, 1), "x");
  ASSERT_TRUE(sheet.Cell(1, 2) && sheet.Cell(1, 2)->IsNumber());
  EXPECT_EQ(sheet.Cell(1, 2)->number, 12.5);
  EXPECT_EQ(sheet.Text(1, 3), "0001");
  EXPECT_FALSE(sheet.Cell(1, 3)->IsNumber());
  EXPECT_EQ(sheet.Cell(1, 4)->number, -1e-300);
  EXPECT_FALSE(sheet.Cell(1, 5)->IsNumber());  // a comma without the comma setting
  EXPECT_EQ(sheet.Cell(1, 6)->number, 7);
  EXPECT_TRUE(sheet.IsEmpty(1, 7));
  EXPECT_EQ(sheet.Text(1, 8), "end");
  PutTabSeparatedLine(sheet, 2, "1,5", true);
  EXPECT_EQ(sheet.Cell(2, 1)->number, 1.5);
}

}  // namespace
}  // namespace zod9
