#pragma once
// A duty cycle: up to 20 load cases, each a share of the operating time at
// its own speed with the model's loads scaled. An empty cycle is the model's
// single load case.

#include <string>

#include "model/FixedList.h"

namespace zod9 {

using Real = long double;
struct TShaftModel;

inline constexpr int kMaxDutyCases = 20;
inline constexpr size_t kDutyCaseNameLength = 20;
// Shares may miss 100 % by this much (rounded entries such as 33.3 % x 3).
inline constexpr Real kShareTolerance = 0.5L;

// The per-kind factors multiply the one for all loads.
struct TDutyCase {
  std::string Name;
  Real Share = 0;  // % of the operating time
  Real Speed = 0;  // 1/s, as the drive's speed
  Real Factor = 1;
  Real ForceFactor = 1;   // point forces and line loads
  Real MomentFactor = 1;  // bending moments
  Real TorqueFactor = 1;
  Real AxialFactor = 1;
  Real GearFactor = 1;
};

struct TDutyCycle {
  TFixedList<TDutyCase, kMaxDutyCases> Cases;
};

// The model of case c: its speed and its loads scaled. The model must hold
// the user's entries only (no loads a calculation derived).
void ApplyDutyCase(TShaftModel& model, const TDutyCase& c);

// Why the case cannot be taken as it stands ("" when it can), naming it by
// its number (code page 850).
std::string DutyCaseFault(const TDutyCase& c, int number);
// Why the cycle cannot be calculated ("" when it can): a faulty case or
// shares that do not add up to 100 %. needsSpeed: a case of speed 0 is a
// fault (there are bearings whose life is wanted).
std::string DutyCycleFault(const TDutyCycle& cycle, bool needsSpeed);

}  // namespace zod9
