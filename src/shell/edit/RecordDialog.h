#pragma once
// The frame every record dialog of a list shares: numeric fields in
// display units, the designation with its "<" proposal, the spin buttons
// to the previous and next entry, "mm <--> inch", OK and "Annuler". Each
// store into the model marks it modified, whatever ends the command.

#include <functional>
#include <string>
#include <vector>

#include "model/FormFields.h"
#include "shell/edit/EntryFormState.h"

namespace zod9 {

struct Workspace;

struct TNumberField {
  std::string name;
  std::string label;  // UTF-8 literal of the program's text
  TQuantity quantity = TQuantity::Plain;
  std::string plainUnit;  // code page 850 unit text of a plain value
  std::function<Real&(int i)> value;
  TValueRange range;  // what an edit in place may store
};

struct TRecordKind {
  std::string caption;  // UTF-8 literal; the entry number follows
  std::string formName;
  int helpNumber = 0;
  std::function<int()> count;
  std::vector<TNumberField> numbers;
  std::function<std::string&(int i)> designation;  // code page 850
  std::string defaultDesignation;                  // followed by the entry number
  // What a dialog adds to the frame: fields after the numbers, its buttons,
  // its changes and leaves, the fields it shows and stores beyond the
  // numbers, and the check before OK: the reason it refuses (code page
  // 850), which keeps the dialog open; empty to go on.
  std::function<void(Workspace&, Ui::TForm&)> addFields;
  std::function<void(Workspace&, Ui::TForm&, TShownTexts&, int i, const std::string& name)> button;
  std::function<void(Workspace&, Ui::TForm&, TShownTexts&, int i, const std::string& name)> change;
  std::function<void(Workspace&, Ui::TForm&, TShownTexts&, int i)> showExtra;
  std::function<void(Workspace&, const Ui::TForm&, const TShownTexts&, int i)> storeExtra;
  std::function<std::string(Workspace&, Ui::TForm&, TShownTexts&, int i)> check;
};

// The record dialog on entry i as a form with its state.
std::unique_ptr<TEntryForm> RecordForm(Workspace& ws, TRecordKind kind, int i);
// Opens the record dialog on entry i; false for "Annuler" (AbortFlag set).
bool RunRecordDialog(Workspace& ws, const TRecordKind& kind, int i);

}  // namespace zod9
