#pragma once
// The life modification factor aISO of ISO 281:2007: lubrication through the
// viscosity ratio κ, contamination through ec and the fatigue load limit Cu
// against the equivalent load.

#include <string>

#include "model/ShaftModel.h"

namespace zod9 {

inline constexpr Real kMinKappaIso = 0.1L;
inline constexpr Real kMaxKappaIso = 4;
inline constexpr Real kMaxLifeFactorIso = 50;

enum class TRollingElements { Balls, Rollers };

// aISO for the viscosity ratio kappa (taken within 0.1..4) and ec·Cu/P, P
// the dynamic equivalent load (for thrust bearings the axial one Pa), never
// above 50 nor below 0.1.
Real LifeFactorIso(Real kappa, Real ecCuPerP, TRollingElements elements, bool thrust);

// The guide value of ec for cleanliness level 1..7 and the mean diameter dm
// in mm (the middle of the standard's range, which differs below and above
// dm = 100 mm); 0 for a level outside 1..7.
Real ContaminationGuide(int level, Real dm);
// The level's name (French, UTF-8); "" outside 1..7.
const char* ContaminationLevelName(int level);

// The elements of bearing type 1..8 (deep groove, self-aligning and angular
// contact bearings are ball bearings).
TRollingElements ElementsOf(int bearingType);

}  // namespace zod9
