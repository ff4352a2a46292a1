#pragma once
// The choice of the radial and axial factors of a deep groove ball bearing.

#include <functional>

#include "model/ShaftModel.h"

namespace zod9 {

struct TUserIo;

// X and Y of a clearance choice 2..5 for the loads Fa, Fr of a bearing with
// static rating C0; false when they could not be read.
using TClearanceLookup =
    std::function<bool(int clearance, Real C0, Real Fa, Real Fr, Real& X, Real& Y)>;

// Factors entered by hand, or from the clearance table for the loads Fa, Fr
// (by clearanceFactors). Cancel sets AbortFlag and leaves the bearing as it was.
void ClearFactors(const TUserIo& io, const TClearanceLookup& clearanceFactors, TRollingBearing& b,
                  Real Fa, Real Fr);

}  // namespace zod9
