#pragma once
// Mass, centroid and mass moment of inertia of the shaft's sections and of
// the attached masses.

#include "model/ShaftModel.h"

namespace zod9 {

struct TCalcRun;

// Mass (kg) of a frustum of diameters d1, d2 (mm), length l (mm), density rho (kg/dm³).
Real FrustumMass(Real rho, Real d1, Real d2, Real l);
// Distance of the centroid of a hollow frustum from its start (mm).
Real HollowFrustumCentroid(Real outer1, Real outer2, Real inner1, Real inner2, Real l);

// Section masses, centroids and inertias, the shaft's mass, centre of
// gravity and inertia. False when the shaft has no mass.
bool ComputeShaftMass(TCalcRun& run);
// Mass and inertia of every attached mass from its dimensions; TotalJ.
void ComputeAttachedMasses(TCalcRun& run);

}  // namespace zod9
