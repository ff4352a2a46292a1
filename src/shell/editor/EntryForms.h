#pragma once
// The forms of the model editor's entries: for the entry selected in the
// tree, the fields of the record dialog the Edit menu opens for it, shown
// in place, and the rules that store them. The dialogs and the editor are
// described once: both are built from the same form.

#include <memory>
#include <string>

#include "shell/editor/ModelEntries.h"

namespace zod9 {

struct Workspace;

// The form of the entry, showing the model's values in the configured
// units; nullptr for list nodes, for an index outside its list and for
// bearings (which have a form of their own).
std::unique_ptr<TEntryForm> EntryForm(Workspace& ws, const TEntryRef& ref);

// Stores the form into the model as the dialog's OK would. Every number
// field the user changed is checked first: a text that is not a number or
// a value outside the range of that value refuses the whole form, and so
// does the dialog's own check. A refused form leaves the model exactly as
// it was; the answer is the reason, naming the field and, for a range, the
// range in the configured units (UTF-8). Empty when stored. Only for forms
// made by EntryForm.
std::string CommitEntryForm(Workspace& ws, TEntryForm& entry);

// The name of an edit of the field for the undo entry: the entry's title
// and the field's symbol, "Gradin d'arbre 3 De0", in the current language.
std::string EntryActionName(const TEntryForm& entry, const std::string& field);

// Check boxes and choices that steer the form only (which of a mass's
// values are given, whether a section is a cylinder): the model does not
// keep them, so a form shown again after a change takes them from the form
// shown before, with what they enable.
bool IsViewField(TEntryForm& entry, const std::string& field);
void CarryViewFields(TEntryForm& from, TEntryForm& to);

// The buttons of a form that change the model by a command of their own
// (a catalogue choice) instead of proposing a value in a field.
inline constexpr const char* kCatalogueButton = "Button_catalogue";
bool IsEntryCommand(const TEntryForm& entry, const std::string& button);
// Runs that command; false when it was cancelled or changed nothing.
bool RunEntryCommand(Workspace& ws, TEntryForm& entry, const std::string& button);

}  // namespace zod9
