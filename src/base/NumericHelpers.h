#pragma once
// Small numeric helpers: powers, logarithms, rounding, angles.

#include <string>

#include "base/NumberFormat.h"

namespace zod9 {

Real IntPower(Real x, int n);
// Decimal logarithm; -1e30 for x <= 0.
Real Log10(Real x);
Real RoundTo(Real x, int k);
Real RadToDeg(Real rad);
Real DegToRad(Real deg);
Real Hypot(Real a, Real b);
// Angle of the point with abscissa b and ordinate a, radians.
Real AngleOf(Real a, Real b);
// Degrees into -180 .. 360.
Real NormaliseAngle(Real w);
// A negative load becomes positive acting in the opposite direction.
void NormaliseLoad(Real& value, Real& w);
// |x - ref| / |ref| in percent; 0 when ref is 0.
Real RelativeDifference(Real x, Real ref);

}  // namespace zod9
