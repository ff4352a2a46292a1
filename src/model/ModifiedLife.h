#pragma once
// What a bearing rated with the life modification factor aISO needs besides
// the a23 method: the contamination factor (entered or from a cleanliness
// level) and the fatigue load limit where the catalogue gives none. The
// method itself is the bearing's A23Mode kModifiedLifeMode.

#include <cstdint>

#include "base/MathConstants.h"
#include "model/FixedList.h"

namespace zod9 {

using Real = long double;

// A23Mode of a bearing rated with aISO (1: a23 from κ, 2: a23 entered).
inline constexpr int kModifiedLifeMode = 3;
// Cleanliness levels 1 (extreme cleanliness) .. 7 (very severe
// contamination); 0: ec entered.
inline constexpr int kContaminationLevels = 7;

struct TBearingModifiedLife {
  std::int32_t ContaminationLevel = 3;  // 0 = EcEntered
  Real EcEntered = 0.5L;
  // Fatigue load limit Cu, N; 0 takes the catalogue's Pu.
  Real CuEntered = 0;
  // Found by the calculation, never stored.
  Real Ec = 0;
  Real Cu = 0;
  Real KappaUsed = 0;  // κ within 0.1..4
  Real aIso = 0;
};

}  // namespace zod9
