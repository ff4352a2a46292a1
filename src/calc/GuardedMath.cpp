#include "calc/GuardedMath.h"

#include <cmath>

#include "base/MathConstants.h"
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

}  // namespace zod9
