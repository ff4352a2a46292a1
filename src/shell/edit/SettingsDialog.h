#pragma once
// The calculation settings dialog: load kinds, weights and masses, segment
// count, vibrations, dynamic deflection with speed and damping, support
// stiffness, iteration factor, shear, buckling and the stress mode. OK
// stores the fields and calculates; the dialog closes only on a usable run.

namespace zod9 {

struct Workspace;

// False for "Annuler" (AbortFlag set). Settings stored by a refused OK stay.
bool EditCalcSettings(Workspace& ws);

}  // namespace zod9
