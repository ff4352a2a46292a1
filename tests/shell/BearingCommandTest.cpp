// The bearing command of the Edit menu and the bearing viewers of the
// Database menu, driven through ScriptedUi on the shipped catalogues.

#include <gtest/gtest.h>


#include "base/CodePage.h"
#include "db/TableAccess.h"
#include "platform/ScriptedUi.h"
#include "report/CalculationReport.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/OperatingData.h"
#include "shell/Workspace.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

// The gearbox example without its bearings, as a designer has it before
// the bearing command.
class BearingCommand : public ::testing::Test {
 protected:
  BearingCommand() {
    ws.settings.DbfDir = test::kBuiltData;
    ws.settings.TempDir = temp.Dir();
    EXPECT_TRUE(ReadDataFile(ws, test::ExamplePath("gearbox_input_shaft")));
    for (int k = 1; k <= kSupportCount; ++k) ws.model.Supports.Bearings[k] = TRollingBearing{};
    ws.model.Modified = false;
    ws.settings.HelpLevel = 1;
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> list;
    for (int i = 1; i <= ws.messages.ErrorCount; ++i) list.push_back(ws.messages.Error(i));
    return list;
  }

  static bool Mentions(const std::vector<std::string>& list, const std::string& text) {
    for (const std::string& line : list)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  test::TTempDir temp;
  ScriptedUi ui;
  Workspace ws{ui};
};

// A deep groove ball bearing with the normal clearance, taken from the row
// the browse opens on.
void QueuePick(ScriptedUi& ui, int support) {
  ui.QueueChoice(2);  // "choix des paliers de la base des données"
  ui.QueueChoice(support);
  ui.QueueChoice(1);  // deep groove ball bearing
  ui.QueueBrowse(0);
  ui.QueueChoice(2);  // normal clearance
}

void QueueOperatingData(ScriptedUi& ui, int support) {
  ui.QueueChoice(1);  // "input des données de palier"
  ui.QueueChoice(support);
  ui.QueueOperatingData([](Ui::TOperatingData& d) {
    d.theta = "70";
    d.viscosity = "100";
    return true;
  });
}

TEST_F(BearingCommand, MessagesAfterPickAndOperatingDataAreThoseOfTheModel) {
  // The menu ends once the last support has its bearing; B's data follow
  // in a second run of the command.
  QueuePick(ui, 1);
  QueueOperatingData(ui, 1);
  QueuePick(ui, 2);
  RunMenuCommand(ws, *FindMenuItem("mi_editwaelzlager"));
  // B waits for its viscosity; A has its data.
  EXPECT_TRUE(Mentions(Messages(), Oem("Viskosität Wälzlager 2")));
  EXPECT_FALSE(Mentions(Messages(), Oem("Viskosität Wälzlager 1")));
  QueueOperatingData(ui, 2);
  ui.QueueChoice(4);  // "retourner"
  RunMenuCommand(ws, *FindMenuItem("mi_editwaelzlager"));
  EXPECT_TRUE(ui.QueuesEmpty());
  EXPECT_EQ(ui.unanswered, 0);
  // Both bearings have their data: neither the list nor the report that
  // follows names a missing viscosity.
  EXPECT_FALSE(Mentions(Messages(), "Viskosit"));
  EXPECT_TRUE(ws.model.ResultsValid);
  EXPECT_FALSE(ws.messages.FatalFlag);
  for (int k = 1; k <= 2; ++k) EXPECT_GT(ws.model.Supports.Bearings[k].L10, 0) << k;
  RunMenuCommand(ws, *FindMenuItem("mi_viewStandard"));
  EXPECT_FALSE(Mentions(Messages(), "Viskosit"));
  EXPECT_TRUE(ui.Boxes(TBoxKind::Error).empty()) << ui.Boxes(TBoxKind::Error).front();
}

// The life question comes only when the life can be found: not for a
// bearing picked before its operating data, which is kept all the same;
// with the data entered it shows a life above 0.
TEST_F(BearingCommand, TheLifeQuestionWaitsForTheOperatingData) {
  QueuePick(ui, 1);
  QueueOperatingData(ui, 1);
  ui.QueueChoice(4);
  RunMenuCommand(ws, *FindMenuItem("mi_editwaelzlager"));
  EXPECT_TRUE(ui.QueuesEmpty());
  EXPECT_TRUE(ui.Entries("ask").empty()) << ui.Entries("ask").front().text;
  const TRollingBearing& a = ws.model.Supports.Bearings[1];
  EXPECT_EQ(a.BearingType, 1);
  EXPECT_FALSE(a.Designation.empty());
  EXPECT_GT(a.L10, 0);

  // Picked again with its data known: the question, with the life found.
  const std::string chosen = a.Designation;
  QueuePick(ui, 1);
  ui.QueueAnswer(TAnswer::Yes);
  ui.QueueChoice(4);
  RunMenuCommand(ws, *FindMenuItem("mi_editwaelzlager"));
  EXPECT_TRUE(ui.QueuesEmpty());
  const auto asked = ui.Entries("ask");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text.find("L10h = 0 "), std::string::npos) << asked[0].text;
  EXPECT_NE(asked[0].text.find("Continuer ?"), std::string::npos) << asked[0].text;
  EXPECT_EQ(ws.model.Supports.Bearings[1].Designation, chosen);
}

// The bearing tables of the database menu are viewers: whatever row the
// user leaves on, no bearing is taken and no prompt follows, under either
// database mode. The bearing command's browse is a choice.
TEST_F(BearingCommand, DatabaseViewersChooseNothing) {
  const TShaftModel before = ws.model;
  for (int mode : {1, 2}) {
    ws.settings.DatabaseMode = mode;
    for (int type : {1, 5, 8}) {
      ui.QueueBrowse(3);
      RunMenuCommand(ws,
                     *FindMenuItem(type == 1 ? "mi_dbrillenkugel"
                                             : (type == 5 ? "mi_dbzyrola" : "mi_dbschraekula")));
      ASSERT_FALSE(ui.browseRequests.empty());
      EXPECT_FALSE(ui.browseRequests.back().choosing) << type;
    }
  }
  EXPECT_TRUE(ui.QueuesEmpty());
  EXPECT_EQ(ui.unanswered, 0);
  EXPECT_TRUE(ui.Entries("select").empty());
  EXPECT_TRUE(ui.Entries("ask").empty());
  for (int k = 1; k <= kSupportCount; ++k) {
    EXPECT_EQ(ws.model.Supports.Bearings[k].Designation, "") << k;
    EXPECT_EQ(ws.model.Supports.Bearings[k].CatalogueCode, 0) << k;
  }
  EXPECT_FALSE(ws.model.Modified);
  EXPECT_FALSE(TableOpen(ws.table));

  QueuePick(ui, 1);
  ui.QueueChoice(4);
  RunMenuCommand(ws, *FindMenuItem("mi_editwaelzlager"));
  EXPECT_TRUE(ui.browseRequests.back().choosing);
  EXPECT_FALSE(ws.model.Supports.Bearings[1].Designation.empty());
}

}  // namespace
}  // namespace zod9
