#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "cad/CadState.h"
#include "cad/DisplayList.h"
#include "cad/ManufacturingDrawing.h"
#include "cad/ResultDiagrams.h"
#include "cad/Schema.h"
#include "cad/ShaftDrawing.h"
#include "cad/SummarySheet.h"
#include "calc/Validation.h"
#include "config/Settings.h"
#include "messages/Messages.h"
#include "model/DataFileReader.h"
#include "model/DataFileWriter.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/HelpImages.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/MenuCaptions.h"
#include "shell/StatusLine.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"
#include "support/TextLanguage.h"

namespace zod9 {
namespace {

const TMenuItem& ItemNamed(const std::string& name) {
  const TMenuItem* item = FindMenuItem(name);
  EXPECT_NE(item, nullptr) << name;
  static const TMenuItem none;
  return item ? *item : none;
}

void Collect(const std::vector<TMenuItem>& items, std::vector<const TMenuItem*>& out) {
  for (const TMenuItem& item : items) {
    out.push_back(&item);
    Collect(item.children, out);
  }
}

std::vector<const TMenuItem*> AllItems() {
  std::vector<const TMenuItem*> all;
  Collect(MainMenu(), all);
  return all;
}

TEST(MainMenuTest, TreeOrderNamesAndShortcuts) {
  std::vector<std::string> tops;
  for (const TMenuItem& top : MainMenu()) tops.push_back(top.caption);
  EXPECT_EQ(tops, (std::vector<std::string>{"&File", "&Edit", "&View", "&Diagram", "&CAD",
                                            "Data&base", "D&ocumentation", "&Help", "&OLE"}));
  std::set<std::string> names;
  for (const TMenuItem* item : AllItems()) {
    if (item->name.empty()) continue;
    EXPECT_TRUE(names.insert(item->name).second) << "twice: " << item->name;
    EXPECT_EQ(item->name.rfind("mi_", 0), 0u) << item->name;
  }
  // The recent entries are the four items directly above the separator before "E&xit".
  const std::vector<TMenuItem>& file = MainMenu()[0].children;
  ASSERT_GE(file.size(), 6u);
  EXPECT_EQ(file.back().caption, "E&xit");
  EXPECT_TRUE(file[file.size() - 2].separator);
  for (int k = 1; k <= 4; ++k) {
    const TMenuItem& recent = file[file.size() - 7 + static_cast<size_t>(k)];
    EXPECT_EQ(recent.command, TCommand::Recent);
    EXPECT_EQ(recent.arg1, k);
    EXPECT_EQ(recent.shortcut, "Shift+F" + std::to_string(k));
  }
  EXPECT_EQ(ItemNamed("mi_fileNew").shortcut, "Ctrl+N");
  EXPECT_EQ(ItemNamed("mi_fileOpen").shortcut, "Ctrl+O");
  EXPECT_EQ(ItemNamed("mi_fileSave").shortcut, "Ctrl+S");
  EXPECT_EQ(ItemNamed("mi_filePrint").shortcut, "Ctrl+P");
  EXPECT_TRUE(ItemNamed("mi_fileEdi6").hidden);
  EXPECT_TRUE(ItemNamed("mi_editkegelrad").hidden);
  EXPECT_TRUE(ItemNamed("mi_editinfo").hidden);
  // Curves with all four planes offer them as a submenu, the others draw x-y.
  const TMenuItem& moment = ItemNamed("mi_diagmb");
  ASSERT_EQ(moment.children.size(), 4u);
  EXPECT_EQ(moment.children[3].caption, "x-y, x-z, x-yz");
  EXPECT_EQ(moment.children[3].arg2, 4);
  EXPECT_EQ(ItemNamed("mi_diagmbxy").arg1, 2);
  EXPECT_EQ(ItemNamed("mi_diagtau").arg2, 1);
  EXPECT_FALSE(ItemNamed("mi_diagtau").IsSubmenu());
}

TEST(MainMenuTest, CaptionsOfEachLanguage) {
  const TMenuItem& open = ItemNamed("mi_fileOpen");
  EXPECT_EQ(MenuCaption(open, 0), "&Open...");
  EXPECT_EQ(MenuCaption(open, 4), "&Open...");  // no table for Italian in the menu
  EXPECT_EQ(MenuCaption(open, 3), "&Ouvrir...");
  struct Case {
    const char* name;
    int language;
    const char* caption;
  };
  const Case cases[] = {
      {"mi_fileOpenTable", 0, "Opentable"},
      {"mi_fileOpenTable", 1, "Ö&ffnen... (Tabelle)"},
      {"mi_fileOpenTable", 2, "&Open... (Table)"},
      {"mi_diagzul1", 0, "zul. Zugspannung DIN 743"},
      {"mi_diagzul1", 2, "Allowable tension lim DIN 743"},
      {"mi_diagzul3", 1, "Zul. Schubspannung lim DIN 743"},
      {"mi_diagsd", 0, "Sicherheit Dauerbruch"},
      {"mi_diagsd", 3, "Sécurité endurance failure DIN 743"},
      {"mi_diagsf", 2, "Safety yield point DIN 743"},
      {"mi_helplanguage", 2, "Language menu"},
      {"mi_helplanguage", 1, "Sprache Menü"},
      {"mi_editstirnrad", 0, "stirnradlast berechnen PYR1+"},
      {"mi_editstirnrad", 1, "Stirnradlast berechnen PYR1+"},
      {"mi_cadwellebem", 0, "welle,bemaßt"},
      {"mi_dbax9wst", 8, "&AX9WST"},  // catalogue names are not translated
      {"mi_langfr", 1, "Francais"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MenuCaption(ItemNamed(c.name), c.language), c.caption) << c.name << " " << c.language;
  }
  // Every table names the same keys, so no language falls back to a built-in caption
  // another language translates.
  for (const TMenuItem* item : AllItems()) {
    if (item->name.empty()) continue;
    const bool german = !CaptionText(1, item->name).empty();
    for (int language : {2, 3, 8}) {
      EXPECT_EQ(!CaptionText(language, item->name).empty(), german)
          << item->name << " in " << language;
    }
  }
  // Every caption in the menu of every language is non-empty.
  for (int language : kMenuLanguages) {
    for (const TMenuItem* item : AllItems()) {
      if (item->separator) continue;
      EXPECT_FALSE(MenuCaption(*item, language).empty()) << item->name;
    }
  }
}

// The menus as a user of each language sees them (the texts' language set
// as the start-up sets it): no caption, tip or composite caption holds a
// text of another language's catalogue or another language's caption table.
TEST(MenuLanguages, EveryMenuInOneLanguage) {
  struct TLang {
    TLanguage language;
    int code;
  };
  const TLang languages[] = {
      {TLanguage::French, 3}, {TLanguage::English, 2}, {TLanguage::German, 1}};
  std::map<int, std::set<std::string>> tables;  // the captions of each table
  for (const TLang& l : languages) {
    for (const TMenuItem* item : AllItems()) {
      if (!item->separator) tables[l.code].insert(MenuCaption(*item, l.code));
    }
  }
  for (const TLang& l : languages) {
    SCOPED_TRACE(LanguageCode(l.language));
    test::TTextLanguage scoped(l.language);
    ScriptedUi ui;
    Workspace ws(ui);
    ws.settings.MenuLanguage = kSystemLanguage;  // follows the texts
    ReadDataFile(ws, std::string(ZOD9_DATA_DIR) + "/examples/cantilever.ax9");
    ws.model.AddedMasses.count = 0;  // the frequency-response tip is shown
    std::string shown;
    for (const TMenuItem* item : AllItems()) {
      if (item->separator || item->name.rfind("mi_lang", 0) == 0) continue;  // languages' own names
      const TMenuState state = MenuItemState(ws, *item);
      if (!state.visible) continue;
      std::string caption = state.caption;
      std::erase(caption, '&');  // the mnemonics split no word
      shown += caption + "\n" + state.toolTip + "\n";
      for (const TLang& other : languages) {
        if (other.code == l.code || !tables[other.code].count(state.caption)) continue;
        EXPECT_TRUE(tables[l.code].count(state.caption))
            << item->name << ": \"" << state.caption << "\" is a caption of language "
            << other.code;
      }
    }
    EXPECT_TRUE(test::ForeignTexts(shown, l.language).empty())
        << ::testing::PrintToString(test::ForeignTexts(shown, l.language));
  }
}

struct MenuStateTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir dir;

  void SetUp() override { test::UseTestFolders(ws, dir); }
  TMenuState State(const std::string& name) { return MenuItemState(ws, ItemNamed(name)); }
  void Read(const std::string& example) {
    ASSERT_TRUE(ReadDataFile(ws, std::string(ZOD9_DATA_DIR) + "/examples/" + example));
  }
};

TEST_F(MenuStateTest, RecentEntriesAndTheirSeparator) {
  EXPECT_FALSE(State("mi_fileSepExit").visible);
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(State("mi_fileRecent" + std::to_string(k)).visible);
  ws.shell.recentFiles[1] = "/home/anna/wellen/getriebe.ax9";
  ws.shell.recentFiles[2] = "/home/anna/a-very-long-directory-name/and-another-one/welle.ax9";
  EXPECT_TRUE(State("mi_fileSepExit").visible);
  EXPECT_EQ(State("mi_fileRecent1").caption, "&1 /home/anna/wellen/getriebe.ax9");
  EXPECT_EQ(State("mi_fileRecent2").caption, "&2 /.../welle.ax9");
  EXPECT_FALSE(State("mi_fileRecent3").visible);
  ws.settings.MenuLanguage = 8;  // the entries do not depend on the language
  EXPECT_EQ(State("mi_fileRecent1").caption, "&1 /home/anna/wellen/getriebe.ax9");
}

TEST_F(MenuStateTest, EnableRulesAfterCalculations) {
  Read("gearbox_input_shaft.ax9");
  ws.model.Settings.StressMode = 4;
  ws.model.Settings.DynamicDeflection = false;
  ASSERT_TRUE(Calculate(ws));
  for (const char* din : {"mi_diagzul1", "mi_diagzul2", "mi_diagzul3", "mi_diagsd", "mi_diagsf"}) {
    const TMenuItem& item = ItemNamed(din);
    // The rule allows them; the diagrams themselves are not part of this build.
    EXPECT_TRUE(MenuItemState(ws, item).enabled || !item.available) << din;
    TMenuItem built = item;
    built.available = true;
    EXPECT_TRUE(MenuItemState(ws, built).enabled) << din;
  }
  TMenuItem dynamic = ItemNamed("mi_diagdyn");
  dynamic.available = true;
  EXPECT_FALSE(MenuItemState(ws, dynamic).enabled);

  ws.model.Settings.StressMode = 1;
  ws.model.Settings.DynamicDeflection = true;
  ASSERT_TRUE(Calculate(ws));
  for (const char* din : {"mi_diagzul1", "mi_diagzul2", "mi_diagzul3", "mi_diagsd", "mi_diagsf"}) {
    TMenuItem built = ItemNamed(din);
    built.available = true;
    EXPECT_FALSE(MenuItemState(ws, built).enabled) << din;
  }
  EXPECT_TRUE(MenuItemState(ws, dynamic).enabled);
  // The items themselves follow the rules.
  EXPECT_FALSE(State("mi_diagzul1").enabled);
  EXPECT_TRUE(State("mi_diagdyn").enabled);
  EXPECT_TRUE(State("mi_diagprintall").enabled);
  // A command not part of the build: disabled and saying so, whatever the rules.
  TMenuItem notBuilt = ItemNamed("mi_fileImportDxf");
  EXPECT_TRUE(MenuItemState(ws, notBuilt).enabled);
  notBuilt.available = false;
  const TMenuState later = MenuItemState(ws, notBuilt);
  EXPECT_FALSE(later.enabled);
  EXPECT_EQ(later.toolTip, kNotAvailableYet);
}

TEST_F(MenuStateTest, DiagramItemsDrawTheirPages) {
  EXPECT_EQ(ItemNamed("mi_diagfqxyzyz").arg1, 1);
  EXPECT_EQ(ItemNamed("mi_diagfqxyzyz").arg2, 4);
  EXPECT_EQ(ItemNamed("mi_diagsigvxyz").arg1, 8);
  EXPECT_EQ(ItemNamed("mi_diagsigvxyz").arg2, 3);
  EXPECT_EQ(ItemNamed("mi_diagw1xyxzxyz").arg1, 4);
  Read("gearbox_input_shaft.ax9");
  for (const char* name : {"mi_diagmbxy", "mi_diagw2xyxzxyz", "mi_viewquick"}) {
    ws.cad.window.list.Clear();
    const TCommandOutcome outcome = RunMenuCommand(ws, ItemNamed(name));
    EXPECT_TRUE(outcome.ran) << name;
    EXPECT_TRUE(outcome.drew) << name;
    EXPECT_GT(ws.cad.window.list.Records().size(), 100u) << name;
  }
  EXPECT_TRUE(ws.model.ResultsValid);
}

TEST_F(MenuStateTest, ErrorMessagesCaptionCarriesTheCount) {
  EXPECT_EQ(State("mi_viewerrors").caption, "Messages d'erreur (0)");  // the texts' language
  EXPECT_FALSE(State("mi_viewerrors").enabled);
  ws.settings.MenuLanguage = 3;
  ws.messages.ErrorCount = 2;
  EXPECT_EQ(State("mi_viewerrors").caption, "Messages d'erreur (2)");
  EXPECT_TRUE(State("mi_viewerrors").enabled);
}

TEST_F(MenuStateTest, CommandsThatAreNotBuiltDoNothing) {
  // Every command is built now; an item marked as not built stands in.
  TMenuItem later = ItemNamed("mi_fileImportDxf");
  later.available = false;
  const TCommandOutcome outcome = RunMenuCommand(ws, later);
  EXPECT_FALSE(outcome.ran);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_FALSE(ws.model.Modified);
  // A dialog's help button shows its help text and clears the abort state.
  ws.messages.AbortFlag = true;
  ws.ui.onHelpRequested(1030, false);
  EXPECT_FALSE(ws.messages.AbortFlag);
  ASSERT_EQ(ui.Entries("box").size(), 1u);
  EXPECT_EQ(ui.Entries("box")[0].caption, "TEXTE D'AIDE No.1030");
}

TEST_F(MenuStateTest, OpenSaveAndTheRecentList) {
  const std::string source = std::string(ZOD9_DATA_DIR) + "/examples/cantilever.ax9";
  const std::string copy = dir.File("welle.ax9");
  std::filesystem::copy_file(source, copy);
  ui.QueueFile(copy);
  ASSERT_TRUE(RunMenuCommand(ws, ItemNamed("mi_fileOpen")).ran);
  EXPECT_FALSE(ws.messages.AbortFlag);
  EXPECT_EQ(ws.shell.currentFileName, "welle");
  EXPECT_EQ(ws.shell.recentFiles[1], copy);
  EXPECT_FALSE(ws.model.Modified);
  EXPECT_EQ(ui.windowTitle, "AX9+     calcul d'arbre  -  welle.ax9");
  const std::string before = dir.Read("welle.ax9");

  // Save writes under the current name without the overwrite question.
  ws.model.Modified = true;
  std::filesystem::remove(copy);
  RunMenuCommand(ws, ItemNamed("mi_fileSave"));
  EXPECT_TRUE(ui.Entries("ask").empty());
  EXPECT_FALSE(ws.model.Modified);
  EXPECT_EQ(dir.Read("welle.ax9"), before);

  // Save As asks before it overwrites an existing file; No stops it.
  ui.QueueFile(copy);
  ui.QueueAnswer(TAnswer::No);
  ws.model.Modified = true;
  RunMenuCommand(ws, ItemNamed("mi_fileSaveAs"));
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_TRUE(ws.model.Modified);
  ASSERT_EQ(ui.Entries("ask").size(), 1u);
}

TEST_F(MenuStateTest, ADamagedFileKeepsTheCurrentModel) {
  Read("gearbox_input_shaft.ax9");
  ws.shell.currentFileName = "gearbox_input_shaft";
  const long double length = ws.model.TotalLength;
  const std::string damaged = dir.Write("damaged.ax9", "Shaft\nnot a number\n\x01\x02");
  ui.QueueFile(damaged);
  RunMenuCommand(ws, ItemNamed("mi_fileOpen"));
  EXPECT_TRUE(ws.messages.AbortFlag);
  EXPECT_EQ(ws.model.TotalLength, length);
  EXPECT_EQ(ws.shell.currentFileName, "gearbox_input_shaft");
  EXPECT_TRUE(ws.shell.recentFiles[1].empty());
  const std::vector<std::string> errors = ui.Boxes(TBoxKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("damaged.ax9"), std::string::npos) << errors.front();
}

TEST_F(MenuStateTest, NewReadsTheTemplateAndForgetsTheName) {
  std::filesystem::copy_file(std::string(ZOD9_DATA_DIR) + "/null.ax9", dir.File("null.ax9"));
  Read("gearbox_input_shaft.ax9");
  ws.shell.currentFileName = "gearbox_input_shaft";
  ws.model.Modified = false;
  ASSERT_TRUE(RunMenuCommand(ws, ItemNamed("mi_fileNew")).ran);
  EXPECT_EQ(ws.shell.currentFileName, "");
  EXPECT_EQ(ws.model.SectionCount, 0);
  EXPECT_TRUE(ws.model.Modified);
  EXPECT_EQ(ui.windowTitle, "AX9+     calcul d'arbre");

  // With unsaved changes and no name the question comes first; No keeps everything.
  ui.QueueAnswer(TAnswer::No);
  ws.model.SectionCount = 1;
  RunMenuCommand(ws, ItemNamed("mi_fileNew"));
  EXPECT_EQ(ui.Entries("ask").back().text, "Annuler la donnée précédente ?");
  EXPECT_EQ(ws.model.SectionCount, 1);
}

// The model, documentation and messages a fresh start with the template has.
std::string FreshTemplateText(const std::string& programDir) {
  ScriptedUi freshUi;
  Workspace fresh{freshUi};
  EXPECT_TRUE(ReadDataFile(fresh, programDir + "data/null.ax9"));
  std::ostringstream text;
  WriteDataFile(text, fresh.model, fresh.documentation, fresh.settings);
  return text.str();
}

TEST_F(MenuStateTest, NewLeavesNothingOfThePreviousModel) {
  // No template in the file directory: the one shipped beside the program is read.
  ws.settings.ProgramDir = std::filesystem::path(ZOD9_BINARY).parent_path().string() + "/";
  Read("gearbox_input_shaft.ax9");
  ws.model.Title.drawingName = "Getriebe";
  ws.documentation.info.replaces = "A-17";
  ASSERT_TRUE(Calculate(ws));
  ws.model.Modified = false;
  RunMenuCommand(ws, ItemNamed("mi_fileNew"));
  std::ostringstream text;
  WriteDataFile(text, ws.model, ws.documentation, ws.settings);
  EXPECT_EQ(text.str(), FreshTemplateText(ws.settings.ProgramDir));
  EXPECT_FALSE(ws.model.ResultsValid);
  EXPECT_EQ(ws.results.Reaction[1], 0);
  // The check speaks of the empty model only, not of the gearbox's bearings.
  ScriptedUi freshUi;
  Workspace fresh{freshUi};
  fresh.settings = ws.settings;  // the same catalogues
  ASSERT_TRUE(ReadDataFile(fresh, ws.settings.ProgramDir + "data/null.ax9"));
  CheckModel(fresh);
  ASSERT_EQ(ws.messages.ErrorCount, fresh.messages.ErrorCount);
  for (int i = 1; i <= ws.messages.ErrorCount; ++i)
    EXPECT_EQ(ws.messages.Error(i), fresh.messages.Error(i));
}

TEST_F(MenuStateTest, OpeningAModelForgetsTheMessagesOfThePreviousOne) {
  ws.messages.ErrorCount = 0;
  AddError(ws, "Fatal : Palier au dehors de l'arbre");
  AddError(ws, "Averti.: one");
  AddError(ws, "Averti.: two");
  ws.messages.FatalFlag = true;
  const std::string copy = dir.File("welle.ax9");
  std::filesystem::copy_file(std::string(ZOD9_DATA_DIR) + "/examples/cantilever.ax9", copy);
  ui.QueueFile(copy);
  ASSERT_TRUE(RunMenuCommand(ws, ItemNamed("mi_fileOpen")).ran);
  EXPECT_FALSE(ws.messages.FatalFlag);
  for (int i = 1; i <= ws.messages.ErrorCount; ++i) EXPECT_NE(ws.messages.Error(i), "Averti.: one");
  // The report of the valid model appears.
  RunMenuCommand(ws, ItemNamed("mi_viewStandard"));
  EXPECT_FALSE(ui.Entries("viewer").empty());
}

// Records of one kind in the display list of the drawing window.
size_t CountRecords(const Workspace& ws, TDisplayCode code) {
  size_t count = 0;
  TDisplayRecord r;
  for (const std::string& line : ws.cad.window.list.Records())
    if (ParseDisplayRecord(line, r) && r.code == code) ++count;
  return count;
}

// The shaft drawing on the screen shows the bearings and the dimensions.
TEST_F(MenuStateTest, ScreenShaftDrawingHasBearingsAndDimensions) {
  Read("gearbox_input_shaft.ax9");
  ASSERT_TRUE(RunMenuCommand(ws, ItemNamed("mi_viewwelle")).drew);
  const size_t texts = CountRecords(ws, TDisplayCode::Text);
  const size_t arcsAndCircles =
      CountRecords(ws, TDisplayCode::Arc) + CountRecords(ws, TDisplayCode::Circle);
  const size_t lines = CountRecords(ws, TDisplayCode::Line);

  ws.cad.window.list.Clear();
  DrawShaft(ws, cdScreen, kDrawShaft, 0);  // the bare shaft
  EXPECT_GT(texts, CountRecords(ws, TDisplayCode::Text) + 5) << "dimension texts";
  EXPECT_GT(lines, CountRecords(ws, TDisplayCode::Line) + 20) << "bearing sections";
  // The deep groove ball bearings bring their balls.
  EXPECT_GT(arcsAndCircles,
            CountRecords(ws, TDisplayCode::Arc) + CountRecords(ws, TDisplayCode::Circle));
}

// The screen after a command that draws nothing itself shows the view the
// configuration names: each compared with the view drawn directly.
TEST_F(MenuStateTest, ResultViewFollowsTheConfiguration) {
  Read("gearbox_input_shaft.ax9");
  ws.shell.currentFileName = "welle";
  using TDraw = std::function<void()>;
  const TDraw shaft = [&] { DrawShaft(ws, cdScreen, kDrawShaftWithBearingsOnScreen, 3); };
  struct Case {
    int setting;
    const char* view;
    TDraw draw;
  };
  const Case cases[] = {
      {0, "default: the shaft drawing", shaft},
      {1, "schema", [&] { DrawSchema(ws, cdScreen); }},
      {2, "overview of the extremes", [&] { ShowSummarySheet(ws, cdScreen); }},
      {3, "production drawing", [&] { DrawManufacturingDrawing(ws, cdScreen, 6); }},
      {4, "diagram: bending moment x-yz", [&] { DrawResultDiagramDirect(ws, 2, 3); }},
      {5, "shaft drawing", shaft},
      {9, "unknown code: the default", shaft},
  };
  for (const Case& c : cases) {
    ws.settings.ResultView = c.setting;
    ws.cad.window.list.Clear();
    const TCommandOutcome outcome = RunMenuCommand(ws, ItemNamed("mi_fileSave"));
    EXPECT_TRUE(outcome.drew) << c.view;
    const std::vector<std::string> shown = ws.cad.window.list.Records();
    ws.cad.window.list.Clear();
    c.draw();
    EXPECT_GT(shown.size(), 50u) << c.view;
    EXPECT_EQ(shown, ws.cad.window.list.Records()) << c.view;
  }
  EXPECT_TRUE(ui.shown.empty());

  // The diagram view shows the diagram last chosen from the menu.
  RunMenuCommand(ws, ItemNamed("mi_diagtau"));
  ws.settings.ResultView = 4;
  RunMenuCommand(ws, ItemNamed("mi_fileSave"));
  const std::vector<std::string> shown = ws.cad.window.list.Records();
  ws.cad.window.list.Clear();
  DrawResultDiagramDirect(ws, 6, 1);
  EXPECT_EQ(shown, ws.cad.window.list.Records());
}

// A view that needs results of a model the check refuses gives way to the
// shaft drawing, without a box or the message list popping up.
TEST_F(MenuStateTest, ResultViewWithoutResultsShowsTheShaft) {
  Read("gearbox_input_shaft.ax9");
  ws.shell.currentFileName = "welle";
  ws.model.Supports.xB = 5 * ws.model.TotalLength;  // a bearing beyond the shaft
  ws.settings.ResultView = 2;
  RunMenuCommand(ws, ItemNamed("mi_fileSave"));
  ASSERT_TRUE(ws.messages.FatalFlag);
  const std::vector<std::string> shown = ws.cad.window.list.Records();
  ws.cad.window.list.Clear();
  DrawShaft(ws, cdScreen, kDrawShaftWithBearingsOnScreen, 3);
  EXPECT_EQ(shown, ws.cad.window.list.Records());
  EXPECT_TRUE(ui.shown.empty());
}

// The reset shows the schema whatever the configured view; a reset that
// leaves no shaft leaves an empty screen, not the shaft before it.
TEST_F(MenuStateTest, ResetShowsTheSchema) {
  Read("gearbox_input_shaft.ax9");
  ws.settings.ResultView = 5;
  ui.QueueChoice(1);  // the loads only
  EXPECT_TRUE(RunMenuCommand(ws, ItemNamed("mi_editruecksetzen")).drew);
  const std::vector<std::string> shown = ws.cad.window.list.Records();
  ws.cad.window.list.Clear();
  DrawSchema(ws, cdScreen);
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(shown, ws.cad.window.list.Records());

  ui.QueueChoice(2);  // the geometry
  EXPECT_TRUE(RunMenuCommand(ws, ItemNamed("mi_editruecksetzen")).drew);
  EXPECT_TRUE(ws.cad.window.list.Records().empty());
  EXPECT_TRUE(ui.Boxes(TBoxKind::Error).empty());
}

// The frequency response needs a resonance frequency: greyed, saying what
// to enter, until the model can give one.
TEST_F(MenuStateTest, FrequencyResponseSaysWhatItNeeds) {
  Read("gearbox_input_shaft.ax9");
  struct Case {
    bool mass, bending, dunkerley, enabled;
    const char* says;
  };
  const Case cases[] = {
      {false, true, false, false, "entrer des masses (Edition > Masse)"},
      {true, false, false, false, "cocher les vibrations de flexion (Edition > Calcul)"},
      {false, false, false, false, "Masse) et cocher"},
      {true, true, false, true, ""},
      {false, true, true, true, ""},  // Dunkerley's choice lets the user type one
  };
  const TShaftModel shipped = ws.model;
  for (const Case& c : cases) {
    ws.model = shipped;
    ws.model.AddedMasses.count = 0;
    if (c.mass) ws.model.AddedMasses.Append({});
    ws.model.Settings.BendingVibrations = c.bending;
    ws.model.Settings.Dunkerley = c.dunkerley;
    for (const char* name : {"mi_viewfrequenz", "mi_cadfrequenz"}) {
      const TMenuState state = State(name);
      EXPECT_EQ(state.enabled, c.enabled) << name << " " << c.says;
      if (c.enabled) {
        EXPECT_TRUE(state.toolTip.empty()) << state.toolTip;
      } else {
        EXPECT_EQ(state.toolTip.rfind("Pas de fréquence de résonance : ", 0), 0u) << state.toolTip;
        EXPECT_NE(state.toolTip.find(c.says), std::string::npos) << state.toolTip;
      }
    }
  }
  ws.settings.MenuLanguage = 2;
  ws.model = shipped;
  ws.model.AddedMasses.count = 0;
  EXPECT_NE(State("mi_viewfrequenz").toolTip.find("(Edit > "), std::string::npos);
}

TEST_F(MenuStateTest, StatusLineNamesFileUnitsAndResults) {
  EXPECT_EQ(StatusLineText(ws),
            "Nouveau fichier (non enregistré)  |  Unités : mm, N, MPa  |  Pas d'arbre défini");
  const std::string copy = dir.File("welle.ax9");
  std::filesystem::copy_file(std::string(ZOD9_DATA_DIR) + "/examples/gearbox_input_shaft.ax9",
                             copy);
  ui.QueueFile(copy);
  RunMenuCommand(ws, ItemNamed("mi_fileOpen"));
  EXPECT_EQ(StatusLineText(ws), "welle.ax9  |  Unités : mm, N, MPa  |  Résultats à recalculer");
  ASSERT_TRUE(Calculate(ws));
  ws.settings.UnitSystem = 1;
  ws.model.Modified = true;
  EXPECT_EQ(StatusLineText(ws),
            "welle.ax9 (modifié)  |  Unités : in, lbf, psi  |  Résultats à jour");
  ws.model.Supports.xB = 5 * ws.model.TotalLength;
  Calculate(ws);
  EXPECT_EQ(ResultsState(ws), TResultsState::Fatal);
  EXPECT_NE(StatusLineText(ws).find("Erreur fatale"), std::string::npos);
}

TEST_F(MenuStateTest, LanguageSwitchChangesCaptionsAndIsKept) {
  const TCommandOutcome outcome = RunMenuCommand(ws, ItemNamed("mi_langko"));
  EXPECT_TRUE(outcome.captionsChanged);
  EXPECT_EQ(ws.settings.MenuLanguage, 8);
  EXPECT_EQ(State("mi_file").caption, "파일(&F)");
  EXPECT_EQ(State("mi_fileExit").caption, "종료(&X)");
  RunMenuCommand(ws, ItemNamed("mi_langde"));
  EXPECT_EQ(State("mi_file").caption, "&Datei");
}

TEST_F(MenuStateTest, ViewsAndDrawingsReachTheirFunctions) {
  Read("gearbox_input_shaft.ax9");
  ws.shell.currentFileName = "gearbox_input_shaft";
  // The shaft drawing on the screen fills the display list.
  ws.cad.window.list.Clear();
  EXPECT_TRUE(RunMenuCommand(ws, ItemNamed("mi_viewwelle")).drew);
  EXPECT_GT(ws.cad.window.list.Records().size(), 20u);
  EXPECT_FALSE(ws.model.Modified);  // looking changes nothing

  // Export DXF asks for the file name and writes a DXF file.
  ui.QueueFile(dir.File("welle.dxf"));
  RunMenuCommand(ws, ItemNamed("mi_fileExportDxf"));
  ASSERT_TRUE(std::filesystem::exists(dir.File("welle.dxf")));
  EXPECT_NE(dir.Read("welle.dxf").find("ENTITIES"), std::string::npos);

  // Document links start their program with the file.
  ws.documentation.links[2].program = "okular";
  ws.documentation.links[2].file = "/tmp/plan.pdf";
  RunMenuCommand(ws, ItemNamed("mi_doku2"));
  ASSERT_EQ(ui.startedPrograms.size(), 1u);
  EXPECT_EQ(ui.startedPrograms[0].program, "okular");
  EXPECT_EQ(ui.startedPrograms[0].arguments, std::vector<std::string>{"/tmp/plan.pdf"});
}

// Help > web page opens the README the build puts beside the program, with
// the desktop's default program; the e-mail item has no address to write
// to and is not shown.
TEST(MainMenuHelp, TheWebPageIsTheShippedReadme) {
  EXPECT_TRUE(
      std::filesystem::exists(std::filesystem::path(ZOD9_BINARY).parent_path() / "README.md"));
  EXPECT_TRUE(ItemNamed("mi_helpmail").hidden);
  test::TTempDir dir;
  dir.Write("README.md", "# zod9\n");
  ScriptedUi ui;
  Workspace ws{ui};
  ws.settings.ProgramDir = dir.Dir();
  RunMenuCommand(ws, ItemNamed("mi_helpweb"));
  ASSERT_EQ(ui.startedPrograms.size(), 1u);
  EXPECT_EQ(ui.startedPrograms[0].program, "xdg-open");
  EXPECT_EQ(ui.startedPrograms[0].arguments, std::vector<std::string>{dir.File("README.md")});
  EXPECT_TRUE(ui.Boxes(TBoxKind::Error).empty());

  // Without the file nothing is started, and the box says where it was looked for.
  std::filesystem::remove(dir.File("README.md"));
  RunMenuCommand(ws, ItemNamed("mi_helpweb"));
  EXPECT_EQ(ui.startedPrograms.size(), 1u);
  ASSERT_EQ(ui.Boxes(TBoxKind::Error).size(), 1u);
  EXPECT_NE(ui.Boxes(TBoxKind::Error)[0].find(dir.File("README.md")), std::string::npos);
}

}  // namespace
}  // namespace zod9
