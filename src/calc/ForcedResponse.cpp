#include "calc/ForcedResponse.h"

#include <cmath>

namespace zod9 {

namespace {
constexpr Real kUnboundedResponse = 1e32L;
}

Real ResponseAmplitude(Real theta, Real f0, Real fz) {
  if (f0 == 0) return 0;
  const Real eta = fz / f0;
  const Real detune = 1 - eta * eta;
  const Real denominator = detune * detune + 4 * theta * theta * eta * eta;
  // Zero only without damping at η² = 1 (also for a negative fz = -f0).
  if (denominator == 0) return kUnboundedResponse;
  return 1 / std::sqrt(denominator);
}

Real DampedNaturalFrequency(Real theta, Real f0) {
  if (std::fabs(theta) >= 1) return f0;
  return f0 * std::sqrt(1 - theta * theta);
}

}  // namespace zod9
