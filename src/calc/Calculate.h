#pragma once
// The calculation driver: validation, derived loads, the solvers in their
// fixed order, the overall ratios and the closing messages.

namespace zod9 {

struct Workspace;

// Runs the whole calculation. With askStressMode the stress mode is chosen
// first. False when the run stopped before it produced results.
bool Calculate(Workspace& ws, bool askStressMode = false);

// Calculates when the results do not belong to the current model.
bool EnsureResults(Workspace& ws);

// The check every output command makes before it uses results: a fatal
// list is shown instead of the output; stale results are recalculated.
bool ResultsForOutput(Workspace& ws);

}  // namespace zod9
