/*
 * Edits the shaft sections in a grid. TTableState keeps the text shown for the length and for
 * every cell, together with the exact value behind it. TakeTexts compares the grid's texts against
 * these, so only retyped cells are parsed again, and KeepCylinders lets a cylinder follow a single
 * typed diameter. Each button press first takes the texts, then acts, then redraws the grid from
 * state. Drawing, summary and the unit switch store the grid into the model before acting. OK
 * takes the texts once more and stores them; cancel sets AbortFlag without that final store.
 */
#include "shell/edit/GeometryTable.h"

#include <array>
#include <utility>
#include <vector>

#include "base/TextConversion.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "cad/CadState.h"
#include "cad/ShaftDrawing.h"
#include "cad/SummarySheet.h"
#include "model/FormFields.h"
#include "shell/Workspace.h"
#include "shell/edit/GeometrySheet.h"

namespace zod9 {

namespace {

// This is the same order as Fields and TGeometryRow, and SheetButton copies the columns index by
// index.
constexpr int kColumns = 6;  // x0, De0, Den, Di0, Din, Rn

struct TCell {
  std::string text;
  Real value = 0;
};
using TRow = std::array<TCell, kColumns>;

// What the grid showed, so that untouched cells keep their exact values.
struct TTableState {
  TCell length;
  std::vector<TRow> rows;
};

std::array<Real*, kColumns> Fields(TShaftSection& s) {
  return {&s.x0, &s.De0, &s.Den, &s.Di0, &s.Din, &s.Rn};
}

// The value is kept beside its formatted text, so an unchanged text returns the exact value
// instead of a re-parsed rounding.
TCell Cell(const TSettings& s, Real value) {
  return {FormatLengthSig(s, value), value};
}

Real ValueOf(const TSettings& s, const TCell& shown, const std::string& text) {
  return text == shown.text ? shown.value : ParseLength(s, text);
}

// The first heading is empty because column 0 holds the row numbers, which count from 1.
void ShowGrid(Workspace& ws, Ui::TGrid& grid, TTableState& state) {
  const TSettings& s = ws.settings;
  const std::string unit = ToDisplayText(s, LengthUnit(s));
  grid.lengthUnit = unit;
  grid.columns = {"",
                  "x1 [" + unit + "]",
                  "de0 [" + unit + "]",
                  "den [" + unit + "]",
                  "di0 [" + unit + "]",
                  "din [" + unit + "]",
                  "r [" + unit + "]"};
  grid.lengthText = state.length.text;
  grid.rows.clear();
  for (size_t r = 0; r < state.rows.size(); ++r) {
    std::vector<std::string> row = {std::to_string(r + 1)};
    for (const TCell& c : state.rows[r]) row.push_back(c.text);
    grid.rows.push_back(row);
  }
}

// The state is rebuilt in the current unit. This runs at the start and after the unit switch.
void ReadModel(Workspace& ws, TTableState& state) {
  const TSettings& s = ws.settings;
  TShaftModel& m = ws.model;
  state.length = Cell(s, m.TotalLength);
  state.rows.clear();
  for (int i = 1; i <= m.SectionCount; ++i) {
    TRow row;
    const auto fields = Fields(m.Section(i));
    for (int c = 0; c < kColumns; ++c) row[c] = Cell(s, *fields[c]);
    state.rows.push_back(row);
  }
  // An empty model still gets one zero row. The "+1" and "-" buttons rely on state.rows never
  // being empty.
  if (state.rows.empty()) {
    TRow row;
    for (TCell& c : row) c = Cell(s, 0);
    state.rows.push_back(row);
  }
}

// The start and end diameter columns of the outside and of the bore.
constexpr std::array<std::pair<int, int>, 2> kDiameterPairs = {{{1, 2}, {3, 4}}};

// A cylinder stays a cylinder when only one of its diameters was typed: the
// other follows. A cone is made by typing both, and a cone stays a cone.
// An end of 0 stands for "as the start", as in the section dialog.
void KeepCylinders(const TRow& shown, const std::array<bool, kColumns>& typed, TRow& row) {
  for (const auto& [start, end] : kDiameterPairs) {
    // A section counts as a cylinder when its shown end equals its start or is 0. For example,
    // with De0 and Den both shown as 40, typing only De0 = 50 sets Den to 50 as well. With 40 and
    // 30 shown, the pair is a cone and is left as typed.
    const bool cylinder = shown[end].value == shown[start].value || shown[end].value == 0;
    // When both diameters or neither were typed, the row is kept as it is.
    if (!cylinder || typed[start] == typed[end]) continue;
    if (typed[start])
      row[end] = row[start];
    else
      row[start] = row[end];
  }
}

// The grid's texts against what was shown: a changed cell forgets its value.
void TakeTexts(const Workspace& ws, const Ui::TGrid& grid, TTableState& state) {
  const TSettings& s = ws.settings;
  auto take = [&s](TCell& cell, const std::string& text) {
    // Returns true only for a cell whose text differs from what was shown.
    if (text == cell.text) return false;
    cell = {text, ParseLength(s, text)};
    return true;
  };
  take(state.length, grid.lengthText);
  std::vector<TRow> rows;
  // Grid rows beyond kMaxSections are dropped.
  for (size_t r = 0; r < grid.rows.size() && r < static_cast<size_t>(kMaxSections); ++r) {
    // A row that is new in the grid is compared against empty cells. An empty text therefore stays
    // 0 and counts as not typed.
    const TRow shown = r < state.rows.size() ? state.rows[r] : TRow{};
    TRow row = shown;
    std::array<bool, kColumns> typed{};
    for (int c = 0; c < kColumns; ++c) {
      const size_t column = static_cast<size_t>(c) + 1;
      typed[c] = take(row[c], column < grid.rows[r].size() ? grid.rows[r][column] : std::string());
    }
    KeepCylinders(shown, typed, row);
    rows.push_back(row);
  }
  // There is always at least one row.
  if (rows.empty()) rows.push_back(TRow{});
  state.rows = rows;
}

// The spreadsheet buttons: all six columns go to the workbook under the
// grid's headings and come back from the saved workbook.
void SheetButton(Workspace& ws, const Ui::TGrid& grid, TTableState& state,
                 const std::string& name) {
  TWorkbookLink& link = ws.sheets.table;
  if (name == "startexcel" || name == "exportexcel") {
    std::vector<TGeometryRow> rows;
    for (const TRow& row : state.rows) {
      TGeometryRow values{};
      for (int c = 0; c < kColumns; ++c) values[c] = row[c].value;
      rows.push_back(values);
    }
    // The heading of the row-number column is skipped, so the workbook gets six headings for six
    // columns.
    const std::vector<std::string> headings(grid.columns.begin() + 1, grid.columns.end());
    SendGeometry(ws, link, headings, rows);
  } else if (name == "importexcel") {
    std::vector<TGeometryRow> rows;
    // When the read fails, the rows stay as they were. The total length is never taken from the
    // workbook.
    if (!ReadGeometry(ws, link, rows)) return;
    state.rows.clear();
    for (const TGeometryRow& values : rows) {
      TRow row;
      for (int c = 0; c < kColumns; ++c) row[c] = Cell(ws.settings, values[c]);
      state.rows.push_back(row);
    }
  } else if (name == "closeexcel") {
    CloseWorkbook(link);
  }
}

void StoreGrid(Workspace& ws, const TTableState& state) {
  const TSettings& s = ws.settings;
  TShaftModel& m = ws.model;
  // The sheet may have been calculated from the table already ("Quick").
  if (m.ResultsValid) UndoDerivedLoads(m);
  // A cell compared with its own text always gives its kept value. TakeTexts has already parsed
  // that value when the text was retyped.
  m.TotalLength = ValueOf(s, state.length, state.length.text);
  m.SectionCount = static_cast<int>(state.rows.size());
  for (int i = 1; i <= m.SectionCount; ++i) {
    const auto fields = Fields(m.Section(i));
    for (int c = 0; c < kColumns; ++c) *fields[c] = state.rows[i - 1][c].value;
  }
  SetEndMarker(m);
  m.Modified = true;
}

}  // namespace

void EditGeometryTable(Workspace& ws) {
  TShaftModel& m = ws.model;
  if (m.ResultsValid) UndoDerivedLoads(m);
  TTableState state;
  ReadModel(ws, state);
  Ui::TGrid grid;
  grid.caption = DialogText(ws.settings, Tr("Géométrie de l'arbre"));
  grid.lengthLabel = Tr("Longitude d'arbre");
  grid.helpNumber = kGeometryTableHelp;
  ShowGrid(ws, grid, state);
  grid.sheetLinked = ws.sheets.table.Linked();
  grid.onButton = [&ws, &state](Ui::TGrid& g, const std::string& name) {
    // The texts are taken first, so typing done before a button press is not lost when the grid is
    // redrawn.
    TakeTexts(ws, g, state);
    const TSettings& s = ws.settings;
    if (name == "+") {
      if (state.rows.size() < static_cast<size_t>(kMaxSections)) {
        TRow row;
        for (TCell& c : row) c = Cell(s, 0);
        state.rows.push_back(row);
      }
    } else if (name == "+1") {
      if (state.rows.size() < static_cast<size_t>(kMaxSections))
        state.rows.push_back(state.rows.back());
    } else if (name == "-") {
      if (state.rows.size() > 1) state.rows.pop_back();
    } else if (name == "units") {
      // The grid is stored in the old unit, the unit is switched, and the grid is reread so every
      // text is reformatted. Any unit system other than 1 becomes 1.
      StoreGrid(ws, state);
      ws.settings.UnitSystem = ws.settings.UnitSystem == 1 ? 0 : 1;
      ReadModel(ws, state);
    } else if (name == "draw") {
      StoreGrid(ws, state);
      DrawShaft(ws, cdScreen, kDrawShaftWithBearingsOnScreen, 0);
      // Shown while the table stays open.
      if (ws.ui.onDrawingChanged) ws.ui.onDrawingChanged();
      ws.messages.AbortFlag = false;
    } else if (name == "quick") {
      StoreGrid(ws, state);
      ShowSummarySheet(ws, cdScreen);
      if (ws.ui.onDrawingChanged) ws.ui.onDrawingChanged();
      ws.messages.AbortFlag = false;
    } else if (name.size() > 5 && name.substr(name.size() - 5) == "excel") {
      SheetButton(ws, g, state, name);
      ws.messages.AbortFlag = false;
    }
    // The exchange may have opened or closed the workbook, so the linked state is refreshed.
    g.sheetLinked = ws.sheets.table.Linked();
    ShowGrid(ws, g, state);
  };
  ws.messages.HelpNumber = kGeometryTableHelp;
  if (!ws.ui.EditGrid(grid)) {
    ws.messages.AbortFlag = true;
    return;
  }
  TakeTexts(ws, grid, state);
  StoreGrid(ws, state);
  ws.messages.AbortFlag = false;
}

}  // namespace zod9
