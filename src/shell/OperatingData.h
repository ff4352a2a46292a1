#pragma once
// The operating data of one bearing and the bearing menu of the main window.

namespace zod9 {

struct Workspace;

// Chooses the support in the support list (preselecting s) and edits its
// operating data; returns the support chosen, 0 on cancel (AbortFlag).
int EditOperatingData(Workspace& ws, int s);

// The support list of the support code; 0 and AbortFlag on cancel.
int ChooseSupport(Workspace& ws, int preselected);

// The rolling-bearing command.
void BearingMenu(Workspace& ws);

}  // namespace zod9
