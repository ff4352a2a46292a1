// The dialogs, prompts, lists and boxes of the input commands, the catalogue
// windows and the documentation dialogs, walked in each language: what a
// user reads holds no text of another language.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "config/ConfigDialogRules.h"
#include "config/ConfigDirectories.h"
#include "config/ConfigImport.h"
#include "db/CellEdit.h"
#include "db/ClearFactors.h"
#include "db/DbfError.h"
#include "db/TableAccess.h"
#include "drawingdoc/DocumentationDialogs.h"
#include "platform/ScriptedUi.h"
#include "shell/BearingChoice.h"
#include "shell/CatalogueViewers.h"
#include "shell/CurrentFile.h"
#include "shell/DataFiles.h"
#include "shell/DrawingPrintSettings.h"
#include "shell/GuidedInput.h"
#include "shell/OpenTableCommand.h"
#include "shell/OperatingData.h"
#include "shell/SheetCommands.h"
#include "shell/Workspace.h"
#include "shell/edit/GearLoads.h"
#include "shell/edit/GeometrySheet.h"
#include "shell/edit/GeometryTable.h"
#include "shell/edit/LoadEditors.h"
#include "shell/edit/MassEditor.h"
#include "shell/edit/MaterialChoice.h"
#include "shell/edit/MaterialDialog.h"
#include "shell/edit/NotchZoneEditor.h"
#include "shell/edit/SectionDialog.h"
#include "shell/edit/SectionEditor.h"
#include "shell/edit/SettingsDialog.h"
#include "shell/edit/SupportsDialog.h"
#include "shell/edit/TitleDialog.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"
#include "support/TextLanguage.h"

namespace zod9 {
namespace {

// A user who reads everything and goes along: proposals are confirmed,
// questions answered yes, list editors asked for an entry, catalogue rows
// picked, and every record dialog read and cancelled. Forced answers come
// first; after `budget` steps everything is cancelled, so that no walk
// goes on for ever.
class TReadingUi : public ScriptedUi {
 public:
  std::string seen;
  int budget = 0;
  std::deque<int> choices;                  // forced SelectFromList answers
  std::deque<std::string> texts;            // forced ReadText answers
  std::deque<Ui::TListAnswer> listActions;  // forced list editor answers

  void Read(const std::string& text) { seen += text + "\n"; }

  void ShowBox(TBoxKind kind, const std::string& caption, const std::string& text) override {
    Read(caption);
    Read(text);
    ScriptedUi::ShowBox(kind, caption, text);
  }
  TAnswer AskYesNoCancel(const std::string& caption, const std::string& question) override {
    Read(question);
    shown.push_back({"ask", caption, question});
    return Step() ? TAnswer::Yes : TAnswer::Cancel;
  }
  int SelectFromList(const std::string& prompt, const std::vector<std::string>& items,
                     int preselected, bool, int) override {
    Read(prompt);
    for (const std::string& item : items) Read(item);
    if (!Step()) return 0;
    if (!choices.empty()) {
      const int forced = choices.front();
      choices.pop_front();
      return forced;
    }
    return preselected >= 1 && preselected <= static_cast<int>(items.size()) ? preselected : 1;
  }
  std::optional<std::string> ReadText(const std::string& prompt, const std::string& text, int,
                                      int) override {
    Read(prompt);
    if (!Step()) return std::nullopt;
    if (!texts.empty()) {
      std::string forced = texts.front();
      texts.pop_front();
      return forced;
    }
    return text;
  }
  std::optional<bool> ReadYesNo(const std::string& prompt, bool, int) override {
    Read(prompt);
    if (!Step()) return std::nullopt;
    return true;
  }
  std::optional<std::string> OpenFileDialog(const TFileDialogRequest& request) override {
    Read(request.caption);
    Read(request.filter);
    return std::nullopt;
  }
  std::optional<std::string> SaveFileDialog(const TFileDialogRequest& request) override {
    Read(request.caption);
    Read(request.filter);
    return std::nullopt;
  }
  void ShowTextViewer(TTextViewer& viewer) override {
    Read(viewer.caption);
    ScriptedUi::ShowTextViewer(viewer);
  }
  std::optional<int> BrowseTable(const TTableBrowse& browse) override {
    Read(browse.title);
    Read(browse.caption);
    Read(browse.windowCaption);
    for (const std::string& title : browse.columnTitles) Read(title);
    browseRequests.push_back(browse);
    if (!Step()) return std::nullopt;
    // The search prompt of the table window, answered with nothing to find.
    if (browse.act) browse.act("search", browse.currentRecord, 1);
    return browse.currentRecord > 0 ? browse.currentRecord : 1;
  }
  bool EditOperatingData(TOperatingData& data) override {
    Read(data.caption);
    for (const std::string& label : data.labels) Read(label);
    return false;
  }
  TListAnswer EditList(const TListEditor& list) override {
    Read(list.title);
    for (const std::string& line : list.lines) Read(line);
    for (const std::string& button : list.extraButtons) Read(button);
    if (!Step()) return {};
    if (!listActions.empty()) {
      const TListAnswer forced = listActions.front();
      listActions.pop_front();
      return forced;
    }
    return {kListNew, 0};
  }
  bool EditForm(TForm& form) override {
    Read(form.caption);
    for (const TFormField& f : form.fields) {
      Read(f.label);
      Read(f.unit);
      Read(f.sideButton);
      for (const std::string& choice : f.choices) Read(choice);
      for (const std::string& row : f.rowLabels) Read(row);
    }
    formCaptions.push_back(form.caption);
    return false;
  }
  bool EditGrid(TGrid& grid) override {
    Read(grid.caption);
    Read(grid.lengthLabel);
    for (const std::string& column : grid.columns) Read(column);
    return false;
  }

 private:
  bool Step() { return budget-- > 0; }
};

class DialogLanguage : public ::testing::TestWithParam<TLanguage> {
 protected:
  DialogLanguage() {
    test::CopyBuiltData(temp.File("data"));
    ws.settings.DbfDir = temp.File("data") + "/";
    ws.settings.TempDir = temp.Dir();
    ws.settings.StartDir = temp.Dir();
    ws.settings.HelpLevel = 1;
  }

  // A fresh copy of the example, then one walk with `steps` answers.
  void Walk(const std::function<void()>& walk, int steps = 40) {
    ws.messages.AbortFlag = false;
    ui.budget = 0;
    ASSERT_TRUE(ReadDataFile(ws, test::ExamplePath("gearbox_input_shaft")));
    ws.shell.currentFileName.clear();
    ws.shell.fileDirectory = temp.Dir() + "/";
    ui.choices.clear();
    ui.texts.clear();
    ui.listActions.clear();
    ui.budget = steps;
    walk();
  }

  // Every walk of the engine's dialogs, in the language of the test.
  std::string WalkEverything() {
    const test::TTextLanguage language(GetParam());
    // The input commands and their record dialogs.
    Walk([&] { RunGuidedInput(ws); }, 3);
    Walk([&] {
      ws.model = TShaftModel{};
      RunGuidedInput(ws);
    });
    Walk([&] { ChooseLoadEditors(ws); }, 4);
    for (int kind = 1; kind <= 5; ++kind) {
      Walk([&] { EditLoadList(ws, kind); });
      Walk([&] {
        ui.listActions = {{Ui::kListInsert, 0}, {Ui::kListDelete, 0}};
        EditLoadList(ws, kind);
      });
      Walk([&] {
        ui.listActions = {{Ui::kListDelete, 0}};
        EditLoadList(ws, kind);
      });
    }
    Walk([&] { EditMasses(ws); });
    Walk([&] {
      ui.listActions = {{Ui::kListInsert, 0}, {Ui::kListDelete, 0}};
      EditMasses(ws);
    });
    Walk([&] { EditMassRecord(ws, 1); });
    Walk([&] { EditNotchZones(ws); });
    Walk([&] {
      ui.listActions = {{Ui::kListInsert, 0}};
      EditNotchZones(ws);
    });
    Walk([&] {
      ui.listActions = {{Ui::kListDelete, 0}};
      EditNotchZones(ws);
    });
    Walk([&] { EditSections(ws); });
    Walk([&] {
      ui.listActions = {{Ui::kListInsert, 0}};
      EditSections(ws);
    });
    Walk([&] {
      ui.listActions = {{Ui::kListDelete, 0}};
      EditSections(ws);
    });
    Walk([&] { GrooveButton(ws); });
    Walk([&] { ThroughBoreButton(ws); });
    Walk([&] { DiscretiseButton(ws); });
    Walk([&] { EditSectionRecord(ws, 1); });
    Walk([&] { EditGeometryTable(ws); });
    Walk([&] {
      ws.sheets.program = "true";  // stands in for the spreadsheet program: never started
      EditGeometrySheet(ws);
    });
    Walk([&] {
      ui.choices = {4};
      ChooseMaterial(ws);
    });
    Walk([&] {
      ui.choices = {1};
      ChooseMaterial(ws);
    });
    Walk([&] {
      ui.choices = {3};
      ChooseMaterial(ws);
    });
    Walk([&] { EditMaterialFields(ws, ws.model.Material); });
    Walk([&] { EditSupports(ws); });
    Walk([&] { EditCalcSettings(ws); });
    Walk([&] { EditTitleBlock(ws); });
    // Gear loads: from geometry, from forces, and the conversions.
    Walk([&] {
      ui.choices = {1, 1};
      ui.texts = {"10", "1000"};
      DefineGearLoads(ws);
    });
    Walk([&] {
      ui.choices = {2, 2};
      DefineGearLoads(ws);
    });
    Walk([&] {
      ui.choices = {3};
      DefineGearLoads(ws);
    });
    Walk([&] {
      ui.choices = {1};
      ui.texts = {"G1", "10", "1000", "20", "0", "100", "250", "4", "30"};
      ConvertSpurGear(ws, 0);
    });
    Walk([&] {
      ui.texts = {"G2", "1000", "300", "0", "50", "30"};
      ConvertSpurGear(ws, 2);
    });
    Walk([&] { ConvertBevelGear(ws); });
    // Bearings, operating data and the catalogues.
    Walk([&] {
      ui.choices = {1};
      BearingMenu(ws);
    });
    Walk([&] {
      ui.choices = {2};
      BearingMenu(ws);
    });
    Walk([&] {
      ui.choices = {3};
      BearingMenu(ws);
    });
    Walk([&] {
      TRollingBearing& bearing = ws.model.Supports.Bearings[1];
      ui.choices = {1};
      ClearFactors(ws, ws.settings.DbfDir, bearing, 0, 1000);
    });
    for (int code = 1; code <= 4; ++code) Walk([&] { ViewMaterialTable(ws, code); });
    Walk([&] { ViewGrooveTable(ws); });
    Walk([&] { ViewBearingTable(ws, 1); });
    Walk([&] {
      ws.shell.fileDirectory = std::string(ZOD9_DATA_DIR) + "/examples/";
      OpenModelFromTable(ws);
    });
    Walk([&] {
      TPrintSettingsValues values = ProposePrintSettings(ws);
      FetchPrintSettings(ws, values);
      StorePrintSettings(ws, values);
    });
    // The current file's questions and the spreadsheet without a file.
    Walk([&] {
      ws.model.Modified = true;
      SaveQuestion(ws);
      ws.shell.currentFileName = "m";
      ws.model.Modified = true;
      SaveQuestion(ws);
      ResetChoice(ws);
    });
    Walk([&] { StartSheet(ws); });
    // The documentation dialogs.
    Walk([&] {
      ui.choices = {4};
      ChangeMenu(ws, ws.documentation, ws.model, 0);
      ChangeMenu(ws, ws.documentation, ws.model, 1);
      EditDrawingInformation(ws, ws.settings, ws.documentation, ws.model);
      DocumentSetup(ws, ws.documentation, ws.model);
    });
    // Configuration: the directory checks, the import and the layer colours.
    Walk([&] {
      TSettings bad = ws.settings;
      bad.CadDir = bad.DbfDir = bad.PltDir = bad.EdiDir = bad.DataDir = temp.File("missing") + "/";
      CheckDirectories(bad, ws);
      ImportConfiguration(bad, ws);
      ui.Read(Cp850ToUtf8(ColourLayerCaption(17, CadColourName(8))));
    });
    // The table engine's refusals: a cell that does not fit, a damaged table.
    const TDbfField number{"WERT", 'N', 4, 1};
    ui.Read(Cp850ToUtf8(CheckCellText(number, "123456", '.').refusal));
    ui.Read(Cp850ToUtf8(CheckCellText({"BEMERK", 'M', 10, 0}, "x", '.').refusal));
    Walk([&] {
      std::ofstream(temp.File("damaged.dbf")) << "not a table at all, but long enough to read";
      OpenTableFile(ws.table, ws, temp.File("damaged.dbf"));
    });
    return ui.seen;
  }

  test::TTempDir temp;
  TReadingUi ui;
  Workspace ws{ui};
};

TEST_P(DialogLanguage, EveryDialogSpeaksTheChosenLanguageOnly) {
  std::string seen = WalkEverything();
  // The name of a table error is one of the message texts, translated with
  // them where they are kept.
  const std::string errorName = Cp850ToUtf8(DbfErrorText(kDbfNotDbase));
  for (size_t at = seen.find(errorName); at != std::string::npos; at = seen.find(errorName))
    seen.erase(at, errorName.size());
  EXPECT_EQ(test::ForeignTexts(seen, GetParam()), std::vector<std::string>{});

  struct TExpected {
    TLanguage language;
    std::vector<const char*> texts;
  };
  // A text from each kind of dialog: prompts, record dialogs, lists, the
  // catalogue window, the bearing choice, the documentation and the table
  // engine. French is the program's own text, German and English words
  // included.
  const TExpected expected[] = {
      {TLanguage::French,
       {"Oberflächenrauheit Rz", "Gradin d'arbre 1", "Force de cisaillement F", "&Zeichnung",
        "Réglage", " AX9+   Datenbank ", "Lagerbelastung Fr", "Info dessin", "Entrée interrompue",
        "Lastverteilungsfaktor radial dynamisch  X", "Couleur de la couche 17 (gris foncé)",
        "is not a dBASE database", "Program halted.", "ne tient pas dans le champ WERT"}},
      {TLanguage::English,
       {"Roughness Rz", "Shaft section 1", "Point force F", "&Drawing", "Settings",
        " AX9+   Database ", "Bearing load Fr", "Drawing information", "Input interrupted",
        "Dynamic radial factor  X", "Colour of layer 17 (dark grey)", "is not a dBASE database",
        "Program halted.", "does not fit into the field WERT"}},
      {TLanguage::German,
       {"Rauheit Rz", "Wellenabschnitt 1", "Einzelkraft F", "&Zeichnung", "Einstellungen",
        " AX9+   Datenbank ", "Lagerbelastung Fr", "Zeichnungsangaben", "Eingabe abgebrochen",
        "Dynamischer Radialfaktor  X", "Farbe der Ebene 17 (dunkelgrau)",
        "ist keine dBASE-Datenbank", "Programm angehalten.", "passt nicht in das Feld WERT"}},
  };
  for (const TExpected& e : expected) {
    if (e.language != GetParam()) continue;
    for (const char* text : e.texts) EXPECT_NE(seen.find(text), std::string::npos) << text;
  }
  // The detector knows only the catalogue's texts: French words a
  // translation forgot would pass it, their accents do not.
  if (GetParam() != TLanguage::French) {
    for (const char* accent : {"é", "è", "à", "ç", "ê"})
      EXPECT_EQ(seen.find(accent), std::string::npos) << accent << " in\n" << seen;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogLanguage,
                         ::testing::Values(TLanguage::French, TLanguage::English,
                                           TLanguage::German),
                         [](const auto& info) { return std::string(LanguageCode(info.param)); });

}  // namespace
}  // namespace zod9
