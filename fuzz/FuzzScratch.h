#pragma once
// A directory of the fuzzing process's own, for targets whose reader takes
// a file name: the input is written there before each run.

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace zod9::fuzz {

inline const std::string& ScratchDirectory() {
  static const std::string dir = [] {
    std::string pattern = "/tmp/zod9fuzz-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern + "/" : std::string("/tmp/");
  }();
  return dir;
}

inline bool WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace zod9::fuzz
