#include "shell/editor/SectionTable.h"

#include <memory>

#include "base/TextConversion.h"
#include "base/Units.h"
#include "shell/Workspace.h"
#include "shell/edit/SectionDialog.h"
#include "shell/editor/EntryForms.h"
#include "shell/editor/ModelTree.h"

namespace zod9 {

namespace {

// The section form's field of each column, and the symbol it is known by.
struct TColumnField {
  const char* field;
  const char* symbol;
  const char* cylinderTick;  // unticked when an end diameter is typed: a cone
};
constexpr TColumnField kColumnFields[kSectionColumns] = {{"Edit_l", "l", nullptr},
                                                         {"Edit_De0", "De0", nullptr},
                                                         {"Edit_Den", "Den", "CheckBox_decyl"},
                                                         {"Edit_Di0", "Di0", nullptr},
                                                         {"Edit_Din", "Din", "CheckBox_dicyl"},
                                                         {"Edit_Rn", "Rn", nullptr}};

const TColumnField& FieldOf(TSectionColumn column) {
  return kColumnFields[static_cast<int>(column)];
}

}  // namespace

TSectionTable SectionTable(Workspace& ws) {
  TSectionTable table;
  const TShaftModel& m = ws.model;
  for (int c = 0; c < kSectionColumns; ++c) table.symbols[c] = kColumnFields[c].symbol;
  table.unit = ToDisplayText(ws.settings, LengthUnit(ws.settings));
  for (int i = 1; i <= m.SectionCount; ++i) {
    const std::unique_ptr<TEntryForm> entry = EntryForm(ws, {TEntryKind::Section, i});
    if (!entry) break;
    std::array<std::string, kSectionColumns> row;
    for (int c = 0; c < kSectionColumns; ++c) {
      const Ui::TFormField* f = entry->form.Field(kColumnFields[c].field);
      row[c] = f ? f->text : std::string();
    }
    table.rows.push_back(row);
  }
  table.canAppend = m.SectionCount < kMaxSections;
  return table;
}

std::string SectionCellActionName(Workspace& ws, int row, TSectionColumn column) {
  return SectionCaption(ws.settings, row) + " " + FieldOf(column).symbol;
}

std::string CommitSectionCell(Workspace& ws, int row, TSectionColumn column,
                              const std::string& text) {
  TShaftModel& m = ws.model;
  const int n = m.SectionCount;
  if (row < 1 || row > n + 1) return {};
  const TShaftModel before = m;
  if (row == n + 1) {
    // A new section continues the shaft, as Insert on the list makes it.
    const TEntryActionResult added =
        RunEntryAction(ws, {TEntryKind::Sections, 0}, TEntryAction::Insert);
    if (!added.done) return ToDisplayText(ws.settings, added.refusal);
  }
  std::unique_ptr<TEntryForm> entry = EntryForm(ws, {TEntryKind::Section, row});
  Ui::TFormField* f = entry ? entry->form.Field(FieldOf(column).field) : nullptr;
  if (!f) {
    m = before;
    return {};
  }
  f->text = text;
  if (const char* tick = FieldOf(column).cylinderTick) {
    Ui::TFormField* cylinder = entry->form.Field(tick);
    // An end diameter of its own makes the section a cone; typed equal to
    // the start (or 0), the section stays a cylinder.
    const Ui::TFormField* start =
        entry->form.Field(column == TSectionColumn::Den ? "Edit_De0" : "Edit_Di0");
    if (cylinder && start && text != start->text && text != "0") cylinder->checked = false;
  }
  const std::string refusal = CommitEntryForm(ws, *entry);
  if (!refusal.empty()) m = before;
  return refusal;
}

}  // namespace zod9
