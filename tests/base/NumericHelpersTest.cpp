/*
 * Checks the plain numeric helpers (powers, logarithm, rounding, angles, relative difference, load
 * normalisation) and the date and time texts against exact values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/DateTimeText.h"
#include "base/NumericHelpers.h"
#include "config/Settings.h"

namespace zod9 {
namespace {

double D(long double x) {
  return static_cast<double>(x);
}

TEST(NumericHelpers, PlainFunctions) {
  EXPECT_EQ(IntPower(2, 10), 1024);
  EXPECT_EQ(IntPower(2, -2), 0.25L);
  EXPECT_EQ(IntPower(7, 0), 1);
  // Log10 of zero gives -1e30 instead of a pole.
  EXPECT_EQ(Log10(0), -1e30L);
  EXPECT_NEAR(D(Log10(1000)), 3, 1e-15);
  EXPECT_NEAR(D(RoundTo(3.14159L, 2)), 3.14, 1e-15);
  EXPECT_NEAR(D(AngleOf(1, -1)), 3 * M_PI / 4, 1e-15);
  EXPECT_NEAR(D(AngleOf(-2, 0)), -M_PI / 2, 1e-15);
  EXPECT_EQ(RelativeDifference(5, 0), 0);
  // The difference is a percentage of the second argument: 110 against 100 gives 10, and a zero
  // reference gives 0.
  EXPECT_NEAR(D(RelativeDifference(110, 100)), 10, 1e-12);
  struct Case {
    long double in, out;
  };
  for (const Case& c :
       {Case{370, 10}, Case{-190, 170}, Case{-170, -170}, Case{720, 0}, Case{359, 359}}) {
    // -190 gains a turn and 370 and 720 lose turns, while 359 and -170 stay as they are.
    EXPECT_EQ(NormaliseAngle(c.in), c.out) << D(c.in);
  }
  long double f = -50, w = 270;
  // A negative force is made positive and its direction turned by 180 degrees: -50 at 270 becomes
  // 50 at 90.
  NormaliseLoad(f, w);
  EXPECT_EQ(f, 50);
  EXPECT_EQ(w, 90);
}

TEST(DateTimeText, DateCodesAndTime) {
  TSettings s;
  const TDate date{2024, 3, 5};
  const char* expected[] = {"05.03.2024", "03/05/2024", "2024/03/05", "05/03/2024"};
  // DateCode 1 to 4 selects the order of the date parts and the mark between them.
  for (int code = 1; code <= 4; ++code) {
    s.DateCode = code;
    EXPECT_EQ(DateText(s, date), expected[code - 1]);
  }
  // Hours are not padded; minutes always have two digits.
  EXPECT_EQ(TimeText(9, 5), "9:05");
  EXPECT_EQ(TimeText(14, 30), "14:30");
}

}  // namespace
}  // namespace zod9
