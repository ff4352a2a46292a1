#pragma once
// The section dialog ("Gradin d'arbre"): diameters, bore, transition
// radius, length and total length of one section, with the rules that keep
// the sections contiguous when the length changes.

namespace zod9 {

struct Workspace;

// Opens the dialog on section i (1 .. SectionCount); false for "Annuler".
bool EditSectionRecord(Workspace& ws, int i);

}  // namespace zod9
