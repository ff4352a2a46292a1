#pragma once
// The start-up check of the configured directories.

namespace zod9 {

struct TSettings;
struct TUserIo;

// Fills empty directories (temporary: TMPDIR/TEMP, the others: the start
// directory), then reports each one that cannot be written or read, in a
// fixed order. Only the temporary directory is asked for again.
void CheckDirectories(TSettings& settings, const TUserIo& io);

}  // namespace zod9
