#pragma once
// The supports dialog: the support code, the bearing arrangement, the
// support positions, the spring rates and, for a pair of angular bearings,
// their contact angles and pitch diameters.

#include <memory>

namespace zod9 {

struct Workspace;
struct TEntryForm;

// False for "Annuler" (AbortFlag set, the supports unchanged).
bool EditSupports(Workspace& ws);
// The dialog as a form with its state; its OK stores into the model.
std::unique_ptr<TEntryForm> SupportsForm(Workspace& ws);

}  // namespace zod9
