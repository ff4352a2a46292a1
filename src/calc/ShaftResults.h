#pragma once
// The result set of a calculation: one record per station of the grid,
// the support reactions, the load sums, the extremes and the summary
// values of the later stages.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "calc/Flexibility.h"
#include "model/ShaftModel.h"

namespace zod9 {

inline constexpr int kMinSegments = 50;
inline constexpr int kMaxSegments = 10000;

struct TStationResult {
  Real X = 0;
  Real I = 0;
  Real Tau = 0;
  Real PhiQ = 0;
  Real PhiM = 0;
  Real PhiSigB = 0;
  Real PhiSlope = 0;
  Real PhiW = 0;
  Real PhiSigV = 0;
  Real Twist = 0;
  Real SigZ = 0;
  Real N = 0;
  Real T = 0;
  Real WDyn = 0;
  Real Qxy = 0, Qxz = 0, Q = 0;
  Real Mxy = 0, Mxz = 0, M = 0;
  Real SigBxy = 0, SigBxz = 0, SigB = 0;
  Real SlopeXy = 0, SlopeXz = 0, Slope = 0;
  Real Wxy = 0, Wxz = 0, W = 0;
  Real SigVxy = 0, SigVxz = 0, SigV = 0;
  Real SigZdWK = 0, SigBWK = 0, TauTWK = 0;
  Real SF = 0, SD = 0;
};

// What the station grid takes from the geometry, prepared once per run:
// position, diameters, second moment of area and section of each station.
struct TStationGeometry {
  int n = 0;
  Real x0 = 0, length = 0, dx = 0;
  std::vector<Real> X, De, Di, I;
  std::vector<int> section;
  // The integrals of 1/I between the stations, for the slope and deflection.
  TFlexibility flex;
  bool valid = false;
};

// Support letters A..E as 1..5.
enum TSupport : int { kSupportA = 1, kSupportB, kSupportC, kSupportD, kSupportE };

struct TShaftResults {
  TShaftResults();

  int StationCount = 0;  // n: stations 0..n
  Real Dx = 0;
  std::vector<TStationResult> Stations;  // kMaxSegments + 1 records, allocated once

  TStationResult& Station(int i) { return Stations[static_cast<size_t>(i)]; }
  const TStationResult& Station(int i) const { return Stations[static_cast<size_t>(i)]; }

  // Reactions of supports A..E (index 1..5).
  std::array<Real, 6> ReactionXy{}, ReactionXz{}, Reaction{};
  Real AxialA = 0, AxialB = 0;
  Real ClampMxy = 0, ClampMxz = 0, ClampM = 0;
  Real ClampFxy = 0, ClampFxz = 0, ClampF = 0;
  Real ClampAxial = 0;
  Real ClampTorque = 0;  // torque reaction of the clamp: minus the sum of the torques
  Real SumFxy = 0, SumFxz = 0, SumF = 0, SumFDir = 0;
  Real SumMxy = 0, SumMxz = 0, SumM = 0, SumMDir = 0;
  Real SumFx = 0;
  Real InducedAxialA = 0, InducedAxialB = 0;

  // Smallest and largest value of every station component. The twist's
  // range starts from 0 and 1e-5 (a diagram needs a range); LargestTwist is
  // what the stations reach.
  TStationResult minimum, maximum;
  Real LargestTwist() const {
    Real largest = 0;
    for (int i = 0; i <= StationCount && i < static_cast<int>(Stations.size()); ++i) {
      largest = std::max(largest, std::fabs(Station(i).Twist));
    }
    return largest;
  }
  int StationMaxM = 0, StationMaxSlope = 0, StationMaxW = 0;
  int StationMaxSigB = 0, StationMaxSigZ = 0, StationMaxTau = 0, StationMaxSigV = 0;

  Real ShaftMass = 0, CentreOfGravity = 0, ShaftJ = 0, TotalJ = 0;
  Real FKull = 0, FDunkerley = 0, FDamped = 0;
  // Resonance amplification V of the dynamic deflection (0 when not
  // computed) and the station of the largest dynamic deflection.
  Real Amplification = 0;
  int StationMaxWDyn = 0;
  Real BucklingIncrement = 0;
  Real RatioTension = 0, RatioBending = 0, RatioTorsion = 0, RatioComparison = 0;
  Real MinSD = 1e38L, MinSF = 1e38L, MaxS = 0;
  int StationMinSD = 0, StationMinSF = 0;
  // What governs at the station of the smallest fatigue safety...
  Real SigMvAtMinSD = 0, SigZdADK = 0, SigBADK = 0, TauTADK = 0;
  Real SigZAtMinSD = 0, SigBAtMinSD = 0, TauAtMinSD = 0;
  // ... and at the station of the smallest yield safety.
  Real SigZdFK = 0, SigBFK = 0, TauTFK = 0;
  Real SigZAtMinSF = 0, SigBAtMinSF = 0, TauAtMinSF = 0;
  // Smallest allowable stresses and their stations.
  Real MinSigZdWK = 1e38L, MinSigBWK = 1e38L, MinTauTWK = 1e38L;
  int StationMinSigZdWK = 0, StationMinSigBWK = 0, StationMinTauTWK = 0;

  TStationGeometry Geometry;
};

}  // namespace zod9
