#pragma once
// The calculation settings dialog: load kinds, weights and masses, segment
// count, vibrations, dynamic deflection with speed and damping, support
// stiffness, iteration factor, shear, buckling and the stress mode. OK
// stores the fields and calculates; the dialog closes only on a usable run.

#include <memory>

namespace zod9 {

struct Workspace;
struct TEntryForm;

// False for "Annuler" (AbortFlag set). Settings stored by a refused OK stay.
bool EditCalcSettings(Workspace& ws);
// The dialog as a form with its state. With calculate its OK calculates
// as the dialog's does; without, it only stores the fields (the model
// editor calculates after every change on its own).
std::unique_ptr<TEntryForm> SettingsForm(Workspace& ws, bool calculate);

}  // namespace zod9
