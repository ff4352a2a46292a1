#pragma once
// Whether two paths name the same file (through links, "..", another
// spelling): an output that would replace its own input is refused by it.

#include <filesystem>
#include <string>

namespace zod9 {

// False when either path does not exist or cannot be compared.
inline bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace zod9
