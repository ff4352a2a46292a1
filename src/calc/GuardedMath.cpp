/*
 * Tangent, arc sine, arc cosine and power that do not fail on inputs outside their domain: each
 * adds an error message and returns a fixed value, so the calculation goes on.
 */
#include "calc/GuardedMath.h"

#include <cmath>

#include "base/MathConstants.h"
#include "messages/Messages.h"

namespace zod9 {

Real SafeTan(TMessages& messages, Real x) {
  const Real c = std::cos(x);
  if (c == 0) {
    AddError(messages, "Error: function tan in Unit math");
    return 1e30L;
  }
  return std::sin(x) / c;
}

Real SafeArcSin(TMessages& messages, Real x) {
  if (std::fabs(x) > 1) {
    AddError(messages, "Error: ArcSin in unit math");
    return kPi / 2;
  }
  if (x == 1) return kPi / 2;
  if (x == -1) return -kPi / 2;
  // The values ±1 are handled above because they make the square root in this denominator zero.
  return std::atan(x / std::sqrt(1 - x * x));
}

Real SafeArcCos(TMessages& messages, Real x) {
  if (std::fabs(x) > 1) {
    AddError(messages, "Error: function ArcCos in math");
    return 0;
  }
  if (x == 1) return 0;
  if (x == -1) return kPi;
  return kPi / 2 - std::atan(x / std::sqrt(1 - x * x));
}

Real SafePower(TMessages& messages, const std::string& label, Real e, Real b) {
  if (b == 0) return 0;
  if (b < 0) {
    if (!label.empty()) AddError(messages, label + " (pow)");
    b = -b;
  }
  // Computes the power as exp(e·ln b); exponents beyond ±3000 give 1e3000 or 0 instead of calling
  // exp.
  const Real exponent = e * std::log(b);
  if (exponent > 3000) return 1e3000L;
  if (exponent < -3000) return 0;
  return std::exp(exponent);
}

}  // namespace zod9
