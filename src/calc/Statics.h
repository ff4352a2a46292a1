#pragma once
// Beam statics of the stepped shaft: load sums, support reactions and the
// station curves of shear force, bending moment, axial force, torque,
// slope, deflection and twist in the planes x-y and x-z. Every station
// value is that of the Euler–Bernoulli beam at the station's position:
// loads and supports act at their own positions, and slope, deflection and
// twist integrate M/(E·I) and T/(G·Ip) exactly over the sections.

#include <vector>

#include "model/ShaftModel.h"

namespace zod9 {

struct TCalcRun;

// The reference point of the moment sums: the clamp for code 1, A otherwise.
Real ReferencePosition(const TShaftModel& model);

// Load sums and the reactions of the clamp or of A and B, with the axial
// reactions. False (with the message listed and FatalFlag) when the
// supports cannot carry the loads.
bool SolveSupports(TCalcRun& run, Real phi);

// What a solve leaves in the results: everything, or (for the intermediate
// solves of an iteration) the station values without the directions of
// shear force, moment, slope and deflection and without the extremes, apart
// from the station of the largest deflection.
enum class TSolveDetail { Complete, DeflectionOnly };

// Station curves for the current load lists and reactions: deflection 0 at
// the clamp (with slope 0) or at A and B (their sink reaction / spring rate
// with RespectStiffness). False when the curves could not be completed.
bool SolveStatics(TCalcRun& run, Real phi, TSolveDetail detail = TSolveDetail::Complete);

// The directions and extremes a deflection-only solve left out.
void CompleteStations(TCalcRun& run);

// SolveSupports, for a thrust pair the two thrust moments and the supports
// once more, then SolveStatics. Used for support codes 1..3.
bool SolveWithReactions(TCalcRun& run, Real phi, TSolveDetail detail = TSolveDetail::Complete);

// The statics of the model's support code: direct for codes 1..3, with the
// reactions of the further supports C, D, E solved first for codes 4..6.
bool ReSolveStatics(TCalcRun& run, Real phi, TSolveDetail detail = TSolveDetail::Complete);

// The deflections per plane at the positions xs under the current loads,
// with the reactions of the support code as ReSolveStatics finds them, but
// without the station curves (which stay as they were; the reactions in the
// results are those of the clamp or of A and B under these loads). For the
// stages that only read the deflection at a few places.
bool DeflectionsAt(TCalcRun& run, Real phi, const std::vector<Real>& xs, std::vector<Real>& wxy,
                   std::vector<Real>& wxz);

// The same for the clamp or the supports A and B alone, whatever the code:
// the further supports count only as the forces in the list.
bool DirectDeflectionsAt(TCalcRun& run, Real phi, const std::vector<Real>& xs,
                         std::vector<Real>& wxy, std::vector<Real>& wxz);

}  // namespace zod9
