// The sections as one table: typed cells go through the section's form, a
// typed value in the row below the last appends a section, refusals leave
// the model.

#include <gtest/gtest.h>

#include "base/TextConversion.h"
#include "platform/ScriptedUi.h"
#include "shell/DataFiles.h"
#include "shell/MainCommands.h"
#include "shell/Workspace.h"
#include "shell/edit/SectionDialog.h"
#include "shell/editor/ModelState.h"
#include "shell/editor/SectionTable.h"
#include "support/ExampleRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using C = TSectionColumn;

struct SectionTableTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  test::TTempDir dir;

  void SetUp() override { test::UseTestFolders(ws, dir); }
  void Open() { ASSERT_TRUE(ReadDataFile(ws, test::ExamplePath("gearbox_input_shaft"))); }
  std::string Stored() { return StoredForm(ws, CaptureModel(ws)); }
  Real Length(int i) { return ws.model.Section(i + 1).x0 - ws.model.Section(i).x0; }
};

// A shaft typed from nothing: the first row's length makes the first
// section, the row below the last appends one that continues the shaft.
TEST_F(SectionTableTest, RowsTypedBelowTheLastAppendSections) {
  NewModel(ws);
  ASSERT_EQ(ws.model.SectionCount, 0);
  TSectionTable table = SectionTable(ws);
  EXPECT_TRUE(table.rows.empty());
  EXPECT_TRUE(table.canAppend);
  EXPECT_EQ(table.symbols[static_cast<int>(C::Den)], "Den");
  EXPECT_EQ(table.unit, "mm");

  EXPECT_EQ(CommitSectionCell(ws, 1, C::Length, "45"), "");
  EXPECT_EQ(CommitSectionCell(ws, 1, C::De0, "30"), "");
  EXPECT_EQ(CommitSectionCell(ws, 1, C::Rn, "1"), "");
  EXPECT_EQ(CommitSectionCell(ws, 2, C::Length, "30"), "");
  ASSERT_EQ(ws.model.SectionCount, 2);
  EXPECT_EQ(Length(1), 45);
  EXPECT_EQ(Length(2), 30);
  EXPECT_EQ(ws.model.TotalLength, 75);
  // The appended section starts as the one before it ends.
  EXPECT_EQ(ws.model.Section(2).De0, 30);
  EXPECT_EQ(ws.model.Section(2).Den, 30);
  EXPECT_EQ(ws.model.Section(2).Rn, 1);
  table = SectionTable(ws);
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[1],
            (std::array<std::string, kSectionColumns>{"30", "30", "30", "0", "0", "1"}));
}

// The section dialog's rules: a cylinder stays a cylinder when its start
// is typed, a typed end makes a cone; a length moves the later sections as
// the dialog does; nothing else changes, to the last digit.
TEST_F(SectionTableTest, TheSectionDialogsRulesHold) {
  Open();
  EXPECT_EQ(CommitSectionCell(ws, 2, C::De0, "38"), "");
  EXPECT_EQ(ws.model.Section(2).Den, 38);
  EXPECT_EQ(CommitSectionCell(ws, 2, C::Den, "40"), "");
  EXPECT_EQ(ws.model.Section(2).De0, 38);
  EXPECT_EQ(ws.model.Section(2).Den, 40);
  EXPECT_EQ(CommitSectionCell(ws, 2, C::De0, "36"), "");
  EXPECT_EQ(ws.model.Section(2).Den, 40) << "a cone stays a cone";
  EXPECT_EQ(CommitSectionCell(ws, 4, C::Di0, "10"), "");
  EXPECT_EQ(ws.model.Section(4).Din, 10);

  // A length typed in the table and in the dialog give the same file.
  Open();
  ui.QueueForm([](Ui::TForm& form) {
    form.Field("Edit_l")->text = "40";
    return true;
  });
  ASSERT_TRUE(EditSectionRecord(ws, 2));
  const std::string byDialog = Stored();
  Open();
  const TShaftModel before = ws.model;
  EXPECT_EQ(CommitSectionCell(ws, 2, C::Length, "40"), "");
  EXPECT_EQ(Stored(), byDialog);
  for (int i = 1; i <= before.SectionCount; ++i) {
    EXPECT_EQ(ws.model.Section(i).De0, before.Section(i).De0) << i;
    EXPECT_EQ(ws.model.Section(i).Rn, before.Section(i).Rn) << i;
  }
  EXPECT_EQ(SectionCellActionName(ws, 3, C::De0), "Gradin d'arbre 3 De0");
}

TEST_F(SectionTableTest, RefusedCellsLeaveTheModel) {
  struct TCase {
    int row;  // 7: the row below the last
    C column;
    const char* text;
    const char* message;
  };
  const TCase cases[] = {
      {2, C::De0, "abc", "De0: Présentation non valide \"abc\" !"},
      {2, C::De0, "-5", "De0: Donnée valide: 0 ou 0.01 .. 1000000 mm !"},
      {3, C::Rn, "-1", "Rn: Donnée valide: 0 .. 1000000 mm !"},
      {7, C::Length, "x", "l7: Présentation non valide \"x\" !"},
  };
  Open();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string before = Stored();
    EXPECT_EQ(CommitSectionCell(ws, c.row, c.column, c.text), c.message);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(ws.model.SectionCount, 6);
  }
  // No room for another section: the list editors' capacity message.
  while (ws.model.SectionCount < kMaxSections)
    ASSERT_EQ(CommitSectionCell(ws, ws.model.SectionCount + 1, C::Length, "1"), "");
  EXPECT_FALSE(SectionTable(ws).canAppend);
  const std::string full = Stored();
  EXPECT_EQ(CommitSectionCell(ws, kMaxSections + 1, C::Length, "1"),
            ToDisplayText(ws.settings, CapacityMessage(TModelList::Sections)));
  EXPECT_EQ(Stored(), full);
}

}  // namespace
}  // namespace zod9
