#pragma once
// The guided input of a new model: identification, geometry, material,
// the loads (a choice of editors until "continuer"), supports and the
// calculation settings, each step only after the previous one ended with
// OK. A cancel keeps what the earlier steps entered.

namespace zod9 {

struct Workspace;

// True when every step ended with OK; the model is marked modified either way.
bool RunGuidedInput(Workspace& ws);

// The load-type step alone: false when it was cancelled.
bool ChooseLoadEditors(Workspace& ws);

}  // namespace zod9
