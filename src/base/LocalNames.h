#pragma once
// Names of files as the file system has them. Names read from old data and
// configuration files may use "\" as a separator (Paths.h reads both); a
// name the user gives on the command line is a Linux name, in which "\" is
// an ordinary character.

#include <string>
#include <string_view>

namespace zod9 {

// A file named on the command line: the name itself when such an entry
// exists, otherwise with every "\" read as a separator.
std::string ResolveGivenPath(std::string_view name);
// Name without directory, where only "/" separates directories.
std::string LocalFileName(std::string_view path);
// The same without its last extension: "shaft.v1.ax9" -> "shaft.v1",
// ".hidden.ax9" -> ".hidden".
std::string LocalBaseName(std::string_view path);

}  // namespace zod9
