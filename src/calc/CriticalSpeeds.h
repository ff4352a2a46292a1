#pragma once
// First bending critical frequency of the shaft with its attached masses:
// the energy method over the deflection line under the mass weights (Kull)
// and Dunkerley's formula over the single-mass frequencies.

#include "model/ShaftModel.h"

namespace zod9 {

struct TCalcRun;

// Fills FKull and, with Dunkerley set, FDunkerley (0 when not formed), and
// keeps the frequency f and static deflection y with each attached mass.
// The load lists are the user's again when it returns.
void BendingCriticalSpeeds(TCalcRun& run, Real phi);

// Where the shaft speed lies against a critical frequency (both per
// second): within 15 % of it is resonance, up to 1.5 times it the
// supercritical zone the shaft passes through.
enum class TSpeedZone { Clear, Resonance, Supercritical };
TSpeedZone SpeedZone(Real speed, Real criticalF);

// Lists the resonance and supercritical warnings for the shaft speed
// against FKull.
void ResonanceWarning(TCalcRun& run);

// The frequency of a single mass that deflects y mm under its own weight,
// f = (1/2π)·√(g/y); 0 when y is 0.
Real SingleMassFrequency(Real y);

}  // namespace zod9
