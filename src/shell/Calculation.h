#pragma once
// The calculation as the program runs it on its workspace: the questions
// asked before it, the run itself, and taking over its results and messages.

#include "calc/Calculate.h"

namespace zod9 {

struct Workspace;

// What a run of the workspace's model needs besides it.
TCalcInputs CalcInputs(const Workspace& ws);

// Runs the whole calculation. With askStressMode the stress mode is chosen
// first. False when the run stopped before it produced results.
bool Calculate(Workspace& ws, bool askStressMode = false);

// What Calculate(ws) does with its run, for a run made elsewhere (on a
// worker thread, of a copy of the model): the model as calculated, its
// results and messages become the workspace's. Nothing is shown: the error
// boxes of the run join the message list. The run must be of the model
// the workspace holds; what the workspace's model changed since is lost,
// except whether it is saved, which stays the workspace's.
void TakeCalculation(Workspace& ws, TCalculation&& run);

// Calculates when the results do not belong to the current model.
bool EnsureResults(Workspace& ws);

// The check every output command makes before it uses results: a fatal
// list is shown instead of the output; stale results are recalculated.
bool ResultsForOutput(Workspace& ws);

// The model check on its own, as the main window runs it.
void CheckModel(Workspace& ws);

// The life of bearing k alone, as the bearing dialogs evaluate it, with the
// boxes it brings.
void BearingLife(Workspace& ws, int k, int supportCode, int arrangement, Real n, Real Fa, Real Fr);

}  // namespace zod9
