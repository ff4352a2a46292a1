#pragma once
// The section editor: the list editor on the shaft sections with its
// insert and delete questions and the buttons groove DIN 471, through bore
// and "Discretiser".

namespace zod9 {

struct Workspace;

void EditSections(Workspace& ws);

// The three extra buttons, also reachable alone.
void GrooveButton(Workspace& ws);
void ThroughBoreButton(Workspace& ws);
void DiscretiseButton(Workspace& ws);

}  // namespace zod9
