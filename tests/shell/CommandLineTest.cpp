/*
 * Tests the command line in two layers: ParseCommandLine turns a list of parameters into a
 * TCommandLine with mode, device, index, file name and refusal text, and EvaluateCommandLine
 * carries that out on a Workspace through a TUnattendedJobs table of callbacks. The fixture fills
 * that table with lambdas that record each read, report and drawing and return whatever success a
 * test sets, so evaluation is checked without touching files. Messages, boxes and windows land in
 * a ScriptedUi that records them. The last tests start the built program through RunZod9 and check
 * its printed help and its exit codes.
 */
#include <gtest/gtest.h>

#include "platform/ScriptedUi.h"
#include "shell/CommandLine.h"
#include "shell/StartUp.h"
#include "shell/Workspace.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TextLanguage.h"

namespace zod9 {
namespace {

// Each case pairs a parameter list with the mode, device and index the parse must give. Device and
// index are checked even on refused lines, so "/CAD1:12" still yields device 1 and index 12, while
// "/CAD2:1x" and an index too large for an int yield index 0.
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
      {{"test.ax9", "/I", "/NOGUI"}, TStartMode::Report, 0, 0},
      {{"test.ax9", "/i"}, TStartMode::Report, 0, 0},
      {{"test.ax9", "/NOGUI", "/I"}, TStartMode::Report, 0, 0},
      {{"test.ax9", "/nogui", "/CAD1:2"}, TStartMode::Cad, 1, 2},
      {{"test.ax9", "/I", "/CAD1:1"}, TStartMode::Refused, 0, 0},
      {{"test.ax9", "/JSON", "/NOGUI", "/TAB1"}, TStartMode::Refused, 0, 0},
      {{"test.ax9", "/nogui"}, TStartMode::Open, 0, 0},
      {{"test.ax9", "/cad5:3"}, TStartMode::Cad, 5, 3},
      {{"test.ax9", "/CAD2:11"}, TStartMode::Cad, 2, 11},
      {{"test.ax9", "/JSON", "/NOGUI"}, TStartMode::Json, 0, 0},
      {{"test.ax9", "/json"}, TStartMode::Json, 0, 0},
      {{"test.ax9", "/HTML", "/NOGUI"}, TStartMode::Html, 0, 0},
      {{"test.ax9", "/html"}, TStartMode::Html, 0, 0},
      {{"test.ax9", "/pdf", "/NOGUI"}, TStartMode::Pdf, 0, 0},
      {{"test.ax9", "/HTMLX"}, TStartMode::Refused, 0, 0},
      {{"test.ax9", ""}, TStartMode::Open, 0, 0},
      // Only "/G" is known; an unknown switch anywhere refuses the line.
      {{"test.ax9", "/g"}, TStartMode::Refused, 0, 0},
      {{"test.ax9", "/X"}, TStartMode::Refused, 0, 0},
      {{"test.ax9", "/JSONX"}, TStartMode::Refused, 0, 0},
      {{"test.ax9", "/I", "/IMPORT"}, TStartMode::Refused, 0, 0},
      // Devices 1, 2 and 5, drawings 1..11.
      {{"test.ax9", "/CAD1:12"}, TStartMode::Refused, 1, 12},
      {{"test.ax9", "/CAD12:1"}, TStartMode::Refused, 12, 1},
      {{"test.ax9", "/CAD2:1x"}, TStartMode::Refused, 2, 0},
      {{"test.ax9", "/CAD"}, TStartMode::Refused, 0, 0},
      {{"test.ax9", "/CADx:y"}, TStartMode::Refused, 0, 0},
      {{"test.ax9", "/CAD1:-5"}, TStartMode::Refused, 1, -5},
      {{"test.ax9", "/CAD1:99999999999999999999"}, TStartMode::Refused, 1, 0},
  };
  // Every case is checked field by field, so a wrong device on a refused line fails as well as a
  // wrong mode.
  for (const Case& c : cases) {
    const TCommandLine command = ParseCommandLine(c.params);
    // Failures are labelled with the last parameter, or "(none)" for the empty list, since the
    // last parameter is usually the switch under test.
    const std::string shown = c.params.empty() ? "(none)" : c.params.back();
    EXPECT_EQ(command.mode, c.mode) << shown;
    EXPECT_EQ(command.device, c.device) << shown;
    EXPECT_EQ(command.index, c.index) << shown;
    // A refusal text is present exactly when the mode is Refused, so no accepted line carries a
    // stale reason.
    EXPECT_EQ(command.refusal.empty(), c.mode != TStartMode::Refused) << shown;
    // Only modes that act on a file must keep its name; Normal has no parameters and Help and
    // Refused need none.
    if (c.mode != TStartMode::Normal && c.mode != TStartMode::Help &&
        c.mode != TStartMode::Refused) {
      EXPECT_EQ(command.fileName, "test.ax9");
    }
  }
}

// A first parameter is the data file; an absolute path is one, a switch is not.
TEST(CommandLineParse, SwitchInPlaceOfTheFile) {
  // A first parameter beginning with "/" counts as the file only when more follows it as a path;
  // "/I" first, or "/" alone, is refused.
  struct Case {
    std::vector<std::string> params;
    TStartMode mode;
  } cases[] = {
      {{"/tmp/x.ax9", "/I"}, TStartMode::Report}, {{"/x.ax9", "/JSON"}, TStartMode::Json},
      {{"/I", "x.ax9"}, TStartMode::Refused},     {{"/IMPORT"}, TStartMode::Refused},
      {{"/", "/"}, TStartMode::Refused},          {{"?", "/X"}, TStartMode::Refused},
  };
  // Every case has at least one parameter, so params[0] is always there to label a failure.
  for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.params).mode, c.mode) << c.params[0];
}

// The unattended modes never open a window, whatever the display; the window
// modes do.
TEST(CommandLineParse, EveryModeKnowsWhetherItRunsUnattended) {
  // Table is listed although no parse case above yields it, so the rule is checked for every
  // unattended mode.
  for (TStartMode mode :
       {TStartMode::Help, TStartMode::Report, TStartMode::Cad, TStartMode::Table, TStartMode::Json,
        TStartMode::Html, TStartMode::Pdf, TStartMode::Refused}) {
    EXPECT_TRUE(RunsUnattended(mode)) << static_cast<int>(mode);
  }
  // The window modes must be false even when evaluated without a display, since the caller uses
  // this to decide whether to open a window.
  for (TStartMode mode : {TStartMode::Normal, TStartMode::NameOnly, TStartMode::Open}) {
    EXPECT_FALSE(RunsUnattended(mode)) << static_cast<int>(mode);
  }
}

// Unattended jobs that record what the command line asked for.
struct CommandLineTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  // What the fake read returns; tests flip it between calls to drive the read-failure paths.
  bool readSucceeds = true;
  std::vector<std::string> reads;
  // Counts report attempts, including failed ones, so tests can prove a step was skipped.
  int reports = 0;
  bool reportSucceeds = true;
  // Device and index of each drawing request, in call order.
  std::vector<std::pair<int, int>> drawings;
  // Copy of ws.shell.cadBatchMode taken inside the drawing job, so a test can see it was set
  // during drawing even though it is cleared afterwards.
  bool batchModeWhileDrawing = false;
  bool drawingSucceeds = true;
  // The callbacks EvaluateCommandLine calls; SetUp fills it and a test may replace single entries
  // before calling Run.
  TUnattendedJobs jobs;

  // The fakes capture this, so changing a flag between two Run calls changes what the next
  // evaluation sees.
  void SetUp() override {
    jobs.readDataFile = [this](Workspace&, const std::string& path) {
      reads.push_back(path);
      return readSucceeds;
    };
    jobs.writeReport = [this](Workspace&) {
      ++reports;
      return reportSucceeds;
    };
    // The table job always fails; the tests here only check table refusals and table failures.
    jobs.writeTable = [](Workspace&, int, int) { return false; };
    jobs.produceDrawing = [this](Workspace& w, int device, int index) {
      drawings.emplace_back(device, index);
      batchModeWhileDrawing = w.shell.cadBatchMode;
      return drawingSucceeds;
    };
  }
  // Parses and evaluates on the fixture's one workspace, so state such as currentFileName and
  // recorded calls accumulates across calls within a test.
  TCommandLineResult Run(const std::vector<std::string>& params) {
    return EvaluateCommandLine(ws, ParseCommandLine(params), jobs);
  }
};

TEST_F(CommandLineTest, ReportModeReadsThenReports) {
  // The backslash in the path reaches the reader as a slash, and the stored name keeps only
  // "test.ax9".
  const auto result = Run({"dir\\test.ax9", "/I", "/NOGUI"});
  EXPECT_TRUE(result.endProgram);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(reads, std::vector<std::string>{"dir/test.ax9"});
  EXPECT_EQ(reports, 1);
  // The name the outputs are named after: only its last extension goes.
  EXPECT_EQ(ws.shell.currentFileName, "test.ax9");
}

// Every run that ends with 1 can say why, even when the step that failed
// did not: it names what failed, and the start lists the calculation's
// messages or says that.
TEST_F(CommandLineTest, EveryFailureSaysWhy) {
  // JSON writing is also made to fail so each unattended mode has a failing case.
  jobs.writeTable = [](Workspace&, int, int) { return false; };
  jobs.writeJson = [](Workspace&, const std::string&) { return false; };
  struct Case {
    const char* mode;
    bool readFails;
    const char* failure;
  } cases[] = {
      {"/I", true, "test.ax9 /I : not read"},
      {"/CAD1:1", true, "test.ax9 /CAD1:1 : not read"},
      {"/I", false, "test.ax9 /I : no report written"},
      {"/TAB1", false, "test.ax9 /TAB1 : no table written"},
      {"/JSON", false, "test.ax9 /JSON : no JSON file"},
      {"/CAD2:8", false, "test.ax9 /CAD2:8 : no drawing written"},
      {"/CAD2:0", false, "/CAD2:0 : j = 1 .. 11"},
  };
  // Report and drawing jobs fail in every case; only the read depends on the case.
  reportSucceeds = false;
  drawingSucceeds = false;
  // Each case must end the program with 1 and return a failure text naming the file, the switch
  // and the step that failed.
  for (const Case& c : cases) {
    readSucceeds = !c.readFails;
    const auto result = Run({"test.ax9", c.mode, "/NOGUI"});
    EXPECT_TRUE(result.endProgram) << c.mode;
    EXPECT_EQ(result.exitCode, 1) << c.mode;
    EXPECT_EQ(result.failure, c.failure) << c.mode;
  }
  // One report was attempted: the first "/I" case stops at the failed read, the second reaches the
  // report.
  EXPECT_EQ(reports, 1);
  // Only "/CAD2:8" draws; "/CAD1:1" fails at the read and "/CAD2:0" is refused before anything
  // runs.
  EXPECT_EQ(drawings, (std::vector<std::pair<int, int>>{{2, 8}}));
  // Batch mode is cleared again even after a failed drawing.
  EXPECT_FALSE(ws.shell.cadBatchMode);

  // What a silent failure shows: what failed, or the calculation's messages.
  ui.shown.clear();
  // With no calculation messages recorded, the failure text itself becomes the only error box.
  SayWhyTheStartFailed(ws, {true, 1, "test.ax9 /I : no report written"});
  EXPECT_EQ(ui.Boxes(TBoxKind::Error), std::vector<std::string>{"test.ax9 /I : no report written"});
  ui.shown.clear();
  // Once the workspace holds an error, that message is shown instead of the failure text, and
  // nothing else is shown.
  AddError(ws, "Erreur : 1 roulement d=0 !");
  SayWhyTheStartFailed(ws, {true, 1, "test.ax9 /I : no report written"});
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Erreur : 1 roulement d=0 !");
}

// A malformed mode or an unknown switch ends with 1 before anything is read
// or written, and says why; an unknown switch also lists the modes.
TEST_F(CommandLineTest, RefusedCommandLinesReadNothing) {
  struct Case {
    std::vector<std::string> params;
    // Only the first line is compared; a box for an unknown switch carries the mode list below it.
    const char* said;  // the first line of the message
    bool modesListed;
  } cases[] = {
      {{"t.dxf", "/EXPORT", "/NOGUI"}, "/EXPORT : paramètre inconnu", true},
      {{"t.ax9", "/I", "/NOGUI", "/Q"}, "/Q : paramètre inconnu", true},
      {{"/I", "t.ax9"}, "/I : le nom du fichier d'abord", true},
      {{"t.ax9", "/CAD3:1"}, "/CAD3:1 : i = 1 (DXF), 2 (IGS), 5 (TXT) ou 6 (SVG)", false},
      {{"t.ax9", "/CAD4:1"}, "/CAD4:1 : i = 1 (DXF), 2 (IGS), 5 (TXT) ou 6 (SVG)", false},
      {{"t.ax9", "/CAD12:1"}, "/CAD12:1 : i = 1 (DXF), 2 (IGS), 5 (TXT) ou 6 (SVG)", false},
      {{"t.ax9", "/CAD7:1"}, "/CAD7:1 : i = 1 (DXF), 2 (IGS), 5 (TXT) ou 6 (SVG)", false},
      {{"t.ax9", "/CAD:1"}, "/CAD:1 : i = 1 (DXF), 2 (IGS), 5 (TXT) ou 6 (SVG)", false},
      {{"t.ax9", "/CAD1:1x"}, "/CAD1:1x : j = 1 .. 11", false},
      {{"t.ax9", "/CAD1:0"}, "/CAD1:0 : j = 1 .. 11", false},
      {{"t.ax9", "/CAD1:12"}, "/CAD1:12 : j = 1 .. 11", false},
      {{"t.ax9", "/CAD1"}, "/CAD1 : j = 1 .. 11", false},
      {{"t.ax9", "/TAB"}, "/TAB : 1, 2 ou 3", false},
      {{"t.ax9", "/TAB4"}, "/TAB4 : 1, 2 ou 3", false},
      {{"t.ax9", "/tab1x:50"}, "/tab1x:50 : 1, 2 ou 3", false},
  };
  // The shown list is cleared per case so exactly one error box is expected from each line.
  for (const Case& c : cases) {
    const std::string shown = c.params[1];
    ui.shown.clear();
    const auto result = Run(c.params);
    EXPECT_TRUE(result.endProgram) << shown;
    EXPECT_EQ(result.exitCode, 1) << shown;
    const auto errors = ui.Boxes(TBoxKind::Error);
    ASSERT_EQ(errors.size(), 1u) << shown;
    EXPECT_EQ(errors[0].substr(0, errors[0].find('\n')), c.said) << shown;
    // The help heading inside the box marks that the mode list was appended; malformed modes get a
    // one-line box without it.
    EXPECT_EQ(errors[0].find("AX9+ Command Line Mode") != std::string::npos, c.modesListed)
        << shown;
  }
  // No refused line, across all cases, reached the read, report or drawing job.
  EXPECT_TRUE(reads.empty());
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(drawings.empty());
}

// What the unattended modes say of themselves follows the language of the
// texts; switches, file names and numbers stay as typed.
TEST_F(CommandLineTest, RefusalsFailuresAndHelpInTheChosenLanguage) {
  struct Expected {
    TLanguage language;
    const char* unknown;
    const char* table;
    const char* notRead;
    const char* heading;
    const char* example;
  };
  const Expected expected[] = {
      {TLanguage::English, "/EXPORT : unknown parameter", "/TAB4 : 1, 2 or 3",
       "test.ax9 /I : not read", "AX9+ Command Line Mode",
       "Example: zod9 test.ax9 /I /NOGUI   ->  test.txt"},
      {TLanguage::German, "/EXPORT : unbekannter Parameter", "/TAB4 : 1, 2 oder 3",
       "test.ax9 /I : nicht gelesen", "AX9+ Kommandozeilenmodus",
       "Beispiel: zod9 test.ax9 /I /NOGUI   ->  test.txt"},
  };
  for (const Expected& e : expected) {
    // The chosen text language holds for this iteration only.
    test::TTextLanguage scoped(e.language);
    ui.shown.clear();
    // Two refusals give two error boxes; the read failure after them returns its text but adds no
    // box, hence the count of 2.
    Run({"t.dxf", "/EXPORT", "/NOGUI"});
    Run({"t.ax9", "/TAB4"});
    readSucceeds = false;
    const auto failed = Run({"test.ax9", "/I", "/NOGUI"});
    EXPECT_EQ(failed.failure, e.notRead);
    const auto errors = ui.Boxes(TBoxKind::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].substr(0, errors[0].find('\n')), e.unknown);
    EXPECT_NE(errors[0].find(e.heading), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(e.example), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], e.table);
    // The help text is added so its lines are checked for the language too, not only the boxes.
    std::string help = HelpHeading() + "\n";
    for (const std::string& line : HelpLines()) help += line + "\n";
    // No text of another language may appear in the refusals or the help; switches, names and
    // numbers are not counted as foreign.
    EXPECT_EQ(test::ForeignTexts(errors[0] + errors[1] + help, e.language),
              std::vector<std::string>{})
        << errors[0] << help;
  }
}

TEST_F(CommandLineTest, CadModeDrawsOnTheFileDevices) {
  // Devices 1, 2, 5 and 6 with indices up to 11 each end with 0 and show nothing.
  for (const char* param : {"/CAD1:1", "/CAD2:11", "/CAD5:8", "/CAD6:10"}) {
    const auto result = Run({"test.ax9", param});
    EXPECT_TRUE(result.endProgram);
    EXPECT_EQ(result.exitCode, 0) << param;
  }
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 11}, {5, 8}, {6, 10}};
  EXPECT_EQ(drawings, expected);
  // Batch mode was on while drawing and is off again after the last run.
  EXPECT_TRUE(batchModeWhileDrawing);
  EXPECT_FALSE(ws.shell.cadBatchMode);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(CommandLineTest, NameWithoutExtensionIsRefused) {
  // A name without extension ends the program with 0 and a message box, not with an error.
  const auto result = Run({"shaft"});
  EXPECT_TRUE(result.endProgram);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(ui.Boxes(TBoxKind::Message), std::vector<std::string>{"Agrandissement .ax9 Indiquer"});
  EXPECT_TRUE(reads.empty());
}

TEST_F(CommandLineTest, NormalOpenReadsWithErrorBoxesOff) {
  bool boxesDuringRead = true;
  // The replacement read records whether error boxes were enabled while it ran.
  jobs.readDataFile = [&](Workspace& w, const std::string&) {
    boxesDuringRead = w.messages.ShowErrorBoxes;
    return true;
  };
  // A normal open keeps the program running, restores error boxes after reading and marks the file
  // as opened from the command line.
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
  // Abort flag and section count are preset so the test proves that a failed read of a new file
  // resets them.
  ws.messages.AbortFlag = true;
  ws.model.SectionCount = 3;
  const auto result = Run({dir.File("new.ax9")});
  EXPECT_FALSE(result.endProgram);
  EXPECT_FALSE(ws.messages.AbortFlag);
  EXPECT_EQ(ws.model.SectionCount, 0);
  EXPECT_EQ(ws.shell.currentFileName, dir.File("new.ax9"));

  // A new file in a directory that does not exist ends the program, with 0.
  const auto invalid = Run({dir.File("missing/new.ax9")});
  EXPECT_TRUE(invalid.endProgram);
  EXPECT_EQ(invalid.exitCode, 0);
}

TEST_F(CommandLineTest, NameOnlyReadsNothing) {
  ws.shell.fileDirectory = "/somewhere/";
  // "/E" only takes the name: nothing is read, the full name is kept and the directory is cleared.
  const auto result = Run({"test.edi", "/E", "/NOGUI"});
  EXPECT_FALSE(result.endProgram);
  EXPECT_TRUE(reads.empty());
  EXPECT_EQ(ws.shell.currentFileName, "test.edi");
  EXPECT_EQ(ws.shell.fileDirectory, "");
}

TEST_F(CommandLineTest, HelpGoesToTheTextWindow) {
  // Help ends with 0 and goes to a single text window captioned with the help heading.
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
      "zod9 Filename /TABk[:points] [/NOGUI]\n"
      "zod9 Filename /JSON [/NOGUI]\n"
      "zod9 Filename /HTML [/NOGUI]\n"
      "zod9 Filename /PDF [/NOGUI]\n"
      "zod9 Filename.dxf /IMPORT [/NOGUI]\n"
      "zod9 Study.json /STUDY [/THREADS:n] [/NOGUI]\n"
      "\n"
      "/I       -> TXT file\n"
      "\n"
      "/CADi:j  -> CAD File\n"
      "            i: 1=DXF, 2=IGS, 5=TXT, 6=SVG\n"
      "            j: index (1,2,3, ..)\n"
      "\n"
      "/TABk    -> TAB file (result table)\n"
      "            k: 1=forces, 2=stresses, 3=resultant stresses\n"
      "            :points  50 .. segment count\n"
      "\n"
      "/JSON    -> JSON file (model and results)\n"
      "\n"
      "/HTML    -> HTML file (calculation document)\n"
      "/PDF     -> PDF file (calculation document, A4)\n"
      "/IMPORT  -> AX9 file (shaft geometry from a DXF contour or a STEP/IGES solid)\n"
      "/STUDY   -> CSV, XLSX and JSON files (design study)\n"
      "\n"
      "/NOGUI   -> No GUI, exit on fatal error\n"
      "\n"
      "\n"
      "\n"
      "/?       -> Help\n"
      "\n"
      "\n"
      "Example: zod9 test.ax9             ->  GUI\n"
      "Example: zod9 test.ax9 /I /NOGUI   ->  test.txt\n"
      "Example: zod9 test.ax9 /CAD1:1     ->  test.dxf\n"
      "Example: zod9 test.ax9 /CAD6:1     ->  test.svg\n"
      "Example: zod9 test.ax9 /TAB1       ->  test.tab\n"
      "Example: zod9 test.ax9 /JSON       ->  test.json\n"
      "Example: zod9 test.ax9 /HTML       ->  test.html\n"
      "Example: zod9 test.ax9 /PDF        ->  test.pdf\n"
      "Example: zod9 test.dxf /IMPORT     ->  test.ax9\n"
      "Example: zod9 s.json /STUDY        ->  s.csv\n"
      "Example: zod9 test.edi /E /NOGUI   ->  test.edi\n";
  // Both spellings of help must print exactly this text and end with 0.
  for (const char* param : {"'/?'", "'?'"}) {
    const test::TProgramRun run = test::RunZod9(param);
    EXPECT_EQ(run.exitCode, 0) << param;
    EXPECT_EQ(run.output, expected) << param;
  }
}

TEST(ProgramCommandLine, ExitCodes) {
  test::TTempDir dir;
  // A name without extension exits 0, as in NameWithoutExtensionIsRefused; a missing file in
  // report mode and an out-of-range drawing index both exit 1.
  EXPECT_EQ(test::RunZod9("shaft").exitCode, 0);
  EXPECT_EQ(test::RunZod9("'" + dir.File("missing.ax9") + "' /I /NOGUI").exitCode, 1);
  EXPECT_EQ(test::RunZod9("'" + dir.File("missing.ax9") + "' /CAD1:12").exitCode, 1);
  // Malformed switches never crash the program.
  for (const char* params : {"x.ax9 /CAD", "x.ax9 /CAD:", "x.ax9 /CADZ:Q", "'' ''", "/ /",
                             "x.ax9 /CAD1:99999999999999999999999"}) {
    // Malformed switches only need a normal exit code, 0 or 1, not a particular one.
    const int code = test::RunZod9(params).exitCode;
    EXPECT_TRUE(code == 0 || code == 1) << params;
  }
}

}  // namespace
}  // namespace zod9
