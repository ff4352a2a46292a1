#pragma once
// The further supports C, D and E of three to five supports: each is found
// by a bisection on its reaction (two radial forces at its position) until
// the shaft's deflection there vanishes (or matches the spring), nested
// one level per support.

#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;

inline constexpr int kSupportRounds = 30;

bool SolveThreeSupports(Workspace& ws, Real phi);
bool SolveFourSupports(Workspace& ws, Real phi);
bool SolveFiveSupports(Workspace& ws, Real phi);

}  // namespace zod9
