#pragma once
// A directory of the fuzzing process's own, for targets whose reader takes
// a file name: the input is written there before each run. It goes with
// the process; the folders of runs that were killed go with the next one.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/SafeFile.h"

namespace zod9::fuzz {

class TFuzzScratch {
 public:
  TFuzzScratch() {
    RemoveStaleScratchFiles(kShared, "zod9fuzz-");
    dir_ = CreateScratchDirectory(kShared, "zod9fuzz-");
  }
  ~TFuzzScratch() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  TFuzzScratch(const TFuzzScratch&) = delete;
  TFuzzScratch& operator=(const TFuzzScratch&) = delete;
  const std::string& Dir() const { return dir_.empty() ? kShared : dir_; }

 private:
  inline static const std::string kShared = "/tmp/";
  std::string dir_;
};

inline const std::string& ScratchDirectory() {
  static const TFuzzScratch scratch;
  return scratch.Dir();
}

inline bool WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace zod9::fuzz
