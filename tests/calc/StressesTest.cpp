// Stresses and safeties, each checked against the formulas of the method
// worked out here from the station's moments and forces.

#include <gtest/gtest.h>

#include <cmath>

#include "calc/Din743.h"
#include "calc/ShaftFixtures.h"
#include "calc/StationGrid.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

using Real = long double;
// Pi to long double precision, so the expected sections and inertias below carry no rounding from
// a shorter constant.
constexpr Real kPi = 3.14159265358979323846264338327950288L;
// EXPECT_NEAR takes doubles, so every comparison in these tests is made at double precision even
// though the calculation runs in long double.
double D(Real v) {
  return static_cast<double>(v);
}
// Base-10 logarithm, used by the DIN 743 size, roughness and notch factors below.
Real Lg(Real x) {
  return std::log10(x);
}

// 42CrMo4, quenched and tempered: DIN 743 type 1 with its table strengths.
void Steel42CrMo4(TMaterial& mat) {
  // Strengths the tests read back: SigmaBW 550 gives SD in the nominal mode and SigBWK in DIN 743,
  // Re 900 the yield safety, Rm 1100 the roughness factor and the mean-stress factor psi.
  mat.Din743Type = 1;
  mat.Din743Designation = "42CrMo4";
  mat.MaterialSource = 4;
  mat.Rm = 1100;
  mat.Re = 900;
  mat.SigmaZdW = 440;
  mat.SigmaBW = 550;
  mat.TauTW = 330;
  mat.SigmaW = 440;
  mat.TauW = 330;
  mat.Rz = 10;
  mat.Kv = 1;
}

// Each test starts from a 1000 mm shaft of 40 mm on A at 0 and B at 1000 with the steel above, and
// changes the settings before calling Calculate.
struct StressTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  TShaftModel& m = ws.model;
  TShaftResults& r = ws.results;
  void SetUp() override {
    test::UniformShaft(m, 1000, 40);
    Steel42CrMo4(m.Material);
  }
  // The substr makes a message longer than 36 characters match its stored prefix; a shorter text
  // is compared whole.
  bool Listed(const std::string& text) const {
    for (int i = 1; i <= ws.messages.ErrorCount; ++i) {
      if (ws.messages.Error(i) == text.substr(0, 36)) return true;
    }
    return false;
  }
};

// The overall ratios: the strength over the largest stress, and none for a
// stress that is noise (an axial force of no size), not an astronomical one.
TEST_F(StressTest, OverallRatios) {
  m.Settings.StressMode = 1;
  m.PointForces.Append({1000, 500, 0, "F"});
  // On an area of pi·40²/4 ≈ 1256.6 mm² this force gives a tension of about 8e-304 N/mm², over
  // which a ratio would be astronomical; RatioTension must stay 0.
  m.AxialForces.Append({1e-300L, 0, "Fx"});
  ASSERT_TRUE(Calculate(ws));
  // Mb = F L / 4 in the middle of the span, Wb = pi d^3 / 32.
  const Real sigB = 1000 * 1000 / 4 / (kPi * 40 * 40 * 40 / 32);
  // sigB = 250000 / 6283.2 ≈ 39.79 N/mm², so the expected ratio is 550 / 39.79 ≈ 13.8.
  EXPECT_NEAR(D(r.RatioBending), D(550 / sigB), 1e-3 * D(550 / sigB));
  EXPECT_EQ(r.RatioTension, 0);
}

TEST_F(StressTest, NominalStressesOnAPlainShaft) {
  // The force at 30 degrees loads both planes, so SigB takes the hypot of Mxy and Mxz while SigBxy
  // uses Mxy alone.
  m.PointForces.Append({1000, 500, 30, "F"});
  // The two torques sum to zero, so the shaft is twisted only between 200 and 800, and station 100
  // checks a stress without torsion.
  m.Torques.Append({2e5L, 200, "T1"});
  m.Torques.Append({-2e5L, 800, "T2"});
  m.Material.Alpha0 = 0.7L;
  ASSERT_TRUE(Calculate(ws));
  // I = pi/64·40⁴ ≈ 125664 mm⁴; bending uses M/I·20 with 20 the outer radius, torsion T/I·10,
  // which is T·20 over the polar 2·I.
  const Real inertia = kPi / 64 * std::pow(40.0L, 4);
  for (int i : {100, 300, 499, 501, 700}) {
    const TStationResult& st = r.Station(i);
    const TStationResult& prev = r.Station(i - 1);
    EXPECT_NEAR(D(st.SigBxy), D(std::fabs(st.Mxy) / inertia * 20), 1e-9) << i;
    EXPECT_NEAR(D(st.SigB), D(std::hypot(st.Mxy, st.Mxz) / inertia * 20), 1e-9) << i;
    EXPECT_NEAR(D(st.Tau), D(std::fabs(st.T) / inertia * 10), 1e-9) << i;
    // Hypothesis 3: sqrt(sigma² + 3 (alpha0 tau)²).
    const Real tau = 0.7L * st.Tau;
    EXPECT_NEAR(D(st.SigV), D(std::sqrt(st.SigB * st.SigB + 3 * tau * tau)), 1e-9) << i;
    // The safety of a station is taken against the larger equivalent stress of it and the station
    // before, so it covers the segment ending there.
    EXPECT_NEAR(D(st.SD), D(550 / std::max(prev.SigV, st.SigV)), 1e-9) << i;
    // In this mode the yield safety is expected to equal the fatigue safety.
    EXPECT_EQ(st.SF, st.SD);
  }
  // A single section has no step, so all six factors, alpha and beta for the three load kinds,
  // stay 1.
  for (Real f : m.Sections[1].SectionFactors) EXPECT_EQ(f, 1);  // no shoulder
  // The last station repeats the safety of station 999 rather than getting one of its own.
  EXPECT_EQ(r.Station(1000).SD, r.Station(999).SD);
}

TEST_F(StressTest, DinFatigueUnderStaticTorqueDependsOnBendingAlone) {
  m.Settings.StressMode = 4;
  m.Settings.TorqueLoadKind = 3;
  m.PointForces.Append({4000, 500, 0, "F"});
  m.Torques.Append({3e5L, 100, "T1"});
  m.Torques.Append({-3e5L, 900, "T2"});
  ASSERT_TRUE(Calculate(ws));
  // Choosing DIN 743 is expected to set the strength hypothesis to 3 in the material.
  EXPECT_EQ(m.Material.Hypothesis, 3);
  const int i = 300;
  const TStationResult& st = r.Station(i);
  const TStationResult& prev = r.Station(i - 1);
  // DIN 743 factors at d = 40 for a type 1 steel, Rz 10.
  const Real k1 = 1 - 0.26L * Lg(40.0L / 32);
  const Real k2 = 1 - 0.2L * Lg(40 / 7.5L) / Lg(20);
  const Real kf = 1 - 0.22L * Lg(10) * (Lg(1100.0L / 20) - 1);
  const Real sigBWK = k1 * 550 / (1 / kf + 1 / k2 - 1);
  EXPECT_NEAR(D(st.SigBWK), D(sigBWK), 1e-9);
  // Torsion is static: no torsional amplitude; the bending ADK stays at SigBWK.
  const Real sd = sigBWK / std::max(prev.SigB, st.SigB);
  EXPECT_NEAR(D(st.SD), D(sd), 1e-9);
  // At the station of the smallest safety the mean stress is sqrt(3)·tau.
  const TStationResult& worst = r.Station(r.StationMinSD);
  EXPECT_NEAR(D(r.SigMvAtMinSD), D(std::sqrt(3.0L) * worst.Tau), 1e-9);
  EXPECT_NEAR(D(r.MinSD), D(worst.SD), 1e-12);
  // Yield: solid shaft, K2F 1.2 for bending and torsion.
  const Real maxB = std::max(prev.SigB, st.SigB), maxT = std::max(prev.Tau, st.Tau);
  // Each term is a load over its yield limit; at d = 40 these are 0.9748·1.2·900 ≈ 1052.8 N/mm² in
  // bending and 0.577 of that in torsion, and SF is 1/sqrt of the sum.
  const Real q =
      std::pow(maxB / (k1 * 1.2L * 900), 2) + std::pow(maxT / (k1 * 1.2L * 900 * 0.577L), 2);
  EXPECT_NEAR(D(st.SF), D(1 / std::sqrt(q)), 1e-9);
}

// The shoulder of a step from 50 to 40 mm with a 2 mm radius.
struct ShoulderTest : StressTest {
  // The step from 50 to 40 mm at 400 is expected to be rated with the 2 mm of the first section,
  // and its factors land on the second section.
  void SetUp() override {
    StressTest::SetUp();
    m.SectionCount = 2;
    m.Sections[1] = {0, 50, 50, 0, 0, 2};
    m.Sections[2] = {400, 40, 40, 0, 0, 0.5L};
    SetEndMarker(m);
    m.PointForces.Append({3000, 500, 0, "F"});
    m.Torques.Append({2e5L, 100, "T1"});
    m.Torques.Append({-2e5L, 900, "T2"});
  }
};

TEST_F(ShoulderTest, Din743) {
  m.Settings.StressMode = 4;
  ASSERT_TRUE(Calculate(ws));
  EXPECT_FALSE(ws.messages.FatalFlag);
  // t = (50 − 40)/2 = 5 mm is the depth of the step.
  const Real bigD = 50, d = 40, rad = 2, t = 5;
  // Index 0 is tension, 1 bending and 2 torsion, the order SectionFactors uses, with beta at 3 +
  // j.
  const Real a[] = {0.62L, 0.62L, 3.4L}, b[] = {3.5L, 5.8L, 19}, c[] = {0, 0.2L, 1},
             z[] = {0, 3, 2};
  // k1 here is taken at the larger diameter 50 (0.9496) for the yield limit in the support figure
  // n.
  const Real k1 = 1 - 0.26L * Lg(bigD / 32);
  // phi = 1/(4·sqrt(2.5) + 2) ≈ 0.120.
  const Real phi = 1 / (4 * std::sqrt(t / rad) + 2);
  Real alpha[3], beta[3];
  for (int j = 0; j < 3; ++j) {
    alpha[j] =
        1 + 1 / std::sqrt(a[j] * rad / t + 2 * b[j] * (rad / d) * std::pow(1 + 2 * rad / d, 2) +
                          c[j] * std::pow(rad / t, z[j]) * (d / bigD));
    // The stress gradient at r = 2 is 2.3·1.120/2 ≈ 1.29 per mm for tension and bending, 0.575 per
    // mm for torsion.
    const Real gradient = j == 2 ? 1.15L / rad : 2.3L * (1 + phi) / rad;
    const Real yield = j == 2 ? 1.2L * k1 * 900 * 0.577L : k1 * 900;
    const Real n = 1 + std::sqrt(gradient) * std::pow(10.0L, -0.33L - yield / 712);
    // Beta is alpha reduced by the support figure, but never below 1.
    beta[j] = std::max(alpha[j] / n, 1.0L);
    EXPECT_NEAR(D(m.Sections[2].SectionFactors[j]), D(alpha[j]), 1e-12) << j;
    EXPECT_NEAR(D(m.Sections[2].SectionFactors[3 + j]), D(beta[j]), 1e-12) << j;
  }
  // The first station of the 40 mm section carries the shoulder.
  const int i = 400;
  // Station 400 still belongs to the 50 mm section; 401 is the first of the 40 mm one.
  ASSERT_EQ(r.Geometry.section[i + 1], 2);
  const int s = i + 1;
  const TStationResult& st = r.Station(s);
  const Real k1d = 1 - 0.26L * Lg(d / 32), k2 = 1 - 0.2L * Lg(d / 7.5L) / Lg(20);
  // Rz is 10 and log10(10) is 1, so the roughness term drops out.
  const Real kf = 1 - 0.22L * (Lg(1100.0L / 20) - 1);
  const Real kft = 0.575L * kf + 0.425L;
  const Real sigBWK = k1d * 550 / (1 / kf + beta[1] / k2 - 1);
  const Real tauTWK = k1d * 330 / (1 / kft + beta[2] / k2 - 1);
  EXPECT_NEAR(D(st.SigBWK), D(sigBWK), 1e-9);
  EXPECT_NEAR(D(st.TauTWK), D(tauTWK), 1e-9);
  // The station before the shoulder takes the smaller allowables.
  EXPECT_EQ(r.Station(s - 1).SigBWK, st.SigBWK);
  // Fatigue with alternating torsion (kind 3 is the default: static torsion).
  const TStationResult& prev = r.Station(s - 1);
  // psi = sigBWK/(2·1100 − sigBWK), the mean-stress sensitivity.
  const Real tensile = 2 * 1 * 1100;
  const Real sigMv = std::sqrt(3.0L) * st.Tau;
  const Real psiB = sigBWK / (tensile - sigBWK);
  const Real adkB = std::max(sigBWK / (psiB * sigMv / st.SigB + 1), sigBWK);
  const Real maxB = std::max(prev.SigB, st.SigB);
  const Real sdHere = adkB / maxB;
  const Real q = std::pow(maxB / (k1d * 1.2L * 900), 2) +
                 std::pow(std::max(prev.Tau, st.Tau) / (k1d * 1.2L * 900 * 0.577L), 2);
  const Real sfHere = 1 / std::sqrt(q);
  EXPECT_NEAR(D(st.SD), D(sdHere), 1e-9);
  EXPECT_NEAR(D(st.SF), D(sfHere), 1e-9);
  // The station before the shoulder must be no safer than the first station after it.
  EXPECT_LE(prev.SD, st.SD);
}

TEST_F(ShoulderTest, Dubbel) {
  m.Settings.StressMode = 2;
  // SurfaceOk multiplies the nominal stress (the 1.2 below) and EtaK turns alpha into beta as 1 +
  // 0.8·(alpha − 1).
  m.Material.SurfaceOk = 1.2L;
  m.Material.EtaK = 0.8L;
  ASSERT_TRUE(Calculate(ws));
  const Real d = 40, rad = 2, t = 5, half = d / 2;
  const Real A[] = {0.44L, 0.40L, 0.40L}, B[] = {2.0L, 6.0L, 25.0L}, C[] = {0.3L, 0.8L, 0.2L};
  const Real k[] = {0.6L, 0.4L, 0.45L}, l[] = {2.2L, 2.75L, 2.25L}, mm[] = {1.6L, 1.5L, 2.0L};
  Real beta[3];
  for (int j = 0; j < 3; ++j) {
    // Here ar = 20/2 = 10 and tr = 5/2 = 2.5.
    const Real ar = half / rad, tr = t / rad;
    const Real alpha = 1 + 1 / std::sqrt(A[j] / std::pow(tr, k[j]) +
                                         B[j] * std::pow((1 + ar) / std::pow(ar, 1.5L), l[j]) +
                                         C[j] * ar / (std::pow(tr, mm[j]) * (ar + tr)));
    beta[j] = 1 + 0.8L * (alpha - 1);
    EXPECT_NEAR(D(m.Sections[2].SectionFactors[j]), D(alpha), 1e-12) << j;
    EXPECT_NEAR(D(m.Sections[2].SectionFactors[3 + j]), D(beta[j]), 1e-12) << j;
  }
  const int s = 401;
  const TStationResult& st = r.Station(s);
  const TStationResult& prev = r.Station(s - 1);
  const Real inertia = kPi / 64 * std::pow(d, 4);
  const Real nominal = std::fabs(st.Mxy) / inertia * 20 * 1.2L;
  // In this mode SigBxy is a notch stress: the larger of the previous station's value and the
  // nominal one, times beta for bending.
  EXPECT_NEAR(D(st.SigBxy), D(std::max(prev.SigBxy, nominal) * beta[1]), 1e-9);
}

TEST(ShoulderFactors, WithoutRadius) {
  // Both methods must flag a real step with no radius as fatal and fall back to factors of 1,
  // while equal diameters need no radius.
  for (bool din : {true, false}) {
    ScriptedUi ui;
    Workspace ws(ui);
    Steel42CrMo4(ws.model.Material);
    const TShoulderFactors f =
        din ? ShoulderFactorsDin743({ws.model, ws.messages, ws.settings}, 50, 40, 0, 0)
            : ShoulderFactorsDubbel({ws.model, ws.messages, ws.settings}, 50, 40, 0);
    EXPECT_EQ(ws.messages.Error(1), "Fatal  : Rayon transitionel = 0 !");
    EXPECT_TRUE(ws.messages.FatalFlag);
    EXPECT_EQ(f.alpha[1], 1);
    // A smooth join is no shoulder: no message, whatever the radius.
    ScriptedUi ui2;
    Workspace smooth(ui2);
    Steel42CrMo4(smooth.model.Material);
    const TShoulderFactors g =
        din ? ShoulderFactorsDin743({smooth.model, smooth.messages, smooth.settings}, 40, 40, 0, 0)
            : ShoulderFactorsDubbel({smooth.model, smooth.messages, smooth.settings}, 40, 40, 0);
    EXPECT_EQ(smooth.messages.ErrorCount, 0);
    EXPECT_EQ(g.beta[1], 1);
  }
}

TEST_F(StressTest, StepAfterAConeIsAShoulder) {
  m.Settings.StressMode = 4;
  m.SectionCount = 3;
  m.Sections[1] = {0, 50, 40, 0, 0, 2};    // cone 50 -> 40
  m.Sections[2] = {300, 50, 50, 0, 0, 1};  // steps back up to 50
  m.Sections[3] = {600, 50, 50, 0, 0, 0};  // smooth join, no radius needed
  SetEndMarker(m);
  m.PointForces.Append({3000, 500, 0, "F"});
  ASSERT_TRUE(Calculate(ws));
  EXPECT_FALSE(ws.messages.FatalFlag);
  // The step is measured from the cone's end diameter 40 to the next start 50, not from its start
  // 50.
  EXPECT_GT(m.Sections[2].SectionFactors[4], 1);  // the step after the cone counts
  EXPECT_EQ(m.Sections[3].SectionFactors[4], 1);  // the smooth join does not
}

TEST_F(StressTest, CompressionGivesFiniteSafeties) {
  m.Settings.StressMode = 4;
  m.Settings.AxialLoadKind = 1;
  m.PointForces.Append({2000, 500, 0, "F"});
  // 80 kN over 1256.6 mm² is about 63.7 N/mm² of compression.
  m.AxialForces.Append({-80000, 1000, "Fx"});
  ASSERT_TRUE(Calculate(ws));
  for (int i = 1; i < 1000; ++i) {
    const TStationResult& st = r.Station(i);
    ASSERT_TRUE(std::isfinite(st.SD) && st.SD > 0) << i;
    ASSERT_TRUE(std::isfinite(st.SF) && st.SF > 0) << i;
  }
  // Compression counts like tension of the same size.
  const Real withCompression = r.Station(500).SD;
  m.AxialForces[1].Fx = 80000;
  ASSERT_TRUE(Calculate(ws));
  EXPECT_NEAR(D(r.Station(500).SD), D(withCompression), 1e-9);
}

// A station carrying no stress gets the cap 50000 for both safeties, and MaxS reports it.
TEST_F(StressTest, StationWithoutStressHasSafety50000) {
  m.Settings.StressMode = 4;
  m.Supports.xB = 800;  // overhang 800..1000 without load
  m.PointForces.Append({2000, 400, 0, "F"});
  ASSERT_TRUE(Calculate(ws));
  EXPECT_EQ(r.Station(900).SD, 50000);
  EXPECT_EQ(r.Station(900).SF, 50000);
  EXPECT_EQ(r.MaxS, 50000);
}

// With zero fatigue strengths the safeties must stay finite and the run must list a too small
// safety instead of producing NaN.
TEST_F(StressTest, ZeroStrengthsGiveNoNaN) {
  m.Settings.StressMode = 4;
  m.Material.SigmaBW = 0;
  m.Material.TauTW = 0;
  m.Material.SigmaZdW = 0;
  m.Material.Rz = 0;
  m.PointForces.Append({2000, 400, 0, "F"});
  m.Torques.Append({1e5L, 200, "T"});
  m.Torques.Append({-1e5L, 600, "T"});
  Calculate(ws);
  for (int i = 0; i <= 1000; ++i) {
    const TStationResult& st = r.Station(i);
    for (Real v : {st.SD, st.SF, st.SigBWK, st.TauTWK, st.SigZdWK, st.SigV}) {
      ASSERT_TRUE(std::isfinite(v)) << i;
    }
  }
  EXPECT_TRUE(Listed("Erreur : S a < 1.2 !"));
  // A negative strength is no material: the calculation does not go on.
  m.Material.SigmaZdW = -5;
  EXPECT_FALSE(Calculate(ws));
  EXPECT_TRUE(ws.messages.FatalFlag);
}

TEST(NotchSuggestions, AgainstTheFormulas) {
  ScriptedUi ui;
  Workspace ws(ui);
  Steel42CrMo4(ws.model.Material);
  ws.model.Material.Rm = 800;
  const Real d = 60;
  // Older method: clamped linear rules.
  ws.model.Settings.StressMode = 1;
  TNotchSuggestion key =
      SuggestNotchFactors({ws.model, ws.messages, ws.settings}, TNotchKind::FeatherKey, d);
  EXPECT_EQ(key.betaK, "1.05");
  EXPECT_EQ(key.betaKb, "2.10");  // (800 - 400)·0.001 + 1.7 = 2.1
  EXPECT_EQ(key.betaKt, "2.00");  // 2.0, clamped
  TNotchSuggestion fit =
      SuggestNotchFactors({ws.model, ws.messages, ws.settings}, TNotchKind::PressFit, d);
  EXPECT_EQ(fit.betaKb, "3.30");  // (800 - 400)·0.003 + 2.1
  EXPECT_EQ(fit.betaKt, "2.15");  // 0.65·3.3 = 2.145
  // DIN 743: key rule of a feather key.
  ws.model.Settings.StressMode = 4;
  key = SuggestNotchFactors({ws.model, ws.messages, ws.settings}, TNotchKind::FeatherKey, d);
  // sigma = 0.8, so bs = 3·0.8^0.38 ≈ 2.76 before converting it from the 40 mm reference to d =
  // 60.
  const Real sigma = 800 * 0.001L;
  const Real bs = 3 * std::pow(sigma, 0.38L);
  const auto k3 = [](Real a, Real dd) { return 1 - 0.2L * Lg(a) * Lg(dd / 7.5L) / Lg(20); };
  char expected[16];
  // The suggestion carries text with two decimals, so the expected value is rounded the same way.
  std::snprintf(expected, sizeof expected, "%.2f", D(bs * k3(bs, 40) / k3(bs, d)));
  EXPECT_EQ(key.betaKb, expected);
  // Spline shaft: beta_tau = exp(4.2e-7 (Rm·K1(2, 29))²), beta_sigma = 1 + 0.45 (beta_tau - 1).
  const TNotchSuggestion spline =
      SuggestNotchFactors({ws.model, ws.messages, ws.settings}, TNotchKind::SplineShaft, d);
  // bt = exp(0.2688) ≈ 1.31 and bsig ≈ 1.14, both converted from the 29 mm reference diameter to
  // 60.
  const Real bt = std::exp(4.2e-7L * 800 * 800);
  const Real bsig = 1 + 0.45L * (bt - 1);
  std::snprintf(expected, sizeof expected, "%.2f", D(bt * k3(bt, 29) / k3(bt, d)));
  EXPECT_EQ(spline.betaKt, expected);
  std::snprintf(expected, sizeof expected, "%.2f", D(bsig * k3(bsig, 29) / k3(bsig, d)));
  EXPECT_EQ(spline.betaKb, expected);
  // Without a tensile strength there is nothing to propose.
  ws.model.Material.Rm = 0;
  // Rm = 0 must leave the suggestion unavailable rather than giving factors.
  EXPECT_FALSE(SuggestNotchFactors({ws.model, ws.messages, ws.settings}, TNotchKind::FeatherKey, d)
                   .available);
}

}  // namespace
}  // namespace zod9
