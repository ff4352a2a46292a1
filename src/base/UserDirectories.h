#pragma once
// Where the program's files live. Run from the build tree, the shipped data
// is the folder "data/" beside the program and the user works in it as
// before. Installed under a prefix (bin/zod9), the shipped data is
// share/zod9/ and is only read; the user's configuration and the
// catalogues the user edits live in the user's own directories
// ($XDG_CONFIG_HOME/zod9/ and $XDG_DATA_HOME/zod9/).

#include <optional>
#include <string>

namespace zod9 {

// The folder of the shipped data for a program in programDir (with its
// trailing separator): programDir + "data/" when that folder exists,
// otherwise programDir + "../share/zod9/" when that exists (an installed
// program); programDir + "data/" when neither does.
std::string ShippedDataDirectory(const std::string& programDir);
// Whether the program in programDir runs installed (its shipped data is
// share/zod9/ beside its bin/ folder).
bool RunsInstalled(const std::string& programDir);

// The variables the user's directories are taken from; unset = nullopt.
struct TUserDirectoryEnvironment {
  std::optional<std::string> home;
  std::optional<std::string> xdgConfigHome;
  std::optional<std::string> xdgDataHome;
};
TUserDirectoryEnvironment UserDirectoryEnvironmentOfProcess();

// The program's folders in the user's directories, each with a trailing
// separator, or empty when it cannot be named (no usable HOME and no
// XDG variable for it).
struct TUserDirectories {
  std::string config;  // $XDG_CONFIG_HOME/zod9/, default $HOME/.config/zod9/
  std::string data;    // $XDG_DATA_HOME/zod9/, default $HOME/.local/share/zod9/
};
// An XDG variable that is empty or not an absolute path is ignored, as the
// base directory rules ask; so is a HOME that is empty or relative.
TUserDirectories ChooseUserDirectories(const TUserDirectoryEnvironment& environment);

// Creates dir and its missing parents, new folders readable by the user
// only. Empty on success, otherwise why not (system text).
std::string MakeUserDirectory(const std::string& dir);

}  // namespace zod9
