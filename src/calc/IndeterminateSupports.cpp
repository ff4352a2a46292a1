#include "calc/IndeterminateSupports.h"

#include <Eigen/LU>
#include <array>
#include <cmath>
#include <string>

#include "calc/CalcRun.h"
#include "calc/StationGrid.h"
#include "calc/TemporaryLoads.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

constexpr int kLevels = 3;  // C, D, E
// Below this share of the largest entry a pivot of the compatibility
// system counts as zero: the supports cannot be told apart.
constexpr Real kSingularShare = 1e-12L;

using TMatrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;

struct TFurtherForces {
  std::array<Real, kLevels> xy{}, xz{};
};

struct TSupportPoint {
  Real x = 0;
  bool rigid = true;
  Real rate = 0;
};

// The plane reactions of the further supports.
bool FurtherSupportForces(TCalcRun& run, Real phi, int levels, TFurtherForces& out) {
  TShaftModel& model = run.model;
  const TSupportSet& sup = model.Supports;
  const bool springs = model.Settings.RespectStiffness;
  const auto point = [&](Real x, Real rate) {
    return TSupportPoint{x, !(springs && rate != 0), rate};
  };
  const std::array<TSupportPoint, kLevels> further = {point(sup.xC, sup.cC), point(sup.xD, sup.cD),
                                                      point(sup.xE, sup.cE)};
  const std::array<TSupportPoint, 2> ab = {point(sup.xA, sup.cA), point(sup.xB, sup.cB)};
  out = TFurtherForces{};

  // Two rigid supports at one position share a load in any proportion:
  // the later one carries nothing.
  std::vector<int> active;
  for (int l = 0; l < levels; ++l) {
    const TSupportPoint& p = further[static_cast<size_t>(l)];
    bool shared = false;
    for (const TSupportPoint& q : ab) shared = shared || (q.x == p.x && q.rigid && p.rigid);
    for (int k : active) {
      const TSupportPoint& q = further[static_cast<size_t>(k)];
      shared = shared || (q.x == p.x && q.rigid && p.rigid);
    }
    if (shared) {
      AddError(run.messages, std::string("Erreur : Palier ") + static_cast<char>('C' + l) +
                                 " sur autre palier !");
    } else {
      active.push_back(l);
    }
  }
  const int m = static_cast<int>(active.size());
  if (m == 0) return true;

  std::vector<Real> at;
  for (int l : active) at.push_back(further[static_cast<size_t>(l)].x);
  std::vector<Real> baseXy, baseXz;
  if (!DirectDeflectionsAt(run, phi, at, baseXy, baseXz)) return false;
  TMatrix k(m, m);
  {
    const TClearedLoads cleared(model);
    std::vector<Real> unitXy, unitXz;
    for (int j = 0; j < m; ++j) {
      model.PointForces.count = 0;
      // One newton in plane x-y only, whatever the load rotation angle; the
      // plane x-z answers a force of its own in the same way.
      model.PointForces.Append({1, at[static_cast<size_t>(j)], -phi, ""});
      if (!DirectDeflectionsAt(run, phi, at, unitXy, unitXz)) return false;
      for (int i = 0; i < m; ++i) k(i, j) = unitXy[static_cast<size_t>(i)];
    }
  }
  for (int i = 0; i < m; ++i) {
    const TSupportPoint& p = further[static_cast<size_t>(active[static_cast<size_t>(i)])];
    if (!p.rigid) k(i, i) += 1 / p.rate;
  }
  TMatrix b(m, 2);
  for (int i = 0; i < m; ++i) {
    b(i, 0) = -baseXy[static_cast<size_t>(i)];
    b(i, 1) = -baseXz[static_cast<size_t>(i)];
  }
  Eigen::FullPivLU<TMatrix> lu(k);
  lu.setThreshold(kSingularShare);
  const TMatrix f = lu.rank() == m ? TMatrix(lu.solve(b)) : TMatrix();
  if (f.size() == 0 || !f.allFinite()) {
    AddError(run.messages, "Erreur : Valeur definitive C pas attaint");
    return true;
  }
  for (int i = 0; i < m; ++i) {
    const size_t l = static_cast<size_t>(active[static_cast<size_t>(i)]);
    out.xy[l] = f(i, 0);
    out.xz[l] = f(i, 1);
  }
  return true;
}

// The reactions as two radial forces per support after the model's own,
// exactly in the planes whatever the load rotation angle.
bool AppendForces(TCalcRun& run, Real phi, int levels, const TFurtherForces& f) {
  const TSupportSet& sup = run.model.Supports;
  const std::array<Real, kLevels> xs = {sup.xC, sup.xD, sup.xE};
  auto& list = run.model.PointForces;
  for (size_t l = 0; l < static_cast<size_t>(levels); ++l) {
    if (!list.Append({f.xy[l], xs[l], -phi, ""}) || !list.Append({f.xz[l], xs[l], 90 - phi, ""})) {
      // The model check keeps room for them; this is not reached.
      AddError(run.messages, "Fatal  : Fr > " + std::to_string(kMaxPointForces));
      run.messages.FatalFlag = true;
      return false;
    }
  }
  return true;
}

}  // namespace

bool SolveFurtherSupports(TCalcRun& run, Real phi, int levels, TSolveDetail detail) {
  TFurtherForces f;
  if (!FurtherSupportForces(run, phi, levels, f)) return false;
  const int userForces = run.model.PointForces.count;
  bool ok = AppendForces(run, phi, levels, f);
  if (ok) ok = SolveWithReactions(run, phi, detail);
  run.model.PointForces.count = userForces;
  TShaftResults& r = run.results;
  for (int l = 0; l < levels; ++l) {
    const int s = kSupportC + l;
    r.ReactionXy[s] = f.xy[static_cast<size_t>(l)];
    r.ReactionXz[s] = f.xz[static_cast<size_t>(l)];
    r.Reaction[s] = Resultant(r.ReactionXy[s], r.ReactionXz[s]);
  }
  return ok;
}

bool FurtherSupportDeflections(TCalcRun& run, Real phi, int levels, const std::vector<Real>& xs,
                               std::vector<Real>& wxy, std::vector<Real>& wxz) {
  TFurtherForces f;
  if (!FurtherSupportForces(run, phi, levels, f)) return false;
  const int userForces = run.model.PointForces.count;
  bool ok = AppendForces(run, phi, levels, f);
  if (ok) ok = DirectDeflectionsAt(run, phi, xs, wxy, wxz);
  run.model.PointForces.count = userForces;
  return ok;
}

bool SolveThreeSupports(TCalcRun& run, Real phi, TSolveDetail detail) {
  return SolveFurtherSupports(run, phi, 1, detail);
}
bool SolveFourSupports(TCalcRun& run, Real phi, TSolveDetail detail) {
  return SolveFurtherSupports(run, phi, 2, detail);
}
bool SolveFiveSupports(TCalcRun& run, Real phi, TSolveDetail detail) {
  return SolveFurtherSupports(run, phi, 3, detail);
}

}  // namespace zod9
