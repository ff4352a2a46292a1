#pragma once
// The viewers of the database menu.

namespace zod9 {

struct Workspace;

// Material tables 1..4 (ax9wst, rux3dyn, rux3base, mat_743); the model is
// not changed.
void ViewMaterialTable(Workspace& ws, int code);
// Bearing tables 1..8: a view; nothing is chosen or changed.
void ViewBearingTable(Workspace& ws, int type);
// The groove table.
void ViewGrooveTable(Workspace& ws);

}  // namespace zod9
