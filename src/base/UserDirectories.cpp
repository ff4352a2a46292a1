/*
 * Finds the folder of the program's shipped data, either beside the program or under share/ above
 * it. It also names the user's configuration and data folders from HOME and the XDG variables.
 * MakeUserDirectory then creates such a folder one level at a time. ChooseUserDirectories takes
 * the variables as a value and reads no environment itself; UserDirectoryEnvironmentOfProcess
 * supplies them. Every non-empty folder name that is returned ends with '/'.
 */
#include "base/UserDirectories.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zod9 {

namespace {

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports a missing or unreadable path as false instead of throwing.
  return std::filesystem::is_directory(path, ec);
}

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

bool UsablePath(const std::optional<std::string>& value) {
  return value && !value->empty() && value->front() == '/';
}

std::string WithSeparator(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

std::string ShippedDataDirectory(const std::string& programDir) {
  const std::string beside = WithSeparator(programDir) + "data/";
  if (IsDirectory(beside)) return beside;
  const std::filesystem::path shared =
      (std::filesystem::path(WithSeparator(programDir)) / ".." / "share" / "zod9")
          .lexically_normal();
  if (IsDirectory(shared.string())) return WithSeparator(shared.string());
  return beside;
}

bool RunsInstalled(const std::string& programDir) {
  // The program counts as installed when the chosen folder differs from programDir + "data/". A
  // program with a data/ folder beside it therefore counts as not installed, even under a prefix.
  return ShippedDataDirectory(programDir) != WithSeparator(programDir) + "data/";
}

TUserDirectoryEnvironment UserDirectoryEnvironmentOfProcess() {
  return {Variable("HOME"), Variable("XDG_CONFIG_HOME"), Variable("XDG_DATA_HOME")};
}

TUserDirectories ChooseUserDirectories(const TUserDirectoryEnvironment& environment) {
  TUserDirectories dirs;
  const bool home = UsablePath(environment.home);
  auto choose = [&](const std::optional<std::string>& xdg, const char* belowHome) {
    if (UsablePath(xdg)) return WithSeparator(*xdg) + "zod9/";
    // For example, HOME "/home/u" with no usable XDG_CONFIG_HOME gives "/home/u/.config/zod9/" as
    // the config folder.
    if (home) return WithSeparator(*environment.home) + belowHome + "zod9/";
    return std::string();
  };
  dirs.config = choose(environment.xdgConfigHome, ".config/");
  dirs.data = choose(environment.xdgDataHome, ".local/share/");
  return dirs;
}

std::string MakeUserDirectory(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path path = fs::path(dir).lexically_normal();
  if (fs::is_directory(path, ec)) return {};
  // Each missing level is made alone so that it gets the user-only mode.
  fs::path made;
  for (const fs::path& part : path) {
    made /= part;
    // Iterating an absolute path yields the root "/" first, and the root already exists. An empty
    // part comes from a trailing separator that lexical normalisation keeps.
    if (part.empty() || fs::is_directory(made, ec)) continue;
    if (!fs::create_directory(made, ec)) {
      std::error_code ignored;
      if (fs::is_directory(made, ignored)) continue;  // made by someone else meanwhile
      // A false return with no error code means the name exists but is not a folder.
      return ec ? ec.message() : made.string() + ": not a directory";
    }
    // The replace option sets exactly rwx for the owner, whatever mode the umask left.
    fs::permissions(made, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  return {};
}

}  // namespace zod9
