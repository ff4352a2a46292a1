#pragma once
// The model check before a calculation: every finding goes to the message
// list; fatal findings set FatalFlag, those that make a run pointless also
// AbortFlag.

namespace zod9 {

struct Workspace;

// Radial forces the run appends beyond the user's: the trial and reaction
// forces of the further supports, or one per axial force under buckling.
int RadialForcesAppendedByRun(const Workspace& ws);

void ValidateModel(Workspace& ws);

// The model check on its own, as the main window runs it.
void CheckModel(Workspace& ws);

}  // namespace zod9
