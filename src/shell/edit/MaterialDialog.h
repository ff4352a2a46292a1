#pragma once
// The material dialog "Matériau": name, moduli, density, surface factor,
// notch sensitivity, alpha 0 and the comparison-stress hypothesis.

namespace zod9 {

struct Workspace;
struct TMaterial;

// Edits mat (the caller decides whether it becomes the model's material).
// False for "Annuler" (AbortFlag set, mat unchanged).
bool EditMaterialFields(Workspace& ws, TMaterial& mat);

}  // namespace zod9
