#include "calc/CriticalSpeeds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/CodePage.h"
#include "calc/CalcRun.h"
#include "calc/Statics.h"
#include "calc/StationGrid.h"
#include "calc/TemporaryLoads.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

constexpr Real kInvTwoPi = 0.15915494309189533577L;
constexpr Real kGravity = 9.81L;      // m/s², for the weights
constexpr Real kGravityMm = 9810.0L;  // mm/s², for the frequencies

// The weight of each mass as a radial force at 0°; the lists must be empty
// or hold only such forces.
void AppendWeight(TShaftModel& model, const TAddedMass& mass) {
  model.PointForces.Append({mass.m * kGravity, mass.x, 0, ""});
}

// The resultant deflection of the masses at their stations under the
// current loads; false when the statics cannot be solved.
bool MassDeflections(TCalcRun& run, Real phi, std::vector<Real>& w) {
  const TStationGeometry& grid = run.results.Geometry;
  std::vector<Real> at;
  for (const TAddedMass& mass : run.model.AddedMasses) {
    at.push_back(grid.X[static_cast<size_t>(StationOf(grid, mass.x))]);
  }
  std::vector<Real> wxy, wxz;
  if (!DeflectionsAt(run, phi, at, wxy, wxz)) return false;
  w.resize(at.size());
  for (size_t k = 0; k < at.size(); ++k) w[k] = Resultant(wxy[k], wxz[k]);
  return true;
}

void TakeDeflection(Real w, TAddedMass& mass) {
  mass.y = w;
  mass.f = SingleMassFrequency(w);
}

// Positions of the outermost supports; a clamped shaft has no span.
bool SupportSpan(const TSupportSet& sup, Real& lo, Real& hi) {
  if (sup.Kind == 1) return false;
  lo = std::min(sup.xA, sup.xB);
  hi = std::max(sup.xA, sup.xB);
  const Real further[] = {sup.xC, sup.xD, sup.xE};
  const int count = sup.Kind >= 4 && sup.Kind <= 6 ? sup.Kind - 3 : 0;
  for (int k = 0; k < count; ++k) {
    lo = std::min(lo, further[k]);
    hi = std::max(hi, further[k]);
  }
  return true;
}

// Energy method (Rayleigh) over the static deflection line under the mass
// weights: ω² = g·Σ m·y / Σ m·y². Under loads of one direction a mass on an
// overhang moves against the masses between the supports, so it counts
// with -y; the resultant deflection carries no sign.
void KullFrequency(TCalcRun& run) {
  const TShaftModel& model = run.model;
  TShaftResults& r = run.results;
  Real lo = 0, hi = 0;
  const bool span = SupportSpan(model.Supports, lo, hi);
  Real s1 = 0, s2 = 0;
  for (const TAddedMass& mass : model.AddedMasses) {
    const bool inside = !span || (lo < mass.x && mass.x < hi);
    const Real s = inside ? mass.y : -mass.y;
    s1 += s * mass.m * 1000;
    s2 += mass.y * mass.y * mass.m;
  }
  if (s2 == 0) {
    AddError(run.messages, "Erreur : f biege Kull ! !");
    return;
  }
  // A sum that is not positive means the sign rule did not describe the
  // shape: no frequency follows from it.
  const Real ratio = s1 / s2;
  if (ratio > 0 && std::isfinite(ratio)) {
    r.FKull = kInvTwoPi * std::sqrt(ratio * kGravity);
    ResonanceWarning(run);
  } else {
    AddError(run.messages, "Erreur : f biege Kull ! < 0 !");
  }
}

// Dunkerley: 1/f² = Σ 1/f_i² over the masses each alone on the shaft.
void DunkerleyFrequency(TCalcRun& run, Real phi) {
  TShaftModel& model = run.model;
  TShaftResults& r = run.results;
  const int masses = model.AddedMasses.count;
  {
    TClearedLoads cleared(model);
    std::vector<Real> w;
    for (int k = 1; k <= masses; ++k) {
      TAddedMass& mass = model.AddedMasses[k];
      model.PointForces.count = 0;
      AppendWeight(model, mass);
      if (MassDeflections(run, phi, w)) {
        TakeDeflection(w[static_cast<size_t>(k) - 1], mass);
      } else {
        mass.y = mass.f = 0;
      }
    }
  }
  Real sum = 0;
  for (const TAddedMass& mass : model.AddedMasses) {
    if (mass.f > 0) sum += 1 / (mass.f * mass.f);
  }
  if (sum != 0) {
    r.FDunkerley = std::sqrt(1 / sum);
  } else {
    AddError(run.messages, "Erreur : f dunkerley");
  }
}

}  // namespace

Real SingleMassFrequency(Real y) {
  if (y == 0) return 0;
  return kInvTwoPi * std::sqrt(kGravityMm / std::fabs(y));
}

void BendingCriticalSpeeds(TCalcRun& run, Real phi) {
  TShaftModel& model = run.model;
  TShaftResults& r = run.results;
  r.FKull = r.FDunkerley = 0;
  if (model.AddedMasses.count <= 0) return;

  bool solved = false;
  {
    TClearedLoads cleared(model);
    for (const TAddedMass& mass : model.AddedMasses) AppendWeight(model, mass);
    std::vector<Real> w;
    solved = MassDeflections(run, phi, w);
    for (int k = 1; k <= model.AddedMasses.count; ++k) {
      TAddedMass& mass = model.AddedMasses[k];
      if (solved) {
        TakeDeflection(w[static_cast<size_t>(k) - 1], mass);
      } else {
        mass.y = mass.f = 0;
      }
    }
  }
  // A solve that stopped has shown its message; no frequency comes of it.
  if (!solved) return;
  KullFrequency(run);
  if (model.Settings.Dunkerley) DunkerleyFrequency(run, phi);
}

void ResonanceWarning(TCalcRun& run) {
  const TShaftResults& r = run.results;
  if (!run.model.Settings.BendingVibrations || !(r.FKull > 0)) return;
  const TSpeedZone zone = SpeedZone(run.model.Drive.Speed, r.FKull);
  if (zone == TSpeedZone::Resonance) {
    AddError(run.messages, Oem("Averti.: Résonance !"));
  } else if (zone == TSpeedZone::Supercritical) {
    AddError(run.messages, "Averti.: Zone surcritique");
  }
}

TSpeedZone SpeedZone(Real speed, Real criticalF) {
  if (!(criticalF > 0)) return TSpeedZone::Clear;
  const Real ratio = speed / criticalF;
  if (ratio > 0.85L && ratio <= 1.15L) return TSpeedZone::Resonance;
  if (ratio > 1.15L && ratio <= 1.5L) return TSpeedZone::Supercritical;
  return TSpeedZone::Clear;
}

}  // namespace zod9
