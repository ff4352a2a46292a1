#pragma once
// The smallest safeties a calculation accepts: against fatigue and yield by
// DIN 743, and the comparison ratio Sig.bw/Sig.v of the other stress modes.
// Below them the run lists its error and the results mark the value.

#include "model/ShaftModel.h"

namespace zod9 {

inline constexpr Real kRequiredDin743Safety = 1.2L;
inline constexpr Real kRequiredComparisonRatio = 1;

}  // namespace zod9
