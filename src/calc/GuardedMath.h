#pragma once
// Guarded arithmetic of the calculation. A guarded failure adds its message
// to the error list and the work goes on with a fixed result.

#include <string>

#include "base/NumberFormat.h"

namespace zod9 {

struct TMessages;

Real SafeTan(TMessages& messages, Real x);
Real SafeArcSin(TMessages& messages, Real x);
Real SafeArcCos(TMessages& messages, Real x);
// b^e; a negative base gives |b|^e and, when label is not empty, the message label + " (pow)".
Real SafePower(TMessages& messages, const std::string& label, Real e, Real b);

}  // namespace zod9
