/*
 * Tests the text configuration file ax9.cfg, written and read in a fresh temporary directory for
 * each test. The file holds a header line, then pairs of key line and value line, which the
 * helpers read, rewrite and search by key. Covered here are round trips, number formats, the
 * reader's range rules, files cut short, garbled or random, and defaults taken from the screen
 * when no file exists. Also covered are the shipped configuration, the language line, failed
 * writes that must keep the old file, import through an open dialog, and the directory check.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "base/CodePage.h"
#include "base/SafeFile.h"
#include "config/ConfigDirectories.h"
#include "config/ConfigFile.h"
#include "config/ConfigImport.h"
#include "config/Configuration.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"
#include "support/FileSizeLimit.h"

namespace zod9 {
namespace {

namespace fs = std::filesystem;

class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zod9cfgXXXXXX").string();
    // mkdtemp fills in the XXXXXX part of the buffer in place, so pattern then holds the directory
    // actually created.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern + "/";
    // This screen size feeds the drawing-area defaults expected later: 1271 = 1280 - 9 and 933 =
    // 1024 - 91.
    ui.screen.width = 1280;
    ui.screen.height = 1024;
  }
  void TearDown() override {
    std::error_code ec;
    // Owner permissions are restored before the removal, and the error_code overloads keep
    // TearDown from throwing if either step fails.
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }

  // A workspace that looks for its configuration in the test directory.
  std::unique_ptr<Workspace> Fresh() {
    auto ws = std::make_unique<Workspace>(ui);
    ws->settings.ConfigDir = dir;
    ws->settings.StartDir = dir;
    // A directory that is never created, so no file can be found beside the program.
    ws->settings.ProgramDir = dir + "nowhere/";
    return ws;
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    ReadTextLines(dir + "ax9.cfg", lines);
    return lines;
  }
  void WriteLines(const std::vector<std::string>& lines) const {
    // Binary mode with explicit "\r\n" endings writes exactly the bytes given, with no line-end
    // translation.
    std::ofstream out(dir + "ax9.cfg", std::ios::binary);
    for (const auto& line : lines) out << line << "\r\n";
  }
  // Index of the value line after the given key line.
  static size_t ValueOf(const std::vector<std::string>& lines, const std::string& key) {
    // i + 1 < size makes sure a value line follows the key. A missing key records a failure and
    // returns index 0.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i] == key) return i + 1;
    }
    ADD_FAILURE() << "no key " << key;
    return 0;
  }

  ScriptedUi ui;
  std::string dir;
};

// Sets values across the whole entry list, so a field dropped on either the write side or the read
// side shows up in the round trip.
void ChangeEverything(TSettings& s) {
  s.LayerNames[3] = "Cotes";
  s.LayerColours[4] = 7;
  s.CadTextStyle = "ROMANS";
  s.CadTextWidthFactor = 0.85L;
  s.CadTextAngle = 15;
  s.CadDir = "/cad/";
  s.DbfDir = "/dbf/";
  s.HelpLevel = 2;
  s.PrinterPort = 3;
  s.ScreenRotation = 'N';
  s.DecimalsSetting = 4;
  s.ColourGraphics = false;
  s.HorizontalScaleCorrection = 1.25L;
  s.DrawingAreaWidth = 800;
  s.DrawingAreaHeight = 600;
  s.TempDir = "/tmp/x/";
  s.LinesPerPage = 72;
  s.Zoom = 1.5L;
  s.Pan = 0.125L;
  s.ProgramDir = "/opt/zod9/";
  s.PlotLines = {"", "plot a", "plot b", "plot c", "", ""};
  s.PlotLineCount = 3;
  s.LayerMonochrome = true;
  s.GraphicsFont = "Helvetica";
  s.LayerColours[20] = 9;
  s.WordProcessor = "/usr/bin/abiword";
  s.PrintScaleX = 0.9L;
  s.PrintScaleY = 1.1L;
  s.EnterPassword = true;
  s.ArchiveMode = true;
  s.DateCode = 3;
  s.HeaderSpaceLines = 2;
  s.TextDevice = 4;
  s.AskTextDevice = true;
  s.DecimalSeparator = 2;
  s.DataDir =
      "/home/u/Donn\xC3\xA9"
      "es/";
  s.TextHeightFactor = 1.3L;
  s.DialogScale = 120;
  s.LineWidths[2] = 4;
  s.TextWindow = {5, 6, 700, 500};
  s.UnitSystem = 1;
  s.HeaderMode = 2;
  s.PrintFont = "Mono";
  s.PrintFontSize = 12;
  s.Edit3D = false;
  s.View3D = {0.1L, 0.2L, -0.3L};
  s.DrawingIndexStyle = 2;
  s.TabTextSeparator = 1;
  // Oem converts the text to the code page the file uses, as also used for the expected messages.
  s.ApprovalText = Oem("Approuvé");
  s.CadDecimals = 4;
  s.CadTextMode = 3;
  s.LineWidths[31] = 2;
  s.AsciiTexts = 1;
  s.DialogElementScale = 90;
  s.AngleFormat = 1;
  s.DimensionSizeFactor = 1.5L;
  s.MenuLanguage = 2;
  s.ResultView = 4;
  s.OmitLogo = true;
}

TEST_F(ConfigFile, WriteThenReadGivesTheSameSettings) {
  auto written = Fresh();
  ChangeEverything(written->settings);
  ASSERT_TRUE(WriteConfiguration(written->settings, *written));
  const std::vector<std::string> first = Lines();

  auto read = Fresh();
  ASSERT_TRUE(ReadConfiguration(read->settings, *read));
  const TSettings& a = written->settings;
  const TSettings& b = read->settings;
  EXPECT_EQ(b.LayerNames, a.LayerNames);
  EXPECT_EQ(b.LayerColours, a.LayerColours);
  EXPECT_EQ(b.LineWidths, a.LineWidths);
  EXPECT_EQ(b.CadTextWidthFactor, 0.85L);
  EXPECT_EQ(b.HorizontalScaleCorrection, 1.25L);
  EXPECT_EQ(b.PlotLineCount, 3);
  EXPECT_EQ(b.PlotLines, a.PlotLines);
  EXPECT_EQ(b.DataDir, a.DataDir);  // non-ASCII names survive the code page
  EXPECT_EQ(b.ApprovalText, a.ApprovalText);
  EXPECT_EQ(b.TextWindow.width, 700);
  EXPECT_EQ(b.View3D, a.View3D);
  EXPECT_FALSE(b.Edit3D);
  EXPECT_EQ(b.DecimalSeparator, 2);
  EXPECT_EQ(b.DrawingAreaWidth, 800);
  EXPECT_TRUE(b.OmitLogo);

  // Writing what was read gives the same file: every row goes both ways.
  ASSERT_TRUE(WriteConfiguration(read->settings, *read));
  EXPECT_EQ(Lines(), first);
}

TEST_F(ConfigFile, NumbersAlwaysWithPointAndFullDecimals) {
  auto ws = Fresh();
  ws->settings.DecimalSeparator = 2;
  ws->settings.DecimalsSetting = 1;
  ws->settings.GraphicsTextWidthFactor = 0.75L;
  ws->settings.CadTextWidthFactor = 0.75L;
  ASSERT_TRUE(WriteConfiguration(ws->settings, *ws));
  const auto lines = Lines();
  EXPECT_EQ(lines[0], "ax9 Configuration");
  // The point and seven decimals are used for Zoom and the graphics factor even though
  // DecimalSeparator is 2 and DecimalsSetting is 1. The CAD factor, by contrast, is written as
  // "0.75".
  EXPECT_EQ(lines[ValueOf(lines, "Zoom")], "1.0200000");
  EXPECT_EQ(lines[ValueOf(lines, "Dot=1 Komma=2")], "2");
  EXPECT_EQ(lines[ValueOf(lines, "Largeur/hauteur du texte Graphique")], "0.7500000");
  EXPECT_EQ(lines[ValueOf(lines, "Largeur/hauteur du texte CAD")], "0.75");
  // Writing the file does not alter the settings it writes.
  EXPECT_EQ(ws->settings.DecimalSeparator, 2);
  EXPECT_EQ(ws->settings.DecimalsSetting, 1);
}

TEST_F(ConfigFile, ReaderRules) {
  const auto fresh = Fresh();
  ASSERT_TRUE(WriteConfiguration(fresh->settings, *fresh));
  // One reader case: a key line, the value written after it, the int field it sets, and what that
  // field holds after reading.
  struct Case {
    const char* key;
    const char* value;
    int TSettings::*field;
    int expected;
  };
  // Keys are matched in the file's code page, as the \x82 bytes show. Rejected values fall back: 0
  // or 10 decimals give 3, 4 lines give 66, 0 or 33 CAD decimals give 6. Drawing area values of -1
  // and 0 give the screen proposals 1271 and 933.
  const Case cases[] = {
      {"Nombre de d\x82"
       "cimales",
       "0", &TSettings::DecimalsSetting, 3},
      {"Nombre de d\x82"
       "cimales",
       "10", &TSettings::DecimalsSetting, 3},
      {"Nombre de d\x82"
       "cimales",
       "9", &TSettings::DecimalsSetting, 9},
      {"Nombres de lignes par page", "4", &TSettings::LinesPerPage, 66},
      {"Nombres de lignes par page", "5", &TSettings::LinesPerPage, 5},
      {"Decimals DXF,TXT", "0", &TSettings::CadDecimals, 6},
      {"Decimals DXF,TXT", "33", &TSettings::CadDecimals, 6},
      {"Date Code", "5", &TSettings::DateCode, 1},
      {"Dot=1 Komma=2", "3", &TSettings::DecimalSeparator, 1},
      {"Input Window Scale %", "5", &TSettings::DialogScale, 100},
      {"Mise en page 1:* 2:-", "0", &TSettings::ReportLayout, 1},
      {"Grains horizontals de l'\x82"
       "cran",
       "-1", &TSettings::DrawingAreaWidth, 1271},
      {"Grains verticals de l'\x82"
       "cran",
       "0", &TSettings::DrawingAreaHeight, 933},
  };
  const auto original = Lines();
  for (const Case& c : cases) {
    // Each case starts from the unedited lines, so only one entry differs from the written file.
    auto lines = original;
    lines[ValueOf(lines, c.key)] = c.value;
    WriteLines(lines);
    auto ws = Fresh();
    ASSERT_TRUE(ReadConfiguration(ws->settings, *ws));
    EXPECT_EQ(ws->settings.*c.field, c.expected) << c.key << " = " << c.value;
  }
}

TEST_F(ConfigFile, FileEndingAfterEntryTwelveKeepsLaterDefaults) {
  auto full = Fresh();
  ChangeEverything(full->settings);
  full->settings.DrawingAreaWidth = 0;
  full->settings.DrawingAreaHeight = 0;
  ASSERT_TRUE(WriteConfiguration(full->settings, *full));
  auto lines = Lines();
  // Keeps every line up to and including the value line of "Interface-imprimante".
  lines.resize(ValueOf(lines, "Interface-imprimante") + 1);
  WriteLines(lines);

  auto ws = Fresh();
  ASSERT_TRUE(ReadConfiguration(ws->settings, *ws));
  const TSettings defaults;
  EXPECT_EQ(ws->settings.PrinterPort, 3);  // entry 12 itself was read
  EXPECT_EQ(ws->settings.HelpLevel, 2);
  EXPECT_EQ(ws->settings.PrinterType, defaults.PrinterType);
  EXPECT_EQ(ws->settings.DecimalsSetting, 3);
  EXPECT_EQ(ws->settings.LinesPerPage, 66);
  EXPECT_EQ(ws->settings.Zoom, defaults.Zoom);
  EXPECT_EQ(ws->settings.UnitSystem, 0);
  EXPECT_EQ(ws->settings.DataDir, defaults.DataDir);
  // The width and height of 0 written before the cut are never read, so both come from the 1280 by
  // 1024 screen.
  EXPECT_EQ(ws->settings.DrawingAreaWidth, 1280 - 9);
  EXPECT_EQ(ws->settings.DrawingAreaHeight, 1024 - 91);
}

TEST_F(ConfigFile, FileEndingAtLayerMonochromeTakesTheCadTextFactor) {
  auto full = Fresh();
  full->settings.CadTextWidthFactor = 0.7L;
  ASSERT_TRUE(WriteConfiguration(full->settings, *full));
  auto lines = Lines();
  // The file now ends at the "Layer Monochrome" value. The graphics text factor then takes the CAD
  // factor 0.7, and the font set before reading is replaced by "Arial".
  lines.resize(ValueOf(lines, "Layer Monochrome") + 1);
  WriteLines(lines);
  auto ws = Fresh();
  ws->settings.GraphicsFont = "Other";
  ASSERT_TRUE(ReadConfiguration(ws->settings, *ws));
  EXPECT_EQ(ws->settings.GraphicsTextWidthFactor, 0.7L);
  EXPECT_EQ(ws->settings.GraphicsFont, "Arial");
}

TEST_F(ConfigFile, GarbledLinesReadAsZeroAndPassTheRules) {
  const auto fresh = Fresh();
  ASSERT_TRUE(WriteConfiguration(fresh->settings, *fresh));
  auto lines = Lines();
  // The first two lines stay as written, and every line from index 2 on is garbage.
  for (size_t i = 2; i < lines.size(); ++i) lines[i] = "#garbage#";
  WriteLines(lines);
  auto ws = Fresh();
  ASSERT_TRUE(ReadConfiguration(ws->settings, *ws));
  const TSettings& s = ws->settings;
  // Each garbled entry reads as 0 and goes through the same rules. That gives 3 decimals, 66
  // lines, 6 CAD decimals, Zoom 1.02, Pan 0.01 and factors of 1.
  EXPECT_EQ(s.DecimalsSetting, 3);
  EXPECT_EQ(s.LinesPerPage, 66);
  EXPECT_EQ(s.CadDecimals, 6);
  EXPECT_EQ(s.Zoom, 1.02L);
  EXPECT_EQ(s.Pan, 0.01L);
  EXPECT_EQ(s.CadTextWidthFactor, 1);
  EXPECT_EQ(s.PrintScaleX, 1);
  EXPECT_EQ(s.PrintScaleY, 1);
  EXPECT_EQ(s.TabTextSeparator, 2);
  EXPECT_EQ(s.PlotLineCount, 1);
  EXPECT_EQ(s.UnitSystem, 0);
  EXPECT_EQ(s.TextWindow.width, TTextWindowRect{}.width);  // not taken: width does not convert
  EXPECT_TRUE(s.Edit3D);
}

TEST_F(ConfigFile, BinaryAndShortFilesDoNotCrash) {
  // The fixed seed makes all 20 rounds the same bytes on every run.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::string bytes(static_cast<size_t>(random() % 4000), '\0');
    for (char& c : bytes) c = static_cast<char>(random() % 256);
    // Odd rounds put a line end at every third byte.
    if (round % 2) {  // mostly line ends, so that many entries are reached
      for (size_t i = 0; i < bytes.size(); i += 3) bytes[i] = '\n';
    }
    std::ofstream(dir + "ax9.cfg", std::ios::binary) << bytes;
    auto ws = Fresh();
    EXPECT_TRUE(ReadConfiguration(ws->settings, *ws));
    EXPECT_GE(ws->settings.DecimalsSetting, 1);
    EXPECT_LE(ws->settings.DecimalsSetting, 9);
    EXPECT_GE(ws->settings.PlotLineCount, 1);
    EXPECT_LE(ws->settings.PlotLineCount, kPlotLineCount);
  }
}

TEST_F(ConfigFile, HugePlotLineCountStaysWithinCapacity) {
  const auto fresh = Fresh();
  ASSERT_TRUE(WriteConfiguration(fresh->settings, *fresh));
  auto lines = Lines();
  const size_t n = ValueOf(lines, "LYNTRAX Command lines (n, line 2 .. line n)");
  lines[n] = "7";
  for (int i = 0; i < 6; ++i) lines.insert(lines.begin() + static_cast<long>(n) + 1, "extra");
  WriteLines(lines);
  auto ws = Fresh();
  ASSERT_TRUE(ReadConfiguration(ws->settings, *ws));
  EXPECT_EQ(ws->settings.PlotLineCount, 5);
  EXPECT_EQ(ws->settings.PlotLines[5], "extra");
  // The entries after the two extra lines are still in place.
  EXPECT_EQ(ws->settings.ArchiveMode, false);
  EXPECT_EQ(ws->settings.CadDecimals, 6);
}

TEST_F(ConfigFile, MissingFileKeepsDefaultsWithScreenValues) {
  // With dpiY 120 and these window heights, the missing-file path computes a dialog scale of 126.
  ui.screen.windowHeight = 700;
  ui.screen.clientHeight = 654;
  ui.screen.dpiY = 120;
  auto ws = Fresh();
  // A missing file returns false and sets AbortFlag, yet shows no box or dialog, as ui.shown stays
  // empty.
  EXPECT_FALSE(ReadConfiguration(ws->settings, *ws));
  EXPECT_TRUE(ws->messages.AbortFlag);
  EXPECT_EQ(ws->settings.DrawingAreaWidth, 1271);
  EXPECT_EQ(ws->settings.TextWindow.height, 1024 - 80);
  EXPECT_EQ(ws->settings.DialogScale, 126);  // 120/96 · (700/700 + 0.009) · 100
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ConfigFile, ShippedConfigurationFoundBesideTheProgram) {
  auto ws = Fresh();
  // ZOD9_DATA_DIR points at the shipped data directory, so its parent serves as the program
  // directory.
  const std::string programDir = fs::path(ZOD9_DATA_DIR).parent_path().string() + "/";
  ws->settings.ProgramDir = programDir;
  ASSERT_TRUE(ReadConfiguration(ws->settings, *ws));
  EXPECT_EQ(ws->settings.ConfigDir, programDir + "data/");
  EXPECT_EQ(ws->settings.DbfDir, programDir + "data/");
  EXPECT_EQ(ws->settings.PltDir, programDir + "data/");
  EXPECT_EQ(ws->settings.ProgramDir, programDir);
  EXPECT_EQ(ws->settings.DataDir, dir);  // empty: the start directory
  EXPECT_EQ(ws->settings.TempDir, "");   // filled in by the directory check
  // The texts follow the desktop session's language.
  EXPECT_EQ(ws->settings.MenuLanguage, kSystemLanguage);
}

// The language line: a code, "system" or a language's name; one the
// program does not know is English for this run and saved as "system".
TEST_F(ConfigFile, LanguageLineReadAndWrittenBack) {
  struct Case {
    const char* line;
    int code;
    const char* written;
  };
  // The words are matched regardless of case and surrounding spaces, as " System " shows. An empty
  // line reads as system, and an unknown name reads as kUnknownLanguage and is written back as
  // "system".
  const Case cases[] = {
      {"2", 2, "2"},
      {"system", kSystemLanguage, "system"},
      {" System ", kSystemLanguage, "system"},
      {"Deutsch", 1, "1"},
      {"fr", 3, "3"},
      {"0", 0, "0"},
      {"klingon", kUnknownLanguage, "system"},
      {"5", 5, "5"},
      {"", kSystemLanguage, "system"},
  };
  auto ws = Fresh();
  ASSERT_TRUE(WriteConfiguration(ws->settings, *ws));
  std::vector<std::string> lines = Lines();
  // Counted from the end: the language line is followed by the result view and four flags.
  const size_t at = lines.size() - 6;  // the language line, before the result view and 4 flags
  ASSERT_EQ(lines[at], "0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    lines[at] = c.line;
    WriteLines(lines);
    auto read = Fresh();
    ASSERT_TRUE(ReadConfiguration(read->settings, *read));
    EXPECT_EQ(read->settings.MenuLanguage, c.code);
    ASSERT_TRUE(WriteConfiguration(read->settings, *read));
    EXPECT_EQ(Lines()[at], c.written);
  }
}

TEST_F(ConfigFile, MissingDirectoryFailsWithMessages) {
  auto ws = Fresh();
  ws->settings.ConfigDir = dir + "missing/";
  EXPECT_FALSE(WriteConfiguration(ws->settings, *ws));
  EXPECT_TRUE(ws->messages.AbortFlag);
  // A write into a missing directory shows three error boxes. The second call adds none, because
  // AbortFlag is already set.
  EXPECT_EQ(ui.Boxes(TBoxKind::Error).size(), 3u);
  EXPECT_FALSE(WriteConfiguration(ws->settings, *ws));  // AbortFlag set: nothing is tried
  EXPECT_EQ(ui.Boxes(TBoxKind::Error).size(), 3u);
}

TEST_F(ConfigFile, FailedWriteKeepsPreviousFile) {
  auto first = Fresh();
  ASSERT_TRUE(WriteConfiguration(first->settings, *first));
  const auto before = Lines();
  auto second = Fresh();
  second->settings.LinesPerPage = 40;
  {
    // The size limit is scoped so that it ends before Lines() reads the file back.
    const test::TFileSizeLimit limit(200);
    EXPECT_FALSE(WriteConfiguration(second->settings, *second));
  }
  EXPECT_TRUE(second->messages.AbortFlag);
  EXPECT_EQ(Lines(), before);
}

TEST_F(ConfigFile, ImportSwitchesDirectoryAndName) {
  fs::create_directory(dir + "CFG");
  auto source = Fresh();
  source->settings.ConfigDir = dir + "CFG/";
  source->settings.ConfigName = "werk";
  source->settings.LinesPerPage = 50;
  ASSERT_TRUE(WriteConfiguration(source->settings, *source));

  auto ws = Fresh();
  // The queued name answers the open dialog. That dialog's entry text is the start directory
  // followed by the "|*.cfg|*.cfg" filter pair.
  ui.QueueFile(dir + "CFG/werk.cfg");
  EXPECT_TRUE(ImportConfiguration(ws->settings, *ws));
  EXPECT_EQ(ws->settings.ConfigDir, dir + "CFG/");
  EXPECT_EQ(ws->settings.ConfigName, "werk");
  EXPECT_EQ(ws->settings.LinesPerPage, 50);
  EXPECT_EQ(ui.Entries("open").at(0).text, dir + "|*.cfg|*.cfg");

  // No file is queued for this call, and both the directory and the name keep their imported
  // values.
  EXPECT_FALSE(ImportConfiguration(ws->settings, *ws));  // cancelled
  EXPECT_TRUE(ws->messages.AbortFlag);
  EXPECT_EQ(ws->settings.ConfigName, "werk");
}

TEST_F(ConfigFile, CheckDirectoriesReportsAndAsksForTemp) {
  auto ws = Fresh();
  TSettings& s = ws->settings;
  s.CadDir = dir + "nocad";
  s.DbfDir = dir + "nodbf";
  s.PltDir = dir;
  s.TempDir = dir + "notemp";
  s.EdiDir = dir;
  s.DataDir = "";
  // Answers the prompt for the temporary directory. Its caption is the invalid path, as the check
  // below confirms.
  ui.QueueText(dir);
  CheckDirectories(ws->settings, *ws);
  const std::vector<std::string> expected{"non valide CAD Annuaire configuré",
                                          "non valide DBF Annuaire configuré",
                                          "non valide Annuaire provisoire configuré"};
  EXPECT_EQ(ui.Boxes(TBoxKind::Error), expected);
  EXPECT_EQ(ui.Entries("text").at(0).caption, dir + "notemp");
  EXPECT_EQ(s.TempDir, dir);
  // The empty data directory becomes StartDir, which is the test directory here.
  EXPECT_EQ(s.DataDir, dir);
  // The probe file the check creates is gone afterwards.
  EXPECT_FALSE(fs::exists(dir + "x.$$$"));
}

TEST_F(ConfigFile, CheckDirectoriesLeavesAnExistingProbeName) {
  // A file already under the probe name is neither overwritten nor removed by the check.
  std::ofstream(dir + "x.$$$") << "keep";
  auto ws = Fresh();
  ws->settings.CadDir = ws->settings.TempDir = ws->settings.EdiDir = ws->settings.DataDir = dir;
  ws->settings.DbfDir = ws->settings.PltDir = dir;
  CheckDirectories(ws->settings, *ws);
  EXPECT_TRUE(ui.Boxes(TBoxKind::Error).empty());
  std::ifstream in(dir + "x.$$$");
  std::string content;
  in >> content;
  EXPECT_EQ(content, "keep");
}

}  // namespace
}  // namespace zod9
