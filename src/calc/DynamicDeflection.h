#pragma once
// Dynamic deflection: the centrifugal forces of the eccentrically running
// masses fed back into the statics, scaled by the resonance amplification
// of a damped single-degree-of-freedom system.

#include "model/ShaftModel.h"

namespace zod9 {

struct TCalcRun;

inline constexpr int kMaxDynamicPasses = 100;

// Fills WDyn of every station, FDamped, Amplification and the extremes of
// WDyn from the static curves of the last solve, then restores those curves.
// Without attached masses nothing is computed and WDyn is 0.
void DynamicDeflectionCurve(TCalcRun& run, Real phi);

}  // namespace zod9
