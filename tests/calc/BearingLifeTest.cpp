#include <gtest/gtest.h>

#include <cmath>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "calc/BearingLife.h"
#include "calc/ClearanceTable.h"
#include "calc/ShaftFixtures.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

class BearingLifeTest : public ::testing::Test {
 protected:
  BearingLifeTest() { ws.settings.DbfDir = ZOD9_DATA_DIR; }

  // A 6205 (catalogue: C 14800 N, C0 7800 N, limiting speed 18000) in oil
  // of 68 mm²/s at 40 °C, so that the operating viscosity equals NuN.
  TRollingBearing& Bearing6205(int k = 1) {
    TRollingBearing& b = ws.model.Supports.Bearings[k];
    b = TRollingBearing{};
    b.BearingType = 1;
    b.Designation = "6205";
    b.d = 25, b.D = 52, b.B = 15;
    b.C = 14800, b.C0 = 7800;
    b.CatalogueValue(4) = 18000;
    b.NuN = 68, b.Theta = 40;
    b.Clearance = 2;
    b.FrMin = 1e9L;  // no minimum-load warning unless a test wants one
    return b;
  }

  bool HasError(const std::string& text) const {
    for (int i = 1; i <= ws.messages.ErrorCount; ++i)
      if (ws.messages.Error(i).find(text) != std::string::npos) return true;
    return false;
  }

  ScriptedUi ui;
  Workspace ws{ui};
};

TEST_F(BearingLifeTest, DeepGrooveWithoutAxialLoadCarriesTheRadialLoadAlone) {
  TRollingBearing& b = Bearing6205();
  BearingLife(ws, 1, 2, 1, 1500, 0, 2000);
  EXPECT_EQ(b.X, 1);
  EXPECT_EQ(b.Y, 0);
  EXPECT_EQ(b.P, 2000);
  EXPECT_EQ(b.P0, 2000);
  // L10 = (C/P)³ = 7.4³ million revolutions, by hand.
  EXPECT_NEAR(b.L10, 405.224L, 1e-3L);
  EXPECT_NEAR(b.S, 7.4L, 1e-12L);
  EXPECT_NEAR(b.S0, 3.9L, 1e-12L);
  // θ = 40 °C: the operating viscosity is the nominal one.
  EXPECT_NEAR(b.NuB, 68, 1e-9L);
  // ν1 = 4500/√(n·dm) for n ≥ 1000, dm = 38.5 mm.
  EXPECT_NEAR(b.Nu1, 4500 / std::sqrt(1500.0L * 38.5L), 1e-9L);
  EXPECT_NEAR(b.Kappa, b.NuB / b.Nu1, 1e-12L);
  EXPECT_NEAR(b.Lna, b.L10 * b.a23, 1e-9L);
  // FaPerm = C0·at with at = 0.5 for a 62 series bearing above 10 mm bore.
  EXPECT_EQ(b.FaPerm, 3900);
  EXPECT_EQ(ws.messages.ErrorCount, 0);
}

TEST_F(BearingLifeTest, AxialLoadTakesTheFactorsOfTheClearanceTable) {
  TRollingBearing& b = Bearing6205();
  // Fa/C0 = 0.07 lies halfway between the records 0.056 and 0.084 of normal
  // clearance (Y 1.71 and 1.55); Fa/Fr = 0.546 is above both e values.
  BearingLife(ws, 1, 2, 1, 1500, 546, 1000);
  EXPECT_NEAR(b.X, 0.56L, 1e-12L);
  EXPECT_NEAR(b.Y, 1.63L, 1e-12L);
  EXPECT_NEAR(b.P, 0.56L * 1000 + 1.63L * 546, 1e-9L);
  // 0.6·Fr + 0.5·Fa = 873 N stays below Fr.
  EXPECT_EQ(b.P0, 1000);

  // C3 clearance has the higher e: the same loads stay below it.
  b.Clearance = 3;
  BearingLife(ws, 1, 2, 1, 1500, 300, 1000);
  EXPECT_EQ(b.X, 1);
  EXPECT_EQ(b.Y, 0);
}

// X and Y from the clearance file of the choice, read as a run reads it.
bool Clearance(Workspace& ws, int clearance, Real C0, Real Fa, Real Fr, Real& X, Real& Y) {
  return ClearanceFactors(ReadClearanceTable(ws.settings.DbfDir, clearance), ws.messages, C0, Fa,
                          Fr, X, Y) == TClearanceLookup::Found;
}

TEST_F(BearingLifeTest, ClearanceFileBeyondItsLastRecordAndWithoutLoad) {
  Real X = 7, Y = 7;
  // Fa/C0 above the last record (0.56) gives the last record's pair.
  ASSERT_TRUE(Clearance(ws, 2, 1000, 900, 100, X, Y));
  EXPECT_NEAR(X, 0.56L, 1e-12L);
  EXPECT_NEAR(Y, 1.00L, 1e-12L);
  // Fr = 0 takes the second pair.
  ASSERT_TRUE(Clearance(ws, 4, 1000, 14, 0, X, Y));
  EXPECT_NEAR(X, 0.44L, 1e-12L);
  EXPECT_NEAR(Y, 1.47L, 1e-12L);

  X = Y = 7;
  EXPECT_FALSE(Clearance(ws, 2, 0, 10, 10, X, Y));
  EXPECT_FALSE(Clearance(ws, 2, 1000, 0, 0, X, Y));
  EXPECT_EQ(X, 7);
  EXPECT_EQ(Y, 7);
  EXPECT_TRUE(HasError("Fatal  : C0 = 0 !"));
  EXPECT_TRUE(HasError("Fatal  : Fr=0, Fa=0 !"));
}

TEST_F(BearingLifeTest, MissingClearanceFileStopsWithTheFileMessage) {
  test::TTempDir empty;
  ws.settings.DbfDir = empty.Dir();
  TRollingBearing& b = Bearing6205();
  b.X = 0.3L, b.Y = 0.4L;
  BearingLife(ws, 1, 2, 1, 1500, 100, 1000);
  EXPECT_TRUE(ws.messages.AbortFlag);
  ASSERT_EQ(ui.Boxes(TBoxKind::Error).size(), 1u);
  EXPECT_NE(ui.Boxes(TBoxKind::Error)[0].find("rikula_n.hdf"), std::string::npos);
  EXPECT_EQ(b.X, 0.3L);
  EXPECT_EQ(b.L10, 0);
}

TEST_F(BearingLifeTest, LifeFactorFollowsTheViscosityRatio) {
  EXPECT_NEAR(LifeFactorA23(1), 1, 1e-15L);
  EXPECT_EQ(LifeFactorA23(4), 2.5L);
  EXPECT_NEAR(LifeFactorA23(3.9999L), 2.497L, 1e-3L);
  EXPECT_NEAR(LifeFactorA23(0.5L), std::pow(0.5L, 1.75L), 1e-15L);
  // The two branches meet near κ = 0.4 (0.199 against 0.201).
  EXPECT_NEAR(LifeFactorA23(0.3999L), LifeFactorA23(0.4L), 3e-3L);
  // Warmer oil is thinner; 40 °C returns the nominal viscosity.
  EXPECT_NEAR(OperatingViscosity(100, 40), 100, 1e-9L);
  EXPECT_LT(OperatingViscosity(100, 80), 30);
  EXPECT_GT(OperatingViscosity(100, 80), 15);
}

TEST_F(BearingLifeTest, ReliabilityAndEnteredA23ScaleTheModifiedLife) {
  TRollingBearing& b = Bearing6205();
  b.Reliability = 6;
  b.A23Mode = 2;
  b.a23 = 1.7L;
  BearingLife(ws, 1, 2, 1, 1500, 0, 2000);
  EXPECT_EQ(b.a23, 1.7L);
  EXPECT_NEAR(b.Lna, 0.21L * b.L10 * 1.7L, 1e-9L);

  b.A23Mode = 4;
  BearingLife(ws, 1, 2, 1, 1500, 0, 2000);
  EXPECT_TRUE(HasError("Erreur : a23 mode"));
}

struct TTypeCase {
  int type;
  const char* designation;
  int supportCode;
  Real Fa, Fr;
  Real P0, P, Frm, FaPerm;
  bool cubic;  // ball bearing life exponent 3
};

// Catalogue values of the cases: e 0.3, Y1 2, Y2 3, Y0 2.2, Y 1.6 (type 6),
// C 50000, C0 40000, d 40, D 80, B 20, reference speed 6000, n 1500, ν 68.
class BearingTypeRules : public BearingLifeTest, public ::testing::WithParamInterface<TTypeCase> {};

TEST_P(BearingTypeRules, GiveTheEquivalentLoadsOfTheType) {
  const TTypeCase& c = GetParam();
  TRollingBearing& b = ws.model.Supports.Bearings[1];
  b = TRollingBearing{};
  b.BearingType = static_cast<Code>(c.type);
  b.Designation = c.designation;
  b.d = 40, b.D = 80, b.B = 20, b.C = 50000, b.C0 = 40000;
  b.CatalogueValue(4) = 6000;
  b.CatalogueValue(15) = 0.3L, b.CatalogueValue(16) = 2, b.CatalogueValue(17) = 3;
  b.CatalogueValue(18) = 2.2L;
  b.Y = 1.6L;
  b.NuN = 68, b.Theta = 40;
  BearingLife(ws, 1, c.supportCode, 1, 1500, c.Fa, c.Fr);
  EXPECT_NEAR(b.P0, c.P0, 1e-6L) << c.designation;
  EXPECT_NEAR(b.P, c.P, 1e-6L) << c.designation;
  EXPECT_NEAR(b.Frm, c.Frm, 1e-3L) << c.designation;
  EXPECT_NEAR(b.FaPerm, c.FaPerm, 1e-6L) << c.designation;
  EXPECT_NEAR(b.L10, std::pow(50000 / c.P, c.cubic ? 3.0L : 10.0L / 3), 1e-6L) << c.designation;
}

// Ball minimum load kr·(n·ν/1000)^(2/3)·(dm/100)² with n·ν/1000 = 102, dm = 60.
const Real kBall = std::pow(102.0L, 2.0L / 3) * 0.36L;

INSTANTIATE_TEST_SUITE_P(
    Types, BearingTypeRules,
    ::testing::Values(
        // Self-aligning ball: e 0.3 < Fa/Fr 0.5 → 0.65·Fr + Y2·Fa; kr 40 for the 12 series.
        TTypeCase{2, "1208 ETN9", 2, 500, 1000, 1000 + 2.2L * 500, 650 + 1500, 40 * kBall,
                  3 * 20 * 40, true},
        TTypeCase{2, "1208 ETN9", 2, 200, 1000, 1000 + 2.2L * 200, 1000 + 400, 40 * kBall, 2400,
                  true},
        TTypeCase{3, "HK4020", 2, 100, 1000, 1000, 1000, 1000, 0, false},
        TTypeCase{4, "NK40/20", 2, 0, 1000, 1000, 1000, 1000, 0, false},
        // Cylindrical NUP..EC: e 0.2 (no 22/23), kr 150, FaPerm 1.5·C0·10⁴/(n·(d+D)) − 0.15·Fr.
        TTypeCase{5, "NUP 208 ECP", 2, 500, 1000, 1000, 920 + 200, 150 * (6 + 4 * 0.25L) * 0.36L,
                  1.5L * 40000 * 10000 / (1500 * 120) - 150, false},
        TTypeCase{5, "NU 2208 ECP", 2, 250, 1000, 1000, 1000, 200 * 7 * 0.36L, 0, false},
        // Tapered: Fa/Fr 0.5 ≥ e → 0.4·Fr + Y·Fa.
        TTypeCase{6, "32208 J2", 2, 500, 1000, 500 + 2.2L * 500, 400 + 800, 1000, 50000, false},
        // Spherical: e 0.3 < 0.5 → 0.67·Fr + Y2·Fa.
        TTypeCase{7, "22208 E", 2, 500, 1000, 1000 + 1100, 670 + 1500, 1000, 2400, false},
        // Angular contact, paired (support code 3) and single; kr 80 for 72..B.
        TTypeCase{8, "7208 BECBP", 3, 1500, 1000, 1000 + 780, 570 + 1395, 95 * kBall, 50000, true},
        TTypeCase{8, "7208B", 2, 500, 1000, 1000, 1000, 80 * kBall, 50000, true},
        TTypeCase{8, "7308B", 2, 1500, 1000, 1000, 350 + 855, 90 * kBall, 50000, true}));

TEST_F(BearingLifeTest, FindingsOfTheChecks) {
  TRollingBearing& b = Bearing6205();
  b.FrMin = 1;
  b.Theta = 130;
  BearingLife(ws, 1, 2, 1, 20000, 5000, 2000);
  EXPECT_TRUE(HasError(Oem("Zulässige Drehzahl Lager 1 !")));
  EXPECT_TRUE(HasError("Mindestbelastung Lager 1 ! ("));
  EXPECT_TRUE(HasError("Zul.Axialkraft Lager 1 !"));
  EXPECT_TRUE(HasError("Averti.: Temperatur 1 !"));
  EXPECT_FALSE(ws.messages.FatalFlag);
}

// Without an entered operating minimum the radial load at the support is compared.
TEST_F(BearingLifeTest, MinimumLoadCheckWithoutAnEnteredMinimum) {
  struct Case {
    Real frMin, fr;
    bool warned;
  };
  for (const Case c :
       {Case{0, 2000, false}, Case{0, 1, true}, Case{5000, 2000, false}, Case{1, 2000, true}}) {
    ws.messages.ErrorCount = 0;
    TRollingBearing& b = Bearing6205();
    b.FrMin = c.frMin;
    BearingLife(ws, 1, 2, 1, 1500, 0, c.fr);
    ASSERT_GT(b.Frm, 1);
    ASSERT_LT(b.Frm, 2000);
    const Real compared = c.frMin > 0 ? c.frMin : c.fr;
    const std::string text = "Mindestbelastung Lager 1 ! (" + FormatSig(ws.settings, b.Frm) + ">" +
                             FormatSig(ws.settings, compared) + ")";
    EXPECT_EQ(HasError(text), c.warned) << c.frMin << " " << c.fr;
    EXPECT_EQ(HasError("Mindestbelastung"), c.warned) << c.frMin << " " << c.fr;
  }
}

// A bearing whose life cannot be found is refused with a message that names
// the bearing and the value; in the calculation that makes the results
// unusable (fatal), so that no output goes without saying why.
TEST_F(BearingLifeTest, UndefinedBearingSpeedAndViscosityAreFatal) {
  struct Case {
    void (*change)(TRollingBearing&);
    long double speed;    // 1/min
    const char* message;  // whole, as written in the source
  };
  const Case cases[] = {
      {[](TRollingBearing& b) { b.D = 0; }, 1500, "Fatal  : Wälzlager undefiniert ! (2: D = 0)"},
      {[](TRollingBearing& b) { b.d = 0; }, 1500, "Fatal  : Wälzlager undefiniert ! (2: d = 0)"},
      {[](TRollingBearing& b) { b.D = b.d = 0; }, 1500,
       "Fatal  : Wälzlager undefiniert ! (2: D = d = 0)"},
      {[](TRollingBearing& b) { b.BearingType = 9; }, 1500,
       "Fatal  : Wälzlager undefiniert ! (2: type 9)"},
      {[](TRollingBearing& b) { b.BearingType = 0; }, 1500,
       "Fatal  : Wälzlager undefiniert ! (2: type 0)"},
      {[](TRollingBearing& b) { b.NuN = 0; }, 1500,
       "Fatal  : Viskosität Wälzlager 2 ! (nue n = 0)"},
      {[](TRollingBearing& b) { b.NuN = -1; }, 1500,
       "Fatal  : Viskosität Wälzlager 2 ! (nue n = -1)"},
      {[](TRollingBearing& b) { b.Theta = -1e300L; }, 1500,
       "Fatal  : Viskosität Wälzlager 2 ! (theta = -1E300)"},
      {[](TRollingBearing&) {}, 0, "Fatal  : n = 0 !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The bearing alone, as the operating-data dialog evaluates it.
    ClearErrors(ws);
    ws.messages.AbortFlag = false;
    c.change(Bearing6205(2));
    BearingLife(ws, 2, 2, 1, c.speed, 0, 2000);
    ASSERT_EQ(ws.messages.ErrorCount, 1);
    EXPECT_EQ(ws.messages.FullError(1), Oem(c.message));
    EXPECT_TRUE(ws.messages.AbortFlag);
    EXPECT_EQ(ws.messages.FatalFlag, c.speed == 0);
    EXPECT_EQ(ws.model.Supports.Bearings[2].L10, 0);

    // In the calculation (where the model check sees a temperature beyond
    // any use first).
    if (Oem(c.message).find("theta") != std::string::npos) continue;
    test::UniformShaft(ws.model, 1000, 40);
    ws.model.PointForces.count = 0;
    ws.model.PointForces.Append({3000, 250, 0, "F"});
    ws.model.Drive.Speed = c.speed / 60;
    Bearing6205(1);
    c.change(Bearing6205(2));
    Calculate(ws);
    EXPECT_TRUE(ws.messages.FatalFlag);
    EXPECT_TRUE(HasError(Oem(c.message).substr(0, kErrorTextLength)));
  }
}

// Loads there are, but factors X = Y = 0 give no equivalent load: the list
// says so (and every output with it); "no forces" only when there are none.
TEST_F(BearingLifeTest, NoLoadFactorsMeansNoLife) {
  struct Case {
    long double fa, fr;
    const char* message;
  };
  for (const Case& c : {Case{0, 2000, "Fatal  : X, Y = 0  Wälzlager 1"},
                        Case{0, 0, "Fatal  : Keine Kräfte definiert !"}}) {
    SCOPED_TRACE(c.message);
    ClearErrors(ws);
    TRollingBearing& b = Bearing6205();
    b.Clearance = 1;
    b.X = b.Y = 0;
    BearingLife(ws, 1, 2, 1, 1500, c.fa, c.fr);
    EXPECT_TRUE(ui.Boxes(TBoxKind::Error).empty());
    EXPECT_TRUE(ws.messages.FatalFlag);
    EXPECT_TRUE(HasError(Oem(c.message)));
    EXPECT_TRUE(HasError("Fatal  : P = 0  W"));
  }
}

TEST_F(BearingLifeTest, TheCalculationEvaluatesTheBearingsWithTheirReactions) {
  test::UniformShaft(ws.model, 1000, 40);
  ws.model.PointForces.Append({3000, 250, 0, "F"});
  ws.model.Drive.Speed = 25;  // 1500 1/min
  Bearing6205(1);
  Bearing6205(2);
  ASSERT_TRUE(Calculate(ws));
  const TShaftResults& r = ws.results;
  // Reactions 2250 N at A and 750 N at B; no axial load.
  EXPECT_NEAR(ws.model.Supports.Bearings[1].P, std::fabs(r.Reaction[1]), 1e-6L);
  EXPECT_NEAR(ws.model.Supports.Bearings[1].P, 2250, 1);
  EXPECT_NEAR(ws.model.Supports.Bearings[2].P, 750, 1);
  EXPECT_GT(ws.model.Supports.Bearings[2].L10, ws.model.Supports.Bearings[1].L10);
}

}  // namespace
}  // namespace zod9
