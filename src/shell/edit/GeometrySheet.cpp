/*
 * Moves the shaft's section values between the model and a spreadsheet. GeometryRowsOf collects
 * the six values of each section, and GeometrySheet writes them in the display length unit while
 * recording in the link each written number beside its exact model value. GeometryRowsFromSheet
 * uses that record, so cells left untouched come back without rounding loss. SendGeometry and
 * ReadGeometry wrap the workbook exchange. EditGeometrySheet sends the model's sections and opens
 * a window whose OK, Quick and drawing buttons read the saved workbook back and store it, with the
 * typed length, through StoreGeometry.
 */
#include "shell/edit/GeometrySheet.h"

#include "base/CodePage.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "cad/CadState.h"
#include "cad/ShaftDrawing.h"
#include "cad/SummarySheet.h"
#include "messages/Messages.h"
#include "model/FormFields.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

// This column order matches TGeometryRow and the sheet's columns. GeometryRowsOf and StoreGeometry
// both copy by this index.
std::array<Real*, kGeometryColumns> Fields(TShaftSection& s) {
  return {&s.x0, &s.De0, &s.Den, &s.Di0, &s.Din, &s.Rn};
}

// Reading uses the unit the workbook was written in, not the current one, so a unit switch made
// while the workbook is open does not rescale its numbers.
TSettings InUnitOf(const TSettings& s, const TWorkbookLink& link) {
  TSettings written = s;
  written.UnitSystem = link.unitSystem;
  return written;
}

// Stores rows as the model's sections and the length.
void StoreGeometry(TShaftModel& m, Real totalLength, const std::vector<TGeometryRow>& rows) {
  // Loads derived from an earlier calculation are undone while ResultsValid still marks them.
  // Clearing the flag first would skip this step.
  if (m.ResultsValid) UndoDerivedLoads(m);
  m.TotalLength = totalLength;
  // The caller keeps rows at or below kMaxSections, because GeometryRowsFromSheet refuses more.
  // Sections are numbered from 1, while rows is indexed from 0.
  m.SectionCount = static_cast<int>(rows.size());
  for (int i = 1; i <= m.SectionCount; ++i) {
    const auto fields = Fields(m.Section(i));
    for (int c = 0; c < kGeometryColumns; ++c) *fields[c] = rows[static_cast<size_t>(i - 1)][c];
  }
  // This is called once SectionCount holds the new count.
  SetEndMarker(m);
  m.ResultsValid = false;
  m.Modified = true;
}

}  // namespace

std::vector<TGeometryRow> GeometryRowsOf(const TShaftModel& model) {
  std::vector<TGeometryRow> rows;
  for (int i = 1; i <= model.SectionCount; ++i) {
    TShaftSection section = model.Section(i);
    TGeometryRow row{};
    const auto fields = Fields(section);
    for (int c = 0; c < kGeometryColumns; ++c) row[c] = *fields[c];
    rows.push_back(row);
  }
  return rows;
}

TSheet GeometrySheet(const TSettings& s, const std::vector<std::string>& headings,
                     const std::vector<TGeometryRow>& rows, TWorkbookLink& link) {
  TSheet sheet;
  // Old exact values are dropped, so the map only matches numbers of this sheet.
  link.unitSystem = s.UnitSystem;
  link.exact.clear();
  for (size_t c = 0; c < headings.size(); ++c)
    sheet.SetText(1, static_cast<int>(c) + 1, headings[c]);
  int row = 2;
  for (const TGeometryRow& values : rows) {
    for (int c = 0; c < kGeometryColumns; ++c) {
      // A value whose display form is rounded is remembered with both forms. Reading back that
      // same rounded number then yields the stored model value rather than a converted, rounded
      // one.
      const double shown = static_cast<double>(ToDisplayLength(s, values[c]));
      sheet.SetNumber(row, c + 1, shown);
      link.exact[{row, c + 1}] = {shown, values[c]};
    }
    ++row;
  }
  return sheet;
}

bool GeometryRowsFromSheet(Workspace& ws, const TSheet& sheet, const TWorkbookLink& link,
                           std::vector<TGeometryRow>& rows) {
  const TSettings s = InUnitOf(ws.settings, link);
  std::vector<TGeometryRow> read;
  // Row 1 holds the headings. Reading stops at the first row without any cell.
  for (int row = 2; !sheet.RowIsEmpty(row); ++row) {
    // The check comes before the push, so up to kMaxSections rows are read, and one more non-empty
    // row triggers the refusal.
    if (read.size() == static_cast<size_t>(kMaxSections)) {
      ShowError(ws, "Max. " + std::to_string(kMaxSections) + Oem(Tr(" sections: ")) +
                        Utf8ToCp850(link.path));
      ws.messages.AbortFlag = true;
      return false;
    }
    TGeometryRow values{};
    for (int c = 0; c < kGeometryColumns; ++c) {
      const TSheetCell* cell = sheet.Cell(row, c + 1);
      if (!cell) continue;  // an empty cell is 0
      if (!cell->IsNumber()) {
        // Text is parsed as a length in the written unit.
        values[c] = ParseLength(s, cell->text);
        continue;
      }
      const auto exact = link.exact.find({row, c + 1});
      // The exact value is used only when the cell still holds the very number written there. Any
      // edited number is converted from the written unit.
      values[c] = exact != link.exact.end() && exact->second.first == cell->number
                      ? exact->second.second
                      : FromDisplayLength(s, cell->number);
    }
    read.push_back(values);
  }
  if (read.empty()) {
    ShowError(ws, "0" + Oem(Tr(" sections: ")) + Utf8ToCp850(link.path));
    ws.messages.AbortFlag = true;
    return false;
  }
  // The caller's rows change only on success.
  rows = std::move(read);
  return true;
}

bool SendGeometry(Workspace& ws, TWorkbookLink& link, const std::vector<std::string>& headings,
                  const std::vector<TGeometryRow>& rows) {
  // GeometrySheet fills the unit and the exact values into this copy.
  TWorkbookLink written = link;
  const TSheet sheet = GeometrySheet(ws.settings, headings, rows, written);
  const std::string before = link.path;
  const bool sent = SendWorkbook(ws, ws.settings, ws.sheets, written, sheet, "geometry-");
  // A workbook that could not be written leaves the link as it was.
  if (written.path != before) link = written;
  return sent;
}

bool ReadGeometry(Workspace& ws, const TWorkbookLink& link, std::vector<TGeometryRow>& rows) {
  TSheet sheet;
  // When the workbook cannot be read, it is not parsed.
  if (!ReadSavedWorkbook(ws, link, sheet)) return false;
  return GeometryRowsFromSheet(ws, sheet, link, rows);
}

std::vector<std::string> GeometryWindowHeadings(const TSettings& s) {
  const std::string unit = ToDisplayText(s, LengthUnit(s)) + "]";
  return {"x1 [" + unit, "De0[" + unit, "Den[" + unit, "Di0[" + unit, "Din[" + unit, "r [" + unit};
}

void EditGeometrySheet(Workspace& ws) {
  TShaftModel& m = ws.model;
  // Derived loads are undone before the model's sections are sent.
  if (m.ResultsValid) UndoDerivedLoads(m);
  const TSettings& s = ws.settings;
  TWorkbookLink& link = ws.sheets.window;
  if (!SendGeometry(ws, link, GeometryWindowHeadings(s), GeometryRowsOf(m))) {
    ws.messages.AbortFlag = true;
    return;
  }

  Ui::TForm form;
  form.caption = Tr("Excel - Close Window");
  form.name = "TForm_ax9exce";
  form.units = false;
  form.helpNumber = kGeometrySheetHelp;
  form.fields.push_back(LabelField("Label_workbook", link.path));
  form.fields.push_back(EditField("Edit_l", DialogText(s, Tr("Longitude d'arbre")),
                                  QuantityUnit(s, TQuantity::Length)));
  form.fields.push_back(ButtonField("Button_quick", Tr("Quick")));
  form.fields.push_back(ButtonField("Button_drawing", Tr("&Zeichnung")));
  TShownTexts shown;
  shown.Show(s, form, "Edit_l", TQuantity::Length, m.TotalLength);

  // The saved workbook and the length into the model; the model stays as
  // it was when the workbook is not saved or refused.
  const auto readBack = [&ws, &shown](Ui::TForm& f) {
    std::vector<TGeometryRow> rows;
    if (!ReadGeometry(ws, ws.sheets.window, rows)) return false;
    StoreGeometry(ws.model, shown.Read(ws.settings, f, "Edit_l", TQuantity::Length), rows);
    return true;
  };
  form.onButton = [&ws, readBack](Ui::TForm& f, const std::string& name) {
    // ReadGeometry sets AbortFlag on failure. Clearing the flag first means a set flag after this
    // point belongs to this press.
    ws.messages.AbortFlag = false;
    if (!readBack(f)) return;
    if (name == "Button_quick") ShowSummarySheet(ws, cdScreen);
    if (name == "Button_drawing") DrawShaft(ws, cdScreen, kDrawShaftWithBearingsOnScreen, 0);
    // Cleared again so that the summary or drawing leaves no abort behind while the window stays
    // open.
    ws.messages.AbortFlag = false;
  };
  form.onAccept = [&ws, readBack](Ui::TForm& f) {
    ws.messages.AbortFlag = false;
    return readBack(f);
  };
  ws.messages.HelpNumber = kGeometrySheetHelp;
  // A false result from EditForm is taken as cancel. The model keeps whatever earlier button
  // presses stored.
  if (!ws.ui.EditForm(form)) {
    ws.messages.AbortFlag = true;
    return;
  }
  ws.messages.AbortFlag = false;
}

}  // namespace zod9
