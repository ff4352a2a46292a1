/*
 * Small numeric helpers on Real: powers, decimal logarithm, rounding, angle conversion and
 * normalisation, and percentage differences.
 */
#include "base/NumericHelpers.h"

#include <cmath>

#include "base/MathConstants.h"

namespace zod9 {

Real IntPower(Real x, int n) {
  // By squaring, so that a large n costs no more than a few dozen products.
  Real result = 1;
  Real factor = x;
  // Unsigned negation keeps the magnitude of the most negative int; n = -5 gives count 5 (binary
  // 101), result x * x^4, returned as 1 / x^5.
  unsigned long long count = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : n;
  for (; count > 0; count >>= 1) {
    if (count & 1) result *= factor;
    factor *= factor;
  }
  return n < 0 ? 1 / result : result;
}

Real Log10(Real x) {
  return x <= 0 ? -1e30L : std::log(x) / std::log(10.0L);
}

Real RoundTo(Real x, int k) {
  const Real scale = std::pow(10.0L, k);
  return std::round(x * scale) / scale;
}

Real RadToDeg(Real rad) {
  return rad * 180 / kPi;
}
Real DegToRad(Real deg) {
  return deg * kPi / 180;
}
Real Hypot(Real a, Real b) {
  return std::sqrt(a * a + b * b);
}

Real AngleOf(Real a, Real b) {
  if (b == 0) return a >= 0 ? kPi / 2 : -kPi / 2;
  const Real angle = std::atan(a / b);
  // Adding pi for b < 0 puts results in -pi/2 .. 3pi/2; a = 1, b = -1 gives atan(-1) + pi = 3pi/4.
  return b < 0 ? angle + kPi : angle;
}

Real NormaliseAngle(Real w) {
  Real r = std::fmod(w, 360.0L);
  if (r < -180) r += 360;
  return r;
}

void NormaliseLoad(Real& value, Real& w) {
  if (value < 0) {
    value = -value;
    w += 180;
  }
  w = NormaliseAngle(w);
}

Real RelativeDifference(Real x, Real ref) {
  if (ref == 0) return 0;
  return std::fabs(x - ref) / std::fabs(ref) * 100;
}

}  // namespace zod9
