#pragma once
// The duty cycle in the program: its calculation for the outputs and the
// dialog "Duty cycle" that edits its load cases.

#include "calc/DutyCycleRun.h"

namespace zod9 {

struct Workspace;

// Every load case of the workspace's model calculated with the workspace's
// inputs (the catalogue directory's clearance files).
TDutyCycleResult DutyCycleOf(const Workspace& ws);

}  // namespace zod9
