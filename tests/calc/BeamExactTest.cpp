// The station values against the Euler–Bernoulli beam: closed forms of
// textbook cases, the three-moment equation, and an independent numerical
// integration over the exact I(x) (BeamReference.h). The program integrates
// exactly to rounding, so the tolerances (1e-9 of the largest value, 1e-6
// where asked less) leave ample room and still catch any grid effect: a
// scheme on the stations is off by 1e-4 and more even at 1000 segments.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "calc/BeamReference.h"
#include "calc/CalcStep.h"
#include "calc/ShaftFixtures.h"
#include "calc/Statics.h"
#include "calc/StationGrid.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

double D(long double v) {
  return static_cast<double>(v);
}

bool Listed(const Workspace& ws, const std::string& text) {
  for (int i = 1; i <= ws.messages.ErrorCount; ++i) {
    if (ws.messages.Error(i) == text.substr(0, 36)) return true;
  }
  return false;
}

long double Largest(const TShaftResults& r, long double TStationResult::*field) {
  long double m = 0;
  for (int i = 0; i <= r.StationCount; ++i) m = std::max(m, std::fabs(r.Station(i).*field));
  return m;
}

std::vector<long double> StationPositions(const TShaftResults& r) {
  std::vector<long double> xs;
  for (int i = 0; i <= r.StationCount; ++i) xs.push_back(r.Station(i).X);
  return xs;
}

struct BeamExact : ::testing::Test {
  ScriptedUi ui;
  Workspace ws{ui};
  TShaftModel& m = ws.model;
  TShaftResults& r = ws.results;
  void SetUp() override { test::UniformShaft(m); }
  long double EI() const { return m.Material.E * test::CircleInertia(40); }
};

// Simply supported, force F at a, b = L − a (beam tables):
//   A = −F·b/L, B = −F·a/L; M = −F·b·x/L (x < a), −F·a·(L − x)/L (x ≥ a);
//   w = F·b·x·(L² − b² − x²)/(6·L·EI) (x ≤ a), F·a·(L − x)·(2Lx − x² − a²)/(6·L·EI);
//   slope at A F·a·b·(L + b)/(6·L·EI), at B −F·a·b·(L + a)/(6·L·EI).
TEST_F(BeamExact, SimplySupportedForceAnywhere) {
  const long double f = 1000, l = 1000;
  for (long double a : {0.3337L * l, 0.5L * l}) {
    for (int n : {50, 1000}) {
      const std::string label = "a " + std::to_string(D(a)) + " n " + std::to_string(n);
      m.PointForces.count = 0;
      m.PointForces.Append({f, a, 0, "F 1"});
      m.Settings.SegmentCount = n;
      ASSERT_TRUE(Calculate(ws)) << label;
      const long double b = l - a, ei = EI();
      EXPECT_NEAR(D(r.ReactionXy[kSupportA] / (-f * b / l)), 1, 1e-15) << label;
      EXPECT_NEAR(D(r.ReactionXy[kSupportB] / (-f * a / l)), 1, 1e-15) << label;
      const long double shorter = std::min(a, b);
      const long double wMax =
          f * shorter * std::pow(l * l - shorter * shorter, 1.5L) / (9 * std::sqrt(3.0L) * l * ei);
      const long double mMax = f * a * b / l;
      for (int i = 0; i <= n; ++i) {
        const long double x = r.Station(i).X;
        const long double w = x <= a ? f * b * x * (l * l - b * b - x * x) / (6 * l * ei)
                                     : f * a * (l - x) * (2 * l * x - x * x - a * a) / (6 * l * ei);
        ASSERT_NEAR(D(r.Station(i).Wxy), D(w), 1e-9 * D(wMax)) << label << " station " << i;
        EXPECT_EQ(r.Station(i).Wxz, 0);
        if (i == n) continue;  // the last station shows the one before it
        const long double moment = x < a ? -f * b * x / l : -f * a * (l - x) / l;
        ASSERT_NEAR(D(r.Station(i).Mxy), D(moment), 1e-12 * D(mMax)) << label << " station " << i;
        ASSERT_NEAR(D(r.Station(i).Qxy), D(x < a ? -f * b / l : f * a / l), 1e-9) << label;
      }
      const long double slopeA = f * a * b * (l + b) / (6 * l * ei);
      const long double slopeB = -f * a * b * (l + a) / (6 * l * ei);
      EXPECT_NEAR(D(r.Station(0).SlopeXy / slopeA), 1, 1e-9) << label;
      EXPECT_NEAR(D(r.Station(n).SlopeXy / slopeB), 1, 1e-9) << label;
      // Rigid supports on stations do not sink at all.
      EXPECT_EQ(r.Station(0).Wxy, 0) << label;
      EXPECT_EQ(r.Station(n).Wxy, 0) << label;
      EXPECT_NEAR(D(r.maximum.Wxy / wMax), 1, a == l / 2 ? 1e-12 : 1e-3)
          << label;  // peak between stations
    }
  }
}

// Cantilever of length L under an end force F and a uniform load q:
//   w = F·s²·(3L − s)/(6EI) + q·s²·(6L² − 4Ls + s²)/(24EI), s from the clamp;
//   at the free end F·L³/(3EI) + q·L⁴/(8EI), slope F·L²/(2EI) + q·L³/(6EI).
TEST_F(BeamExact, CantileverClampedAtEitherEnd) {
  const long double f = 200, q = 0.3L, l = 1000;
  for (long double clamp : {0.0L, l}) {
    m.Supports.Kind = 1;
    m.Supports.xClamp = clamp;
    m.Settings.SegmentCount = 50;
    m.PointForces.count = 0;
    m.LineLoads.count = 0;
    m.PointForces.Append({f, l - clamp, 0, "F 1"});
    m.LineLoads.Append({q, 0, l, 0, "q 1"});
    ASSERT_TRUE(Calculate(ws));
    const long double ei = EI();
    const long double wEnd = f * l * l * l / (3 * ei) + q * l * l * l * l / (8 * ei);
    const long double slopeEnd = f * l * l / (2 * ei) + q * l * l * l / (6 * ei);
    const int freeEnd = clamp == 0 ? 50 : 0;
    const long double away = clamp == 0 ? 1 : -1;  // slope sign along x
    EXPECT_NEAR(D(r.Station(freeEnd).Wxy / wEnd), 1, 1e-9) << D(clamp);
    EXPECT_NEAR(D(r.Station(freeEnd).SlopeXy / (away * slopeEnd)), 1, 1e-9) << D(clamp);
    for (int i = 0; i <= 50; ++i) {
      const long double s = std::fabs(r.Station(i).X - clamp);
      const long double w = f * s * s * (3 * l - s) / (6 * ei) +
                            q * s * s * (6 * l * l - 4 * l * s + s * s) / (24 * ei);
      ASSERT_NEAR(D(r.Station(i).Wxy), D(w), 1e-9 * D(wEnd)) << D(clamp) << " station " << i;
    }
    const int clampStation = 50 - freeEnd;
    EXPECT_EQ(r.Station(clampStation).Wxy, 0);
    EXPECT_EQ(r.Station(clampStation).SlopeXy, 0);
  }
}

// Continuous beam of constant EI under q on supports between stations:
// the three-moment equation
//   M_{i−1}·l_i + 2·M_i·(l_i + l_{i+1}) + M_{i+1}·l_{i+1} = −q·(l_i³ + l_{i+1}³)/4
// with M = 0 at the ends gives the support moments, and the reactions
//   R_i = q·(l_i + l_{i+1})/2 + (M_{i−1} − M_i)/l_i + (M_{i+1} − M_i)/l_{i+1}.
std::vector<long double> ThreeMomentReactions(const std::vector<long double>& xs, long double q) {
  const size_t count = xs.size();
  std::vector<long double> len(count, 0);  // len[i]: span left of support i
  for (size_t i = 1; i < count; ++i) len[i] = xs[i] - xs[i - 1];
  const size_t inner = count - 2;
  std::vector<std::vector<long double>> a(inner, std::vector<long double>(inner + 1, 0));
  for (size_t k = 0; k < inner; ++k) {
    const size_t i = k + 1;
    if (k > 0) a[k][k - 1] = len[i];
    a[k][k] = 2 * (len[i] + len[i + 1]);
    if (k + 1 < inner) a[k][k + 1] = len[i + 1];
    a[k][inner] = -q * (len[i] * len[i] * len[i] + len[i + 1] * len[i + 1] * len[i + 1]) / 4;
  }
  for (size_t k = 0; k < inner; ++k) {  // elimination; the system is diagonally dominant
    for (size_t j = k + 1; j < inner; ++j) {
      const long double factor = a[j][k] / a[k][k];
      for (size_t c = k; c <= inner; ++c) a[j][c] -= factor * a[k][c];
    }
  }
  std::vector<long double> moment(count, 0);
  for (size_t k = inner; k-- > 0;) {
    long double v = a[k][inner];
    for (size_t c = k + 1; c < inner; ++c) v -= a[k][c] * moment[c + 1];
    moment[k + 1] = v / a[k][k];
  }
  std::vector<long double> reaction(count, 0);
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) reaction[i] += q * len[i] / 2 + (moment[i - 1] - moment[i]) / len[i];
    if (i + 1 < count) reaction[i] += q * len[i + 1] / 2 + (moment[i + 1] - moment[i]) / len[i + 1];
  }
  return reaction;
}

TEST_F(BeamExact, ContinuousBeamsAgainstThreeMoments) {
  struct Case {
    int kind;
    std::vector<long double> supports;  // in order along the shaft: A, the further ones, B
  };
  const Case cases[] = {
      {4, {0, 500, 1000}}, {5, {0, 333.3L, 666.7L, 1000}}, {6, {0, 247.1L, 510.9L, 761.3L, 1000}}};
  const long double q = 2;
  for (const Case& c : cases) {
    const std::string label = "code " + std::to_string(c.kind);
    m.Supports.Kind = static_cast<Code>(c.kind);
    const size_t count = c.supports.size();
    m.Supports.xA = c.supports.front();
    m.Supports.xB = c.supports.back();
    long double* further[] = {&m.Supports.xC, &m.Supports.xD, &m.Supports.xE};
    for (size_t k = 1; k + 1 < count; ++k) *further[k - 1] = c.supports[k];
    m.Settings.SegmentCount = 50;
    m.LineLoads.count = 0;
    m.LineLoads.Append({q, 0, 1000, 0, "q 1"});
    ASSERT_TRUE(Calculate(ws)) << label;
    EXPECT_EQ(ws.messages.ErrorCount, 0) << label;
    const std::vector<long double> expected = ThreeMomentReactions(c.supports, q);
    std::vector<long double> got = {r.ReactionXy[kSupportA]};
    for (size_t k = 1; k + 1 < count; ++k) got.push_back(r.ReactionXy[kSupportC + k - 1]);
    got.push_back(r.ReactionXy[kSupportB]);
    for (size_t k = 0; k < count; ++k) {
      EXPECT_NEAR(D(-got[k] / expected[k]), 1, 1e-9) << label << " support " << k;
    }

    // The deflection at every station against the reference beam carrying the
    // same reactions, and 0 at every support.
    test::TReferenceBeam beam(m, m.Material.E);
    beam.lines.push_back({0, 1000, q});
    for (size_t k = 0; k < count; ++k) beam.forces.push_back({c.supports[k], -expected[k]});
    const std::vector<long double> w =
        beam.Deflection(0, StationPositions(r), c.supports.front(), c.supports.back());
    const long double wMax = Largest(r, &TStationResult::Wxy);
    for (int i = 0; i <= r.StationCount; ++i) {
      ASSERT_NEAR(D(r.Station(i).Wxy), D(w[static_cast<size_t>(i)]), 1e-9 * D(wMax))
          << label << " station " << i;
    }
    UndoDerivedLoads(m);
    std::vector<long double> wxy, wxz;
    ASSERT_TRUE(DeflectionsAt(test::TStepRun(ws), 0, c.supports, wxy, wxz));
    for (size_t k = 0; k < count; ++k) EXPECT_NEAR(D(wxy[k]), 0, 1e-12 * D(wMax)) << label;
  }
}

// The tests' stepped shaft (a cone with a bore in its middle part) on A at
// 0 and B at 1000, loads in both planes, an unloaded overhang from 1100 on.
TEST_F(BeamExact, SteppedShaftWithConeAgainstReference) {
  for (int n : {50, 1000}) {
    m = TShaftModel{};
    test::SteppedShaftOnSupports(m, 2, n);
    m.Supports.xB = 1000;
    ASSERT_TRUE(Calculate(ws)) << n;
    const std::vector<long double> xs = StationPositions(r);
    for (bool xz : {false, true}) {
      const std::string label = std::string(xz ? "x-z" : "x-y") + " n " + std::to_string(n);
      test::TReferenceBeam beam(m, m.Material.E);
      beam.AddModelLoads(m, xz);
      beam.AddTwoSupports(0, 1000);
      EXPECT_NEAR(D(xz ? r.ReactionXz[kSupportB] : r.ReactionXy[kSupportB]),
                  D(beam.forces.back().f), 1e-9);
      std::vector<long double> slopes;
      const std::vector<long double> w = beam.Deflection(0, xs, 0, 1000, &slopes);
      const auto w_ = xz ? &TStationResult::Wxz : &TStationResult::Wxy;
      const auto slope_ = xz ? &TStationResult::SlopeXz : &TStationResult::SlopeXy;
      const auto m_ = xz ? &TStationResult::Mxz : &TStationResult::Mxy;
      const long double wMax = Largest(r, w_), slopeMax = Largest(r, slope_);
      const long double mMax = Largest(r, m_);
      for (int i = 0; i <= n; ++i) {
        const TStationResult& st = r.Station(i);
        const size_t k = static_cast<size_t>(i);
        ASSERT_NEAR(D(st.*w_), D(w[k]), 1e-9 * D(wMax)) << label << " station " << i;
        ASSERT_NEAR(D(st.*slope_), D(slopes[k]), 1e-9 * D(slopeMax)) << label << " station " << i;
        if (i < n) {
          ASSERT_NEAR(D(st.*m_), D(beam.M(st.X)), 1e-12 * D(mMax)) << label << " station " << i;
        }
        // The free end carries no moment.
        if (st.X > 1100) {
          ASSERT_NEAR(D(st.*m_), 0, 1e-12 * D(mMax)) << label << " station " << i;
        }
      }
      EXPECT_EQ(r.Station(0).*w_, 0);
    }
  }
}

// Five supports, a line load and 20 discs: the reactions come from one
// solve, balance the loads and leave every support at rest; both critical
// speeds are found.
TEST_F(BeamExact, FiveSupportsWithTwentyDiscs) {
  m = TShaftModel{};
  test::SteppedShaftOnSupports(m, 6, 60);  // supports at 0, 400, 800, 1000, 1200 on stations
  for (int k = 1; k <= 20; ++k) test::AddDisc(m, 50.0L * k + 25, 120, 40, 20);
  m.Settings.BendingVibrations = true;
  m.Settings.Dunkerley = true;
  const TShaftModel loads = m;
  ASSERT_TRUE(Calculate(ws));
  EXPECT_FALSE(Listed(ws, "Erreur : Valeur definitive C pas attaint"));
  EXPECT_FALSE(ws.messages.FatalFlag);
  EXPECT_GT(r.FKull, 0);
  EXPECT_GT(r.FDunkerley, 0);

  const long double xs[] = {0, 1200, 400, 800, 1000};  // A..E
  for (bool xz : {false, true}) {
    test::TReferenceBeam beam(loads, 1);
    beam.AddModelLoads(loads, xz);
    long double sumF = 0, sumM = 0, scale = 0;
    for (const auto& f : beam.forces) {
      sumF += f.f;
      sumM += f.f * f.x;
      scale += std::fabs(f.f);
    }
    for (const auto& l : beam.lines) {
      sumF += l.q * (l.x2 - l.x1);
      sumM += l.q * (l.x2 - l.x1) * (l.x1 + l.x2) / 2;
      scale += std::fabs(l.q * (l.x2 - l.x1));
    }
    for (const auto& mo : beam.moments) sumM += mo.m;
    for (int s = kSupportA; s <= kSupportE; ++s) {
      const long double reaction = xz ? r.ReactionXz[s] : r.ReactionXy[s];
      sumF += reaction;
      sumM += reaction * xs[s - kSupportA];
    }
    EXPECT_NEAR(D(sumF), 0, 1e-9 * D(scale)) << xz;
    EXPECT_NEAR(D(sumM), 0, 1e-9 * D(scale * 1200)) << xz;
  }
  const long double wMax = Largest(r, &TStationResult::W);
  for (int station : {0, 20, 40, 50, 60}) {
    EXPECT_NEAR(D(r.Station(station).W), 0, 1e-12 * D(wMax)) << station;
  }
}

// An elastic further support sinks by its reaction over its spring rate;
// a rate of 0 is a rigid support.
TEST_F(BeamExact, ElasticFurtherSupport) {
  m = TShaftModel{};
  test::SteppedShaftOnSupports(m, 4, 60);
  m.Settings.RespectStiffness = true;
  m.Supports.cA = 0;
  m.Supports.cB = 0;
  m.Supports.cC = 2e4L;
  ASSERT_TRUE(Calculate(ws));
  const TStationResult& c = r.Station(20);  // x = 400
  EXPECT_NEAR(D(c.Wxy), D(-r.ReactionXy[kSupportC] / 2e4L), 1e-15);
  EXPECT_NEAR(D(c.Wxz), D(-r.ReactionXz[kSupportC] / 2e4L), 1e-15);
  EXPECT_GT(std::fabs(c.Wxy), 1e-6);
  const long double elastic = r.ReactionXy[kSupportC];
  m.Supports.cC = 0;
  ASSERT_TRUE(Calculate(ws));
  const long double rigid = r.ReactionXy[kSupportC];
  m.Settings.RespectStiffness = false;
  ASSERT_TRUE(Calculate(ws));
  EXPECT_EQ(r.ReactionXy[kSupportC], rigid);
  EXPECT_GT(std::fabs(rigid), std::fabs(elastic));
}

bool AllFinite(const TShaftResults& r) {
  for (int i = 0; i <= r.StationCount; ++i) {
    const TStationResult& st = r.Station(i);
    for (long double v : {st.Mxy, st.Qxz, st.SlopeXy, st.Wxy, st.Wxz, st.W, st.Twist}) {
      if (!std::isfinite(v)) return false;
    }
  }
  for (long double v : r.ReactionXy) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Arrangements without one solution: a further support on another rigid
// support carries nothing and says so; the rest is solved as usual. Every
// pair is found: C, D and E on A or B, and each on an earlier further one.
TEST_F(BeamExact, FurtherSupportOnAnotherSupport) {
  struct Case {
    int kind;
    long double xC, xD, xE;
    int idle;
  };
  const Case cases[] = {{4, 0, 800, 1000, kSupportC},   {4, 1200, 800, 1000, kSupportC},
                        {5, 400, 0, 1000, kSupportD},   {5, 400, 1200, 1000, kSupportD},
                        {5, 400, 400, 1000, kSupportD}, {6, 400, 800, 0, kSupportE},
                        {6, 400, 800, 1200, kSupportE}, {6, 400, 800, 400, kSupportE},
                        {6, 400, 800, 800, kSupportE}};
  for (const Case& c : cases) {
    const std::string message = std::string("Erreur : Palier ") +
                                static_cast<char>('A' + c.idle - 1) + " sur autre palier !";
    SCOPED_TRACE(message + " " + std::to_string(c.kind));
    m = TShaftModel{};
    test::SteppedShaftOnSupports(m, c.kind, 60);
    m.Supports.xC = c.xC;
    m.Supports.xD = c.xD;
    m.Supports.xE = c.xE;
    ASSERT_TRUE(Calculate(ws));
    EXPECT_TRUE(Listed(ws, message));
    EXPECT_EQ(ws.messages.ErrorCount, 1);
    EXPECT_FALSE(ws.messages.FatalFlag);
    EXPECT_TRUE(AllFinite(r));
    EXPECT_EQ(r.ReactionXy[c.idle], 0);
    const long double xs[] = {0, 0, 0, c.xC, c.xD, c.xE};
    EXPECT_NEAR(D(r.Station(StationOf(r.Geometry, xs[c.idle])).W), 0,
                1e-12 * D(Largest(r, &TStationResult::W)));
  }
  // Two springs at one position share the load: solvable, no message.
  m = TShaftModel{};
  test::SteppedShaftOnSupports(m, 4, 60);
  m.Supports.xC = 0;
  m.Settings.RespectStiffness = true;
  ASSERT_TRUE(Calculate(ws));
  EXPECT_EQ(ws.messages.ErrorCount, 0);
  EXPECT_TRUE(AllFinite(r));
  EXPECT_NE(r.ReactionXy[kSupportC], 0);
}

// Bad input ends with the model check's messages; the solver on its own
// stays finite and ends.
TEST_F(BeamExact, BadInputNeverGivesNaN) {
  m = TShaftModel{};
  test::SteppedShaftOnSupports(m, 6, 60);
  m.Material.E = 0;
  EXPECT_FALSE(Calculate(ws));
  EXPECT_TRUE(Listed(ws, Oem("Fatal  : Coeff. d'élasticité = 0 !")));
  PrepareStationGeometry(test::TStepRun(ws));
  EXPECT_FALSE(ReSolveStatics(test::TStepRun(ws), 0));
  EXPECT_TRUE(AllFinite(r));

  m = TShaftModel{};
  test::SteppedShaftOnSupports(m, 5, 60);
  m.Supports.xD = 1500;
  EXPECT_FALSE(Calculate(ws));
  EXPECT_TRUE(Listed(ws, "Fatal  : Palier au dehors de l'arbre !"));
  ws.messages.FatalFlag = false;
  EXPECT_TRUE(ReSolveStatics(test::TStepRun(ws), 0));
  EXPECT_TRUE(AllFinite(r));

  m = TShaftModel{};
  test::SteppedShaftOnSupports(m, 2, 60);
  m.Supports.xB = 0;
  EXPECT_FALSE(Calculate(ws));
  EXPECT_TRUE(Listed(ws, "Fatal  : Palier xa = xb !"));
}

}  // namespace
}  // namespace zod9
