#pragma once
// The section dialog ("Gradin d'arbre"): diameters, bore, transition
// radius, length and total length of one section, with the rules that keep
// the sections contiguous when the length changes.

#include <memory>
#include <string>

namespace zod9 {

struct Workspace;
struct TEntryForm;
struct TSettings;

// The dialog's caption on section i, which also names its edits.
std::string SectionCaption(const TSettings& s, int i);

// Opens the dialog on section i (1 .. SectionCount); false for "Annuler".
bool EditSectionRecord(Workspace& ws, int i);
// The dialog on section i as a form with its state.
std::unique_ptr<TEntryForm> SectionForm(Workspace& ws, int i);

}  // namespace zod9
