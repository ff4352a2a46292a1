#pragma once
// Stresses of every station: nominal and notch-affected stresses, the
// comparison stress, the allowable stresses and the safeties against
// fatigue and yield, in the four stress modes (1 nominal, 2 and 3 with
// notch and surface influence, 4 after DIN 743).

namespace zod9 {

struct Workspace;

// Evaluates stations 1..n in order from the station curves of the last
// solve and fills the summary. False when the statics run had to stop.
bool EvaluateStresses(Workspace& ws);

}  // namespace zod9
