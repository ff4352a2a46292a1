#include "calc/Statics.h"

#include <algorithm>
#include <cmath>

#include "base/MathConstants.h"
#include "base/NumericHelpers.h"
#include "calc/IndeterminateSupports.h"
#include "calc/StationGrid.h"
#include "calc/Stresses.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

constexpr Real kBisectionBound = 1e30L;
constexpr Real kBisectionTolerance = 1e-6L;
constexpr int kBisectionSteps = 800;

Real Radians(Real degrees) {
  return degrees * kPi / 180;
}

// Plane factors of a load direction: cos and sin of phi + alpha.
struct TPlaneFactors {
  Real c, s;
};
TPlaneFactors Factors(Real phi, Real alpha) {
  const Real angle = Radians(phi + alpha);
  return {std::cos(angle), std::sin(angle)};
}

void ClearReactions(TShaftResults& r, bool clamp, bool supports) {
  if (clamp) {
    r.ClampMxy = r.ClampMxz = r.ClampM = 0;
    r.ClampFxy = r.ClampFxz = r.ClampF = 0;
    r.ClampAxial = r.ClampTorque = 0;
  }
  if (supports) {
    r.ReactionXy.fill(0);
    r.ReactionXz.fill(0);
    r.Reaction.fill(0);
    r.AxialA = r.AxialB = 0;
    r.InducedAxialA = r.InducedAxialB = 0;
  }
}

// Axial reactions of a radial-thrust pair in X (1) or O (2) arrangement.
bool ThrustPairAxialReactions(Workspace& ws) {
  TShaftResults& r = ws.results;
  const TSupportSet& sup = ws.model.Supports;
  const Real a = r.Reaction[kSupportA] * std::tan(Radians(sup.AngleA));
  const Real b = r.Reaction[kSupportB] * std::tan(Radians(sup.AngleB));
  const Real sumFx = r.SumFx;
  const Real ka = std::fabs(sumFx);
  const bool xArrangement = sup.BearingArrangement == 1;
  const bool oArrangement = sup.BearingArrangement == 2;
  r.InducedAxialA = oArrangement ? -a : a;
  r.InducedAxialB = oArrangement ? b : -b;
  Real fa = 0;
  Real fb = 0;
  if ((oArrangement && sumFx < 0) || (xArrangement && sumFx > 0)) {
    if (b > a && ka < 1.25L * (b - a)) {
      fb = 1.25L * b;
      fa = fb - ka;
    } else {
      fa = 1.25L * a;
      fb = fa + ka;
    }
  } else if (a > b && ka < 1.25L * (a - b)) {
    fa = 1.25L * a;
    fb = fa - ka;
  } else {
    fb = 1.25L * b;
    fa = fb + ka;
  }
  if (xArrangement) {
    fb = -fb;
  } else if (oArrangement) {
    fa = -fa;
  } else {
    AddError(ws, "Fatal  : Lageroxcode !");
    ws.messages.FatalFlag = true;
    return false;
  }
  r.AxialA = fa;
  r.AxialB = fb;
  return true;
}

// A thrust moment of the pair, named and directed after its support.
bool AppendThrustMoment(Workspace& ws, Real value, Real x, int support, const char* name) {
  TShaftResults& r = ws.results;
  Real w = Direction(r.ReactionXy[support], r.ReactionXz[support]);
  NormaliseLoad(value, w);
  if (!ws.model.BendingMoments.Append({value, x, w, name})) {
    ShowError(ws, "Trop de moments de flexion !");
    ws.messages.AbortFlag = true;
    return false;
  }
  return true;
}

// Running extremes of every station component.
struct TTracked {
  Real TStationResult::*field;
  int TShaftResults::*station;
};

constexpr Real TStationResult::*kAngles[] = {&TStationResult::PhiQ,    &TStationResult::PhiM,
                                             &TStationResult::PhiSigB, &TStationResult::PhiSlope,
                                             &TStationResult::PhiW,    &TStationResult::PhiSigV};

constexpr Real TStationResult::*kValues[] = {
    &TStationResult::X,      &TStationResult::I,       &TStationResult::Tau,
    &TStationResult::SigZ,   &TStationResult::N,       &TStationResult::T,
    &TStationResult::WDyn,   &TStationResult::Qxy,     &TStationResult::Qxz,
    &TStationResult::Q,      &TStationResult::Mxy,     &TStationResult::Mxz,
    &TStationResult::M,      &TStationResult::SigBxy,  &TStationResult::SigBxz,
    &TStationResult::SigB,   &TStationResult::SlopeXy, &TStationResult::SlopeXz,
    &TStationResult::Slope,  &TStationResult::Wxy,     &TStationResult::Wxz,
    &TStationResult::W,      &TStationResult::SigVxy,  &TStationResult::SigVxz,
    &TStationResult::SigV,   &TStationResult::SigZdWK, &TStationResult::SigBWK,
    &TStationResult::TauTWK, &TStationResult::SF,      &TStationResult::SD};

const TTracked kTracked[] = {
    {&TStationResult::M, &TShaftResults::StationMaxM},
    {&TStationResult::Slope, &TShaftResults::StationMaxSlope},
    {&TStationResult::W, &TShaftResults::StationMaxW},
    {&TStationResult::SigB, &TShaftResults::StationMaxSigB},
    {&TStationResult::SigZ, &TShaftResults::StationMaxSigZ},
    {&TStationResult::Tau, &TShaftResults::StationMaxTau},
    {&TStationResult::SigV, &TShaftResults::StationMaxSigV},
};

void ComputeExtremes(TShaftResults& r, int n) {
  TStationResult& lo = r.minimum;
  TStationResult& hi = r.maximum;
  for (auto field : kValues) {
    lo.*field = 1e30L;
    hi.*field = -1e30L;
  }
  for (auto field : kAngles) {
    lo.*field = 360;
    hi.*field = -360;
  }
  lo.Twist = 0;
  hi.Twist = 1e-5L;
  for (const TTracked& t : kTracked) r.*(t.station) = 0;

  for (int i = 0; i <= n; ++i) {
    const TStationResult& st = r.Station(i);
    for (const TTracked& t : kTracked) {
      const Real v = st.*(t.field);
      if (v > hi.*(t.field)) {
        r.*(t.station) = i;
      } else if (v < lo.*(t.field) && std::fabs(v) > std::fabs(hi.*(t.field))) {
        r.*(t.station) = i;
      }
    }
    for (auto field : kValues) {
      lo.*field = std::min(lo.*field, st.*field);
      hi.*field = std::max(hi.*field, st.*field);
    }
    for (auto field : kAngles) {
      lo.*field = std::min(lo.*field, st.*field);
      hi.*field = std::max(hi.*field, st.*field);
    }
    lo.Twist = std::min(lo.Twist, st.Twist);
    hi.Twist = std::max(hi.Twist, st.Twist);
  }
}

}  // namespace

Real ReferencePosition(const TShaftModel& model) {
  return model.Supports.Kind == 1 ? model.Supports.xClamp : model.Supports.xA;
}

bool SolveSupports(Workspace& ws, Real phi) {
  const TShaftModel& model = ws.model;
  const TSupportSet& sup = model.Supports;
  TShaftResults& r = ws.results;
  const Real xRef = ReferencePosition(model);

  Real fxy = 0, fxz = 0, mxy = 0, mxz = 0, fx = 0, torque = 0;
  for (const TPointForce& f : model.PointForces) {
    const TPlaneFactors k = Factors(phi, f.w);
    fxy += f.F * k.c;
    fxz += f.F * k.s;
    mxy += f.F * (f.x - xRef) * k.c;
    mxz += f.F * (f.x - xRef) * k.s;
  }
  for (const TLineLoad& q : model.LineLoads) {
    const TPlaneFactors k = Factors(phi, q.w);
    const Real force = q.q * (q.x2 - q.x1);
    const Real moment =
        0.5L * q.q * ((q.x2 - xRef) * (q.x2 - xRef) - (q.x1 - xRef) * (q.x1 - xRef));
    fxy += force * k.c;
    fxz += force * k.s;
    mxy += moment * k.c;
    mxz += moment * k.s;
  }
  for (const TBendingMomentLoad& m : model.BendingMoments) {
    const TPlaneFactors k = Factors(phi, m.w);
    mxy += m.Mb * k.c;
    mxz += m.Mb * k.s;
  }
  for (const TAxialForceLoad& a : model.AxialForces) fx += a.Fx;
  for (const TTorqueLoad& t : model.Torques) torque += t.T;

  r.SumFxy = fxy;
  r.SumFxz = fxz;
  r.SumF = Resultant(fxy, fxz);
  r.SumFDir = Direction(fxy, fxz);
  r.SumMxy = mxy;
  r.SumMxz = mxz;
  r.SumM = Resultant(mxy, mxz);
  r.SumMDir = Direction(mxy, mxz);
  r.SumFx = fx;

  if (sup.Kind == 1) {
    ClearReactions(r, false, true);
    r.ClampMxy = -mxy;
    r.ClampMxz = -mxz;
    r.ClampM = Resultant(mxy, mxz);
    r.ClampFxy = -fxy;
    r.ClampFxz = -fxz;
    r.ClampF = Resultant(fxy, fxz);
    r.ClampAxial = -fx;
    r.ClampTorque = -torque;
    return true;
  }
  if (sup.Kind < 2 || sup.Kind > 6) {
    AddError(ws, "Fatal  : Code palier !");
    ws.messages.FatalFlag = true;
    return false;
  }
  ClearReactions(r, true, false);
  if (sup.xA == sup.xB) {
    AddError(ws, "Fatal  : Palier xa = xb !");
    ws.messages.FatalFlag = true;
    return false;
  }
  const Real span = sup.xB - sup.xA;
  r.ReactionXy[kSupportB] = -mxy / span;
  r.ReactionXz[kSupportB] = -mxz / span;
  r.ReactionXy[kSupportA] = -r.ReactionXy[kSupportB] - fxy;
  r.ReactionXz[kSupportA] = -r.ReactionXz[kSupportB] - fxz;
  for (int s : {kSupportA, kSupportB}) r.Reaction[s] = Resultant(r.ReactionXy[s], r.ReactionXz[s]);
  if (sup.Kind == 3) return ThrustPairAxialReactions(ws);
  r.InducedAxialA = r.InducedAxialB = 0;
  r.AxialA = -fx;
  r.AxialB = 0;
  return true;
}

bool SolveStatics(Workspace& ws, Real phi, TSlopeConstant constant, TSolveDetail detail) {
  const TShaftModel& model = ws.model;
  const TSupportSet& sup = model.Supports;
  TShaftResults& r = ws.results;
  TStationGeometry& grid = r.Geometry;
  if (!grid.valid || grid.n != SegmentsOf(model)) {
    if (!PrepareStationGeometry(ws)) return false;
  }
  const int n = grid.n;
  const Real dx = grid.dx;
  r.StationCount = n;
  r.Dx = dx;
  const int code = sup.Kind;
  const bool clamp = code == 1;

  struct TForce {
    Real x, fxy, fxz;
  };
  struct TLine {
    Real x1, x2, qxy, qxz;
  };
  struct TMoment {
    Real x, mxy, mxz;
  };
  std::vector<TForce> forces;
  std::vector<TLine> lines;
  std::vector<TMoment> moments;
  for (const TPointForce& f : model.PointForces) {
    const TPlaneFactors k = Factors(phi, f.w);
    forces.push_back({f.x, f.F * k.c, f.F * k.s});
  }
  for (const TLineLoad& q : model.LineLoads) {
    const TPlaneFactors k = Factors(phi, q.w);
    lines.push_back({q.x1, q.x2, q.q * k.c, q.q * k.s});
  }
  for (const TBendingMomentLoad& m : model.BendingMoments) {
    const TPlaneFactors k = Factors(phi, m.w);
    moments.push_back({m.x, m.Mb * k.c, m.Mb * k.s});
  }

  // Shear force, axial force and torque at every station.
  for (int i = 0; i <= n; ++i) {
    TStationResult& st = r.Station(i);
    const Real x = grid.X[static_cast<size_t>(i)];
    st.X = x;
    Real qxy = 0, qxz = 0;
    for (const TForce& f : forces) {
      if (f.x <= x) {
        qxy += f.fxy;
        qxz += f.fxz;
      }
    }
    for (const TLine& q : lines) {
      if (q.x1 <= x && x <= q.x2) {
        qxy += q.qxy * (x - q.x1);
        qxz += q.qxz * (x - q.x1);
      } else if (x > q.x2) {
        qxy += q.qxy * (q.x2 - q.x1);
        qxz += q.qxz * (q.x2 - q.x1);
      }
    }
    if (clamp) {
      if (x >= sup.xClamp) {
        qxy += r.ClampFxy;
        qxz += r.ClampFxz;
      }
    } else {
      if (x >= sup.xA) {
        qxy += r.ReactionXy[kSupportA];
        qxz += r.ReactionXz[kSupportA];
      }
      if (x >= sup.xB) {
        qxy += r.ReactionXy[kSupportB];
        qxz += r.ReactionXz[kSupportB];
      }
    }
    st.Qxy = qxy;
    st.Qxz = qxz;
    st.Q = Resultant(qxy, qxz);

    Real axial = 0;
    for (const TAxialForceLoad& a : model.AxialForces) {
      if (a.x <= x) axial += a.Fx;
    }
    if (clamp) {
      if (x >= sup.xClamp) axial += r.ClampAxial;
    } else {
      if (x >= sup.xA) axial += r.AxialA;
      if (code == 3 && x >= sup.xB) axial += r.AxialB;
    }
    st.N = axial;

    Real torque = 0;
    for (const TTorqueLoad& t : model.Torques) {
      if (t.x <= x) torque += t.T;
    }
    // The clamp takes the torque the loads leave over.
    if (clamp && x >= sup.xClamp) torque += r.ClampTorque;
    st.T = torque;
  }

  // Bending moment from the running sum of the previous station's shear.
  // Station 0 has no shear before it, but a clamp or a moment load right at
  // the start of the shaft acts there already.
  {
    Real sxy = 0, sxz = 0;
    for (int i = 0; i <= n; ++i) {
      TStationResult& st = r.Station(i);
      if (i > 0) {
        const TStationResult& prev = r.Station(i - 1);
        sxy += prev.Qxy * dx;
        sxz += prev.Qxz * dx;
      }
      Real mxy = sxy, mxz = sxz;
      if (clamp && st.X >= sup.xClamp) {
        mxy -= r.ClampMxy;
        mxz -= r.ClampMxz;
      }
      for (const TMoment& m : moments) {
        if (m.x <= st.X) {
          mxy -= m.mxy;
          mxz -= m.mxz;
        }
      }
      st.Mxy = mxy;
      st.Mxz = mxz;
      st.M = Resultant(mxy, mxz);
    }
  }

  for (int i = 0; i <= n; ++i) r.Station(i).I = grid.I[static_cast<size_t>(i)];

  // Slope per plane, then the integration constant.
  const Real e = model.Material.E;
  TStationResult& s0 = r.Station(0);
  s0.SlopeXy = s0.SlopeXz = s0.Slope = 0;
  s0.Wxy = s0.Wxz = 0;
  for (int i = 1; i <= n; ++i) {
    TStationResult& st = r.Station(i);
    const TStationResult& prev = r.Station(i - 1);
    const Real stiffness = e * grid.I[static_cast<size_t>(i)];
    st.SlopeXy = prev.SlopeXy + prev.Mxy * dx / stiffness;
    st.SlopeXz = prev.SlopeXz + prev.Mxz * dx / stiffness;
  }
  Real cxy = 0, cxz = 0;
  if (clamp) {
    const int sc = StationOf(grid, sup.xClamp);
    cxy = r.Station(sc).SlopeXy;
    cxz = r.Station(sc).SlopeXz;
  } else {
    const int sa = StationOf(grid, sup.xA);
    const int sb = StationOf(grid, sup.xB);
    const int from = std::min(sa, sb);
    const int to = std::max(sa, sb);
    const Real count = to - from + 1;
    Real sumXy = 0, sumXz = 0;
    for (int k = from; k <= to; ++k) {
      sumXy += r.Station(k).SlopeXy;
      sumXz += r.Station(k).SlopeXz;
    }
    for (auto [sum, c] : {std::pair<Real, Real*>{sumXy, &cxy}, {sumXz, &cxz}}) {
      if (constant == TSlopeConstant::Mean) {
        *c = sum / count;
        if (!std::isfinite(*c)) {
          ShowError(ws, "Erreur : Iteration");
          return false;
        }
        continue;
      }
      // The root of sum(Slope_k - C) over the stations from A to B.
      Real lo = -kBisectionBound, hi = kBisectionBound;
      int steps = 0;
      for (;;) {
        *c = (lo + hi) / 2;
        const Real residual = sum - count * *c;
        if (std::fabs(residual) < kBisectionTolerance) break;
        if (residual >= 0) {
          lo = *c;
        } else {
          hi = *c;
        }
        if (++steps > kBisectionSteps) {
          ShowError(ws, "Erreur : Iteration");
          return false;
        }
      }
    }
  }
  for (int i = 1; i <= n; ++i) {
    TStationResult& st = r.Station(i);
    st.SlopeXy -= cxy;
    st.SlopeXz -= cxz;
    st.Slope = Resultant(st.SlopeXy, st.SlopeXz);
  }

  // Deflection, relative to the reference station.
  for (int i = 1; i <= n; ++i) {
    TStationResult& st = r.Station(i);
    const TStationResult& prev = r.Station(i - 1);
    st.Wxy = prev.Wxy + st.SlopeXy * dx;
    st.Wxz = prev.Wxz + st.SlopeXz * dx;
  }
  {
    const int ref = StationOf(grid, ReferencePosition(model));
    const Real wxy = r.Station(ref).Wxy;
    const Real wxz = r.Station(ref).Wxz;
    for (int i = 1; i <= n; ++i) {
      r.Station(i).Wxy -= wxy;
      r.Station(i).Wxz -= wxz;
    }
  }
  // Elastic supports A and B sink by reaction / spring rate.
  if (model.Settings.RespectStiffness && sup.cA != 0 && !clamp) {
    const Real span = sup.xB - sup.xA;
    for (int i = 1; i <= n; ++i) {
      TStationResult& st = r.Station(i);
      const Real toB = (sup.xB - st.X) / span;
      const Real fromA = (st.X - sup.xA) / span;
      st.Wxy -= r.ReactionXy[kSupportA] / sup.cA * toB;
      st.Wxz -= r.ReactionXz[kSupportA] / sup.cA * toB;
      if (sup.cB != 0) {
        st.Wxy -= r.ReactionXy[kSupportB] / sup.cB * fromA;
        st.Wxz -= r.ReactionXz[kSupportB] / sup.cB * fromA;
      }
    }
  }
  for (int i = 1; i <= n; ++i) {
    TStationResult& st = r.Station(i);
    st.W = Resultant(st.Wxy, st.Wxz);
  }

  // Twist relative to station 0.
  const Real g = model.Material.G;
  s0.Twist = 0;
  for (int i = 1; i <= n; ++i) {
    TStationResult& st = r.Station(i);
    st.Twist =
        r.Station(i - 1).Twist + 180 / kPi * st.T * dx / (2 * g * grid.I[static_cast<size_t>(i)]);
  }

  // End stations take what their own integration cannot give them.
  {
    TStationResult& last = r.Station(n);
    const TStationResult& beforeLast = r.Station(n - 1);
    for (auto field :
         {&TStationResult::Qxy, &TStationResult::Qxz, &TStationResult::Q, &TStationResult::Mxy,
          &TStationResult::Mxz, &TStationResult::M, &TStationResult::N}) {
      last.*field = beforeLast.*field;
    }
    const TStationResult& second = r.Station(1);
    for (auto field : {&TStationResult::SlopeXy, &TStationResult::SlopeXz, &TStationResult::Slope,
                       &TStationResult::Wxy, &TStationResult::Wxz, &TStationResult::W}) {
      s0.*field = second.*field;
    }
  }

  if (detail == TSolveDetail::Complete) {
    CompleteStations(ws);
  } else {
    // What a deflection-only solve is read for: the largest deflection.
    int largest = 0;
    for (int i = 1; i <= n; ++i) {
      if (r.Station(i).W > r.Station(largest).W) largest = i;
    }
    r.StationMaxW = largest;
  }
  return true;
}

void CompleteStations(Workspace& ws) {
  TShaftResults& r = ws.results;
  const int n = r.StationCount;
  EvaluateStresses(ws);
  // The end stations take their stresses from their neighbours too.
  TStationResult& last = r.Station(n);
  const TStationResult& beforeLast = r.Station(n - 1);
  for (auto field : {&TStationResult::Tau, &TStationResult::SigBxy, &TStationResult::SigBxz,
                     &TStationResult::SigB, &TStationResult::PhiSigB, &TStationResult::SigVxy,
                     &TStationResult::SigVxz, &TStationResult::SigV, &TStationResult::PhiSigV,
                     &TStationResult::SF, &TStationResult::SD}) {
    last.*field = beforeLast.*field;
  }
  TStationResult& first = r.Station(0);
  const TStationResult& second = r.Station(1);
  for (auto field : {&TStationResult::SigZdWK, &TStationResult::SigBWK, &TStationResult::TauTWK}) {
    first.*field = second.*field;
  }
  for (int i = 0; i <= n; ++i) {
    TStationResult& st = r.Station(i);
    st.PhiQ = Direction(st.Qxy, st.Qxz);
    st.PhiM = Direction(st.Mxy, st.Mxz);
    st.PhiSlope = Direction(st.SlopeXy, st.SlopeXz);
    st.PhiW = Direction(st.Wxy, st.Wxz);
  }
  ComputeExtremes(r, n);
}

bool SolveWithReactions(Workspace& ws, Real phi, TSlopeConstant constant, TSolveDetail detail) {
  if (!SolveSupports(ws, phi)) return false;
  const TSupportSet& sup = ws.model.Supports;
  if (sup.Kind == 3) {
    const TShaftResults& r = ws.results;
    const Real momentA = sup.PitchDiaA == 0 ? 0 : r.InducedAxialA * sup.PitchDiaA / 2;
    const Real momentB = sup.PitchDiaB == 0 ? 0 : r.InducedAxialB * sup.PitchDiaB / 2;
    if (!AppendThrustMoment(ws, momentA, sup.xA, kSupportA, " Palier A")) return false;
    if (!AppendThrustMoment(ws, momentB, sup.xB, kSupportB, "(Palier B)")) return false;
    if (!SolveSupports(ws, phi)) return false;
  }
  return SolveStatics(ws, phi, constant, detail);
}

bool ReSolveStatics(Workspace& ws, Real phi, TSolveDetail detail) {
  switch (ws.model.Supports.Kind) {
    case 4:
      return SolveThreeSupports(ws, phi, detail);
    case 5:
      return SolveFourSupports(ws, phi, detail);
    case 6:
      return SolveFiveSupports(ws, phi, detail);
    default:
      return SolveSupports(ws, phi) && SolveStatics(ws, phi, TSlopeConstant::Bisection, detail);
  }
}

}  // namespace zod9
