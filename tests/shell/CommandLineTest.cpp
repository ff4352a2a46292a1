#include <gtest/gtest.h>

#include "platform/ScriptedUi.h"
#include "shell/CommandLine.h"
#include "shell/StartUp.h"
#include "shell/Workspace.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

TEST(CommandLineParse, ModesAndTheirLetterCase) {
  struct Case {
    std::vector<std::string> params;
    TStartMode mode;
    int device, index;
  };
  const Case cases[] = {
      {{}, TStartMode::Normal, 0, 0},
      {{"?"}, TStartMode::Help, 0, 0},
      {{"/?"}, TStartMode::Help, 0, 0},
      {{"/?", "/I"}, TStartMode::Help, 0, 0},
      {{"test.ax9"}, TStartMode::Open, 0, 0},
      {{"test.ax9", "/E"}, TStartMode::NameOnly, 0, 0},
      {{"test.ax9", "/e"}, TStartMode::NameOnly, 0, 0},
      {{"test.ax9", "/G"}, TStartMode::NameOnly, 0, 0},
      {{"test.ax9", "/g"}, TStartMode::Open, 0, 0},  // only "/G" is known
      {{"test.ax9", "/I", "/NOGUI"}, TStartMode::Report, 0, 0},
      {{"test.ax9", "/i"}, TStartMode::Report, 0, 0},
      {{"test.ax9", "/NOGUI", "/I"}, TStartMode::Open, 0, 0},
      {{"test.ax9", "/CAD1:12"}, TStartMode::Cad, 1, 12},
      {{"test.ax9", "/cad5:3"}, TStartMode::Cad, 5, 3},
      {{"test.ax9", "/CAD2:1x"}, TStartMode::Cad, 2, 0},
      {{"test.ax9", "/CAD"}, TStartMode::Cad, 0, 0},
      {{"test.ax9", "/CADx:y"}, TStartMode::Cad, 0, 0},
      {{"test.ax9", "/CAD1:-5"}, TStartMode::Cad, 1, -5},
      {{"test.ax9", "/CAD1:99999999999999999999"}, TStartMode::Cad, 1, 0},
      {{"test.ax9", "/X"}, TStartMode::Open, 0, 0},
      {{"test.ax9", "/JSON", "/NOGUI"}, TStartMode::Json, 0, 0},
      {{"test.ax9", "/json"}, TStartMode::Json, 0, 0},
      {{"test.ax9", "/JSONX"}, TStartMode::Open, 0, 0},
      {{"test.ax9", ""}, TStartMode::Open, 0, 0},
  };
  for (const Case& c : cases) {
    const TCommandLine command = ParseCommandLine(c.params);
    const std::string shown = c.params.empty() ? "(none)" : c.params.back();
    EXPECT_EQ(command.mode, c.mode) << shown;
    EXPECT_EQ(command.device, c.device) << shown;
    EXPECT_EQ(command.index, c.index) << shown;
    if (c.mode != TStartMode::Normal && c.mode != TStartMode::Help) {
      EXPECT_EQ(command.fileName, "test.ax9");
    }
  }
}

// Unattended jobs that record what the command line asked for.
struct CommandLineTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  bool readSucceeds = true;
  std::vector<std::string> reads;
  int reports = 0;
  bool reportSucceeds = true;
  std::vector<std::pair<int, int>> drawings;
  bool batchModeWhileDrawing = false;
  bool drawingSucceeds = true;
  TUnattendedJobs jobs;

  void SetUp() override {
    jobs.readDataFile = [this](Workspace&, const std::string& path) {
      reads.push_back(path);
      return readSucceeds;
    };
    jobs.writeReport = [this](Workspace&) {
      ++reports;
      return reportSucceeds;
    };
    jobs.writeTable = [](Workspace&, int, int) { return false; };
    jobs.produceDrawing = [this](Workspace& w, int device, int index) {
      drawings.emplace_back(device, index);
      batchModeWhileDrawing = w.shell.cadBatchMode;
      return drawingSucceeds;
    };
  }
  TCommandLineResult Run(const std::vector<std::string>& params) {
    return EvaluateCommandLine(ws, ParseCommandLine(params), jobs);
  }
};

TEST_F(CommandLineTest, ReportModeReadsThenReports) {
  const auto result = Run({"dir\\test.ax9", "/I", "/NOGUI"});
  EXPECT_TRUE(result.endProgram);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(reads, std::vector<std::string>{"dir/test.ax9"});
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(ws.shell.currentFileName, "test");
}

TEST_F(CommandLineTest, FailedReadEndsWithCodeOne) {
  readSucceeds = false;
  for (const char* mode : {"/I", "/CAD1:1"}) {
    const auto result = Run({"test.ax9", mode});
    EXPECT_TRUE(result.endProgram);
    EXPECT_EQ(result.exitCode, 1) << mode;
  }
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(drawings.empty());
}

TEST_F(CommandLineTest, ReportThatWasNotWrittenEndsWithCodeOne) {
  reportSucceeds = false;
  const auto result = Run({"test.ax9", "/I", "/NOGUI"});
  EXPECT_TRUE(result.endProgram);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(reports, 1);
}

TEST_F(CommandLineTest, TableModeParsesKindAndPoints) {
  struct Case {
    const char* param;
    int kind, points;
  } cases[] = {{"/TAB1", 1, 0}, {"/tab3:50", 3, 50}, {"/TAB2:x", 2, -1}, {"/TAB", 0, 0}};
  for (const Case& c : cases) {
    const TCommandLine command = ParseCommandLine({"a.ax9", c.param});
    EXPECT_EQ(command.mode, TStartMode::Table) << c.param;
    EXPECT_EQ(command.index, c.kind) << c.param;
    EXPECT_EQ(command.points, c.points) << c.param;
  }
}

TEST_F(CommandLineTest, CadModeProducesKnownIndexesOnly) {
  for (const char* param : {"/CAD1:1", "/CAD2:11", "/CAD1:12", "/CAD1:0", "/CAD5:8"}) {
    const auto result = Run({"test.ax9", param});
    EXPECT_TRUE(result.endProgram);
    EXPECT_EQ(result.exitCode, 0) << param;
  }
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 11}, {5, 8}};
  EXPECT_EQ(drawings, expected);
  EXPECT_TRUE(batchModeWhileDrawing);
  EXPECT_FALSE(ws.shell.cadBatchMode);
}

TEST_F(CommandLineTest, RefusedDrawingEndsWithCodeOne) {
  drawingSucceeds = false;
  const auto result = Run({"test.ax9", "/CAD1:8"});
  EXPECT_TRUE(result.endProgram);
  EXPECT_EQ(result.exitCode, 1);
  // An index without a drawing asks for nothing and fails nothing.
  EXPECT_EQ(Run({"test.ax9", "/CAD1:12"}).exitCode, 0);
}

TEST_F(CommandLineTest, NameWithoutExtensionIsRefused) {
  const auto result = Run({"shaft"});
  EXPECT_TRUE(result.endProgram);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(ui.Boxes(TBoxKind::Message), std::vector<std::string>{"Agrandissement .ax9 Indiquer"});
  EXPECT_TRUE(reads.empty());
}

TEST_F(CommandLineTest, NormalOpenReadsWithErrorBoxesOff) {
  bool boxesDuringRead = true;
  jobs.readDataFile = [&](Workspace& w, const std::string&) {
    boxesDuringRead = w.messages.ShowErrorBoxes;
    return true;
  };
  const auto result = Run({"test.ax9"});
  EXPECT_FALSE(result.endProgram);
  EXPECT_FALSE(boxesDuringRead);
  EXPECT_TRUE(ws.messages.ShowErrorBoxes);
  EXPECT_TRUE(ws.shell.openedFromCommandLine);
  EXPECT_EQ(ws.shell.currentFileName, "test.ax9");
}

TEST_F(CommandLineTest, NormalOpenOfANewFileStartsEmpty) {
  test::TTempDir dir;
  readSucceeds = false;
  ws.messages.AbortFlag = true;
  ws.model.SectionCount = 3;
  const auto result = Run({dir.File("new.ax9")});
  EXPECT_FALSE(result.endProgram);
  EXPECT_FALSE(ws.messages.AbortFlag);
  EXPECT_EQ(ws.model.SectionCount, 0);
  EXPECT_EQ(ws.shell.currentFileName, dir.File("new.ax9"));

  const auto invalid = Run({dir.File("missing/new.ax9")});
  EXPECT_TRUE(invalid.endProgram);
  EXPECT_EQ(invalid.exitCode, 0);
}

TEST_F(CommandLineTest, NameOnlyReadsNothing) {
  ws.shell.fileDirectory = "/somewhere/";
  const auto result = Run({"test.edi", "/E", "/NOGUI"});
  EXPECT_FALSE(result.endProgram);
  EXPECT_TRUE(reads.empty());
  EXPECT_EQ(ws.shell.currentFileName, "test.edi");
  EXPECT_EQ(ws.shell.fileDirectory, "");
}

TEST_F(CommandLineTest, HelpGoesToTheTextWindow) {
  const auto result = Run({"/?"});
  EXPECT_TRUE(result.endProgram);
  EXPECT_EQ(result.exitCode, 0);
  const auto windows = ui.Entries("window");
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].caption, "AX9+ Command Line Mode");
}

TEST(ProgramCommandLine, HelpTextLineForLine) {
  const std::string expected =
      "AX9+ Command Line Mode\n"
      "\n"
      "zod9 Filename [/I] [/CADi:j] [/NOGUI]\n"
      "\n"
      "/I       -> TXT file\n"
      "\n"
      "/CADi:j  -> CAD File\n"
      "            i: 1=DXF, 2=IGS, 5=TXT\n"
      "            j: index (1,2,3, ..)\n"
      "\n"
      "/NOGOUI  -> No GUI, exit on fatal error\n"
      "\n"
      "\n"
      "\n"
      "/?       -> Help\n"
      "\n"
      "\n"
      "Example: zod9 test.ax9             ->  GUI\n"
      "Example: zod9 test.ax9 /I /NOGUI   ->  test.txt\n"
      "Example: zod9 test.ax9 /CAD1:1     ->  test.dxf\n"
      "Example: zod9 test.edi /E /NOGUI   ->  test.edi\n";
  for (const char* param : {"'/?'", "'?'"}) {
    const test::TProgramRun run = test::RunZod9(param);
    EXPECT_EQ(run.exitCode, 0) << param;
    EXPECT_EQ(run.output, expected) << param;
  }
}

TEST(ProgramCommandLine, ExitCodes) {
  test::TTempDir dir;
  EXPECT_EQ(test::RunZod9("shaft").exitCode, 0);
  EXPECT_EQ(test::RunZod9("'" + dir.File("missing.ax9") + "' /I /NOGUI").exitCode, 1);
  EXPECT_EQ(test::RunZod9("'" + dir.File("missing.ax9") + "' /CAD1:12").exitCode, 1);
  // Malformed switches never crash the program.
  for (const char* params : {"x.ax9 /CAD", "x.ax9 /CAD:", "x.ax9 /CADZ:Q", "'' ''", "/ /",
                             "x.ax9 /CAD1:99999999999999999999999"}) {
    const int code = test::RunZod9(params).exitCode;
    EXPECT_TRUE(code == 0 || code == 1) << params;
  }
}

}  // namespace
}  // namespace zod9
