#pragma once
// The supports dialog: the support code, the bearing arrangement, the
// support positions, the spring rates and, for a pair of angular bearings,
// their contact angles and pitch diameters.

namespace zod9 {

struct Workspace;

// False for "Annuler" (AbortFlag set, the supports unchanged).
bool EditSupports(Workspace& ws);

}  // namespace zod9
