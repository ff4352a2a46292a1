/*
 * Resolves names given on the command line and splits a path on '/' only into file name and base
 * name.
 */
#include "base/LocalNames.h"

#include <filesystem>
#include <system_error>

#include "base/Paths.h"

namespace zod9 {

std::string ResolveGivenPath(std::string_view name) {
  std::error_code ec;
  // The error_code overload keeps a failed check from throwing; the entry then reads as absent.
  if (name.find('\\') == std::string_view::npos || std::filesystem::exists(name, ec)) {
    return std::string(name);
  }
  return NormaliseSlashes(name);
}

std::string LocalFileName(std::string_view path) {
  const size_t pos = path.rfind('/');
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

std::string LocalBaseName(std::string_view path) {
  std::string name = LocalFileName(path);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace zod9
