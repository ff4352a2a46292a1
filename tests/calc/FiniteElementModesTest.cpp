// Finite-element natural frequencies against closed forms of beam and
// torsion theory (Euler–Bernoulli; references: Timoshenko/Young/Weaver,
// "Vibration Problems in Engineering", tables of beam frequencies).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "calc/FiniteElementModes.h"
#include "calc/ShaftFixtures.h"
#include "calc/TorsionalVibration.h"
#include "model/DataFileWriter.h"
#include "model/ExampleModels.h"
#include "platform/BatchUi.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/CommandLine.h"
#include "shell/DataFiles.h"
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
  const TTorsionTable table = TorsionalFrequencies(ws.model, ws.results, ws.messages);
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

// Kull's and Dunkerley's estimates see the shaft through its masses: a
// massless beam carrying the attached masses and, with the sections taken
// as masses, each section's mass in the middle of the section. For that
// model Dunkerley's formula is a lower bound and Rayleigh's quotient over
// the static deflection (Kull) an upper bound of the first frequency. The
// real shaft carries its mass spread along it; lumped in the middle of one
// long section it lies where the first mode swings most, so Kull (and the
// exact frequency of its model) come out 4..20 % below f1 of the elements.
// Cut into 20 sections the lumps sit close to where the mass is, and Kull
// is again above f1.
struct TRandomShaft {
  double length = 0, d = 0;
  std::vector<std::array<double, 3>> discs;  // x, De, b
};

std::unique_ptr<Workspace> Calculated(ScriptedUi& ui, const TRandomShaft& shaft, int sections) {
  auto w = std::make_unique<Workspace>(ui);
  TShaftModel& m = w->model;
  test::UniformShaft(m, shaft.length, shaft.d);
  m.SectionCount = sections;
  for (int i = 1; i <= sections; ++i) {
    m.Sections[i] = {static_cast<long double>(shaft.length) * (i - 1) / sections, shaft.d, shaft.d,
                     0, 0};
  }
  SetEndMarker(m);
  m.Settings.BendingVibrations = true;
  m.Settings.Dunkerley = true;
  m.Settings.StepsAsMasses = true;
  for (const auto& d : shaft.discs) test::AddDisc(m, d[0], d[1], 30, d[2]);
  EXPECT_TRUE(Calculate(*w));
  return w;
}

// The estimates' own model solved by the elements: every mass of the run
// (the sections among them) without rotary inertia, on a shaft whose own
// mass is taken down to 1e-4 of itself (it must stay above zero; what is
// left lowers f1 by less than 0.03 %).
double PointMassF1(const TShaftModel& calculated) {
  auto m = std::make_unique<TShaftModel>(calculated);
  m->Material.rho *= 1e-4L;
  for (TAddedMass& a : m->AddedMasses) a.J = 0;
  const TFiniteElementModes fe = SolveFiniteElementModes(*m);
  EXPECT_TRUE(fe.computed);
  return fe.bending.empty() ? 0 : D(fe.bending[0].f);
}

TEST_F(FiniteElementModesTest, EstimatesBoundTheFirstFrequency) {
  // The statics read each mass's deflection at the station nearest to it,
  // up to half a station spacing away: the estimates carry up to 0.1 %.
  constexpr double kGrid = 1e-3;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int run = 0; run < 8; ++run) {
    TRandomShaft shaft;
    shaft.length = 600 + 900 * unit(random);
    shaft.d = 30 + 30 * unit(random);
    for (int k = 0; k <= run % 3; ++k) {
      const double x = shaft.length * (0.15 + 0.7 * unit(random));
      const double de = 100 + 250 * unit(random);
      shaft.discs.push_back({x, de, 20 + 60 * unit(random)});
    }
    for (int sections : {1, 20}) {
      ScriptedUi u;
      const auto w = Calculated(u, shaft, sections);
      const double kull = D(w->results.FKull), dunkerley = D(w->results.FDunkerley);
      const std::string what = std::to_string(run) + "/" + std::to_string(sections);
      // Both estimates against the exact frequency of their own model.
      const double model = PointMassF1(w->model);
      EXPECT_LE(dunkerley, model * (1 + kGrid)) << what;
      EXPECT_LE(model, kull * (1 + kGrid)) << what;
      // The real shaft: the sections taken as masses stand for its own
      // mass, which the elements carry already.
      const TFiniteElementModes fe = FiniteElementModesOfRun(w->model);
      ASSERT_FALSE(fe.bending.empty()) << what;
      const double f1 = D(fe.bending[0].f);
      EXPECT_LE(dunkerley, f1) << what;
      if (sections == 20) {
        EXPECT_LE(f1, kull * (1 + kGrid)) << what;
      }
    }
  }
}

// The shipped fan (the shipped file is this model as the writer stores it).
// As shipped the estimates see the two discs (2 x 29 kg) only, not the
// shaft's own 12 kg: both bound the exact frequency of that model (63.6 Hz),
// and the real shaft, heavier by its own mass and the discs' rotary inertia,
// lies below it (59.1 Hz), so below Kull; Dunkerley (62.1 Hz) lies above f1
// here because it misses the shaft's mass. Taking the sections as masses,
// with the long middle section cut into 17 pieces so that its mass sits
// where it is, brings the shaft's mass into the estimates: Dunkerley 58.7 <=
// f1 59.1 <= Kull 60.2 Hz.
TEST(FiniteElementFan, EstimatesBoundTheFirstFrequency) {
  constexpr double kGrid = 1e-3;  // as for the random shafts above
  for (int pieces : {0, 17}) {
    ScriptedUi ui;
    Workspace w(ui);
    TShaftModel& m = w.model;
    test::examples::FanShaftWithMasses(m, w.documentation);
    if (pieces > 0) {
      m.Settings.StepsAsMasses = true;
      const TShaftSection last = m.Sections[3];
      const long double x0 = m.Sections[2].x0, length = m.Sections[3].x0 - x0;
      for (int k = 0; k < pieces; ++k) {
        m.Sections[2 + k] = m.Sections[2];
        m.Sections[2 + k].x0 = x0 + length * k / pieces;
      }
      m.Sections[2 + pieces] = last;
      m.SectionCount = 2 + pieces;
      SetEndMarker(m);
    }
    ASSERT_TRUE(Calculate(w)) << pieces;
    const double kull = D(w.results.FKull), dunkerley = D(w.results.FDunkerley);
    const TFiniteElementModes fe = FiniteElementModesOfRun(m);
    ASSERT_FALSE(fe.bending.empty()) << pieces;
    const double f1 = D(fe.bending[0].f);
    const double model = PointMassF1(m);
    EXPECT_LE(dunkerley, model * (1 + kGrid)) << pieces;
    EXPECT_LE(model, kull * (1 + kGrid)) << pieces;
    EXPECT_LE(f1, kull) << pieces;
    if (pieces > 0) {
      EXPECT_LE(dunkerley, f1);
    } else {
      EXPECT_LE(f1, model) << "the shaft's own mass only lowers the frequency";
    }
  }
}

// Runs the program unattended ("/I" for the report, "/JSON" for the result
// file) on a model written to a data file; the report's lines or the JSON.
struct FiniteElementOutputs : ::testing::Test {
  test::TTempDir dir;

  int Run(const std::string& file, const char* mode) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Dir());
    BatchUi ui;
    Workspace w(ui);
    w.settings.TempDir = dir.Dir();
    w.settings.DbfDir =
        (std::filesystem::path(ZOD9_BINARY).parent_path() / "data").string() + "/";
    const int exitCode = EvaluateCommandLine(w, ParseCommandLine({file, mode, "/NOGUI"})).exitCode;
    std::filesystem::current_path(previous);
    return exitCode;
  }
  void Write(const TShaftModel& model) {
    ScriptedUi ui;
    Workspace w(ui);
    w.model = model;
    ASSERT_TRUE(WriteDataFile(w, dir.File("shaft.ax9")));
  }
  std::vector<std::string> Report(const std::string& file = "shaft.ax9") {
    EXPECT_EQ(Run(file, "/I"), 0);
    std::vector<std::string> lines;
    std::stringstream in(dir.Read(std::filesystem::path(file).stem().string() + ".txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  nlohmann::json Json(const std::string& file = "shaft.ax9") {
    EXPECT_EQ(Run(file, "/JSON"), 0);
    return nlohmann::json::parse(dir.Read(std::filesystem::path(file).stem().string() + ".json"));
  }
  static size_t Find(const std::vector<std::string>& lines, const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(text) != std::string::npos) return i;
    }
    return lines.size();
  }
};

const char* const kBlock = "Fréquences propres de flexion (éléments finis)";
const char* const kTorsionLine = "Première fréquence propre de torsion (éléments finis)";

// The shipped fan: the frequencies follow the estimates, with the ratios,
// and the lowest torsional frequency follows the torsion table.
TEST_F(FiniteElementOutputs, BlockFollowsTheEstimates) {
  std::filesystem::copy_file(std::string(ZOD9_DATA_DIR) + "/examples/fan_shaft_with_masses.ax9",
                             dir.File("fan.ax9"));
  const std::vector<std::string> lines = Report("fan.ax9");
  const size_t kull = Find(lines, "d'après Kull"), block = Find(lines, kBlock);
  ASSERT_LT(kull, lines.size());
  ASSERT_LT(block, lines.size());
  EXPECT_GT(block, kull);
  std::string text;
  for (size_t i = block; i < std::min(lines.size(), block + 12); ++i) text += lines[i] + "\n";
  for (const char* expected : {"  f1", "  f2", "  f3", "Kull / f1 = ", "sans effet gyroscopique"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  EXPECT_GT(Find(lines, kTorsionLine), Find(lines, "VIBRATIONS TORSIONELLES"));
  EXPECT_LT(Find(lines, kTorsionLine), lines.size());
}

// The switch: off, neither the report nor the JSON file has the
// frequencies; with the bending vibrations off only the torsional one stays.
TEST_F(FiniteElementOutputs, SwitchAndVibrationKindsChooseWhatIsShown) {
  struct Case {
    bool fe, bending, torsion;
    bool block, torsionLine;
  } cases[] = {{true, true, true, true, true},
               {false, true, true, false, false},
               {true, false, true, false, true},
               {true, true, false, true, false},
               {true, false, false, false, false}};
  for (const Case& c : cases) {
    auto model = std::make_unique<TShaftModel>();
    auto doc = std::make_unique<TDocumentation>();
    test::examples::FanShaftWithMasses(*model, *doc);
    model->Settings.FiniteElementModes = c.fe;
    model->Settings.BendingVibrations = c.bending;
    model->Settings.TorsionalVibrations = c.torsion;
    Write(*model);
    const std::string what = std::to_string(c.fe) + std::to_string(c.bending) +
                             std::to_string(c.torsion);
    const std::vector<std::string> lines = Report();
    EXPECT_EQ(Find(lines, kBlock) < lines.size(), c.block) << what;
    EXPECT_EQ(Find(lines, kTorsionLine) < lines.size(), c.torsionLine) << what;
    // The estimates themselves do not depend on the switch.
    EXPECT_EQ(Find(lines, "d'après Kull") < lines.size(), c.bending) << what;
    const nlohmann::json fe = Json()["results"]["finite_element_modes"];
    EXPECT_EQ(fe.is_object(), c.block || c.torsionLine) << what;
    if (!fe.is_object()) continue;
    EXPECT_EQ(fe["bending"].size(), c.block ? 3u : 0u) << what;
    EXPECT_EQ(fe["kull_ratio"].is_number(), c.block) << what;
    EXPECT_EQ(fe["torsion_f_hz"].is_number(), c.torsionLine) << what;
  }
}

// Where the estimates are not given (no attached masses, more than three
// supports) the frequencies stand on their own, without the ratios.
TEST_F(FiniteElementOutputs, BlockStandsAloneWithoutTheEstimates) {
  struct Case {
    const char* what;
    int supportKind;
    bool discs;
  } cases[] = {{"five supports with discs", 6, true}, {"two supports, bare shaft", 2, false}};
  for (const Case& c : cases) {
    auto model = std::make_unique<TShaftModel>();
    test::SteppedShaftOnSupports(*model, c.supportKind, 1000);
    model->Settings.BendingVibrations = true;
    if (c.discs) {
      for (long double x : {150.0L, 600.0L, 900.0L, 1100.0L}) test::AddDisc(*model, x, 160, 40, 30);
    }
    Write(*model);
    const std::vector<std::string> lines = Report();
    EXPECT_EQ(Find(lines, "VIBRATIONS DE FLEXION"), lines.size()) << c.what;
    const size_t block = Find(lines, kBlock);
    ASSERT_LT(block, lines.size()) << c.what;
    EXPECT_EQ(Find(lines, "Kull / f1"), lines.size()) << c.what;
    for (const char* row : {"  f1", "  f2", "  f3"}) {
      EXPECT_LT(Find(lines, row), block + 6) << c.what << " " << row;
    }
    const nlohmann::json fe = Json()["results"]["finite_element_modes"];
    ASSERT_TRUE(fe.is_object()) << c.what;
    ASSERT_EQ(fe["bending"].size(), 3u) << c.what;
    double previous = 0;
    for (const nlohmann::json& mode : fe["bending"]) {
      EXPECT_GT(mode["f_hz"].get<double>(), previous) << c.what;
      previous = mode["f_hz"].get<double>();
    }
    EXPECT_TRUE(fe["kull_ratio"].is_null()) << c.what;
  }
}

}  // namespace
}  // namespace zod9
