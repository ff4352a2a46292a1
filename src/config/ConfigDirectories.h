#pragma once
// The start-up check of the configured directories.

namespace zod9 {

struct Workspace;

// Fills empty directories (temporary: TMPDIR/TEMP, the others: the start
// directory), then reports each one that cannot be written or read, in a
// fixed order. Only the temporary directory is asked for again.
void CheckDirectories(Workspace& ws);

}  // namespace zod9
