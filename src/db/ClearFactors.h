#pragma once
// The choice of the radial and axial factors of a deep groove ball bearing.

#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;

// Factors entered by hand, or from the clearance table for the loads Fa, Fr.
// Cancel sets AbortFlag and leaves the bearing as it was.
void ClearFactors(Workspace& ws, TRollingBearing& b, Real Fa, Real Fr);

}  // namespace zod9
