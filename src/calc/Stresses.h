#pragma once
// Stresses of every station: nominal and notch-affected stresses, the
// comparison stress, the allowable stresses and the safeties against
// fatigue and yield, in the four stress modes (1 nominal, 2 and 3 with
// notch and surface influence, 4 after DIN 743).

#include "calc/Din743.h"
#include "model/ShaftModel.h"

namespace zod9 {

struct TCalcRun;
struct TShaftResults;

// The DIN 743 values of station i from the stresses and allowables of the
// station and of the one before it: mean and amplitude stresses, the mean
// stress sensitivities, the permissible amplitudes, the yield limits and
// the two safeties.
struct TDinStationValues {
  Real sigZdWK = 0, sigBWK = 0, tauTWK = 0;
  Real sigZm = 0, sigBm = 0, tauTm = 0, sigMv = 0;
  Real sigZa = 0, sigBa = 0, tauTa = 0;
  Real psiZ = 0, psiB = 0, psiT = 0;
  Real sigZdADK = 0, sigBADK = 0, tauTADK = 0;
  Real sigZdFK = 0, sigBFK = 0, tauTFK = 0;
  Real SD = 0, SF = 0;
};
TDinStationValues DinStationValues(const TDin743Context& din, const TShaftResults& results, int i);

// Evaluates stations 1..n in order from the station curves of the last
// solve and fills the summary. False when the statics run had to stop.
bool EvaluateStresses(TCalcRun& run);

}  // namespace zod9
