// The further supports are iterated on superposed solves. This compares
// them with the plain scheme that solves the whole shaft for every trial
// force of every level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/Calculate.h"
#include "calc/IndeterminateSupports.h"
#include "calc/ShaftFixtures.h"
#include "calc/Statics.h"
#include "calc/StationGrid.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

// One level of the plain scheme: C (level 0), D (1), E (2). Its solves take
// the slope constant exactly, as the superposition does: the bisection of
// the constant leaves a residual whose effect on the deflection is larger
// than the finest tolerances of the support iterations, and the two schemes
// would part ways on noise.
bool PlainIterate(Workspace& ws, Real phi, int level, std::array<int, 6>& rounds) {
  TShaftModel& model = ws.model;
  TShaftResults& r = ws.results;
  const TSupportSet& sup = model.Supports;
  const Real xs[] = {sup.xC, sup.xD, sup.xE};
  const Real springs[] = {sup.cC, sup.cD, sup.cE};
  const int support = kSupportC + level;
  const auto inner = [&]() {
    return level == 0 ? SolveWithReactions(ws, phi, TSlopeConstant::Mean)
                      : PlainIterate(ws, phi, level - 1, rounds);
  };
  inner();
  const Real eps = model.Settings.Eps;
  const Real tolXy = (r.maximum.Wxy - r.minimum.Wxy) * eps;
  const Real tolXz = (r.maximum.Wxz - r.minimum.Wxz) * eps;
  const Real boundXy =
      5 * std::max(std::fabs(r.ReactionXy[kSupportA]), std::fabs(r.ReactionXy[kSupportB]));
  const Real boundXz =
      5 * std::max(std::fabs(r.ReactionXz[kSupportA]), std::fabs(r.ReactionXz[kSupportB]));
  Real loXy = -boundXy, hiXy = boundXy, loXz = -boundXz, hiXz = boundXz;
  const int station = StationOf(r.Geometry, xs[level]);
  model.PointForces.Append({0, xs[level], 0, "trial"});
  model.PointForces.Append({0, xs[level], 90, "trial"});
  const int first = model.PointForces.count - 1;
  const bool springy = model.Settings.RespectStiffness && springs[level] != 0;
  Real fxy = 0, fxz = 0;
  bool converged = false;
  int made = 0;
  while (made < kSupportRounds) {
    ++made;
    fxy = (loXy + hiXy) / 2;
    fxz = (loXz + hiXz) / 2;
    model.PointForces[first].F = fxy;
    model.PointForces[first + 1].F = fxz;
    inner();
    Real exy = r.Station(station).Wxy, exz = r.Station(station).Wxz;
    if (springy) {
      exy += fxy / springs[level];
      exz += fxz / springs[level];
    }
    if (std::fabs(exy) <= tolXy && std::fabs(exz) <= tolXz) {
      converged = true;
      break;
    }
    (exy > 0 ? hiXy : loXy) = fxy;
    (exz > 0 ? hiXz : loXz) = fxz;
  }
  rounds[static_cast<size_t>(support)] += made;
  r.ReactionXy[support] = fxy;
  r.ReactionXz[support] = fxz;
  r.Reaction[support] = Resultant(fxy, fxz);
  model.PointForces.count -= 2;
  if (!converged) AddError(ws, "Erreur : Valeur definitive C pas attaint");
  return converged;
}

struct TRun {
  std::vector<std::string> messages;
  std::array<int, 6> rounds{};
  TShaftResults results;
};

TRun RunFast(TShaftModel model) {
  ScriptedUi ui;
  Workspace ws(ui);
  ws.model = model;
  EXPECT_TRUE(ReSolveStatics(ws, 0));
  TRun run;
  for (int i = 1; i <= ws.messages.ErrorCount; ++i) run.messages.push_back(ws.messages.Error(i));
  run.rounds = ws.results.SupportRounds;
  run.results = ws.results;
  return run;
}

TRun RunPlain(TShaftModel model) {
  ScriptedUi ui;
  Workspace ws(ui);
  ws.model = model;
  PrepareStationGeometry(ws);
  TRun run;
  PlainIterate(ws, 0, ws.model.Supports.Kind - 4, run.rounds);
  // The station curves of the plain scheme are those of its last trial solve.
  for (int i = 1; i <= ws.messages.ErrorCount; ++i) run.messages.push_back(ws.messages.Error(i));
  run.results = ws.results;
  return run;
}

void ExpectSameResults(const TRun& fast, const TRun& plain, const std::string& label) {
  EXPECT_EQ(fast.messages, plain.messages) << label;
  EXPECT_EQ(fast.rounds, plain.rounds) << label;
  const TShaftResults& a = fast.results;
  const TShaftResults& b = plain.results;
  const auto largest = [&](Real TStationResult::*f) {
    Real m = 0;
    for (int i = 0; i <= b.StationCount; ++i) m = std::max(m, std::fabs(b.Station(i).*f));
    return m;
  };
  // The closing solve of the superposition finds the slope constant by
  // bisection to a residual below 1e-6 on the sum over the stations from A
  // to B: each slope may be off by 1e-6 / that count, each deflection by
  // that times the shaft's length. Beyond that the two agree to 1e-6 of each
  // quantity's largest magnitude.
  const int sa = StationOf(b.Geometry, 0);
  const int sb = StationOf(b.Geometry, b.Geometry.length);
  const Real slopeShift = 1e-6L / (sb - sa + 1);
  for (auto field : {&TStationResult::Qxy, &TStationResult::Qxz, &TStationResult::Mxy,
                     &TStationResult::Mxz, &TStationResult::M, &TStationResult::SlopeXy,
                     &TStationResult::SlopeXz, &TStationResult::Wxy, &TStationResult::Wxz,
                     &TStationResult::W, &TStationResult::N, &TStationResult::T}) {
    Real tolerance = 1e-6L * std::max(largest(field), Real(1e-30));
    if (field == &TStationResult::SlopeXy || field == &TStationResult::SlopeXz) {
      tolerance += slopeShift;
    }
    if (field == &TStationResult::Wxy || field == &TStationResult::Wxz ||
        field == &TStationResult::W) {
      tolerance += 2 * slopeShift * b.Geometry.length;
    }
    for (int i = 0; i <= b.StationCount; ++i) {
      ASSERT_NEAR(static_cast<double>(a.Station(i).*field),
                  static_cast<double>(b.Station(i).*field), static_cast<double>(tolerance))
          << label << " station " << i;
    }
  }
  Real reactions = 0;
  for (int s = kSupportA; s <= kSupportE; ++s) {
    reactions = std::max({reactions, std::fabs(b.ReactionXy[s]), std::fabs(b.ReactionXz[s])});
  }
  for (int s = kSupportA; s <= kSupportE; ++s) {
    EXPECT_NEAR(static_cast<double>(a.ReactionXy[s]), static_cast<double>(b.ReactionXy[s]),
                static_cast<double>(1e-6L * reactions))
        << label << " support " << s;
    EXPECT_NEAR(static_cast<double>(a.ReactionXz[s]), static_cast<double>(b.ReactionXz[s]),
                static_cast<double>(1e-6L * reactions))
        << label << " support " << s;
  }
}

TEST(SupportIteration, SameAsSolvingEveryTrial) {
  struct Case {
    int kind;
    Real eps;
    bool springs;
  };
  const Case cases[] = {{4, 0.001L, false}, {5, 0.001L, false}, {6, 0.001L, false},
                        {4, 0, false},      {5, 0, false},      {6, 0, false},
                        {4, 0.02L, true},   {5, 0.001L, true},  {6, 0.00001L, true}};
  for (const Case& c : cases) {
    TShaftModel model;
    test::SteppedShaftOnSupports(model, c.kind, 60);
    model.Settings.Eps = c.eps;
    model.Settings.RespectStiffness = c.springs;
    model.Supports.cA = 4e4L;
    model.Supports.cB = 6e4L;
    model.Supports.cC = 2e4L;
    model.Supports.cD = 3e4L;
    model.Supports.cE = 0;  // a rigid E among elastic supports
    const std::string label = "code " + std::to_string(c.kind) + " eps " +
                              std::to_string(static_cast<double>(c.eps)) +
                              (c.springs ? " springs" : "");
    ExpectSameResults(RunFast(model), RunPlain(model), label);
  }
}

TEST(SupportIteration, CodesOneToThreeSolveDirectly) {
  for (int kind : {1, 2, 3}) {
    TShaftModel model;
    test::SteppedShaftOnSupports(model, kind, 60);
    const TRun run = RunFast(model);
    EXPECT_EQ(run.rounds, (std::array<int, 6>{})) << kind;
  }
}

}  // namespace
}  // namespace zod9
