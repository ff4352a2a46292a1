#include "calc/IndeterminateSupports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/MathConstants.h"
#include "calc/Statics.h"
#include "calc/StationGrid.h"
#include "calc/TemporaryLoads.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

// The statics is linear in the loads and the geometry does not change while
// the supports are iterated. So the deflection for any set of trial forces
// is the deflection under the model's loads plus the trial forces times the
// deflection under a unit force at each further support. The nested
// bisections run on that sum, one evaluation per trial instead of a whole
// solve, and make exactly the trials of the solve-per-trial scheme; one
// ordinary solve with the final trial forces then gives the station curves.

namespace zod9 {

namespace {

constexpr int kLevels = 3;  // C, D, E

struct TLevel {
  int support = 0;  // kSupportC..kSupportE
  Real x = 0;
  Real springRate = 0;
  int station = 0;
  std::vector<Real> unitW;  // deflection under a unit plane force at x
  Real unitA = 0, unitB = 0;
  // Trial forces (x-y at 0°, x-z at 90°) and whether they are in the load list.
  Real fxy = 0, fxz = 0;
  bool inList = false;
};

class TSupportIteration {
 public:
  TSupportIteration(Workspace& ws, Real phi, int levels, TSolveDetail detail)
      : ws_(ws),
        phi_(phi),
        levels_(levels),
        detail_(detail),
        cosPhi_(std::cos(phi * kPi / 180)),
        sinPhi_(std::sin(phi * kPi / 180)) {}

  bool Run();

 private:
  bool PrepareResponses();
  void Solve();
  bool Iterate(int level);
  // Plane components of a level's trial forces.
  Real ComponentXy(const TLevel& l) const { return l.fxy * cosPhi_ - l.fxz * sinPhi_; }
  Real ComponentXz(const TLevel& l) const { return l.fxy * sinPhi_ + l.fxz * cosPhi_; }
  Real Wxy(int station) const;
  Real Wxz(int station) const;
  // Largest minus smallest deflection over the stations, per plane.
  void DeflectionRanges(Real& rangeXy, Real& rangeXz);

  Workspace& ws_;
  Real phi_;
  int levels_;
  TSolveDetail detail_;
  Real cosPhi_, sinPhi_;
  int n_ = 0;
  std::array<TLevel, kLevels> level_;
  std::vector<Real> baseWxy_, baseWxz_;
  Real baseAxy_ = 0, baseBxy_ = 0, baseAxz_ = 0, baseBxz_ = 0;
  // Plane components of the trial forces in the list at the last solve.
  std::array<Real, kLevels> solvedXy_{}, solvedXz_{};
  // The base deflection plus the outermost support's part, kept while that
  // support's trial force stays the same (every innermost first solve needs
  // the whole curve).
  std::vector<double> outerXy_, outerXz_;
  std::array<std::vector<double>, kLevels> unitW_;  // the unit deflections in double
  std::vector<double> scratchXy_, scratchXz_;
  Real outerForXy_ = 0, outerForXz_ = 0;
  bool outerValid_ = false;
};

// Runs once for every innermost first solve, over every station: in double
// precision, which leaves the tolerance (range times Eps) exact to 1e-16.
void TSupportIteration::DeflectionRanges(Real& rangeXy, Real& rangeXz) {
  const int outer = levels_ - 1;
  const size_t count = baseWxy_.size();
  if (!outerValid_ || outerForXy_ != solvedXy_[outer] || outerForXz_ != solvedXz_[outer]) {
    outerXy_.resize(count);
    outerXz_.resize(count);
    const std::vector<Real>& g = level_[outer].unitW;
    for (size_t i = 0; i < count; ++i) {
      outerXy_[i] = static_cast<double>(baseWxy_[i] + g[i] * solvedXy_[outer]);
      outerXz_[i] = static_cast<double>(baseWxz_[i] + g[i] * solvedXz_[outer]);
    }
    outerForXy_ = solvedXy_[outer];
    outerForXz_ = solvedXz_[outer];
    outerValid_ = true;
  }
  std::vector<double>& wxy = scratchXy_;
  std::vector<double>& wxz = scratchXz_;
  wxy.assign(outerXy_.begin() + 1, outerXy_.end());
  wxz.assign(outerXz_.begin() + 1, outerXz_.end());
  for (int l = 0; l < outer; ++l) {
    const double cxy = static_cast<double>(solvedXy_[l]);
    const double cxz = static_cast<double>(solvedXz_[l]);
    if (cxy == 0 && cxz == 0) continue;
    const std::vector<double>& g = unitW_[static_cast<size_t>(l)];
    for (size_t i = 0; i + 1 < count; ++i) {
      wxy[i] += g[i + 1] * cxy;
      wxz[i] += g[i + 1] * cxz;
    }
  }
  const auto [minXy, maxXy] = std::minmax_element(wxy.begin(), wxy.end());
  const auto [minXz, maxXz] = std::minmax_element(wxz.begin(), wxz.end());
  rangeXy = *maxXy - *minXy;
  rangeXz = *maxXz - *minXz;
}

Real TSupportIteration::Wxy(int station) const {
  Real w = baseWxy_[static_cast<size_t>(station)];
  for (int l = 0; l < levels_; ++l)
    w += level_[l].unitW[static_cast<size_t>(station)] * solvedXy_[l];
  return w;
}

Real TSupportIteration::Wxz(int station) const {
  Real w = baseWxz_[static_cast<size_t>(station)];
  for (int l = 0; l < levels_; ++l)
    w += level_[l].unitW[static_cast<size_t>(station)] * solvedXz_[l];
  return w;
}

void TSupportIteration::Solve() {
  for (int l = 0; l < levels_; ++l) {
    solvedXy_[l] = level_[l].inList ? ComponentXy(level_[l]) : 0;
    solvedXz_[l] = level_[l].inList ? ComponentXz(level_[l]) : 0;
  }
}

// Deflections and reactions under the model's loads and under a unit force
// at every further support, with the slope constant taken exactly.
bool TSupportIteration::PrepareResponses() {
  TShaftModel& model = ws_.model;
  TShaftResults& r = ws_.results;
  if (!SolveSupports(ws_, phi_) ||
      !SolveStatics(ws_, phi_, TSlopeConstant::Mean, TSolveDetail::DeflectionOnly))
    return false;
  n_ = r.StationCount;
  baseWxy_.resize(static_cast<size_t>(n_) + 1);
  baseWxz_.resize(static_cast<size_t>(n_) + 1);
  for (int i = 0; i <= n_; ++i) {
    baseWxy_[static_cast<size_t>(i)] = r.Station(i).Wxy;
    baseWxz_[static_cast<size_t>(i)] = r.Station(i).Wxz;
  }
  baseAxy_ = r.ReactionXy[kSupportA];
  baseBxy_ = r.ReactionXy[kSupportB];
  baseAxz_ = r.ReactionXz[kSupportA];
  baseBxz_ = r.ReactionXz[kSupportB];

  // The unit responses depend on the geometry and the supports only: a run
  // computes them once for all its solves.
  const TSupportSet& sup = model.Supports;
  const std::array<long double, 12> key = {static_cast<Real>(n_),
                                           phi_,
                                           static_cast<Real>(levels_),
                                           level_[0].x,
                                           level_[1].x,
                                           level_[2].x,
                                           sup.xA,
                                           sup.xB,
                                           model.Settings.RespectStiffness ? sup.cA : 0,
                                           model.Settings.RespectStiffness ? sup.cB : 0,
                                           model.Material.E,
                                           static_cast<Real>(sup.Kind)};
  TSupportResponses& cache = r.SupportResponses;
  if (!cache.valid || cache.key != key) {
    cache.valid = false;
    const TClearedLoads cleared(model);
    bool ok = true;
    for (int l = 0; l < levels_ && ok; ++l) {
      model.PointForces.count = 0;
      // One newton in plane x-y only, whatever the load rotation angle.
      model.PointForces.Append({1, level_[l].x, -phi_, ""});
      ok = SolveSupports(ws_, phi_) &&
           SolveStatics(ws_, phi_, TSlopeConstant::Mean, TSolveDetail::DeflectionOnly);
      auto& w = cache.w[static_cast<size_t>(l)];
      w.resize(static_cast<size_t>(n_) + 1);
      for (int i = 0; i <= n_; ++i) w[static_cast<size_t>(i)] = r.Station(i).Wxy;
      cache.a[static_cast<size_t>(l)] = r.ReactionXy[kSupportA];
      cache.b[static_cast<size_t>(l)] = r.ReactionXy[kSupportB];
    }
    if (!ok) return false;
    cache.key = key;
    cache.valid = true;
  }
  for (int l = 0; l < levels_; ++l) {
    TLevel& lv = level_[l];
    lv.unitW = cache.w[static_cast<size_t>(l)];
    unitW_[static_cast<size_t>(l)].assign(lv.unitW.begin(), lv.unitW.end());
    lv.unitA = cache.a[static_cast<size_t>(l)];
    lv.unitB = cache.b[static_cast<size_t>(l)];
  }
  return true;
}

bool TSupportIteration::Iterate(int level) {
  TLevel& lv = level_[level];
  lv.inList = false;
  if (level == 0) {
    Solve();
  } else {
    Iterate(level - 1);
  }
  // Tolerance and bounds from the solve without this support.
  Real rangeXy = 0, rangeXz = 0;
  DeflectionRanges(rangeXy, rangeXz);
  const Real eps = ws_.model.Settings.Eps;
  const Real tolXy = rangeXy * eps;
  const Real tolXz = rangeXz * eps;
  Real axy = baseAxy_, bxy = baseBxy_, axz = baseAxz_, bxz = baseBxz_;
  for (int l = 0; l < levels_; ++l) {
    axy += level_[l].unitA * solvedXy_[l];
    bxy += level_[l].unitB * solvedXy_[l];
    axz += level_[l].unitA * solvedXz_[l];
    bxz += level_[l].unitB * solvedXz_[l];
  }
  const Real boundXy = 5 * std::max(std::fabs(axy), std::fabs(bxy));
  const Real boundXz = 5 * std::max(std::fabs(axz), std::fabs(bxz));
  Real loXy = -boundXy, hiXy = boundXy, loXz = -boundXz, hiXz = boundXz;

  const bool springs = ws_.model.Settings.RespectStiffness && lv.springRate != 0;
  lv.inList = true;
  bool converged = false;
  int rounds = 0;
  while (rounds < kSupportRounds) {
    ++rounds;
    lv.fxy = (loXy + hiXy) / 2;
    lv.fxz = (loXz + hiXz) / 2;
    if (level == 0) {
      Solve();
    } else {
      Iterate(level - 1);
    }
    Real exy = Wxy(lv.station);
    Real exz = Wxz(lv.station);
    if (springs) {
      exy += lv.fxy / lv.springRate;
      exz += lv.fxz / lv.springRate;
    }
    if (std::fabs(exy) <= tolXy && std::fabs(exz) <= tolXz) {
      converged = true;
      break;
    }
    if (exy > 0) {
      hiXy = lv.fxy;
    } else {
      loXy = lv.fxy;
    }
    if (exz > 0) {
      hiXz = lv.fxz;
    } else {
      loXz = lv.fxz;
    }
  }
  TShaftResults& r = ws_.results;
  r.SupportRounds[static_cast<size_t>(lv.support)] += rounds;
  r.ReactionXy[lv.support] = lv.fxy;
  r.ReactionXz[lv.support] = lv.fxz;
  r.Reaction[lv.support] = Resultant(lv.fxy, lv.fxz);
  lv.inList = false;
  if (!converged) AddError(ws_, "Erreur : Valeur definitive C pas attaint");
  return converged;
}

bool TSupportIteration::Run() {
  const TSupportSet& sup = ws_.model.Supports;
  const std::array<Real, kLevels> xs = {sup.xC, sup.xD, sup.xE};
  const std::array<Real, kLevels> springs = {sup.cC, sup.cD, sup.cE};
  for (int l = 0; l < levels_; ++l) {
    level_[l].support = kSupportC + l;
    level_[l].x = xs[l];
    level_[l].springRate = springs[l];
  }
  if (!PrepareResponses()) return false;
  for (int l = 0; l < levels_; ++l) {
    level_[l].station = StationOf(ws_.results.Geometry, level_[l].x);
    ws_.results.SupportRounds[static_cast<size_t>(level_[l].support)] = 0;
  }
  Iterate(levels_ - 1);

  // The station curves of the last trial: an ordinary solve with the final
  // trial forces in the list, appended outermost support first.
  TShaftResults& r = ws_.results;
  const std::array<Real, 6> keepXy = r.ReactionXy, keepXz = r.ReactionXz, keep = r.Reaction;
  TShaftModel& model = ws_.model;
  const int userForces = model.PointForces.count;
  for (int l = levels_ - 1; l >= 0; --l) {
    model.PointForces.Append({level_[l].fxy, level_[l].x, 0, ""});
    model.PointForces.Append({level_[l].fxz, level_[l].x, 90, ""});
  }
  const bool ok = SolveWithReactions(ws_, phi_, TSlopeConstant::Bisection, detail_);
  model.PointForces.count = userForces;
  for (int s = kSupportC; s < kSupportC + levels_; ++s) {
    r.ReactionXy[s] = keepXy[s];
    r.ReactionXz[s] = keepXz[s];
    r.Reaction[s] = keep[s];
  }
  return ok;
}

}  // namespace

bool SolveThreeSupports(Workspace& ws, Real phi, TSolveDetail detail) {
  return TSupportIteration(ws, phi, 1, detail).Run();
}
bool SolveFourSupports(Workspace& ws, Real phi, TSolveDetail detail) {
  return TSupportIteration(ws, phi, 2, detail).Run();
}
bool SolveFiveSupports(Workspace& ws, Real phi, TSolveDetail detail) {
  return TSupportIteration(ws, phi, 3, detail).Run();
}

}  // namespace zod9
