#include "shell/edit/RecordDialog.h"

#include "base/TextConversion.h"
#include "base/Translation.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

const char* const kDesignationField = "Edit_name";

void ShowRecord(Workspace& ws, const TRecordKind& kind, Ui::TForm& form, TShownTexts& shown,
                int i) {
  const TSettings& s = ws.settings;
  form.caption = DialogText(s, kind.caption) + std::to_string(i);
  shown.Clear();
  for (const TNumberField& f : kind.numbers) {
    Ui::TFormField* field = form.Field(f.name);
    field->unit = f.quantity == TQuantity::Plain ? ToDisplayText(s, f.plainUnit)
                                                 : QuantityUnit(s, f.quantity);
    shown.Show(s, form, f.name, f.quantity, f.value(i));
  }
  if (kind.designation) form.Field(kDesignationField)->text = ToDisplayText(s, kind.designation(i));
  if (kind.showExtra) kind.showExtra(ws, form, shown, i);
}

void StoreRecord(Workspace& ws, const TRecordKind& kind, const Ui::TForm& form,
                 const TShownTexts& shown, int i) {
  for (const TNumberField& f : kind.numbers)
    f.value(i) = shown.Read(ws.settings, form, f.name, f.quantity);
  if (kind.designation) kind.designation(i) = DesignationFromField(form, kDesignationField);
  if (kind.storeExtra) kind.storeExtra(ws, form, shown, i);
  ws.model.Modified = true;
}

}  // namespace

bool RunRecordDialog(Workspace& ws, const TRecordKind& kind, int i) {
  const TSettings& s = ws.settings;
  Ui::TForm form;
  form.name = kind.formName;
  form.spin = true;
  form.helpNumber = kind.helpNumber;
  for (const TNumberField& f : kind.numbers)
    form.fields.push_back(EditField(f.name, DialogText(s, f.label)));
  if (kind.designation) {
    Ui::TFormField name = EditField(kDesignationField, DialogText(s, Tr("désignation")));
    name.sideButton = "<";
    name.maxLength = kDesignationLength;
    form.fields.push_back(name);
  }
  if (kind.addFields) kind.addFields(ws, form);

  int index = i;
  TShownTexts shown;
  ShowRecord(ws, kind, form, shown, index);
  form.onButton = [&](Ui::TForm& f, const std::string& name) {
    if (name == "prev" || name == "next") {
      const int next = index + (name == "next" ? 1 : -1);
      if (next < 1 || next > kind.count()) return;
      StoreRecord(ws, kind, f, shown, index);
      index = next;
      ShowRecord(ws, kind, f, shown, index);
    } else if (name == "units") {
      StoreRecord(ws, kind, f, shown, index);
      ws.settings.UnitSystem = ws.settings.UnitSystem == 1 ? 0 : 1;
      ShowRecord(ws, kind, f, shown, index);
    } else if (name == kDesignationField) {
      f.Field(kDesignationField)->text =
          DialogText(ws.settings, kind.defaultDesignation) + std::to_string(index);
    } else if (kind.button) {
      kind.button(ws, f, shown, index, name);
    }
  };
  form.onChange = [&](Ui::TForm& f, const std::string& name) {
    if (kind.change) kind.change(ws, f, shown, index, name);
  };
  form.onLeave = form.onChange;
  form.onAccept = [&](Ui::TForm& f) {
    if (kind.check && !kind.check(ws, f, shown, index)) return false;
    StoreRecord(ws, kind, f, shown, index);
    return true;
  };
  ws.messages.HelpNumber = kind.helpNumber;
  if (!ws.ui.EditForm(form)) {
    ws.messages.AbortFlag = true;
    return false;
  }
  ws.messages.AbortFlag = false;
  return true;
}

}  // namespace zod9
