// The duty cycle's editors on the gearbox example: the table of the dialog
// "Duty cycle" read back into the model, the form of one case in the model
// editor, and the cases as entries of the model's tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "platform/ScriptedUi.h"
#include "shell/DataFiles.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/Workspace.h"
#include "shell/edit/DutyCycleEditor.h"
#include "shell/editor/EntryForms.h"
#include "shell/editor/ModelTree.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using TRows = std::vector<std::vector<std::string>>;

class DutyCycleEditor : public ::testing::Test {
 protected:
  DutyCycleEditor() {
    ws.settings.DbfDir = test::kBuiltData;
    ws.settings.TempDir = temp.Dir();
    EXPECT_TRUE(ReadDataFile(ws, test::ExamplePath("gearbox_input_shaft")));
    ws.model.Modified = false;
  }

  // Two cases: 60 % at full load and 1450 1/min, 40 % at half load and 2900.
  static TRows TwoCases() {
    TRows rows(kMaxDutyCases, std::vector<std::string>(kDutyColumns));
    rows[0] = {"Full load", "60", "1450", "1", "", "", "", "", ""};
    rows[1] = {"Half load", "40", "2900", "0.5", "", "", "", "", "1.25"};
    return rows;
  }

  test::TTempDir temp;
  ScriptedUi ui;
  Workspace ws{ui};
};

TEST_F(DutyCycleEditor, TheTableIsReadBackIntoTheCasesAndShownAsStored) {
  ASSERT_EQ(StoreDutyCycleRows(ws, TwoCases()), "");
  const TDutyCycle& cycle = ws.model.DutyCycle;
  ASSERT_EQ(cycle.Cases.count, 2);
  EXPECT_EQ(cycle.Cases[1].Name, "Full load");
  EXPECT_EQ(cycle.Cases[1].Share, 60);
  EXPECT_EQ(cycle.Cases[1].Speed, 1450.0L / 60);
  EXPECT_EQ(cycle.Cases[2].Factor, 0.5L);
  // Empty factors are 1.
  EXPECT_EQ(cycle.Cases[2].ForceFactor, 1);
  EXPECT_EQ(cycle.Cases[2].GearFactor, 1.25L);
  EXPECT_TRUE(ws.model.Modified);
  EXPECT_FALSE(ws.model.ResultsValid);

  const TRows shown = DutyCycleRows(ws);
  ASSERT_EQ(shown.size(), static_cast<size_t>(kMaxDutyCases));
  EXPECT_EQ(shown[1][0], "Half load");
  EXPECT_EQ(shown[1][2], "2900");
  EXPECT_EQ(shown[2][1], "");

  // A value the table can only round keeps its exact value while its text stands.
  ws.model.DutyCycle.Cases[1].Share = 100.0L / 3 * 2 - 6.6666666L;
  ws.model.DutyCycle.Cases[2].Share = 100 - ws.model.DutyCycle.Cases[1].Share;
  const TDutyCycle exact = ws.model.DutyCycle;
  ws.model.Modified = false;
  ASSERT_EQ(StoreDutyCycleRows(ws, DutyCycleRows(ws)), "");
  EXPECT_EQ(ws.model.DutyCycle.Cases[1].Share, exact.Cases[1].Share);
  EXPECT_FALSE(ws.model.Modified) << "nothing changed";

  // An empty row between cases is no case: the later case moves up with its values.
  TRows gap = DutyCycleRows(ws);
  gap[2] = gap[1];
  gap[1].assign(kDutyColumns, "");
  ASSERT_EQ(StoreDutyCycleRows(ws, gap), "");
  ASSERT_EQ(ws.model.DutyCycle.Cases.count, 2);
  EXPECT_EQ(ws.model.DutyCycle.Cases[2].Name, "Half load");

  // An empty table is the single load case again.
  ASSERT_EQ(StoreDutyCycleRows(ws, TRows(kMaxDutyCases, std::vector<std::string>(kDutyColumns))),
            "");
  EXPECT_EQ(ws.model.DutyCycle.Cases.count, 0);
}

TEST_F(DutyCycleEditor, ARefusedTableNamesTheCaseAndLeavesTheModel) {
  ASSERT_EQ(StoreDutyCycleRows(ws, TwoCases()), "");
  const TDutyCycle before = ws.model.DutyCycle;
  const struct {
    int row, column;
    const char* text;
    const char* says;
  } cases[] = {
      {1, 2, "fast", "Cas de charge 2, n"},   // not a number
      {1, 1, "", "Cas de charge 2, q"},       // share missing
      {0, 1, "50", "90 % au lieu de 100 %"},  // shares
      {1, 2, "-5", "Cas de charge 2, n"},     // negative speed
      {0, 3, "-1", "Cas de charge 1, f"},     // negative factor
      {1, 2, "0", "vitesse 0"},               // bearings rated: speed needed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TRows rows = TwoCases();
    rows[static_cast<size_t>(c.row)][static_cast<size_t>(c.column)] = c.text;
    ws.model.Modified = false;
    const std::string refusal = Cp850ToUtf8(StoreDutyCycleRows(ws, rows));
    EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
    ASSERT_EQ(ws.model.DutyCycle.Cases.count, before.Cases.count);
    EXPECT_EQ(ws.model.DutyCycle.Cases[2].Speed, before.Cases[2].Speed);
    EXPECT_EQ(ws.model.DutyCycle.Cases[2].Share, before.Cases[2].Share);
    EXPECT_FALSE(ws.model.Modified);
  }
}

TEST_F(DutyCycleEditor, TheEditMenuDialogStoresOnOkAndNothingOnCancel) {
  const TMenuItem* item = FindMenuItem("mi_editdutycycle");
  ASSERT_NE(item, nullptr);
  ui.QueueForm([](Ui::TForm& form) {
    Ui::TFormField* table = form.Field("Table_cases");
    EXPECT_NE(table, nullptr);
    if (!table) return false;
    EXPECT_EQ(table->rowLabels.size(), static_cast<size_t>(kMaxDutyCases));
    table->cells = TwoCases();
    return true;
  });
  RunMenuCommand(ws, *item);
  EXPECT_EQ(ws.model.DutyCycle.Cases.count, 2);
  EXPECT_TRUE(ws.model.Modified);

  // Cancel after a change typed: the model keeps its cycle.
  ws.model.Modified = false;
  ui.QueueForm([](Ui::TForm& form) {
    form.Field("Table_cases")->cells[0][1] = "70";
    return false;
  });
  RunMenuCommand(ws, *item);
  EXPECT_EQ(ws.model.DutyCycle.Cases[1].Share, 60);
  EXPECT_FALSE(ws.model.Modified);
}

TEST_F(DutyCycleEditor, CasesAreEntriesOfTheTreeWithAFormOfTheirOwn) {
  auto node = [this] {
    for (const TTreeEntry& e : ModelTree(ws))
      if (e.ref.kind == TEntryKind::DutyCases) return e;
    ADD_FAILURE() << "no duty cycle node";
    return TTreeEntry{};
  };
  EXPECT_TRUE(node().children.empty());
  ASSERT_EQ(StoreDutyCycleRows(ws, TwoCases()), "");
  ASSERT_EQ(node().children.size(), 2u);
  EXPECT_NE(node().children[1].text.find("Half load"), std::string::npos);

  // The form of a case stores a changed field and refuses a value out of its range.
  std::unique_ptr<TEntryForm> entry = EntryForm(ws, {TEntryKind::DutyCase, 2});
  ASSERT_NE(entry, nullptr);
  entry->form.Field("Edit_speed")->text = "3000";
  ASSERT_EQ(CommitEntryForm(ws, *entry), "");
  EXPECT_EQ(ws.model.DutyCycle.Cases[2].Speed, 50);
  EXPECT_EQ(ws.model.DutyCycle.Cases[2].Factor, 0.5L);
  entry = EntryForm(ws, {TEntryKind::DutyCase, 2});
  entry->form.Field("Edit_factor")->text = "-2";
  const std::string refusal = CommitEntryForm(ws, *entry);
  EXPECT_NE(refusal.find("f"), std::string::npos) << refusal;
  EXPECT_EQ(ws.model.DutyCycle.Cases[2].Factor, 0.5L);

  // Insert, duplicate and delete as for every list; at most 20 cases.
  TEntryActionResult r = RunEntryAction(ws, {TEntryKind::DutyCase, 1}, TEntryAction::Duplicate);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(ws.model.DutyCycle.Cases.count, 3);
  EXPECT_EQ(ws.model.DutyCycle.Cases[2].Name, "Full load");
  r = RunEntryAction(ws, {TEntryKind::DutyCase, 2}, TEntryAction::Delete);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(ws.model.DutyCycle.Cases.count, 2);
  while (ws.model.DutyCycle.Cases.count < kMaxDutyCases)
    ASSERT_TRUE(RunEntryAction(ws, {TEntryKind::DutyCases, 0}, TEntryAction::Insert).done);
  r = RunEntryAction(ws, {TEntryKind::DutyCases, 0}, TEntryAction::Insert);
  EXPECT_FALSE(r.done);
  EXPECT_NE(Cp850ToUtf8(r.refusal).find("20"), std::string::npos) << r.refusal;
}

}  // namespace
}  // namespace zod9
