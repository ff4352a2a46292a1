/*
 * Builds a spinnable dialog for one entry of a list, driven by a TRecordKind: one edit per number
 * field, an optional designation field with a "<" button, then any fields the kind adds. The kind,
 * the current index and the shown texts live in a shared TRecordState. The form's handlers reach
 * that state through a captured pointer. ShowRecord fills the form from entry index, and
 * StoreRecord writes it back and marks the model modified. The spin and unit handlers store first,
 * then change the index or the unit system, then show again, so an edit survives the spin. OK
 * stores only when the kind's check returns no refusal.
 */
#include "shell/edit/RecordDialog.h"

#include "base/TextConversion.h"
#include "base/Translation.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

// One name serves both the designation field and its "<" button, which is why onButton compares
// the pressed name with it.
const char* const kDesignationField = "Edit_name";

// Clears the shown texts before filling the form, so nothing read later relates to the previously
// shown entry. The caption gets the entry number appended.
void ShowRecord(Workspace& ws, const TRecordKind& kind, Ui::TForm& form, TShownTexts& shown,
                int i) {
  const TSettings& s = ws.settings;
  form.caption = DialogText(s, kind.caption) + std::to_string(i);
  shown.Clear();
  for (const TNumberField& f : kind.numbers) {
    Ui::TFormField* field = form.Field(f.name);
    // A plain number shows its own unit text, converted for display; any other quantity shows the
    // unit of the current unit system.
    field->unit = f.quantity == TQuantity::Plain ? ToDisplayText(s, f.plainUnit)
                                                 : QuantityUnit(s, f.quantity);
    shown.Show(s, form, f.name, f.quantity, f.value(i));
  }
  if (kind.designation) form.Field(kDesignationField)->text = ToDisplayText(s, kind.designation(i));
  // The kind's extra display runs last, after every number and the designation are in place.
  if (kind.showExtra) kind.showExtra(ws, form, shown, i);
}

// Reads each number back through the shown texts in the current unit system. It marks the model
// modified even when no field changed.
void StoreRecord(Workspace& ws, const TRecordKind& kind, const Ui::TForm& form,
                 const TShownTexts& shown, int i) {
  for (const TNumberField& f : kind.numbers)
    f.value(i) = shown.Read(ws.settings, form, f.name, f.quantity);
  if (kind.designation) kind.designation(i) = DesignationFromField(form, kDesignationField);
  if (kind.storeExtra) kind.storeExtra(ws, form, shown, i);
  ws.model.Modified = true;
}

}  // namespace

namespace {

struct TRecordState : TEntryFormState {
  TRecordKind kind;
  int index = 0;
  TShownTexts shown;
};

}  // namespace

std::unique_ptr<TEntryForm> RecordForm(Workspace& ws, TRecordKind kind, int i) {
  const TSettings& s = ws.settings;
  auto state = std::make_shared<TRecordState>();
  // The handlers capture this raw pointer. The object it points to is owned by state, which goes
  // to MakeEntryForm together with the form.
  TRecordState* st = state.get();
  st->kind = std::move(kind);
  st->index = i;
  // k refers to the copy owned by the state, which is the same kind the handlers read later.
  const TRecordKind& k = st->kind;
  Ui::TForm form;
  form.name = k.formName;
  form.spin = true;
  form.helpNumber = k.helpNumber;
  for (const TNumberField& f : k.numbers) {
    form.fields.push_back(EditField(f.name, DialogText(s, f.label)));
    // Every number field is also registered in ranged with its quantity and range.
    st->ranged.push_back({f.name, f.quantity, f.range});
  }
  if (k.designation) {
    Ui::TFormField name = EditField(kDesignationField, DialogText(s, Tr("désignation")));
    // Pressing "<" arrives in onButton under the field's own name, which fills in the default
    // designation followed by the index.
    name.sideButton = "<";
    name.maxLength = kDesignationLength;
    form.fields.push_back(name);
  }
  if (k.addFields) k.addFields(ws, form);

  ShowRecord(ws, k, form, st->shown, st->index);
  Workspace* w = &ws;
  form.onButton = [w, st](Ui::TForm& f, const std::string& name) {
    const TRecordKind& k = st->kind;
    if (name == "prev" || name == "next") {
      const int next = st->index + (name == "next" ? 1 : -1);
      // Moving past either end does nothing and stores nothing; for example, "prev" on entry 1
      // gives 0 and returns.
      if (next < 1 || next > k.count()) return;
      StoreRecord(*w, k, f, st->shown, st->index);
      st->index = next;
      ShowRecord(*w, k, f, st->shown, st->index);
    } else if (name == "units") {
      StoreRecord(*w, k, f, st->shown, st->index);
      // Toggles 1 to 0 and any other value to 1, so 0 gives 1 and 2 also gives 1.
      w->settings.UnitSystem = w->settings.UnitSystem == 1 ? 0 : 1;
      ShowRecord(*w, k, f, st->shown, st->index);
    } else if (name == kDesignationField) {
      f.Field(kDesignationField)->text =
          DialogText(w->settings, k.defaultDesignation) + std::to_string(st->index);
    } else if (k.button) {
      k.button(*w, f, st->shown, st->index, name);
    }
  };
  form.onChange = [w, st](Ui::TForm& f, const std::string& name) {
    if (st->kind.change) st->kind.change(*w, f, st->shown, st->index, name);
  };
  // Leaving a field runs the same handler as a change.
  form.onLeave = form.onChange;
  form.onAccept = [w, st](Ui::TForm& f) {
    // On a refusal, the result of Refuse is returned and nothing is stored.
    st->refusal.clear();
    if (st->kind.check) {
      const std::string refusal = st->kind.check(*w, f, st->shown, st->index);
      if (!refusal.empty()) return st->Refuse(*w, refusal);
    }
    StoreRecord(*w, st->kind, f, st->shown, st->index);
    return true;
  };
  return MakeEntryForm(std::move(form), state);
}

bool RunRecordDialog(Workspace& ws, const TRecordKind& kind, int i) {
  // The entry form, with its state, lives until the modal run returns.
  const std::unique_ptr<TEntryForm> entry = RecordForm(ws, kind, i);
  return RunFormModally(ws, entry->form);
}

}  // namespace zod9
