// Finite-element natural frequencies against closed forms of beam and
// torsion theory (Euler–Bernoulli; references: Timoshenko/Young/Weaver,
// "Vibration Problems in Engineering", tables of beam frequencies).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>

#include "calc/Calculate.h"
#include "calc/FiniteElementModes.h"
#include "calc/ShaftFixtures.h"
#include "calc/TorsionalVibration.h"
#include "platform/BatchUi.h"
#include "platform/ScriptedUi.h"
#include "shell/CommandLine.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

constexpr double kPiD = 3.14159265358979323846;

double D(long double v) {
  return static_cast<double>(v);
}

struct FiniteElementModesTest : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  TShaftModel& m = ws.model;

  void SetUp() override { test::UniformShaft(m, 1000, 40); }
  // √(EI/(ρA)) of the uniform 40 mm shaft in SI units, m²/s.
  double BeamConstant(double d = 40) const {
    const double E = D(m.Material.E) * 1e6, rho = D(m.Material.rho) * 1e3;
    const double I = kPiD / 64 * std::pow(d * 1e-3, 4), A = kPiD / 4 * std::pow(d * 1e-3, 2);
    return std::sqrt(E * I / (rho * A));
  }
  TFiniteElementModes Solve() {
    // The masses' m and J come from their size, as in a calculation.
    for (TAddedMass& a : m.AddedMasses) {
      a.m = a.rho * (a.b / 100) * ((a.De / 100) * (a.De / 100) - (a.Di / 100) * (a.Di / 100)) *
            kPi / 4;
      a.J = a.m / 8 * ((a.De / 1000) * (a.De / 1000) + (a.Di / 1000) * (a.Di / 1000));
    }
    return SolveFiniteElementModes(m);
  }
};

// Simply supported: f_k = (k²π/(2L²))·√(EI/(ρA)); the mesh is refined
// until f1 moves by less than 0.01 %, so 0.1 % holds for the first three.
TEST_F(FiniteElementModesTest, SimplySupportedUniformShaft) {
  const TFiniteElementModes fe = Solve();
  ASSERT_TRUE(fe.computed);
  ASSERT_EQ(fe.bending.size(), 3u);
  const double L = 1.0;
  for (int k = 1; k <= 3; ++k) {
    const double closed = k * k * kPiD / (2 * L * L) * BeamConstant();
    EXPECT_NEAR(D(fe.bending[k - 1].f), closed, 1e-3 * closed) << k;
  }
  // The first mode bulges at mid-span, the third at a sixth of the span.
  EXPECT_NEAR(D(fe.bending[0].xMax), 500, 1e-6);
  EXPECT_NEAR(std::min(D(fe.bending[2].xMax), 1000 - D(fe.bending[2].xMax)), 1000.0 / 6, 25);
  EXPECT_GT(fe.elements, 24);
}

// Cantilever: f1 = (1.8751²/(2π·L²))·√(EI/(ρA)); the root is 1.87510407.
TEST_F(FiniteElementModesTest, UniformCantilever) {
  m.Supports.Kind = 1;
  m.Supports.xClamp = 0;
  const TFiniteElementModes fe = Solve();
  ASSERT_TRUE(fe.computed);
  const double closed = 1.8751 * 1.8751 / (2 * kPiD) * BeamConstant();
  EXPECT_NEAR(D(fe.bending[0].f), closed, 1e-3 * closed);
  EXPECT_NEAR(D(fe.bending[0].xMax), 1000, 1e-6);
  // The same shaft clamped at its other end vibrates alike.
  m.Supports.xClamp = 1000;
  EXPECT_NEAR(D(Solve().bending[0].f), closed, 1e-3 * closed);
}

// Convergence over element counts: a shaft cut into many sections (so into
// many more elements) gives the frequencies of the shaft in one piece, and a
// cone approaches the staircase of short cylinders that stands for it.
TEST_F(FiniteElementModesTest, ConvergesOverElementCounts) {
  const TFiniteElementModes one = Solve();
  m.SectionCount = 40;
  for (int i = 1; i <= 40; ++i) m.Sections[i] = {25.0L * (i - 1), 40, 40, 0, 0};
  SetEndMarker(m);
  const TFiniteElementModes many = Solve();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(D(many.bending[k].f), D(one.bending[k].f), 1e-4 * D(one.bending[k].f)) << k;
  }

  m.SectionCount = 1;
  m.Sections[1] = {0, 60, 30, 0, 0};  // a cone from 60 to 30 mm
  SetEndMarker(m);
  const TFiniteElementModes cone = Solve();
  const int steps = 100;
  m.SectionCount = steps;
  for (int i = 1; i <= steps; ++i) {
    const long double d = 60 - 30 * (i - 0.5L) / steps;
    m.Sections[i] = {1000.0L * (i - 1) / steps, d, d, 0, 0};
  }
  SetEndMarker(m);
  const TFiniteElementModes stairs = Solve();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(D(stairs.bending[k].f), D(cone.bending[k].f), 1e-3 * D(cone.bending[k].f)) << k;
  }
}

// A heavy disc at mid-span of a light shaft: the single-mass frequency
// (1/2π)·√(k/m) with k = 48·EI/L³.
TEST_F(FiniteElementModesTest, HeavyDiscOnLightShaft) {
  test::UniformShaft(m, 1000, 10);
  test::AddDisc(m, 500, 300, 10, 100);
  const TFiniteElementModes fe = Solve();
  ASSERT_TRUE(fe.computed);
  const double mass = D(m.AddedMasses[1].m);
  ASSERT_GT(mass, 50 * D(m.Material.rho) * 1e3 * kPiD / 4 * 1e-4);  // ≫ the shaft's mass
  const double k = 48 * D(m.Material.E) * 1e6 * kPiD / 64 * 1e-8;
  const double single = std::sqrt(k / mass) / (2 * kPiD);
  EXPECT_NEAR(D(fe.bending[0].f), single, 1e-2 * single);
}

// Torsion of a clamped shaft with a disc at its free end, shaft inertia
// included: β·tan β = J_shaft/J_disc, ω = (β/L)·√(G/ρ).
TEST_F(FiniteElementModesTest, TorsionOfShaftWithDisc) {
  m.Supports.Kind = 1;
  m.Supports.xClamp = 0;
  test::AddDisc(m, 1000, 200, 40, 30);
  const TFiniteElementModes fe = Solve();
  ASSERT_TRUE(fe.computed);
  const double G = D(m.Material.G) * 1e6, rho = D(m.Material.rho) * 1e3;
  const double Ip = kPiD / 32 * std::pow(0.04, 4);
  const double ratio = rho * Ip * 1.0 / D(m.AddedMasses[1].J);
  double beta = std::sqrt(ratio);  // Newton from the light-shaft value
  for (int i = 0; i < 50; ++i) {
    const double f = beta * std::tan(beta) - ratio;
    const double df = std::tan(beta) + beta / (std::cos(beta) * std::cos(beta));
    beta -= f / df;
  }
  const double closed = beta * std::sqrt(G / rho) / (2 * kPiD);
  EXPECT_NEAR(D(fe.torsionF), closed, 1e-3 * closed);

  // Two equal discs on bearings: the rigid rotation is skipped, and with a
  // light shaft the pair frequency of the torsion table comes out.
  m.Supports.Kind = 2;
  m.AddedMasses[1].x = 200;
  test::AddDisc(m, 800, 200, 40, 30);
  m.Settings.TorsionalVibrations = true;
  ASSERT_TRUE(Calculate(ws));
  const TTorsionTable table = TorsionalFrequencies(ws);
  ASSERT_EQ(table.rows.size(), 1u);
  const double pair = D(table.rows[0].f);
  const TFiniteElementModes onBearings = SolveFiniteElementModes(m);
  ASSERT_TRUE(onBearings.computed);
  EXPECT_NEAR(D(onBearings.torsionF), pair, 1e-2 * pair);
}

// Softer bearings lower every frequency; rigid ones are the limit.
TEST_F(FiniteElementModesTest, SpringSupportsLowerTheFrequency) {
  test::AddDisc(m, 400);
  const double rigid = D(Solve().bending[0].f);
  m.Settings.RespectStiffness = true;
  double previous = rigid;
  for (long double c : {1e8L, 1e6L, 1e5L, 1e4L, 1e3L}) {
    m.Supports.cA = m.Supports.cB = c;
    const double f = D(Solve().bending[0].f);
    EXPECT_LT(f, previous) << D(c);
    previous = f;
  }
  m.Supports.cA = m.Supports.cB = 1e12L;
  EXPECT_NEAR(D(Solve().bending[0].f), rigid, 1e-4 * rigid);
}

// A line shaft on five supports with discs: three distinct frequencies.
TEST_F(FiniteElementModesTest, FiveSupportLineShaft) {
  test::SteppedShaftOnSupports(m, 6, 1000);
  for (long double x : {150.0L, 600.0L, 900.0L, 1100.0L}) test::AddDisc(m, x, 160, 40, 30);
  const TFiniteElementModes fe = Solve();
  ASSERT_EQ(fe.bending.size(), 3u);
  EXPECT_GT(D(fe.bending[0].f), 0);
  EXPECT_LT(fe.bending[0].f, fe.bending[1].f);
  EXPECT_LT(fe.bending[1].f, fe.bending[2].f);
}

// Dunkerley's estimate bounds the first critical speed from below when it
// sees the shaft's mass (its sections taken as masses) and all masses lie
// between the bearings.
TEST_F(FiniteElementModesTest, EstimatesBoundTheFirstFrequency) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int run = 0; run < 12; ++run) {
    ScriptedUi otherUi;
    Workspace w(otherUi);
    const double length = 600 + 900 * unit(random);
    test::UniformShaft(w.model, length, 30 + 30 * unit(random));
    w.model.Settings.BendingVibrations = true;
    w.model.Settings.Dunkerley = true;
    w.model.Settings.StepsAsMasses = true;
    const int discs = 1 + run % 3;
    for (int k = 0; k < discs; ++k) {
      test::AddDisc(w.model, length * (0.15 + 0.7 * unit(random)), 100 + 250 * unit(random), 30,
                    20 + 60 * unit(random));
    }
    ASSERT_TRUE(Calculate(w)) << run;
    const TShaftResults& r = w.results;
    // The sections taken as masses are the shaft's own mass, which the
    // elements carry already.
    const TFiniteElementModes fe =
        SolveFiniteElementModes(w.model, w.model.DerivedMark.addedMasses);
    ASSERT_TRUE(fe.computed) << run;
    const double f1 = D(fe.bending[0].f);
    EXPECT_LE(D(r.FDunkerley), f1) << run;
  }
}

// The report shows the frequencies after the estimates, with the ratios,
// and the lowest torsional frequency after the torsion table.
TEST(FiniteElementReport, BlockFollowsTheEstimates) {
  test::TTempDir dir;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Dir());
  std::filesystem::copy_file(std::string(ZOD9_DATA_DIR) + "/examples/fan_shaft_with_masses.ax9",
                             dir.File("fan.ax9"));
  int exitCode = -1;
  {
    BatchUi ui;
    Workspace w(ui);
    w.settings.TempDir = dir.Dir();
    w.settings.DbfDir =
        (std::filesystem::path(ZOD9_BINARY).parent_path() / "data").string() + "/";
    exitCode = EvaluateCommandLine(w, ParseCommandLine({"fan.ax9", "/I", "/NOGUI"})).exitCode;
  }
  std::filesystem::current_path(previous);
  ASSERT_EQ(exitCode, 0);
  std::vector<std::string> lines;
  std::stringstream in(dir.Read("fan.txt"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  size_t kull = 0, block = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("d'après Kull") != std::string::npos) kull = i;
    if (lines[i].find("Fréquences propres de flexion (éléments finis)") != std::string::npos) {
      block = i;
    }
  }
  ASSERT_GT(kull, 0u);
  ASSERT_GT(block, kull);
  std::string text;
  for (size_t i = block; i < std::min(lines.size(), block + 12); ++i) text += lines[i] + "\n";
  for (const char* expected : {"  f1", "  f2", "  f3", "Kull / f1 = ", "sans effet gyroscopique"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

}  // namespace
}  // namespace zod9
