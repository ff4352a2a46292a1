#pragma once
// The configuration dialog's "Import.." operation.

namespace zod9 {

struct TSettings;
struct TUserIo;

// Lets the user choose another configuration file; its directory and name
// become ConfigDir and ConfigName (so the recent-files list follows the
// name) and its settings are read. Cancelling sets AbortFlag.
bool ImportConfiguration(TSettings& settings, const TUserIo& io);

}  // namespace zod9
