#pragma once
// The further supports C, D and E of three to five supports. The shaft is
// linear, so its deflection at the further supports is the deflection under
// the loads on A and B alone plus each support's reaction times the
// deflection under a unit force there: the reactions that bring the
// deflection at every further support to 0 (or to its sink reaction /
// spring rate with RespectStiffness) solve one small linear system per
// plane. The reactions then act as radial forces at their positions.

#include <vector>

#include "calc/Statics.h"
#include "model/ShaftModel.h"

namespace zod9 {

struct TCalcRun;

// levels: 1 (C), 2 (C, D) or 3 (C, D, E).
bool SolveFurtherSupports(TCalcRun& run, Real phi, int levels,
                          TSolveDetail detail = TSolveDetail::Complete);

// The deflections at xs with the further supports' reactions, without the
// station curves.
bool FurtherSupportDeflections(TCalcRun& run, Real phi, int levels, const std::vector<Real>& xs,
                               std::vector<Real>& wxy, std::vector<Real>& wxz);

bool SolveThreeSupports(TCalcRun& run, Real phi, TSolveDetail detail = TSolveDetail::Complete);
bool SolveFourSupports(TCalcRun& run, Real phi, TSolveDetail detail = TSolveDetail::Complete);
bool SolveFiveSupports(TCalcRun& run, Real phi, TSolveDetail detail = TSolveDetail::Complete);

}  // namespace zod9
