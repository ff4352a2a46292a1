// The print dialog's values: proposals by sheet kind, the print-settings
// table (fetch, store, read back by python3-dbfread) and the OK step.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "db/TableAccess.h"
#include "platform/ScriptedUi.h"
#include "shell/DrawingPrintSettings.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

std::string ShippedPrintout() {
  return (std::filesystem::path(ZOD9_BINARY).parent_path() / "data" / "printout.dbf").string();
}

// Every row as "name|xscale|yscale|xorigin|yorigin|landscape|monochrom|variable|borderline".
std::string ReadWithDbfread(const std::string& path) {
  const std::string command =
      "/usr/bin/python3 -c 'import sys, dbfread\n"
      "for r in dbfread.DBF(sys.argv[1], encoding=\"cp850\"):\n"
      "  print(\"|\".join(str(v) for v in r.values()))' '" +
      path + "' 2>&1";
  std::string out;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  std::array<char, 512> buffer{};
  size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    out.append(buffer.data(), got);
  EXPECT_EQ(pclose(pipe), 0) << out;
  return out;
}

class PrintSettings : public ::testing::Test {
 protected:
  PrintSettings() {
    std::filesystem::create_directory(dbf.Dir() + "tmp");
    ws.settings.DbfDir = dbf.Dir();
    ws.settings.TempDir = dbf.Dir() + "tmp";
    ws.settings.StartDir = start.Dir();
  }
  // The shipped table (one row: "Standard 1:1", landscape, monochrome,
  // no fit, border) in the database directory.
  std::string ShipTable() {
    const std::string path = dbf.File("printout.dbf");
    std::filesystem::copy_file(ShippedPrintout(), path);
    return path;
  }

  test::TTempDir dbf;
  test::TTempDir start;
  ScriptedUi ui;
  Workspace ws{ui};
};

TEST_F(PrintSettings, ProposalsFollowTheSheetKind) {
  ws.settings.PrintScaleX = 0.75L;
  ws.settings.PrintScaleY = 1.25L;
  ws.settings.PrintOriginX = 12;
  ws.settings.PrintOriginY = -34;
  ws.settings.PrintBorder = true;
  ws.settings.PrintOrientation = 2;
  ws.settings.PrintColourMode = 2;

  for (int kind : {0, 1}) {
    ws.cad.SheetKind = kind;
    const TPrintSettingsValues v = ProposePrintSettings(ws);
    EXPECT_EQ(v.scaleX, "0.75") << kind;
    EXPECT_EQ(v.scaleY, "1.25") << kind;
    EXPECT_EQ(v.originX, "12") << kind;
    EXPECT_EQ(v.originY, "-34") << kind;
    EXPECT_TRUE(v.border) << kind;
    EXPECT_TRUE(v.landscape) << kind;
    EXPECT_EQ(v.colourMode, 2) << kind;
    EXPECT_EQ(ws.cad.window.printParameters.scaleY, 1.25L) << kind;
    EXPECT_EQ(ws.cad.window.printParameters.originY, -34) << kind;
  }

  // The sheet with title block has its own proposals, whatever the
  // configuration holds; they are the print parameters from now on.
  ws.cad.SheetKind = 2;
  ws.cad.window.printParameters.colourMode = 1;  // chosen before: kept
  const TPrintSettingsValues v = ProposePrintSettings(ws);
  EXPECT_EQ(v.scaleX, "1.9");
  EXPECT_EQ(v.scaleY, "1");
  EXPECT_EQ(v.originX, "0");
  EXPECT_EQ(v.originY, "0");
  EXPECT_FALSE(v.border);
  EXPECT_FALSE(v.landscape);
  EXPECT_EQ(v.colourMode, 1);
  const TDrawingPrintParameters& p = ws.cad.window.printParameters;
  EXPECT_EQ(p.scaleX, 1.9L);
  EXPECT_EQ(p.scaleY, 1.0L);
  EXPECT_EQ(p.originX, 0);
  EXPECT_EQ(p.originY, 0);
  EXPECT_FALSE(ws.settings.PrintBorder);
  EXPECT_FALSE(ws.cad.window.printer.landscape);

  // A comma as decimal separator in the proposed text.
  ws.settings.DecimalSeparator = 2;
  EXPECT_EQ(ProposePrintSettings(ws).scaleX, "1,9");
}

TEST_F(PrintSettings, FetchTakesTheChosenRow) {
  ShipTable();
  TPrintSettingsValues v;
  v.colourMode = 2;
  ws.messages.HelpNumber = 1030;
  ui.QueueBrowse(1);
  FetchPrintSettings(ws, v);
  ASSERT_EQ(ui.browseRequests.size(), 1u);
  EXPECT_EQ(ui.browseRequests[0].title, "Printout");
  EXPECT_EQ(ui.browseRequests[0].helpNumber, 1040);
  EXPECT_TRUE(ui.browseRequests[0].editMode);  // stored settings are maintained there too
  EXPECT_EQ(ws.messages.HelpNumber, 1040);
  EXPECT_EQ(v.scaleX, "1.0000");
  EXPECT_EQ(v.scaleY, "1.0000");
  EXPECT_EQ(v.originX, "0");
  EXPECT_EQ(v.originY, "0");
  EXPECT_TRUE(v.landscape);
  EXPECT_EQ(v.colourMode, 1);
  EXPECT_FALSE(v.fit);
  EXPECT_TRUE(v.border);
  EXPECT_EQ(ws.cad.window.lastPrintoutRecord, 1);
  EXPECT_FALSE(TableOpen(ws.table));
  EXPECT_FALSE(ws.messages.AbortFlag);

  // A cancelled browse changes nothing and leaves AbortFlag clear.
  TPrintSettingsValues before;
  before.scaleX = "2";
  TPrintSettingsValues after = before;
  ui.QueueBrowse(std::nullopt);
  FetchPrintSettings(ws, after);
  EXPECT_EQ(after.scaleX, "2");
  EXPECT_FALSE(after.landscape);
  EXPECT_FALSE(ws.messages.AbortFlag);
  EXPECT_FALSE(TableOpen(ws.table));
}

TEST_F(PrintSettings, StoredRowsAreReadBackByUsAndByAnOutsideReader) {
  const std::string path = ShipTable();
  TPrintSettingsValues v;
  v.scaleX = "1,5";  // a comma reads as the decimal point
  v.scaleY = " 0.25 ";
  v.originX = "-7";
  v.originY = "abc";  // no number: 0
  v.colourMode = 1;
  v.landscape = false;
  v.fit = true;
  v.border = false;
  ui.QueueText("A4 hoch");
  StorePrintSettings(ws, v);
  EXPECT_FALSE(ws.messages.AbortFlag);
  EXPECT_FALSE(TableOpen(ws.table));
  ASSERT_EQ(ui.Entries("text").size(), 1u);
  EXPECT_EQ(ui.Entries("text")[0].text, "Name");

  EXPECT_EQ(ReadWithDbfread(path),
            "Standard 1:1|1.0|1.0|0|0|True|True|False|True\n"
            "A4 hoch|1.5|0.25|-7|0|False|True|True|False\n");

  // The stored row fetched again; the next browse starts on it.
  TPrintSettingsValues back;
  ui.QueueBrowse(2);
  FetchPrintSettings(ws, back);
  EXPECT_EQ(back.scaleX, "1.5000");
  EXPECT_EQ(back.scaleY, "0.2500");
  EXPECT_EQ(back.originX, "-7");
  EXPECT_EQ(back.originY, "0");
  EXPECT_FALSE(back.landscape);
  EXPECT_EQ(back.colourMode, 1);
  EXPECT_TRUE(back.fit);
  EXPECT_FALSE(back.border);
  ui.QueueBrowse(std::nullopt);
  FetchPrintSettings(ws, back);
  ASSERT_EQ(ui.browseRequests.size(), 2u);
  EXPECT_EQ(ui.browseRequests[1].currentRecord, 2);

  // A colour setting in portrait stores "monochrom" false; a cancelled name stores nothing.
  v.colourMode = 2;
  ui.QueueText("Farbe");
  StorePrintSettings(ws, v);
  ui.QueueText(std::nullopt);
  StorePrintSettings(ws, v);
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ReadWithDbfread(path),
            "Standard 1:1|1.0|1.0|0|0|True|True|False|True\n"
            "A4 hoch|1.5|0.25|-7|0|False|True|True|False\n"
            "Farbe|1.5|0.25|-7|0|False|False|True|False\n");
}

TEST_F(PrintSettings, TableInTheStartDirectoryComesFirst) {
  ShipTable();
  std::filesystem::copy_file(ShippedPrintout(), start.File("printout.dbf"));
  TPrintSettingsValues v;
  v.scaleX = "3";
  ui.QueueText("local");
  StorePrintSettings(ws, v);
  EXPECT_EQ(ReadWithDbfread(start.File("printout.dbf")),
            "Standard 1:1|1.0|1.0|0|0|True|True|False|True\n"
            "local|3.0|0.0|0|0|False|True|False|False\n");
  EXPECT_EQ(ReadWithDbfread(dbf.File("printout.dbf")),
            "Standard 1:1|1.0|1.0|0|0|True|True|False|True\n");
}

TEST_F(PrintSettings, MissingTableIsReportedAndStops) {
  TPrintSettingsValues v;
  v.scaleX = "2";
  FetchPrintSettings(ws, v);
  EXPECT_TRUE(ws.messages.AbortFlag);
  ws.messages.AbortFlag = false;
  StorePrintSettings(ws, v);
  EXPECT_TRUE(ws.messages.AbortFlag);
  const std::vector<std::string> errors = ui.Boxes(TBoxKind::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("printout.dbf"), std::string::npos) << errors[0];
  EXPECT_TRUE(ui.browseRequests.empty());
  EXPECT_TRUE(ui.Entries("text").empty());
  EXPECT_EQ(v.scaleX, "2");
}

TEST_F(PrintSettings, RefusedAppendLockOverwritesNoRow) {
  const std::string path = ShipTable();
  TTzDbf other;
  other.DbfFileName = path;
  other.Use();
  ASSERT_TRUE(other.FLock());
  TPrintSettingsValues v;
  v.scaleX = "9";
  ui.QueueText("blocked");
  StorePrintSettings(ws, v);
  other.UnLock();
  other.Close();
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ui.Boxes(TBoxKind::Error).size(), 1u);
  EXPECT_FALSE(TableOpen(ws.table));
  EXPECT_EQ(ReadWithDbfread(path), "Standard 1:1|1.0|1.0|0|0|True|True|False|True\n");
}

TEST_F(PrintSettings, OkSetsThePrintParameters) {
  TDrawingWindow& w = ws.cad.window;
  w.SetScreen(800, 600);
  ASSERT_TRUE(w.Header(0, 0, 160, 120));
  w.ProcessKey(TDrawingKey::Plus, 1.5L, 0.02L);
  const TZoomRect zoomed = w.Zoom();

  TPrintSettingsValues v;
  v.scaleX = "0,5";
  v.scaleY = "2e0";
  v.originX = "15";
  v.originY = "-20";
  v.border = true;
  v.colourMode = 2;
  v.landscape = true;
  ApplyPrintSettings(ws, v);
  EXPECT_EQ(w.printParameters.scaleX, 0.5L);
  EXPECT_EQ(w.printParameters.scaleY, 2.0L);
  EXPECT_EQ(w.printParameters.originX, 15);
  EXPECT_EQ(w.printParameters.originY, -20);
  EXPECT_EQ(w.printParameters.colourMode, 2);
  EXPECT_TRUE(ws.settings.PrintBorder);
  EXPECT_TRUE(w.printer.landscape);
  EXPECT_EQ(w.Zoom().x1, zoomed.x1);  // without "ajuster" the zoom stays

  // Texts that are no numbers give 0.
  for (const char* text : {"", "abc", "1.2.3", "12x", "--1"}) {
    v = {};
    v.scaleX = v.scaleY = v.originX = v.originY = text;
    v.colourMode = 1;
    ApplyPrintSettings(ws, v);
    EXPECT_EQ(w.printParameters.scaleX, 0) << text;
    EXPECT_EQ(w.printParameters.scaleY, 0) << text;
    EXPECT_EQ(w.printParameters.originX, 0) << text;
    EXPECT_EQ(w.printParameters.originY, 0) << text;
  }
  EXPECT_EQ(w.printParameters.colourMode, 1);
  EXPECT_FALSE(ws.settings.PrintBorder);
  EXPECT_FALSE(w.printer.landscape);

  // An origin beyond the whole numbers is held at the largest one.
  v.originX = "99999999999";
  ApplyPrintSettings(ws, v);
  EXPECT_EQ(w.printParameters.originX, 2147483647);

  // "ajuster" shows the whole drawing again.
  v.fit = true;
  ApplyPrintSettings(ws, v);
  EXPECT_EQ(w.Zoom().x1, w.Viewport().left);
  EXPECT_EQ(w.Zoom().x2, w.Viewport().right);
  EXPECT_EQ(w.Zoom().y2, w.Viewport().bottom);
}

}  // namespace
}  // namespace zod9
