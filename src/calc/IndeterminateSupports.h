#pragma once
// The further supports C, D and E of three to five supports: each is found
// by a bisection on its reaction (two radial forces at its position) until
// the shaft's deflection there vanishes (or matches the spring), nested
// one level per support.

#include "calc/Statics.h"
#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;

inline constexpr int kSupportRounds = 30;

bool SolveThreeSupports(Workspace& ws, Real phi, TSolveDetail detail = TSolveDetail::Complete);
bool SolveFourSupports(Workspace& ws, Real phi, TSolveDetail detail = TSolveDetail::Complete);
bool SolveFiveSupports(Workspace& ws, Real phi, TSolveDetail detail = TSolveDetail::Complete);

}  // namespace zod9
