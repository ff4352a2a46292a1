#pragma once
// The material dialog "Matériau": name, moduli, density, surface factor,
// notch sensitivity, alpha 0 and the comparison-stress hypothesis.

#include <functional>
#include <memory>

namespace zod9 {

struct Workspace;
struct TMaterial;
struct TEntryForm;

// Edits mat (the caller decides whether it becomes the model's material).
// False for "Annuler" (AbortFlag set, mat unchanged).
bool EditMaterialFields(Workspace& ws, TMaterial& mat);
// The dialog as a form with its state: it shows start (mat when null), OK
// stores the fields into mat, then calls stored (when set). mat outlives
// the form.
std::unique_ptr<TEntryForm> MaterialForm(Workspace& ws, TMaterial& mat,
                                         std::function<void(Workspace&)> stored = {},
                                         const TMaterial* start = nullptr);

}  // namespace zod9
