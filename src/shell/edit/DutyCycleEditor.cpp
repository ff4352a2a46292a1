#include "shell/edit/DutyCycleEditor.h"

#include <cmath>
#include <utility>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "calc/DutyCycleRun.h"
#include "messages/HelpNumbers.h"
#include "model/FormFields.h"
#include "model/ShaftModel.h"
#include "platform/ValuePrompts.h"
#include "shell/Workspace.h"
#include "shell/edit/EntryFormState.h"

namespace zod9 {

namespace {

// A case's numbers in the order of the table's columns after the name.
struct TDutyNumber {
  const char* field;   // the form's field
  const char* label;   // French, ends with the column's symbol
  const char* symbol;  // the table's column heading
  const char* unit;
  Real TDutyCase::*value;
  Real shownPerModel;  // speed: 1/min shown, 1/s kept
  TValueRange range;   // as shown
};

const TDutyNumber kNumbers[] = {
    {"Edit_share", "Part du temps q", "q", "%", &TDutyCase::Share, 1, {0, 100}},
    {"Edit_speed", "Vitesse de rotation n", "n", "1/min", &TDutyCase::Speed, 60, {0, 1e6L}},
    {"Edit_factor", "Facteur de toutes les charges f", "f", "", &TDutyCase::Factor, 1, {0, 1000}},
    {"Edit_forces",
     "Facteur des forces et charges linéaires fF",
     "fF",
     "",
     &TDutyCase::ForceFactor,
     1,
     {0, 1000}},
    {"Edit_moments",
     "Facteur des moments de flexion fM",
     "fM",
     "",
     &TDutyCase::MomentFactor,
     1,
     {0, 1000}},
    {"Edit_torques", "Facteur des couples fT", "fT", "", &TDutyCase::TorqueFactor, 1, {0, 1000}},
    {"Edit_axial",
     "Facteur des forces axiales fA",
     "fA",
     "",
     &TDutyCase::AxialFactor,
     1,
     {0, 1000}},
    {"Edit_gears",
     "Facteur des charges d'engrenage fZ",
     "fZ",
     "",
     &TDutyCase::GearFactor,
     1,
     {0, 1000}},
};
constexpr int kNumberCount = static_cast<int>(std::size(kNumbers));
static_assert(kNumberCount + 1 == kDutyColumns);

const char* const kNameField = "Edit_name";
const char* const kTableField = "Table_cases";

std::string Shown(const TSettings& s, Real value) {
  return FormatSig(s, value);
}

std::string CaseName(const TSettings& s, const TDutyCase& c) {
  return ToDisplayText(s, c.Name);
}

// A name typed in a dialog, stored in code page 850 and cut to its length.
std::string StoredName(const std::string& typed) {
  std::string name = TrimBlanks(ToStoredText(typed));
  if (name.size() > kDutyCaseNameLength) name.resize(kDutyCaseNameLength);
  return name;
}

void Invalidate(TShaftModel& m) {
  if (m.ResultsValid) UndoDerivedLoads(m);
  m.ResultsValid = false;
  m.Modified = true;
}

// "Cas de charge 2, n : ..." naming the case by its row and the column.
std::string CellRefusal(int row, const char* symbol, const std::string& why) {
  return Placed(OemTr("Cas de charge %1, %2 : %3"), {std::to_string(row), symbol, why});
}

bool SameCycle(const TDutyCycle& a, const TDutyCycle& b) {
  if (a.Cases.count != b.Cases.count) return false;
  for (int i = 1; i <= a.Cases.count; ++i) {
    const TDutyCase& x = a.Cases[i];
    const TDutyCase& y = b.Cases[i];
    if (x.Name != y.Name) return false;
    for (const TDutyNumber& n : kNumbers)
      if (x.*n.value != y.*n.value) return false;
  }
  return true;
}

struct TDutyCaseState : TEntryFormState {
  TDutyCaseState(Workspace& w, int index) : ws(w), i(index) {}
  Workspace& ws;
  int i;
  TShownTexts shown;
};

}  // namespace

std::unique_ptr<TEntryForm> DutyCaseForm(Workspace& ws, int i) {
  TShaftModel& m = ws.model;
  if (i < 1 || i > m.DutyCycle.Cases.count) return nullptr;
  const TSettings& s = ws.settings;
  auto state = std::make_shared<TDutyCaseState>(ws, i);
  Ui::TForm form;
  form.name = "TForm_dutycase";
  form.helpNumber = help::DutyCycleDialog;
  form.caption = DialogText(s, Placed(Tr("Cas de charge %1"), {std::to_string(i)}));
  form.units = false;
  const TDutyCase& c = m.DutyCycle.Cases[i];
  Ui::TFormField name = EditField(kNameField, DialogText(s, Tr("Nom du cas")));
  name.maxLength = static_cast<int>(kDutyCaseNameLength);
  name.text = CaseName(s, c);
  form.fields.push_back(name);
  for (const TDutyNumber& n : kNumbers) {
    form.fields.push_back(EditField(n.field, DialogText(s, Tr(n.label)), n.unit));
    state->shown.Show(s, form, n.field, TQuantity::Plain, c.*n.value * n.shownPerModel);
    state->ranged.push_back({n.field, TQuantity::Plain, n.range});
  }
  TDutyCaseState* st = state.get();
  form.onAccept = [st](Ui::TForm& f) {
    TShaftModel& model = st->ws.model;
    if (st->i > model.DutyCycle.Cases.count) return st->Refuse(st->ws, OemTr("Refusé !"));
    TDutyCase c = model.DutyCycle.Cases[st->i];
    const TSettings& settings = st->ws.settings;
    for (const TDutyNumber& n : kNumbers) {
      const Real value = st->shown.Read(settings, f, n.field, TQuantity::Plain);
      if (!std::isfinite(value) || !n.range.Holds(value)) {
        return st->Refuse(st->ws, CellRefusal(st->i, n.symbol,
                                              ValidRangeText(Shown(settings, n.range.low),
                                                             Shown(settings, n.range.high))));
      }
      c.*n.value = st->shown.Changed(f, n.field) ? value / n.shownPerModel : c.*n.value;
    }
    const Ui::TFormField* nameField = f.Field(kNameField);
    if (nameField->text != CaseName(settings, c)) c.Name = StoredName(nameField->text);
    const std::string fault = DutyCaseFault(c, st->i);
    if (!fault.empty()) return st->Refuse(st->ws, fault);
    Invalidate(model);
    model.DutyCycle.Cases[st->i] = c;
    return true;
  };
  return MakeEntryForm(std::move(form), std::move(state));
}

std::vector<std::vector<std::string>> DutyCycleRows(const Workspace& ws) {
  const TSettings& s = ws.settings;
  const TDutyCycle& cycle = ws.model.DutyCycle;
  std::vector<std::vector<std::string>> rows(kMaxDutyCases, std::vector<std::string>(kDutyColumns));
  for (int i = 1; i <= cycle.Cases.count && i <= kMaxDutyCases; ++i) {
    const TDutyCase& c = cycle.Cases[i];
    std::vector<std::string>& row = rows[static_cast<size_t>(i - 1)];
    row[0] = CaseName(s, c);
    for (int k = 0; k < kNumberCount; ++k)
      row[static_cast<size_t>(k + 1)] = Shown(s, c.*kNumbers[k].value * kNumbers[k].shownPerModel);
  }
  return rows;
}

std::string StoreDutyCycleRows(Workspace& ws, const std::vector<std::vector<std::string>>& rows) {
  const TSettings& s = ws.settings;
  TShaftModel& m = ws.model;
  const std::vector<std::vector<std::string>> before = DutyCycleRows(ws);
  auto cell = [](const std::vector<std::vector<std::string>>& table, size_t r, size_t c) {
    return r < table.size() && c < table[r].size() ? table[r][c] : std::string();
  };
  TDutyCycle cycle;
  for (size_t r = 0; r < rows.size(); ++r) {
    bool empty = true;
    for (size_t c = 0; c < kDutyColumns; ++c)
      if (!TrimBlanks(cell(rows, r, c)).empty()) empty = false;
    if (empty) continue;
    const int number = cycle.Cases.count + 1;
    if (number > kMaxDutyCases)
      return Placed(OemTr("Plus de %1 cas de charge !"), {std::to_string(kMaxDutyCases)});
    // The case the row showed, when it showed one; else a new case.
    const int shownCase = static_cast<int>(r) + 1;
    TDutyCase c = shownCase <= m.DutyCycle.Cases.count ? m.DutyCycle.Cases[shownCase] : TDutyCase{};
    const std::string name = cell(rows, r, 0);
    if (name != cell(before, r, 0) || shownCase > m.DutyCycle.Cases.count)
      c.Name = StoredName(name);
    for (int k = 0; k < kNumberCount; ++k) {
      const TDutyNumber& n = kNumbers[k];
      const size_t column = static_cast<size_t>(k + 1);
      const std::string text = TrimBlanks(cell(rows, r, column));
      if (text == TrimBlanks(cell(before, r, column)) && shownCase <= m.DutyCycle.Cases.count)
        continue;
      if (text.empty()) {
        // Share and speed are the case; a factor left empty leaves the loads as they are.
        if (k < 2) return CellRefusal(number, n.symbol, OemTr("valeur manque"));
        c.*n.value = 1;
        continue;
      }
      Real value = 0;
      if (!TryParseReal(text, value) || !std::isfinite(value))
        return CellRefusal(number, n.symbol, InvalidNumberText(ToStoredText(text)));
      if (!n.range.Holds(value)) {
        return CellRefusal(number, n.symbol,
                           ValidRangeText(Shown(s, n.range.low), Shown(s, n.range.high)));
      }
      c.*n.value = value / n.shownPerModel;
    }
    cycle.Cases.count = number;
    cycle.Cases[number] = c;
  }
  const std::string fault = DutyCycleFault(cycle, DutyCycleNeedsSpeed(m));
  if (!fault.empty()) return fault;
  if (SameCycle(cycle, m.DutyCycle)) return {};
  Invalidate(m);
  m.DutyCycle = cycle;
  return {};
}

bool EditDutyCycle(Workspace& ws) {
  const TSettings& s = ws.settings;
  Ui::TForm form;
  form.name = "TForm_dutycycle";
  form.helpNumber = help::DutyCycleDialog;
  form.caption = DialogText(s, Tr("Duty cycle"));
  form.units = false;
  const char* const notes[] = {
      "Jusqu'à 20 cas de charge, une ligne par cas ; les parts du temps q font 100 %.",
      "Une ligne vide n'est pas un cas, un facteur vide vaut 1.",
      "f : toutes les charges, fF : forces et charges linéaires, fM : moments de flexion,",
      "fT : couples, fA : forces axiales, fZ : charges d'engrenage"};
  for (size_t i = 0; i < std::size(notes); ++i)
    form.fields.push_back(
        LabelField("Label_note" + std::to_string(i + 1), DialogText(s, Tr(notes[i]))));
  Ui::TFormField table;
  table.kind = Ui::TFieldKind::Table;
  table.name = kTableField;
  table.choices.push_back(DialogText(s, Tr("Nom")));
  for (const TDutyNumber& n : kNumbers)
    table.choices.push_back(std::string(n.symbol) + (n.unit[0] ? std::string(" ") + n.unit : ""));
  for (int i = 1; i <= kMaxDutyCases; ++i) table.rowLabels.push_back(std::to_string(i));
  table.cells = DutyCycleRows(ws);
  form.fields.push_back(table);
  const TShaftModel before = ws.model;
  Workspace* w = &ws;
  auto state = std::make_shared<TEntryFormState>();
  TEntryFormState* st = state.get();
  form.onAccept = [w, st](Ui::TForm& f) {
    const std::string refusal = StoreDutyCycleRows(*w, f.Field(kTableField)->cells);
    if (refusal.empty()) return true;
    return st->Refuse(*w, refusal);
  };
  const std::unique_ptr<TEntryForm> entry = MakeEntryForm(std::move(form), state);
  if (!RunFormModally(ws, entry->form)) {
    ws.model = before;
    return false;
  }
  return !SameCycle(before.DutyCycle, ws.model.DutyCycle);
}

}  // namespace zod9
