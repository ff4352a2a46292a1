#include "shell/NumericHelpers.h"

#include <cmath>

#include "config/Settings.h"
#include "messages/Messages.h"

namespace zod9 {

Real SafeTan(Workspace& ws, Real x) {
  const Real c = std::cos(x);
  if (c == 0) {
    AddError(ws, "Error: function tan in Unit math");
    return 1e30L;
  }
  return std::sin(x) / c;
}

Real SafeArcSin(Workspace& ws, Real x) {
  if (std::fabs(x) > 1) {
    AddError(ws, "Error: ArcSin in unit math");
    return kPi / 2;
  }
  if (x == 1) return kPi / 2;
  if (x == -1) return -kPi / 2;
  return std::atan(x / std::sqrt(1 - x * x));
}

Real SafeArcCos(Workspace& ws, Real x) {
  if (std::fabs(x) > 1) {
    AddError(ws, "Error: function ArcCos in math");
    return 0;
  }
  if (x == 1) return 0;
  if (x == -1) return kPi;
  return kPi / 2 - std::atan(x / std::sqrt(1 - x * x));
}

Real SafePower(Workspace& ws, const std::string& label, Real e, Real b) {
  if (b == 0) return 0;
  if (b < 0) {
    if (!label.empty()) AddError(ws, label + " (pow)");
    b = -b;
  }
  const Real exponent = e * std::log(b);
  if (exponent > 3000) return 1e3000L;
  if (exponent < -3000) return 0;
  return std::exp(exponent);
}

Real IntPower(Real x, int n) {
  // By squaring, so that a large n costs no more than a few dozen products.
  Real result = 1;
  Real factor = x;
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
