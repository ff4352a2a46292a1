#pragma once
// Second-order effect of the axial forces on the deflection.

#include "model/ShaftModel.h"

namespace zod9 {

struct TCalcRun;

inline constexpr int kBucklingRounds = 11;

// Adds, in at most 11 rounds, the transverse forces that the axial forces
// produce on the deflected shaft, and records the growth of the largest
// deflection over w0 in BucklingIncrement.
void SolveBuckling(TCalcRun& run, Real phi, Real w0);

}  // namespace zod9
