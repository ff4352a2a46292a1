#pragma once
// The values each number of the model may take: wide enough for any shaft
// that is built (a kilometre of line shaft, a gigawatt drive), narrow enough
// that no result leaves the numbers a report or a file can hold, and the
// narrower ranges the dialogs and prompts keep for their own fields. The
// model check, the dialogs' limits and the editor's refusals all read them
// from here.

#include "model/ShaftModel.h"

namespace zod9 {

struct TValueRange {
  Real low = 0;
  Real high = 0;
  bool zeroAllowed = false;  // 0 stands for "none" below low
  bool Holds(Real value) const {
    return (zeroAllowed && value == 0) || (value >= low && value <= high);
  }
};

namespace range {

// Model values, in model units (mm, N, N/mm, N·mm, degrees, kg/dm³).
inline constexpr TValueRange kPosition{-1e6L, 1e6L};
inline constexpr TValueRange kLength{0, 1e6L};  // bores, radii, widths
inline constexpr TValueRange kDiameter{0.01L, 1e6L, true};
inline constexpr TValueRange kShaftLength{0.01L, 1e6L};
inline constexpr TValueRange kForce{-1e10L, 1e10L};  // also line loads
inline constexpr TValueRange kMoment{-1e13L, 1e13L};
inline constexpr TValueRange kAngle{-3600, 3600};
inline constexpr TValueRange kModulus{10, 1e7L};  // N/mm²
inline constexpr TValueRange kDensity{0.01L, 30};
inline constexpr TValueRange kStrength{0, 1e5L};  // N/mm²
inline constexpr TValueRange kFactor{0, 10};      // ok, eta k, alpha 0, Kv
inline constexpr TValueRange kNotchFactor{0.1L, 100};
inline constexpr TValueRange kSpeed{1e-3L, 1e5L, true};  // 1/s
inline constexpr TValueRange kSpringRate{1, 1e15L, true};
inline constexpr TValueRange kMass{0, 1e7L};     // kg
inline constexpr TValueRange kInertia{0, 1e9L};  // kg·m²
// An attached mass's width and density: 0 when not given.
inline constexpr TValueRange kMassWidth{0.01L, 1e6L, true};
inline constexpr TValueRange kMassDensity{0.01L, 30, true};

// The supports dialog: a pair of angular bearings (degrees, mm).
inline constexpr TValueRange kContactAngle{0, 50};
inline constexpr TValueRange kPitchDiameter{0.01L, 10000};

// The calculation settings dialog.
inline constexpr TValueRange kSegmentCount{50, 10000};
inline constexpr TValueRange kDynamicPasses{1, 100};
inline constexpr TValueRange kDamping{0, 0.7L};

// The gear-load prompts (degrees, mm, N, N·m, kW, 1/min).
inline constexpr TValueRange kGearPressureAngle{5, 30};
inline constexpr TValueRange kGearHelixAngle{0, 50};
inline constexpr TValueRange kGearDiameter{0.1L, 1e5L};
inline constexpr TValueRange kGearRatio{0, 1e4L};
inline constexpr TValueRange kGearFaceWidth{0.1L, 1e4L};
inline constexpr TValueRange kGearForce{-1e8L, 1e8L};
inline constexpr TValueRange kGearTorque{-1e8L, 1e8L};
inline constexpr TValueRange kGearPowerKw{0, 1e10L};
inline constexpr TValueRange kGearSpeedPerMinute{0.1L, 1e6L};
inline constexpr TValueRange kGearPlacement{-1e30L, 1e30L};  // position and its angle

}  // namespace range

}  // namespace zod9
