#pragma once
// Guarded arithmetic of the calculation. A guarded failure adds its message
// to the error list and the work goes on with a fixed result.

#include <string>

#include "base/NumberFormat.h"

namespace zod9 {

struct Workspace;

Real SafeTan(Workspace& ws, Real x);
Real SafeArcSin(Workspace& ws, Real x);
Real SafeArcCos(Workspace& ws, Real x);
// b^e; a negative base gives |b|^e and, when label is not empty, the message label + " (pow)".
Real SafePower(Workspace& ws, const std::string& label, Real e, Real b);

}  // namespace zod9
