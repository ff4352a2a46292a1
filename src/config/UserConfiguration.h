#pragma once
// The configuration of an installed program: the user's own file in the
// user's configuration folder, made from the shipped one at the first start.

namespace zod9 {

struct TSettings;
struct TUserIo;

// Reads the configuration (ReadConfiguration). Installed, when the user has
// no configuration file yet, the shipped one that was read becomes the
// user's: the folder is made and the file written there, and ConfigDir
// names it. When that cannot be done (no HOME, a folder that cannot be made
// or written, a file that cannot be read) a message says so and the run
// goes on with the shipped configuration, which is never written. Returns
// ReadConfiguration's result.
bool ReadUserConfiguration(TSettings& settings, const TUserIo& io);

}  // namespace zod9
