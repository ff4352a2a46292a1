#pragma once
// File names and directories. Names read from files or the command line
// may use "/" or "\"; names we build use the platform separator "/".

#include <string>
#include <string_view>

namespace zod9 {

inline constexpr char kPathSeparator = '/';
inline constexpr const char* kShortName = "ax9";
inline constexpr const char* kDataExtension = "ax9";

// The path without surrounding blanks, with "/" appended unless it is empty
// or ends in "/", "\" or ":" (a bare drive).
std::string DirWithSlash(std::string_view path);
// Every "\" becomes "/".
std::string NormaliseSlashes(std::string_view path);
std::string TrimBlanks(std::string_view text);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// Directory part including its last separator ("" when there is none).
std::string DirectoryOf(std::string_view path);
// Name without directory.
std::string FileNameOf(std::string_view path);
// Name without directory and without its last extension.
std::string BaseNameOf(std::string_view path);

// TMPDIR, then TEMP, then this user's own directory in /tmp; with a
// trailing separator.
std::string TemporaryDirectory();
// shared + "zod9-" + user id, created readable by its owner only; shared
// itself when that directory cannot be made or is not this user's alone.
std::string PrivateTemporaryDirectory(const std::string& shared);
// Its name, without creating it.
std::string PrivateTemporaryDirectoryName(const std::string& shared);
// The directory of the running program, with a trailing separator.
std::string ProgramDirectory();
// The current directory, with a trailing separator.
std::string CurrentDirectory();

bool FileExists(const std::string& path);

}  // namespace zod9
