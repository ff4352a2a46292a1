#pragma once
// The choice of the radial and axial factors of a deep groove ball bearing.

#include <string>

#include "model/ShaftModel.h"

namespace zod9 {

struct TUserIo;

// Factors entered by hand, or from the clearance file of the choice in the
// catalogue directory for the loads Fa, Fr. Cancel sets AbortFlag and leaves
// the bearing as it was.
void ClearFactors(const TUserIo& io, const std::string& catalogueDir, TRollingBearing& b, Real Fa,
                  Real Fr);

}  // namespace zod9
