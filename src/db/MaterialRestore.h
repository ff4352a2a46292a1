#pragma once
// The data file keeps where its material came from, not its strengths:
// after a file was read they come back from the material table.

namespace zod9 {

struct Workspace;

// By the stored record number when that row still holds the material,
// otherwise by its material number (Rux3Key). A material or table no longer
// found is reported once; the strengths then stay 0.
void RestoreMaterial(Workspace& ws);

}  // namespace zod9
