#include "shell/editor/EntryForms.h"

#include <vector>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "platform/ValuePrompts.h"
#include "shell/Workspace.h"
#include "shell/edit/DutyCycleEditor.h"
#include "shell/edit/EntryFormState.h"
#include "shell/edit/GearLoadForm.h"
#include "shell/edit/LoadEditors.h"
#include "shell/edit/MassEditor.h"
#include "shell/edit/MaterialChoice.h"
#include "shell/edit/MaterialDialog.h"
#include "shell/edit/NotchZoneEditor.h"
#include "shell/edit/SectionDialog.h"
#include "shell/edit/SettingsDialog.h"
#include "shell/edit/SupportsDialog.h"
#include "shell/edit/TitleDialog.h"
#include "shell/editor/BearingEntry.h"
#include "shell/editor/ModelTree.h"

namespace zod9 {

namespace {

// The load lists in the order the load editors number them.
int LoadKind(TEntryKind kind) {
  switch (kind) {
    case TEntryKind::PointForce:
      return 1;
    case TEntryKind::LineLoad:
      return 2;
    case TEntryKind::BendingMoment:
      return 3;
    case TEntryKind::Torque:
      return 4;
    case TEntryKind::AxialForce:
      return 5;
    default:
      return 0;
  }
}

std::unique_ptr<TEntryForm> MaterialEntry(Workspace& ws) {
  TShaftModel& m = ws.model;
  // The alpha 0 of the last run is the calculation's; the entered one is shown.
  TMaterial start = m.Material;
  if (m.DerivedMark.active) start.Alpha0 = m.DerivedMark.alpha0;
  auto entry = MaterialForm(
      ws, m.Material,
      [](Workspace& w) {
        w.model.ResultsValid = false;
        w.model.Modified = true;
      },
      &start);
  entry->form.fields.push_back(
      ButtonField(kCatalogueButton, DialogText(ws.settings, Tr("choix de materiaux"))));
  return entry;
}

std::unique_ptr<TEntryForm> BuildForm(Workspace& ws, const TEntryRef& ref) {
  const int i = ref.index;
  // Only the user's entries have a form, not what a calculation appended.
  if (!EntryExists(ws, ref)) return nullptr;
  switch (ref.kind) {
    case TEntryKind::Title:
      return TitleForm(ws);
    case TEntryKind::Section:
      return SectionForm(ws, i);
    case TEntryKind::Material:
      return MaterialEntry(ws);
    case TEntryKind::Supports:
      return SupportsForm(ws);
    case TEntryKind::PointForce:
    case TEntryKind::LineLoad:
    case TEntryKind::BendingMoment:
    case TEntryKind::Torque:
    case TEntryKind::AxialForce:
      return LoadForm(ws, LoadKind(ref.kind), i);
    case TEntryKind::Mass:
      return MassForm(ws, i);
    case TEntryKind::NotchZone:
      return NotchZoneForm(ws, i);
    case TEntryKind::Settings:
      return SettingsForm(ws, false);
    case TEntryKind::GearLoad:
      return GearLoadForm(ws, i);
    case TEntryKind::Bearing:
      return BearingEntryForm(ws, i);
    case TEntryKind::DutyCase:
      return DutyCaseForm(ws, i);
    default:
      return nullptr;
  }
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

size_t CodePoints(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The field's name without its widget prefix ("Edit_De0" -> "De0").
std::string ShortName(const std::string& name) {
  const size_t underscore = name.find('_');
  return underscore == std::string::npos ? name : name.substr(underscore + 1);
}

// The symbol a field's label ends with ("Diamètre d'arbre De0" -> "De0",
// "Relation de la charge alpha 0" -> "alpha 0"); the short name when the
// label ends with a word rather than a symbol.
std::string FieldSymbol(const Ui::TFormField& f) {
  const std::string shortName = ShortName(f.name);
  if (f.kind != Ui::TFieldKind::Edit) return f.label.empty() ? shortName : f.label;
  const std::vector<std::string> words = Words(f.label);
  if (words.empty()) return shortName;
  const std::string& last = words.back();
  if (words.size() == 1 || last == shortName) return last;
  const std::string& before = words[words.size() - 2];
  if (before + last == shortName) return before + " " + last;
  if (CodePoints(last) <= 4) return last;
  return shortName;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The bound of a range as the field shows it.
std::string Bound(const TSettings& s, TQuantity q, Real value) {
  return FormatQuantity(s, q, value);
}

// Why the field's text cannot be stored (code page 850); empty when it can.
std::string FieldRefusal(const TSettings& s, const Ui::TFormField& f, const TRangedField& r) {
  Real typed = 0;
  const std::string symbol = ToStoredText(FieldSymbol(f)) + ": ";
  if (!TryParseReal(f.text, typed)) return symbol + InvalidNumberText(ToStoredText(f.text));
  if (r.range.Holds(ParseQuantity(s, r.quantity, f.text))) return {};
  std::string low = Bound(s, r.quantity, r.range.low);
  if (r.range.zeroAllowed) low = Oem(Placed(Tr("0 ou %1"), {low}));
  std::string high = Bound(s, r.quantity, r.range.high);
  const std::string unit = ToStoredText(f.unit);
  if (!unit.empty()) high += " " + unit;
  return symbol + ValidRangeText(low, high);
}

}  // namespace

std::unique_ptr<TEntryForm> EntryForm(Workspace& ws, const TEntryRef& ref) {
  std::unique_ptr<TEntryForm> entry = BuildForm(ws, ref);
  if (!entry) return nullptr;
  entry->form.spin = false;
  entry->form.units = false;
  TEntryFormState& state = FormState(*entry);
  state.inPlace = true;
  for (const TRangedField& r : state.ranged)
    if (const Ui::TFormField* f = entry->form.Field(r.name)) state.shownFromModel[r.name] = f->text;
  return entry;
}

std::string CommitEntryForm(Workspace& ws, TEntryForm& entry) {
  TEntryFormState& state = FormState(entry);
  const TSettings& s = ws.settings;
  for (const TRangedField& r : state.ranged) {
    const Ui::TFormField* f = entry.form.Field(r.name);
    // Greyed and hidden fields too: what the form stores is checked.
    if (!f) continue;
    const auto shown = state.shownFromModel.find(r.name);
    if (shown != state.shownFromModel.end() && shown->second == f->text) continue;
    const std::string refusal = FieldRefusal(s, *f, r);
    if (!refusal.empty()) return ToDisplayText(s, refusal);
  }
  const TShaftModel before = ws.model;
  // What the last run appended goes first, as before any list editor.
  if (ws.model.ResultsValid) UndoDerivedLoads(ws.model);
  state.refusal.clear();
  if (entry.form.onAccept && !entry.form.onAccept(entry.form)) {
    ws.model = before;
    return ToDisplayText(s, state.refusal.empty() ? OemTr("Refusé !") : state.refusal);
  }
  ws.model.Modified = true;
  return {};
}

std::string EntryActionName(const TEntryForm& entry, const std::string& field) {
  const std::string title = Trimmed(entry.form.caption);
  const Ui::TFormField* f = entry.form.Field(field);
  if (!f) return title;
  const std::string symbol = FieldSymbol(*f);
  // The material's name field is named as the entry is.
  return symbol == title ? title : title + " " + symbol;
}

bool IsViewField(TEntryForm& entry, const std::string& field) {
  for (const std::string& name : FormState(entry).viewFields)
    if (name == field) return true;
  return false;
}

void CarryViewFields(TEntryForm& from, TEntryForm& to) {
  for (const std::string& name : FormState(to).viewFields) {
    const Ui::TFormField* before = from.form.Field(name);
    Ui::TFormField* field = to.form.Field(name);
    if (!before || !field) continue;
    if (field->checked == before->checked && field->choice == before->choice) continue;
    field->checked = before->checked;
    field->choice = before->choice;
    if (to.form.onChange) to.form.onChange(to.form, name);
  }
}

namespace {
// The bearing's form changes the model from its own buttons.
bool IsBearingForm(const TEntryForm& entry) {
  return entry.form.name == kBearingFormName;
}
}  // namespace

bool IsEntryCommand(const TEntryForm& entry, const std::string& button) {
  if (IsBearingForm(entry) && button == kRemoveBearingButton) return true;
  return button == kCatalogueButton && entry.form.Field(button);
}

bool RunEntryCommand(Workspace& ws, TEntryForm& entry, const std::string& button) {
  if (!IsEntryCommand(entry, button)) return false;
  if (IsBearingForm(entry)) {
    if (entry.form.onButton) entry.form.onButton(entry.form, button);
    return true;
  }
  const TShaftModel before = ws.model;
  ws.messages.AbortFlag = false;
  ChooseMaterial(ws);
  if (ws.messages.AbortFlag) {
    ws.model = before;
    return false;
  }
  return true;
}

}  // namespace zod9
