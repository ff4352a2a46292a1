#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "calc/BearingLife.h"
#include "calc/ModifiedLifeFactor.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

// aISO written out range by range as the standard prints it, in double.
double BallRadial(double k, double x) {
  double c = 0;
  if (k < 0.4) {
    c = 2.5671 - 2.2649 / std::pow(k, 0.054381);
  } else if (k < 1) {
    c = 2.5671 - 1.9987 / std::pow(k, 0.19087);
  } else {
    c = 2.5671 - 1.9987 / std::pow(k, 0.071739);
  }
  return 0.1 * std::pow(1 - std::pow(c, 0.83) * std::pow(x, 1.0 / 3), -9.3);
}

double RollerRadial(double k, double x) {
  double c = 0;
  if (k < 0.4) {
    c = 1.5859 - 1.3993 / std::pow(k, 0.054381);
  } else if (k < 1) {
    c = 1.5859 - 1.2348 / std::pow(k, 0.19087);
  } else {
    c = 1.5859 - 1.2348 / std::pow(k, 0.071739);
  }
  return 0.1 * std::pow(1 - c * std::pow(x, 0.4), -9.185);
}

// Beyond the pole or above 50 the factor is 50.
double Limited(double a) {
  return std::isfinite(a) && a > 0 && a < 50 ? a : 50;
}

TEST(ModifiedLifeFactor, FollowsTheFormulasOverKappaAndContamination) {
  const double kappas[] = {0.1, 0.5, 1, 2, 4, 6};
  const double loads[] = {0, 0.005, 0.02, 0.05, 0.1, 0.2, 0.5, 1.5};
  for (double kappa : kappas) {
    // Beyond 4 the factor stays at its value for 4.
    const double k = std::min(kappa, 4.0);
    for (double x : loads) {
      SCOPED_TRACE(testing::Message() << "kappa " << kappa << " ec Cu/P " << x);
      const double ball = Limited(BallRadial(k, x));
      const double roller = Limited(RollerRadial(k, x));
      EXPECT_NEAR(LifeFactorIso(kappa, x, TRollingElements::Balls, false), ball, 1e-9 * ball);
      EXPECT_NEAR(LifeFactorIso(kappa, x, TRollingElements::Rollers, false), roller, 1e-9 * roller);
      // Thrust bearings: the same curves with Cu/(3 Pa) and Cu/(2.5 Pa).
      EXPECT_NEAR(LifeFactorIso(kappa, x, TRollingElements::Balls, true),
                  Limited(BallRadial(k, x / 3)), 1e-9 * ball);
      EXPECT_NEAR(LifeFactorIso(kappa, x, TRollingElements::Rollers, true),
                  Limited(RollerRadial(k, x / 2.5)), 1e-9 * roller);
    }
  }
  // Without contamination margin the factor is 0.1 whatever the lubrication.
  EXPECT_NEAR(LifeFactorIso(2, 0, TRollingElements::Balls, false), 0.1L, 1e-15L);
  // Below 0.1 κ counts as 0.1; the curves meet where the ranges change.
  EXPECT_EQ(LifeFactorIso(0.02L, 0.1L, TRollingElements::Rollers, false),
            LifeFactorIso(0.1L, 0.1L, TRollingElements::Rollers, false));
  // (within the rounding of the printed constants).
  for (Real kappa : {0.4L, 1.0L}) {
    for (TRollingElements e : {TRollingElements::Balls, TRollingElements::Rollers}) {
      const Real at = LifeFactorIso(kappa, 0.1L, e, false);
      EXPECT_NEAR(LifeFactorIso(kappa - 1e-12L, 0.1L, e, false), at, 1e-3L * at);
    }
  }
  // A clean, well lubricated bearing far below its fatigue limit: 50.
  EXPECT_EQ(LifeFactorIso(4, 2, TRollingElements::Balls, false), 50);
  EXPECT_EQ(LifeFactorIso(4, 2, TRollingElements::Rollers, false), 50);
}

TEST(ModifiedLifeFactor, ContaminationGuidesDependOnTheMeanDiameter) {
  EXPECT_EQ(ContaminationGuide(1, 50), 1);
  EXPECT_EQ(ContaminationGuide(3, 72.5L), 0.55L);
  EXPECT_EQ(ContaminationGuide(3, 100), 0.7L);
  EXPECT_EQ(ContaminationGuide(7, 300), 0);
  EXPECT_EQ(ContaminationGuide(0, 50), 0);
  EXPECT_EQ(ContaminationGuide(8, 50), 0);
  for (int level = 1; level < kContaminationLevels; ++level) {
    EXPECT_GT(ContaminationGuide(level, 50), ContaminationGuide(level + 1, 50));
  }
}

class ModifiedLifeTest : public ::testing::Test {
 protected:
  // A 6309 as the catalogue gives it (C 55300 N, Pu 1340 N) in oil of
  // 20 mm²/s at its operating temperature.
  TRollingBearing& Bearing6309() {
    TRollingBearing& b = ws.model.Supports.Bearings[1];
    b = TRollingBearing{};
    b.BearingType = 1;
    b.Designation = "6309";
    b.d = 45, b.D = 100, b.B = 25;
    b.C = 55300, b.C0 = 31500;
    b.CatalogueValue(4) = 9500;
    b.CatalogueValue(9) = 1340;
    b.NuN = 20, b.Theta = 40;
    b.Clearance = 1;
    b.X = 1, b.Y = 0;
    b.FrMin = 1e9L;
    b.A23Mode = kModifiedLifeMode;
    b.ModifiedLife.ContaminationLevel = 0;
    b.ModifiedLife.EcEntered = 0.8L;
    return b;
  }

  ScriptedUi ui;
  Workspace ws{ui};
};

// A bearing maker's worked example: a 6309 at 3000 1/min under 10 kN
// radial, oil of 20 mm²/s, very clean (ec 0.8): L10 169 million
// revolutions, 940 h. The modified life takes aISO of the calculated κ.
TEST_F(ModifiedLifeTest, CatalogueExampleOfADeepGrooveBallBearing) {
  TRollingBearing& b = Bearing6309();
  BearingLife(ws, 1, 2, 1, 3000, 0, 10000);
  ASSERT_FALSE(ws.messages.AbortFlag);
  EXPECT_NEAR(b.L10, 169.1L, 0.05L);
  EXPECT_NEAR(b.L10 * 1e6L / 3000 / 60, 940, 0.5L);
  const TBearingModifiedLife& m = b.ModifiedLife;
  EXPECT_EQ(m.Ec, 0.8L);
  EXPECT_EQ(m.Cu, 1340);
  // dm 72.5 mm: ν1 = 4500/√(n·dm).
  EXPECT_NEAR(b.Nu1, 4500 / std::sqrt(3000 * 72.5L), 1e-12L);
  EXPECT_NEAR(m.KappaUsed, 20 / b.Nu1, 1e-9L);
  const double a = BallRadial(static_cast<double>(m.KappaUsed), 0.8 * 1340 / 10000.0);
  EXPECT_NEAR(m.aIso, a, 1e-9 * a);
  EXPECT_EQ(b.a23, m.aIso);
  EXPECT_NEAR(b.Lna, m.aIso * b.L10, 1e-9L * b.Lna);

  // A reliability of 99 % and a cleanliness level instead of an entered ec.
  b.Reliability = 6;
  b.ModifiedLife.ContaminationLevel = 3;
  BearingLife(ws, 1, 2, 1, 3000, 0, 10000);
  EXPECT_EQ(m.Ec, 0.55L);
  EXPECT_NEAR(b.Lna, 0.21L * m.aIso * b.L10, 1e-9L * b.Lna);
  // A fatigue load limit entered by hand wins over the catalogue's.
  b.ModifiedLife.CuEntered = 2000;
  BearingLife(ws, 1, 2, 1, 3000, 0, 10000);
  EXPECT_EQ(m.Cu, 2000);
}

TEST_F(ModifiedLifeTest, MissingFatigueLimitAndWrongEcNameTheBearing) {
  struct Case {
    void (*change)(TRollingBearing&);
    const char* message;
  };
  const Case cases[] = {
      {[](TRollingBearing& b) { b.CatalogueValue(9) = 0; }, "Fatal  : Pu = 0  Wälzlager 1 (aISO)"},
      {[](TRollingBearing& b) { b.ModifiedLife.EcEntered = 1.5L; },
       "Fatal  : ec hors 0..1  Wälzlager 1 (ec = 1.5)"},
      {[](TRollingBearing& b) { b.ModifiedLife.EcEntered = -0.1L; },
       "Fatal  : ec hors 0..1  Wälzlager 1 (ec = -0.1)"},
      {[](TRollingBearing& b) { b.ModifiedLife.ContaminationLevel = 9; },
       "Fatal  : ec  Wälzlager 1 (9)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ClearErrors(ws.messages);
    ws.messages.AbortFlag = false;
    c.change(Bearing6309());
    BearingLife(ws, 1, 2, 1, 3000, 0, 10000);
    ASSERT_EQ(ws.messages.ErrorCount, 1);
    EXPECT_EQ(ws.messages.FullError(1), Oem(c.message));
    EXPECT_TRUE(ws.messages.AbortFlag);
    EXPECT_EQ(ws.model.Supports.Bearings[1].Lna, 0);
  }
}

}  // namespace
}  // namespace zod9
