// The shaft sections through a workbook: the geometry exchange window and
// the geometry table's spreadsheet buttons.

#include <gtest/gtest.h>

#include "exchange/XlsxReader.h"
#include "exchange/XlsxWriter.h"
#include "model/ExampleModels.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"
#include "shell/edit/GeometrySheet.h"
#include "shell/edit/GeometryTable.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using test::TTempDir;
using namespace test::examples;

// Reads the workbook and writes it back, optionally edited. A failed ASSERT here ends only this
// helper, not the calling test.
void SaveInSpreadsheet(const std::string& path, const std::function<void(TSheet&)>& edit = {}) {
  TSheet sheet;
  std::string error;
  ASSERT_TRUE(ReadWorkbookFile(path, sheet, error)) << error;
  if (edit) edit(sheet);
  ASSERT_TRUE(WriteWorkbookFile(path, sheet, "saved", error)) << error;
}

// A failed read only records a failure and returns an empty sheet, so the caller's checks then
// fail on its cells.
TSheet ReadBack(const std::string& path) {
  TSheet sheet;
  std::string error;
  EXPECT_TRUE(ReadWorkbookFile(path, sheet, error)) << error;
  return sheet;
}

class GeometrySheetTest : public ::testing::Test {
 protected:
  // Din and Rn are made to depend on the section number; for section 2, Din is Di0 + 2.5 and Rn is
  // 0.1 + 2/3. A column mixed up on exchange then cannot match by chance.
  void SetUp() override {
    ws.settings.TempDir = dir.Dir();
    ws.sheets.program = "calc-for-tests";
    SteppedHollowShaft(ws.model, ws.documentation);
    // Every column differs from the others, end bores and radii included.
    for (int i = 1; i <= ws.model.SectionCount; ++i) {
      TShaftSection& s = ws.model.Section(i);
      s.Din = s.Di0 + 1.25L * i;
      s.Rn = 0.1L + i / 3.0L;
    }
  }

  // The window with the given answers, then OK.
  void RunWindow(const std::function<void(const std::string& workbook)>& inSpreadsheet,
                 const std::string& length = {}) {
    // The callback runs while the window is open: it acts as the user editing the workbook at
    // window.path, optionally sets the length field, then answers OK.
    ui.QueueForm([&, inSpreadsheet, length](Ui::TForm& form) {
      inSpreadsheet(ws.sheets.window.path);
      if (!length.empty()) form.Field("Edit_l")->text = length;
      return true;
    });
    EditGeometrySheet(ws);
  }

  TTempDir dir;
  ScriptedUi ui;
  Workspace ws{ui};
};

// Both unit systems must give the sections back exactly, with ==, so converting to inches and back
// loses nothing.
TEST_F(GeometrySheetTest, WindowRoundTripKeepsEveryValueInMillimetresAndInches) {
  for (int unitSystem : {0, 1}) {
    SCOPED_TRACE(unitSystem);
    ws.settings.UnitSystem = unitSystem;
    const TShaftModel before = ws.model;
    RunWindow([](const std::string& workbook) { SaveInSpreadsheet(workbook); });
    EXPECT_FALSE(ws.messages.AbortFlag);
    ASSERT_EQ(ws.model.SectionCount, before.SectionCount);
    EXPECT_EQ(ws.model.TotalLength, before.TotalLength);
    for (int i = 1; i <= before.SectionCount; ++i) {
      const TShaftSection& a = ws.model.Section(i);
      const TShaftSection& b = before.Section(i);
      EXPECT_TRUE(a.x0 == b.x0 && a.De0 == b.De0 && a.Den == b.Den && a.Di0 == b.Di0 &&
                  a.Din == b.Din && a.Rn == b.Rn)
          << i;
    }
    // Six headings in the unit shown, the values in that unit.
    const TSheet sheet = ReadBack(ws.sheets.window.path);
    const std::string unit = unitSystem == 1 ? "in" : "mm";
    EXPECT_EQ(sheet.Text(1, 1), "x1 [" + unit + "]");
    EXPECT_EQ(sheet.Text(1, 5), "Din[" + unit + "]");
    EXPECT_EQ(sheet.Text(1, 6), "r [" + unit + "]");
    EXPECT_TRUE(sheet.IsEmpty(1, 7));
    const double scale = unitSystem == 1 ? 25.4 : 1.0;
    // Row 1 holds headings, so section i is row i + 1 and row 3 column 5 is section 2's Din. In
    // inches the cell is multiplied by 25.4 to get millimetres.
    EXPECT_NEAR(sheet.Cell(3, 5)->number * scale, static_cast<double>(before.Section(2).Din), 1e-9);
  }
}

TEST_F(GeometrySheetTest, EditedSheetGivesTheModelItsRows) {
  // Sheet values are in inches: De0 2 → 50.8 mm, radius text "0.125" → 3.175 mm, x 1 → 25.4 mm,
  // Di0 0.5 → 12.7 mm, and length "5" → 127 mm.
  ws.settings.UnitSystem = 1;
  RunWindow(
      [](const std::string& workbook) {
        SaveInSpreadsheet(workbook, [](TSheet& s) {
          for (int r = 2; r <= s.LastRow(); ++r)
            for (int c = 1; c <= 6; ++c) s.Clear(r, c);
          s.SetNumber(2, 1, 0);
          s.SetNumber(2, 2, 2);
          s.SetNumber(2, 3, 2);
          s.SetText(2, 6, "0.125");  // a text is read in the sheet's unit
          s.SetNumber(3, 1, 1);
          s.SetNumber(3, 2, 1.5);  // radius left blank: 0, the rows after it stay
          s.SetNumber(4, 1, 3);
          s.SetText(4, 2, "abc");  // no number: 0
          s.SetNumber(5, 1, 4);
          s.SetNumber(5, 4, 0.5);
        });
      },
      "5");
  ASSERT_FALSE(ws.messages.AbortFlag);
  const TShaftModel& m = ws.model;
  // Four filled rows give four sections. The blank radius of section 2 and the "abc" diameter of
  // section 3 both read as 0.
  ASSERT_EQ(m.SectionCount, 4);
  EXPECT_NEAR(static_cast<double>(m.TotalLength), 127.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(m.Section(1).De0), 50.8, 1e-9);
  EXPECT_NEAR(static_cast<double>(m.Section(1).Rn), 3.175, 1e-9);
  EXPECT_NEAR(static_cast<double>(m.Section(2).x0), 25.4, 1e-9);
  EXPECT_EQ(m.Section(2).Rn, 0);
  EXPECT_EQ(m.Section(3).De0, 0);
  EXPECT_NEAR(static_cast<double>(m.Section(4).Di0), 12.7, 1e-9);
  EXPECT_TRUE(m.Modified);
}

TEST_F(GeometrySheetTest, TooManyRowsOrAnUnsavedSheetKeepTheModel) {
  const TShaftModel before = ws.model;
  // OK with the sheet not saved: asked to save, the window stays; then cancelled.
  ui.QueueForm([](Ui::TForm&) { return true; });
  ui.QueueForm([](Ui::TForm&) { return false; });
  EditGeometrySheet(ws);
  EXPECT_TRUE(ws.messages.AbortFlag);
  ASSERT_FALSE(ui.Boxes(TBoxKind::Message).empty());
  EXPECT_NE(ui.Boxes(TBoxKind::Message).back().find("Save the workbook"), std::string::npos);
  EXPECT_EQ(ws.model.SectionCount, before.SectionCount);

  // 150 rows are refused.
  ui.QueueForm([this](Ui::TForm&) {
    SaveInSpreadsheet(ws.sheets.window.path, [](TSheet& s) {
      // Rows 2 to 151 are 150 sections, and the error names the limit of 100.
      for (int r = 2; r <= 151; ++r) s.SetNumber(r, 1, r);
    });
    return true;
  });
  ui.QueueForm([](Ui::TForm&) { return false; });
  EditGeometrySheet(ws);
  EXPECT_TRUE(ws.messages.AbortFlag);
  ASSERT_FALSE(ui.Boxes(TBoxKind::Error).empty());
  EXPECT_NE(ui.Boxes(TBoxKind::Error).back().find("100"), std::string::npos);
  EXPECT_EQ(ws.model.SectionCount, before.SectionCount);
  EXPECT_EQ(ws.model.Section(1).De0, before.Section(1).De0);
  // Both queued forms must have been used, so the window was shown again after each refusal.
  EXPECT_TRUE(ui.QueuesEmpty());
}

TEST_F(GeometrySheetTest, TableButtonsExchangeAllSixColumns) {
  const TShaftModel before = ws.model;
  // Row 3 is section 2, so doubling columns 5 and 6 doubles its Din and Rn. pop_back drops the
  // last section, which the final import keeps, so the model ends with one section fewer.
  ui.QueueGrid([this](Ui::TGrid& grid) {
    EXPECT_FALSE(grid.sheetLinked);
    grid.onButton(grid, "startexcel");
    EXPECT_TRUE(grid.sheetLinked);
    const std::string first = ws.sheets.table.path;
    const TSheet sheet = ReadBack(first);
    EXPECT_EQ(sheet.Text(1, 1), grid.columns[1]);
    EXPECT_EQ(sheet.Text(1, 6), grid.columns[6]);
    // The user doubles the end bore and the radius of section 2 and saves.
    SaveInSpreadsheet(first, [](TSheet& s) {
      s.SetNumber(3, 5, s.Cell(3, 5)->number * 2);
      s.SetNumber(3, 6, s.Cell(3, 6)->number * 2);
    });
    grid.onButton(grid, "importexcel");
    // A second export writes a fresh workbook without stale rows.
    grid.rows.pop_back();
    grid.onButton(grid, "exportexcel");
    EXPECT_NE(ws.sheets.table.path, first);
    EXPECT_EQ(ReadBack(ws.sheets.table.path).LastRow(), static_cast<int>(grid.rows.size()) + 1);
    grid.onButton(grid, "closeexcel");
    EXPECT_FALSE(grid.sheetLinked);
    grid.onButton(grid, "startexcel");
    SaveInSpreadsheet(ws.sheets.table.path);
    grid.onButton(grid, "importexcel");
    return true;
  });
  EditGeometryTable(ws);
  EXPECT_FALSE(ws.messages.AbortFlag);
  ASSERT_EQ(ws.model.SectionCount, before.SectionCount - 1);
  EXPECT_NEAR(static_cast<double>(ws.model.Section(2).Din),
              static_cast<double>(2 * before.Section(2).Din), 1e-9);
  EXPECT_NEAR(static_cast<double>(ws.model.Section(2).Rn),
              static_cast<double>(2 * before.Section(2).Rn), 1e-9);
  EXPECT_EQ(ws.model.Section(1).Din, before.Section(1).Din);
  EXPECT_EQ(ws.model.Section(1).Rn, before.Section(1).Rn);
  // Three program starts: the two startexcel presses and the exportexcel press.
  EXPECT_EQ(ui.startedPrograms.size(), 3u);
}

}  // namespace
}  // namespace zod9
