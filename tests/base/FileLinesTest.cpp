/*
 * Checks how numbers are written to and read from data files under TSettings. Non-integer values
 * and some integers get a fixed number of decimals, the decimal separator is configurable, and the
 * readers return 0 or false on text they do not accept.
 */
#include <gtest/gtest.h>

#include "base/FileLines.h"
#include "config/Settings.h"

namespace zod9 {
namespace {

TEST(FileLines, NumberFormat) {
  TSettings s;
  struct Case {
    long double x;
    const char* text;
  };
  // With default settings, 100 and 1060 are written with seven decimals while -5, -120 and 0 have
  // none; 1e-9 rounds to seven zeros.
  for (const Case& c : {Case{100, "100.0000000"}, Case{0.5L, "0.5000000"},
                        Case{1060, "1060.0000000"}, Case{-2.5L, "-2.5000000"}, Case{-5, "-5"},
                        Case{-120, "-120"}, Case{0, "0"}, Case{1e-9L, "0.0000000"}}) {
    EXPECT_EQ(FileNumberText(s, c.x), c.text) << static_cast<double>(c.x);
  }
  // Raising DecimalsSetting to 5 lengthens the fraction from seven to nine digits.
  s.DecimalsSetting = 5;
  EXPECT_EQ(FileNumberText(s, 0.5L), "0.500000000");
  s.DecimalsSetting = 3;
  // A DecimalSeparator of 2 writes a comma in place of the point.
  s.DecimalSeparator = 2;
  EXPECT_EQ(FileNumberText(s, 2.5L), "2,5000000");
}

TEST(FileLines, Readers) {
  EXPECT_EQ(ReadFileReal("1,5"), 1.5L);
  EXPECT_EQ(ReadFileReal("1,234,5"), 0);  // every comma becomes a point: 1.234.5
  EXPECT_EQ(ReadFileReal("x"), 0);
  EXPECT_EQ(ReadFileInt("-12"), -12);
  // 4294967296 is 2^32, one past the largest 32-bit unsigned value, and reads as 0, as does "1.0",
  // which is not an integer.
  EXPECT_EQ(ReadFileInt("4294967296"), 0);
  EXPECT_EQ(ReadFileInt("1.0"), 0);
  EXPECT_TRUE(ReadFileBool("true"));
  // Only the exact lower-case "true" counts, so case, trailing space and "1" all give false.
  EXPECT_FALSE(ReadFileBool("TRUE "));
  EXPECT_FALSE(ReadFileBool("1"));
}

}  // namespace
}  // namespace zod9
