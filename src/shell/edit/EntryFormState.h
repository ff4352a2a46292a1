#pragma once
// What the callbacks of a record dialog's form share: the dialog is built
// once as a form with its state, then either run modally (the Edit menu)
// or shown in place by the model editor. The state also names the number
// fields and the values each may take, so that an edit in place can be
// refused before anything is stored.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/FormFields.h"
#include "model/ValueRanges.h"
#include "shell/editor/ModelEntries.h"

namespace zod9 {

struct Workspace;

struct TRangedField {
  std::string name;
  TQuantity quantity = TQuantity::Plain;
  // In model units; a plain value in the terms its field shows it.
  TValueRange range;
};

struct TEntryFormState {
  virtual ~TEntryFormState() = default;
  std::vector<TRangedField> ranged;
  // In place: the texts the ranged fields showed from the model. A text
  // still the same is the model's own value and is not checked again.
  std::map<std::string, std::string> shownFromModel;
  // Check boxes and choices that steer the form (which fields are given)
  // and are not kept in the model.
  std::vector<std::string> viewFields;
  bool inPlace = false;
  // Why the last OK was refused (code page 850); empty when it was not.
  std::string refusal;
  // An OK refused for a reason: a modal dialog shows it as an error box, a
  // form in place keeps it for its caller. Returns false for onAccept.
  bool Refuse(Workspace& ws, const std::string& text);
};

// The entry form of a form and its state. The form's callbacks refer to
// the state, which lives as long as the entry form.
std::unique_ptr<TEntryForm> MakeEntryForm(Ui::TForm form, std::shared_ptr<TEntryFormState> state);
// The state of an entry form made by MakeEntryForm.
TEntryFormState& FormState(TEntryForm& entry);

// The dialog on screen until OK or "Annuler"; false for "Annuler"
// (AbortFlag set), AbortFlag cleared on OK.
bool RunFormModally(Workspace& ws, Ui::TForm& form);

}  // namespace zod9
