#pragma once
// The model as the user entered it, taken and put back whole: what the undo
// of the window keeps before and after every change, and the test whether a
// command changed anything (the data file it would write).

#include <string>

#include "model/Documentation.h"
#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;

struct TModelState {
  TShaftModel model;  // the user's entries only: no derived loads, no results
  TDocumentation documentation;
};

// The workspace's model without what a calculation appended to it; the
// workspace itself is left alone (its results stay valid).
TModelState CaptureModel(const Workspace& ws);
// Puts a taken model back: the results no longer belong to it, and the
// model counts as changed.
void RestoreModel(Workspace& ws, const TModelState& state);
// The bytes the data file of that state would hold: two states with the
// same bytes are the same model for the user.
std::string StoredForm(const Workspace& ws, const TModelState& state);

}  // namespace zod9
