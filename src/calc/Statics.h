#pragma once
// Beam statics of the stepped shaft: load sums, support reactions and the
// station curves of shear force, bending moment, axial force, torque,
// slope, deflection and twist in the planes x-y and x-z.

#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;

// How the integration constant of the slope is found for two or more
// supports: by the bisection on the sum of the slopes between A and B, or
// directly as their mean (the root the bisection approaches; used where
// solves are superposed and must be exactly linear in the loads).
enum class TSlopeConstant { Bisection, Mean };

// The reference point of the moment sums: the clamp for code 1, A otherwise.
Real ReferencePosition(const TShaftModel& model);

// Load sums and the reactions of the clamp or of A and B, with the axial
// reactions. False (with the message listed and FatalFlag) when the
// supports cannot carry the loads.
bool SolveSupports(Workspace& ws, Real phi);

// What a solve leaves in the results: everything, or (for the intermediate
// solves of an iteration) the station values without the directions of
// shear force, moment, slope and deflection and without the extremes, apart
// from the station of the largest deflection.
enum class TSolveDetail { Complete, DeflectionOnly };

// Station curves for the current load lists and reactions. False when the
// curves could not be completed.
bool SolveStatics(Workspace& ws, Real phi, TSlopeConstant constant = TSlopeConstant::Bisection,
                  TSolveDetail detail = TSolveDetail::Complete);

// The directions and extremes a deflection-only solve left out.
void CompleteStations(Workspace& ws);

// SolveSupports, for a thrust pair the two thrust moments and the supports
// once more, then SolveStatics. Used for support codes 1..3.
bool SolveWithReactions(Workspace& ws, Real phi,
                        TSlopeConstant constant = TSlopeConstant::Bisection,
                        TSolveDetail detail = TSolveDetail::Complete);

// The statics of the model's support code: direct for codes 1..3, with the
// iterations for the further supports C, D, E for codes 4..6.
bool ReSolveStatics(Workspace& ws, Real phi, TSolveDetail detail = TSolveDetail::Complete);

}  // namespace zod9
