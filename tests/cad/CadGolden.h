#pragma once
// The expected drawing files under tests/cad/golden. Set ZOD9_REGEN_GOLDEN=1
// to rewrite them from the current writers; review the difference like code.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace zod9::test {

inline void CompareCadGolden(const std::string& actual, const std::string& name) {
  const std::string path = std::string(ZOD9_DATA_DIR) + "/../tests/cad/golden/" + name;
  if (const char* regen = std::getenv("ZOD9_REGEN_GOLDEN"); regen && *regen == '1') {
    std::ofstream(path, std::ios::binary) << actual;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.is_open()) << path;
  const std::string expected(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(actual, expected) << name;
}

}  // namespace zod9::test
