/*
 * Checks the guarded math functions. Arguments inside their domain give the ordinary results and
 * add no message. Out-of-range arguments return a bounded value and record a message in the
 * workspace's message list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calc/GuardedMath.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

// Narrows long double results to double so that EXPECT_NEAR compares doubles.
double D(long double x) {
  return static_cast<double>(x);
}

TEST(GuardedMath, GuardedFunctionsAddTheirMessages) {
  ScriptedUi ui;
  Workspace ws{ui};
  EXPECT_NEAR(D(SafeArcSin(ws.messages, 0.5L)), M_PI / 6, 1e-15);
  EXPECT_NEAR(D(SafeArcSin(ws.messages, -1)), -M_PI / 2, 1e-15);
  EXPECT_NEAR(D(SafeArcCos(ws.messages, -1)), M_PI, 1e-15);
  EXPECT_NEAR(D(SafeArcCos(ws.messages, 0.5L)), M_PI / 3, 1e-15);
  EXPECT_NEAR(D(SafeTan(ws.messages, M_PI / 4)), 1, 1e-15);
  // Every call above stays within its domain, so the error count must still be zero.
  EXPECT_EQ(ws.messages.ErrorCount, 0);

  EXPECT_NEAR(D(SafeArcSin(ws.messages, 1.5L)), M_PI / 2, 1e-15);
  EXPECT_EQ(SafeArcCos(ws.messages, -2), 0);
  EXPECT_NEAR(D(SafePower(ws.messages, "Kt", 2, -3)), 9, 1e-15);
  EXPECT_NEAR(D(SafePower(ws.messages, "", 0.5L, -4)), 2, 1e-15);
  // The four calls above leave exactly three messages, which are read back by index starting at 1.
  ASSERT_EQ(ws.messages.ErrorCount, 3);
  EXPECT_EQ(ws.messages.Error(1), "Error: ArcSin in unit math");
  EXPECT_EQ(ws.messages.Error(2), "Error: function ArcCos in math");
  EXPECT_EQ(ws.messages.Error(3), "Kt (pow)");

  EXPECT_EQ(SafePower(ws.messages, "", 5, 0), 0);
  // 1e3000L lies beyond the range of double, so this result is compared as a long double, without
  // D.
  EXPECT_EQ(SafePower(ws.messages, "", 4000, 10), 1e3000L);
  EXPECT_EQ(SafePower(ws.messages, "", -4000, 10), 0);
}

}  // namespace
}  // namespace zod9
