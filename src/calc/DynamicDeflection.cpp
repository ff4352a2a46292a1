#include "calc/DynamicDeflection.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/MathConstants.h"
#include "calc/CalcRun.h"
#include "calc/ForcedResponse.h"
#include "calc/Statics.h"
#include "calc/StationGrid.h"
#include "calc/TemporaryLoads.h"
#include "messages/Messages.h"

// Every pass solves the shaft under its own loads plus the centrifugal
// forces of the masses. The statics is linear in the loads (the further
// supports too) and the geometry stays the same, so the deflection at the
// mass stations is the deflection under the shaft's loads plus each force
// times the deflection under a unit force at its mass: the passes before
// the last run on that sum, only the last pass is solved whole.

namespace zod9 {

namespace {

// kg·mm/s² in N.
constexpr Real kForceScale = 0.001L;

struct TCentrifugal {
  Real F = 0, x = 0, w = 0;
};

Real Radians(Real degrees) {
  return degrees * kPi / 180;
}

// The force of a mass running at ω on its deflection, in the direction of
// that deflection.
TCentrifugal Centrifugal(Real omega, const TAddedMass& mass, Real wxy, Real wxz) {
  return {omega * omega * mass.m * Resultant(wxy, wxz) * kForceScale, mass.x, Direction(wxy, wxz)};
}

// Deflection at the mass stations under the model's loads plus radial
// forces at the masses, by superposition.
class TMassStationResponse {
 public:
  bool Prepare(TCalcRun& run, Real phi, const std::vector<int>& stations);
  // Plane deflections at the mass stations with forces[j] at mass j.
  void Deflect(Real phi, const std::vector<TCentrifugal>& forces, std::vector<Real>& wxy,
               std::vector<Real>& wxz) const;

 private:
  std::vector<Real> baseXy_, baseXz_;
  std::vector<int> unitOf_;                // per mass: its unit response
  std::vector<std::vector<Real>> unitAt_;  // per unit response: at every mass station
};

bool TMassStationResponse::Prepare(TCalcRun& run, Real phi, const std::vector<int>& stations) {
  TShaftModel& model = run.model;
  const TStationGeometry& grid = run.results.Geometry;
  const size_t masses = stations.size();
  std::vector<Real> at(masses);
  for (size_t k = 0; k < masses; ++k) at[k] = grid.X[static_cast<size_t>(stations[k])];
  if (!DeflectionsAt(run, phi, at, baseXy_, baseXz_)) return false;

  TClearedLoads cleared(model);
  std::vector<Real> unitX;
  unitOf_.assign(masses, 0);
  unitAt_.clear();
  for (size_t j = 0; j < masses; ++j) {
    const Real x = model.AddedMasses[static_cast<int>(j) + 1].x;
    const auto known = std::find(unitX.begin(), unitX.end(), x);
    if (known != unitX.end()) {
      unitOf_[j] = static_cast<int>(known - unitX.begin());
      continue;
    }
    // One newton in plane x-y only, whatever the load rotation angle; the
    // plane x-z answers a force of its own in the same way.
    model.PointForces.count = 0;
    model.PointForces.Append({1, x, -phi, ""});
    std::vector<Real> unitXy, unitXz;
    if (!DeflectionsAt(run, phi, at, unitXy, unitXz)) return false;
    unitOf_[j] = static_cast<int>(unitX.size());
    unitX.push_back(x);
    unitAt_.push_back(std::move(unitXy));
  }
  return true;
}

void TMassStationResponse::Deflect(Real phi, const std::vector<TCentrifugal>& forces,
                                   std::vector<Real>& wxy, std::vector<Real>& wxz) const {
  const size_t masses = forces.size();
  std::vector<Real> fxy(masses), fxz(masses);
  for (size_t j = 0; j < masses; ++j) {
    const Real angle = Radians(phi + forces[j].w);
    fxy[j] = forces[j].F * std::cos(angle);
    fxz[j] = forces[j].F * std::sin(angle);
  }
  for (size_t k = 0; k < masses; ++k) {
    Real sxy = baseXy_[k], sxz = baseXz_[k];
    for (size_t j = 0; j < masses; ++j) {
      const Real g = unitAt_[static_cast<size_t>(unitOf_[j])][k];
      sxy += g * fxy[j];
      sxz += g * fxz[j];
    }
    wxy[k] = sxy;
    wxz[k] = sxz;
  }
}

// One pass solved whole: the forces appended after the model's radial
// forces and removed again.
bool SolvePass(TCalcRun& run, Real phi, const std::vector<TCentrifugal>& forces) {
  TShaftModel& model = run.model;
  const int before = model.PointForces.count;
  for (const TCentrifugal& f : forces) model.PointForces.Append({f.F, f.x, f.w, ""});
  const bool solved = SolveDeflection(run, phi);
  model.PointForces.count = before;
  return solved;
}

// Smallest and largest resultant deflection over the stations, and the
// first station of the largest, each scaled by v into WDyn.
void ScaleDeflection(TShaftResults& r, Real v) {
  Real smallest = r.Station(0).W, largest = r.Station(0).W;
  int largestAt = 0;
  for (int i = 0; i <= r.StationCount; ++i) {
    TStationResult& st = r.Station(i);
    smallest = std::min(smallest, st.W);
    if (st.W > largest) {
      largest = st.W;
      largestAt = i;
    }
    st.WDyn = st.W * v;
  }
  r.minimum.WDyn = smallest * v;
  r.maximum.WDyn = largest * v;
  r.StationMaxWDyn = largestAt;
}

void ClearWDyn(TShaftResults& r) {
  for (int i = 0; i <= r.StationCount; ++i) r.Station(i).WDyn = 0;
  r.minimum.WDyn = r.maximum.WDyn = 0;
  r.StationMaxWDyn = 0;
}

}  // namespace

void DynamicDeflectionCurve(TCalcRun& run, Real phi) {
  TShaftModel& model = run.model;
  TShaftResults& r = run.results;
  const TCalcSettings& settings = model.Settings;
  r.FDamped = 0;
  r.Amplification = 0;
  const int masses = model.AddedMasses.count;
  if (masses <= 0) {
    ClearWDyn(r);
    return;
  }
  ScaleDeflection(r, 1);

  // Both refusals come before any pass, so the station curves stay those of
  // the static solve. A solve of three to five supports appends the two
  // plane reactions of each further support after the passes' forces.
  const int kind = model.Supports.Kind;
  const int further = kind >= 4 && kind <= 6 ? 2 * (kind - 3) : 0;
  if (model.PointForces.count + masses + further > kMaxPointForces) {
    AddError(run.messages, "Erreur : F > " + std::to_string(kMaxPointForces) + " (dyn)");
    run.messages.FatalFlag = true;
    return;
  }
  const Real theta = settings.Damping;
  const Real k = 1 - 2 * theta * theta;
  if (k <= 0) {
    AddError(run.messages, "Erreur : theta > 0.707 !");
    run.messages.FatalFlag = true;
    return;
  }

  const int passes = std::clamp(static_cast<int>(settings.DynamicPasses), 1, kMaxDynamicPasses);
  const Real speed = model.Drive.Speed;
  const Real omega = 2 * kPi * speed;
  const size_t count = static_cast<size_t>(masses);
  std::vector<int> stations(count);
  std::vector<Real> wxy(count), wxz(count);
  for (size_t j = 0; j < count; ++j) {
    stations[j] = StationOf(r.Geometry, model.AddedMasses[static_cast<int>(j) + 1].x);
    wxy[j] = r.Station(stations[j]).Wxy;
    wxz[j] = r.Station(stations[j]).Wxz;
  }
  std::vector<TCentrifugal> forces(count);
  const auto takeForces = [&]() {
    for (size_t j = 0; j < count; ++j) {
      forces[j] = Centrifugal(omega, model.AddedMasses[static_cast<int>(j) + 1], wxy[j], wxz[j]);
    }
  };
  const auto restoreStatics = [&]() { ReSolveStatics(run, phi); };

  TMassStationResponse response;
  if (passes > 1 && !response.Prepare(run, phi, stations)) {
    restoreStatics();
    return;
  }
  for (int pass = 1; pass < passes; ++pass) {
    takeForces();
    response.Deflect(phi, forces, wxy, wxz);
  }
  takeForces();
  if (!SolvePass(run, phi, forces)) {
    restoreStatics();
    return;
  }

  Real v = 1;
  if (settings.BendingVibrations && r.FKull > 0) {
    r.FDamped = std::sqrt(k) * r.FKull;
    v = ResponseAmplitude(theta, r.FKull, speed);
  }
  r.Amplification = v;
  ScaleDeflection(r, v);
  // The closing solve recomputes the extremes of the static curves; those
  // of WDyn stay the ones of the last pass.
  const Real smallest = r.minimum.WDyn, largest = r.maximum.WDyn;
  const int largestAt = r.StationMaxWDyn;
  restoreStatics();
  r.minimum.WDyn = smallest;
  r.maximum.WDyn = largest;
  r.StationMaxWDyn = largestAt;
}

}  // namespace zod9
