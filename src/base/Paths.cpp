/*
 * String helpers treat paths as plain bytes and accept both "/" and "\" when splitting. The
 * temporary directory comes from the environment first; otherwise a per-user subdirectory is made
 * with owner-only permissions and used only after lstat confirms it, falling back to the shared
 * directory.
 */
#include "base/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zod9 {

std::string TrimBlanks(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && text[first] == ' ') ++first;
  while (last > first && text[last - 1] == ' ') --last;
  return std::string(text.substr(first, last - first));
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string DirWithSlash(std::string_view path) {
  std::string dir = TrimBlanks(path);
  if (dir.empty()) return dir;
  // Only a separator or a bare drive ends a directory; any other last
  // character (".", "-", "~", accented letters) is part of the name.
  const char last = dir.back();
  if (last != '/' && last != '\\' && last != ':') dir += kPathSeparator;
  return dir;
}

std::string NormaliseSlashes(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string DirectoryOf(std::string_view path) {
  const size_t pos = path.find_last_of("/\\");
  // The separator is kept: "a/b.txt" gives "a/", a bare name gives "".
  return pos == std::string_view::npos ? std::string() : std::string(path.substr(0, pos + 1));
}

std::string FileNameOf(std::string_view path) {
  const size_t pos = path.find_last_of("/\\");
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

std::string BaseNameOf(std::string_view path) {
  std::string name = FileNameOf(path);
  // The dot is searched in the file name only, so "d.x/f" keeps "f"; "a.tar.gz" loses just ".gz".
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

namespace {
std::string WithSeparator(std::string dir) {
  // Only "/" counts as an existing separator here.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}
}  // namespace

std::string TemporaryDirectory() {
  for (const char* name : {"TMPDIR", "TEMP"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty is skipped.
    if (value && *value) return WithSeparator(value);
  }
  return PrivateTemporaryDirectory("/tmp/");
}

std::string PrivateTemporaryDirectory(const std::string& shared) {
  // The fixed names of the temporary files (viewer copy, exports) must not
  // meet another user's files in a directory everybody may write.
  std::string dir = PrivateTemporaryDirectoryName(shared);
  // Both branches of PrivateTemporaryDirectoryName end the name in "/", dropped here for mkdir and
  // lstat; mkdir failing because the directory exists is ignored, since lstat decides.
  dir.pop_back();
  mkdir(dir.c_str(), 0700);
  struct stat st {};
  // lstat does not follow links, so a link under that name fails S_ISDIR; the directory must also
  // belong to this effective user and grant group and others nothing.
  if (lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
      (st.st_mode & 0077) == 0) {
    return dir + "/";
  }
  return shared;
}

std::string PrivateTemporaryDirectoryName(const std::string& shared) {
  const std::string own = "zod9-" + std::to_string(geteuid()) + "/";
  // The configured temporary directory is this folder already by default:
  // no second one inside it.
  if (shared.size() >= own.size() + 1 &&
      shared.compare(shared.size() - own.size(), own.size(), own) == 0 &&
      shared[shared.size() - own.size() - 1] == '/')
    return shared;
  return shared + own;
}

std::string ProgramDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When /proc/self/exe cannot be read, the current directory stands in.
  if (ec) return CurrentDirectory();
  return WithSeparator(exe.parent_path().string());
}

std::string CurrentDirectory() {
  std::error_code ec;
  const auto dir = std::filesystem::current_path(ec);
  // "./" when the current directory cannot be determined.
  return ec ? std::string("./") : WithSeparator(dir.string());
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace zod9
