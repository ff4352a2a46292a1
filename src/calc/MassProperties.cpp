/*
 * Computes the mass, centroid and polar mass moment of inertia of each hollow conical section,
 * then the shaft's totals, and the mass and inertia of the attached masses. Each section's mass
 * and inertia are the outer frustum minus the bore frustum. ComputeShaftMass stores per-section
 * values and sets TotalJ to the shaft's own inertia. ComputeAttachedMasses then adds the attached
 * masses' inertia to ShaftJ, so it must run after ComputeShaftMass.
 */
#include "calc/MassProperties.h"

#include <algorithm>
#include <cmath>

#include "base/MathConstants.h"
#include "calc/CalcRun.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

Real FrustumShape(Real d1, Real d2) {
  return d1 * d1 + d1 * d2 + d2 * d2;
}

// Mass moment of inertia (kg·m²) of a solid frustum about its axis.
Real FrustumInertia(TCalcRun& run, Real rho, Real d1, Real d2, Real l) {
  if (d1 < 0 || d2 < 0) {
    AddError(run.messages, "Fatal  : GetJKegelstumpf");
    return 0;
  }
  // A cylinder is handled here because the general formula below divides by da − db. That formula
  // tends to this cylinder value as the two diameters meet.
  if (d1 == d2) return kPi / 32 * 1e-12L * rho * l * d1 * d1 * d1 * d1;
  const Real da = std::max(d1, d2);
  const Real db = std::min(d1, d2);
  const Real da5 = da * da * da * da * da;
  const Real db5 = db * db * db * db * db;
  return (da5 - db5) / (da - db) * l * kPi / 160 * 1e-12L * rho;
}
}  // namespace

Real FrustumMass(Real rho, Real d1, Real d2, Real l) {
  return rho * FrustumShape(d1, d2) * l * kPi / 12 * 1e-6L;
}

Real HollowFrustumCentroid(Real outer1, Real outer2, Real inner1, Real inner2, Real l) {
  // Volume and first moment of a solid frustum, up to the common factor π·l/12.
  const auto moment = [l](Real d1, Real d2) {
    // This is ∫x·d(x)² dx over the length, divided by l²/12. For a cylinder, the volume term is
    // 3d² and the moment is 1.5·l·d², so the centroid is l/2.
    return l * (d1 * d1 + 2 * d1 * d2 + 3 * d2 * d2) / 4;
  };
  const Real volume = FrustumShape(outer1, outer2) - FrustumShape(inner1, inner2);
  // A zero or negative wall volume, for example a bore as wide as the outer diameter, falls back
  // to the midpoint.
  if (!(volume > 0)) return l / 2;
  return (moment(outer1, outer2) - moment(inner1, inner2)) / volume;
}

bool ComputeShaftMass(TCalcRun& run) {
  TShaftModel& model = run.model;
  TShaftResults& r = run.results;
  const Real rho = model.Material.rho;
  const int n = std::clamp(static_cast<int>(model.SectionCount), 0, kMaxSections);
  Real mass = 0, moment = 0, inertia = 0;
  for (int i = 1; i <= n; ++i) {
    TShaftSection& s = model.Sections[i];
    // The end of section i is the start of section i + 1.
    const Real l = model.Sections[i + 1].x0 - s.x0;
    const Real m = FrustumMass(rho, s.De0, s.Den, l) - FrustumMass(rho, s.Di0, s.Din, l);
    s.SectionMass = m;
    s.SectionCentroid = s.x0 + HollowFrustumCentroid(s.De0, s.Den, s.Di0, s.Din, l);
    mass += m;
    moment += m * s.SectionCentroid;
  }
  r.ShaftMass = mass;
  // A zero mass would make the centre of gravity below a division by zero.
  if (mass == 0) {
    AddError(run.messages, "Fatal  : Masse d'arbre = 0 !");
    run.messages.FatalFlag = true;
    return false;
  }
  r.CentreOfGravity = moment / mass;
  for (int i = 1; i <= n; ++i) {
    TShaftSection& s = model.Sections[i];
    const Real l = model.Sections[i + 1].x0 - s.x0;
    if (s.De0 == s.Den && s.Di0 == s.Din) {
      // This is J = m/2·(Ro² + Ri²) in kg·mm², and 5e-7 combines the 1/2 with the mm²-to-m²
      // factor. It needs SectionMass from the first loop.
      s.SectionJ = ((s.De0 / 2) * (s.De0 / 2) + (s.Di0 / 2) * (s.Di0 / 2)) * s.SectionMass * 5e-7L;
    } else {
      s.SectionJ =
          FrustumInertia(run, rho, s.De0, s.Den, l) - FrustumInertia(run, rho, s.Di0, s.Din, l);
    }
    inertia += s.SectionJ;
  }
  r.ShaftJ = inertia;
  r.TotalJ = inertia;
  return true;
}

void ComputeAttachedMasses(TCalcRun& run) {
  Real inertia = 0;
  for (TAddedMass& a : run.model.AddedMasses) {
    a.m =
        a.rho * (a.b / 100) * ((a.De / 100) * (a.De / 100) - (a.Di / 100) * (a.Di / 100)) * kPi / 4;
    // This is m/2·(Ro² + Ri²), with the diameters divided by 1000.
    a.J = a.m / 8 * ((a.De / 1000) * (a.De / 1000) + (a.Di / 1000) * (a.Di / 1000));
    inertia += a.J;
  }
  run.results.TotalJ = run.results.ShaftJ + inertia;
}

}  // namespace zod9
