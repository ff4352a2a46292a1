/*
 * Solves the shaft statically: support reactions from the force and moment sums, then shear,
 * bending moment, axial force, torque, slope, deflection and twist at each grid station.
 * SolveSupports must run before SolveStatics, because CollectLoads reads its reactions.
 * SolveStatics turns loads and reactions into TBeamEvents sorted by position. It sweeps them with
 * a TBeamState along the stations while integrating M/I from the grid's TFlexibility, then lets
 * TDeflectionFit fix the constants from the clamp or from supports A and B. Kinds 4..6 are passed
 * to SolveFurtherSupports and FurtherSupportDeflections. DirectDeflectionsAt evaluates only the
 * queried positions and leaves the stations alone.
 */
#include "calc/Statics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/NumericHelpers.h"
#include "calc/CalcRun.h"
#include "calc/Flexibility.h"
#include "calc/IndeterminateSupports.h"
#include "calc/StationGrid.h"
#include "calc/Stresses.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

Real Radians(Real degrees) {
  return degrees * kPi / 180;
}

// Plane factors of a load direction: cos and sin of phi + alpha.
struct TPlaneFactors {
  Real c, s;
};
// The xy plane takes the cos share and the xz plane the sin share. Example: phi = 0 with alpha =
// 90 puts the whole load into xz.
TPlaneFactors Factors(Real phi, Real alpha) {
  const Real angle = Radians(phi + alpha);
  return {std::cos(angle), std::sin(angle)};
}

// The flags choose which group is zeroed, so a clamp solve keeps no stale A..E reactions and a
// support solve keeps no stale clamp values.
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
bool ThrustPairAxialReactions(TCalcRun& run) {
  TShaftResults& r = run.results;
  const TSupportSet& sup = run.model.Supports;
  // Each induced axial force is the radial reaction times the tangent of the contact angle.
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
  // Example, O arrangement: a = 1000, b = 500, SumFx = 300. The first test fails. In the second, a
  // > b and 300 < 1.25·500, so fa = 1250 and fb = 950, and the sign step then makes AxialA =
  // −1250.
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
  // Signs follow the arrangement only after the magnitudes are found. Any code other than 1 or 2
  // is fatal without AbortFlag, and the induced forces are already stored by then.
  if (xArrangement) {
    fb = -fb;
  } else if (oArrangement) {
    fa = -fa;
  } else {
    AddError(run.messages, "Fatal  : Lageroxcode !");
    run.messages.FatalFlag = true;
    return false;
  }
  r.AxialA = fa;
  r.AxialB = fb;
  return true;
}

// A thrust moment of the pair, named and directed after its support.
bool AppendThrustMoment(TCalcRun& run, Real value, Real x, int support, const char* name) {
  TShaftResults& r = run.results;
  // The moment takes the direction of its support's reaction in the two planes.
  Real w = Direction(r.ReactionXy[support], r.ReactionXz[support]);
  NormaliseLoad(value, w);
  // This changes the model's own list, so the appended moment enters every later sum and solve.
  if (!run.model.BendingMoments.Append({value, x, w, name})) {
    run.errorBoxes.push_back("Trop de moments de flexion !");
    // Without it the results miss a load: listed, so that every output says why.
    AddError(run.messages, "Erreur : Mb !");
    run.messages.FatalFlag = true;
    run.messages.AbortFlag = true;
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

// Each entry pairs a station component with the result field that receives the station of its
// largest magnitude.
const TTracked kTracked[] = {
    {&TStationResult::M, &TShaftResults::StationMaxM},
    {&TStationResult::Slope, &TShaftResults::StationMaxSlope},
    {&TStationResult::W, &TShaftResults::StationMaxW},
    {&TStationResult::SigB, &TShaftResults::StationMaxSigB},
    {&TStationResult::SigZ, &TShaftResults::StationMaxSigZ},
    {&TStationResult::Tau, &TShaftResults::StationMaxTau},
    {&TStationResult::SigV, &TShaftResults::StationMaxSigV},
};

// Every bound starts beyond any station value, so the first station sets it. Twist starts from
// 0..1e-5 instead, so its range always contains 0 and has a width.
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
    // Each station is compared with the extremes of the stations before it. Example: M = 5, −8, 3
    // at stations 0..2 gives StationMaxM = 1, because |−8| exceeds the earlier highest value 5.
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

// The sums of moments are taken about this position.
Real ReferencePosition(const TShaftModel& model) {
  return model.Supports.Kind == 1 ? model.Supports.xClamp : model.Supports.xA;
}

bool SolveSupports(TCalcRun& run, Real phi) {
  const TShaftModel& model = run.model;
  const TSupportSet& sup = model.Supports;
  TShaftResults& r = run.results;
  const Real xRef = ReferencePosition(model);

  Real fxy = 0, fxz = 0, mxy = 0, mxz = 0, fx = 0, torque = 0;
  for (const TPointForce& f : model.PointForces) {
    const TPlaneFactors k = Factors(phi, f.w);
    fxy += f.F * k.c;
    fxz += f.F * k.s;
    // Moments are taken about xRef, so for two supports support A contributes no moment.
    mxy += f.F * (f.x - xRef) * k.c;
    mxz += f.F * (f.x - xRef) * k.s;
  }
  for (const TLineLoad& q : model.LineLoads) {
    const TPlaneFactors k = Factors(phi, q.w);
    // Example: q = 2 from x1 = 10 to x2 = 30 with xRef = 0 gives force 40 and moment 0.5·2·(900 −
    // 100) = 800, that is 40 at its centre 20.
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

  // The clamp balances the sums alone: each reaction is the negated sum, while ClampM and ClampF
  // are magnitudes.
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
  // Kinds 4..6 also pass here, and A and B are solved like a plain two-support shaft; their
  // further supports are handled by SolveFurtherSupports.
  if (sup.Kind < 2 || sup.Kind > 6) {
    AddError(run.messages, "Fatal  : Code palier !");
    run.messages.FatalFlag = true;
    return false;
  }
  ClearReactions(r, true, false);
  if (sup.xA == sup.xB) {
    AddError(run.messages, "Fatal  : Palier xa = xb !");
    run.messages.FatalFlag = true;
    return false;
  }
  // Example: F = 100 at x = 50 with xA = 0 and xB = 100 gives mxy = 5000, ReactionXy[B] = −50 and
  // ReactionXy[A] = −50.
  const Real span = sup.xB - sup.xA;
  r.ReactionXy[kSupportB] = -mxy / span;
  r.ReactionXz[kSupportB] = -mxz / span;
  r.ReactionXy[kSupportA] = -r.ReactionXy[kSupportB] - fxy;
  r.ReactionXz[kSupportA] = -r.ReactionXz[kSupportB] - fxz;
  for (int s : {kSupportA, kSupportB}) r.Reaction[s] = Resultant(r.ReactionXy[s], r.ReactionXz[s]);
  if (sup.Kind == 3) return ThrustPairAxialReactions(run);
  r.InducedAxialA = r.InducedAxialB = 0;
  // Outside the thrust pair, support A takes the whole axial sum.
  r.AxialA = -fx;
  r.AxialB = 0;
  return true;
}

namespace {

// A place where the bending moment M(u) = m0 + m1·u + m2·u² (u = x − x0),
// the axial force or the torque change, per plane: a force F at a adds
// F·(u − a), a line load q from a1 adds q/2·(u − a1)² and takes it off again
// beyond a2, a moment load Mb subtracts Mb. A query (query ≥ 0) changes
// nothing: the integrals at its position are kept.
struct TBeamEvent {
  Real x = 0;
  std::array<std::array<Real, 3>, 2> m{};
  Real n = 0, t = 0;
  int query = -1;
};

struct TBeamEvents {
  Real x0 = 0;
  std::vector<TBeamEvent> list;

  void Force(Real x, Real fxy, Real fxz) {
    const Real a = x - x0;
    TBeamEvent e;
    e.x = x;
    // F·(u − a) expands to −F·a + F·u.
    e.m[0] = {-fxy * a, fxy, 0};
    e.m[1] = {-fxz * a, fxz, 0};
    list.push_back(e);
  }
  void LineLoadEdge(Real x, Real qxy, Real qxz) {
    const Real a = x - x0;
    TBeamEvent e;
    e.x = x;
    // q/2·(u − a)² expands to q·a²/2 − q·a·u + q/2·u². CollectLoads adds a second edge with −q at
    // x2, which cancels the load beyond its end.
    e.m[0] = {qxy * a * a / 2, -qxy * a, qxy / 2};
    e.m[1] = {qxz * a * a / 2, -qxz * a, qxz / 2};
    list.push_back(e);
  }
  void Moment(Real x, Real mxy, Real mxz) {
    TBeamEvent e;
    e.x = x;
    e.m[0][0] = -mxy;
    e.m[1][0] = -mxz;
    list.push_back(e);
  }
  void Axial(Real x, Real n) {
    TBeamEvent e;
    e.x = x;
    e.n = n;
    list.push_back(e);
  }
  void Torque(Real x, Real t) {
    TBeamEvent e;
    e.x = x;
    e.t = t;
    list.push_back(e);
  }
  int Query(Real x) {
    TBeamEvent e;
    e.x = x;
    // Queries are numbered in the order they are asked, and that number is their index into the
    // query values.
    e.query = queries++;
    list.push_back(e);
    return e.query;
  }
  void Sort() {
    // The stable sort keeps insertion order among equal positions. A support query is asked after
    // CollectLoads, so it sees its own support's reaction already applied.
    std::stable_sort(list.begin(), list.end(),
                     [](const TBeamEvent& a, const TBeamEvent& b) { return a.x < b.x; });
  }
  int queries = 0;
};

// The loads of the lists and the reactions of the clamp or of A and B at
// their own positions.
void CollectLoads(const TCalcRun& run, Real phi, TBeamEvents& ev) {
  const TShaftModel& model = run.model;
  const TSupportSet& sup = model.Supports;
  const TShaftResults& r = run.results;
  for (const TPointForce& f : model.PointForces) {
    const TPlaneFactors k = Factors(phi, f.w);
    ev.Force(f.x, f.F * k.c, f.F * k.s);
  }
  for (const TLineLoad& q : model.LineLoads) {
    const TPlaneFactors k = Factors(phi, q.w);
    ev.LineLoadEdge(q.x1, q.q * k.c, q.q * k.s);
    ev.LineLoadEdge(q.x2, -q.q * k.c, -q.q * k.s);
  }
  for (const TBendingMomentLoad& m : model.BendingMoments) {
    const TPlaneFactors k = Factors(phi, m.w);
    ev.Moment(m.x, m.Mb * k.c, m.Mb * k.s);
  }
  for (const TAxialForceLoad& a : model.AxialForces) ev.Axial(a.x, a.Fx);
  for (const TTorqueLoad& t : model.Torques) ev.Torque(t.x, t.T);
  const int code = sup.Kind;
  // A clamp passes all of its reactions at xClamp; otherwise only A and B are passed, even for
  // kinds 4..6.
  if (code == 1) {
    ev.Force(sup.xClamp, r.ClampFxy, r.ClampFxz);
    ev.Moment(sup.xClamp, r.ClampMxy, r.ClampMxz);
    ev.Axial(sup.xClamp, r.ClampAxial);
    // The clamp takes the torque the loads leave over.
    ev.Torque(sup.xClamp, r.ClampTorque);
  } else {
    ev.Force(sup.xA, r.ReactionXy[kSupportA], r.ReactionXz[kSupportA]);
    ev.Force(sup.xB, r.ReactionXy[kSupportB], r.ReactionXz[kSupportB]);
    ev.Axial(sup.xA, r.AxialA);
    // AxialB can be nonzero only for the thrust pair.
    if (code == 3) ev.Axial(sup.xB, r.AxialB);
  }
}

// The moment polynomial, axial force and torque left of the next event,
// and the integrals from x0 per plane: s1 = ∫ M/I, s2 = ∫ u·M/I, tw = ∫ T/I.
struct TBeamState {
  std::array<std::array<Real, 3>, 2> c{};
  Real n = 0, t = 0;
  std::array<Real, 2> s1{}, s2{};
  Real tw = 0;

  void Apply(const TBeamEvent& e) {
    for (size_t p = 0; p < 2; ++p) {
      for (size_t j = 0; j < 3; ++j) c[p][j] += e.m[p][j];
    }
    n += e.n;
    t += e.t;
  }
  void Integrate(const TMoments& d) {
    for (size_t p = 0; p < 2; ++p) {
      // d[j] is read as the integral of u^j/I over the piece, so each piece adds ∫M/I to s1 and
      // ∫u·M/I to s2 exactly for the quadratic M.
      s1[p] += c[p][0] * d[0] + c[p][1] * d[1] + c[p][2] * d[2];
      s2[p] += c[p][0] * d[1] + c[p][1] * d[2] + c[p][2] * d[3];
    }
    tw += t * d[0];
  }
  Real Moment(size_t p, Real u) const { return c[p][0] + u * (c[p][1] + u * c[p][2]); }
  // The shear is the derivative of the moment polynomial in u.
  Real Shear(size_t p, Real u) const { return c[p][1] + 2 * u * c[p][2]; }
};

struct TQueryValue {
  Real u = 0;
  std::array<Real, 2> s1{}, s2{};
};

void Record(const TBeamEvent& e, const TBeamState& state, Real u,
            std::vector<TQueryValue>& queries) {
  // Only query events store anything; loads only change the state.
  if (e.query < 0) return;
  TQueryValue& q = queries[static_cast<size_t>(e.query)];
  q.u = u;
  q.s1 = state.s1;
  q.s2 = state.s2;
}

// The integrals at the queries only, from the sums at the stations: no
// sweep over the stations. The events must be sorted.
void EvaluateQueries(const TFlexibility& flex, const TBeamEvents& ev,
                     std::vector<TQueryValue>& queries) {
  // FlexPrefix gives sums from x0 up to x, so the difference from the last position reached is the
  // piece between events. Positions past the end are held at the end, and events before x0 are
  // applied without integrating.
  queries.assign(static_cast<size_t>(ev.queries), TQueryValue{});
  const Real xEnd = flex.x0 + flex.length;
  TBeamState state;
  Real reached = flex.x0;
  TMoments reachedSums{};
  for (const TBeamEvent& e : ev.list) {
    const Real x = std::min(e.x, xEnd);
    if (x > reached) {
      const TMoments sums = FlexPrefix(flex, x);
      state.Integrate(sums - reachedSums);
      reachedSums = sums;
      reached = x;
    }
    state.Apply(e);
    Record(e, state, std::max(x, flex.x0) - flex.x0, queries);
  }
}

// The particular solution with slope and deflection 0 at x0 is
// E·slope = s1, E·w = u·s1 − s2; the supports fix the straight line added
// to it. For two supports the line passes through the offsets of the
// supports from their sinks, so that a support on a station has exactly its
// sink there.
struct TDeflectionFit {
  bool clamp = false;
  Real e = 1;
  Real u1 = 0, u2 = 0;
  std::array<Real, 2> r1{}, r2{};  // clamp: deflection and slope to take off
  std::array<Real, 2> slope{};     // added to every slope

  Real Particular(size_t p, Real u, const std::array<Real, 2>& s1,
                  const std::array<Real, 2>& s2) const {
    // E·w = u·s1 − s2, divided by E here.
    return (u * s1[p] - s2[p]) / e;
  }
  Real Deflection(size_t p, Real u, const std::array<Real, 2>& s1,
                  const std::array<Real, 2>& s2) const {
    const Real w = Particular(p, u, s1, s2);
    // Removing the particular deflection and slope found at the clamp makes both 0 there.
    if (clamp) return w - r1[p] - r2[p] * (u - u1);
    // share runs from 0 at support A to 1 at support B, so at u1 the result is Particular − r1,
    // which is the sink of A.
    const Real share = (u - u1) / (u2 - u1);
    return w - ((1 - share) * r1[p] + share * r2[p]);
  }
  // slope holds the gradient of the removed line, with its sign turned.
  Real Slope(size_t p, const std::array<Real, 2>& s1) const { return s1[p] / e + slope[p]; }
};

TDeflectionFit FitDeflection(const TCalcRun& run, const std::vector<TQueryValue>& q, int first) {
  const TShaftModel& model = run.model;
  const TSupportSet& sup = model.Supports;
  const TShaftResults& r = run.results;
  TDeflectionFit fit;
  fit.e = model.Material.E;
  const TQueryValue& a = q[static_cast<size_t>(first)];
  if (sup.Kind == 1) {
    fit.clamp = true;
    fit.u1 = a.u;
    for (size_t p = 0; p < 2; ++p) {
      fit.r1[p] = fit.Particular(p, a.u, a.s1, a.s2);
      fit.r2[p] = a.s1[p] / fit.e;
      fit.slope[p] = -fit.r2[p];
    }
    return fit;
  }
  const TQueryValue& b = q[static_cast<size_t>(first) + 1];
  // An elastic support sinks by its reaction over its spring rate.
  const bool springs = model.Settings.RespectStiffness;
  const auto sink = [&](Real reaction, Real rate) {
    // Example: reaction −500 N on a rate of 1e5 N/mm gives a sink of 0.005 mm, in the load's
    // direction. A rate of 0 means rigid.
    return springs && rate != 0 ? -reaction / rate : 0;
  };
  fit.u1 = a.u;
  fit.u2 = b.u;
  const std::array<Real, 2> ra = {r.ReactionXy[kSupportA], r.ReactionXz[kSupportA]};
  const std::array<Real, 2> rb = {r.ReactionXy[kSupportB], r.ReactionXz[kSupportB]};
  for (size_t p = 0; p < 2; ++p) {
    fit.r1[p] = fit.Particular(p, a.u, a.s1, a.s2) - sink(ra[p], sup.cA);
    fit.r2[p] = fit.Particular(p, b.u, b.s1, b.s2) - sink(rb[p], sup.cB);
    fit.slope[p] = -(fit.r2[p] - fit.r1[p]) / (b.u - a.u);
  }
  return fit;
}

// The supports whose deflection is fixed, as the first queries.
int QuerySupports(const TSupportSet& sup, TBeamEvents& ev) {
  // Support queries come before any other, so their indices are first and first + 1 whatever else
  // is queried later.
  if (sup.Kind == 1) return ev.Query(sup.xClamp);
  const int first = ev.Query(sup.xA);
  ev.Query(sup.xB);
  return first;
}

bool CheckElasticity(TCalcRun& run) {
  const Real e = run.model.Material.E;
  // The fit divides by E, so 0 and non-finite moduli stop the solve, with FatalFlag but no
  // AbortFlag.
  if (e != 0 && std::isfinite(e)) return true;
  AddError(run.messages, Oem("Fatal  : Coeff. d'élasticité = 0 !"));
  run.messages.FatalFlag = true;
  return false;
}

bool EnsureGeometry(TCalcRun& run) {
  const TStationGeometry& grid = run.results.Geometry;
  // The prepared grid is reused while it is valid and has the model's segment count.
  if (grid.valid && grid.n == SegmentsOf(run.model)) return true;
  return PrepareStationGeometry(run);
}

}  // namespace

bool SolveStatics(TCalcRun& run, Real phi, TSolveDetail detail) {
  const TShaftModel& model = run.model;
  TShaftResults& r = run.results;
  if (!EnsureGeometry(run) || !CheckElasticity(run)) return false;
  const TStationGeometry& grid = r.Geometry;
  const TFlexibility& flex = grid.flex;
  const int n = grid.n;
  r.StationCount = n;
  r.Dx = grid.dx;

  TBeamEvents ev;
  ev.x0 = grid.x0;
  CollectLoads(run, phi, ev);
  const int first = QuerySupports(model.Supports, ev);
  ev.Sort();
  // Queries are recorded during the sweep, so the vector is sized before it starts.
  std::vector<TQueryValue> queries(static_cast<size_t>(ev.queries));

  // Sweep along the stations: the integrals between two stations are split
  // at every event inside; an event exactly on a station acts at it, so the
  // station shows the value just right of it.
  TBeamState state;
  size_t next = 0;
  const size_t events = ev.list.size();
  // Slope and deflection fields hold the raw integrals s1 and s2 until the fit below converts
  // them.
  const auto takeStation = [&](int i) {
    TStationResult& st = r.Station(i);
    const size_t k = static_cast<size_t>(i);
    const Real u = grid.X[k] - grid.x0;
    st.X = grid.X[k];
    st.I = grid.I[k];
    st.Qxy = state.Shear(0, u);
    st.Qxz = state.Shear(1, u);
    st.Q = Resultant(st.Qxy, st.Qxz);
    st.Mxy = state.Moment(0, u);
    st.Mxz = state.Moment(1, u);
    st.M = Resultant(st.Mxy, st.Mxz);
    st.N = state.n;
    st.T = state.t;
    // The integrals, until the supports have fixed the constants.
    st.SlopeXy = state.s1[0];
    st.SlopeXz = state.s1[1];
    st.Wxy = state.s2[0];
    st.Wxz = state.s2[1];
    st.Twist = state.tw;
  };
  const auto applyUpTo = [&](Real x, bool inclusive) {
    // With inclusive set, events exactly at x are applied too.
    while (next < events && (ev.list[next].x < x || (inclusive && ev.list[next].x <= x))) {
      const TBeamEvent& e = ev.list[next++];
      state.Apply(e);
      Record(e, state, std::max(e.x, grid.x0) - grid.x0, queries);
    }
  };
  // Whatever lies at or before the start acts from station 0 on.
  applyUpTo(grid.X[0], true);
  takeStation(0);
  for (int i = 1; i <= n; ++i) {
    const size_t k = static_cast<size_t>(i);
    const Real from = grid.X[k - 1], to = grid.X[k];
    // Events strictly inside the interval split its integral: FlexMoments sums from `from`, so
    // subtracting `done` leaves just the piece since the last event.
    if (next < events && ev.list[next].x < to) {
      TMoments done{};
      while (next < events && ev.list[next].x < to) {
        const TBeamEvent& e = ev.list[next++];
        const TMoments upTo = FlexMoments(flex, from, e.x);
        state.Integrate(upTo - done);
        done = upTo;
        state.Apply(e);
        Record(e, state, e.x - grid.x0, queries);
      }
      // What flex.interval[k] holds beyond the last event is the rest of the interval.
      state.Integrate(flex.interval[k] - done);
    } else {
      state.Integrate(flex.interval[k]);
    }
    // Events exactly at `to` are applied after the interval is integrated, so they change the
    // station's values but not the integral leading up to it.
    applyUpTo(to, true);
    takeStation(i);
  }
  // Loads beyond the end act on nothing; a query there sees the end.
  while (next < events) {
    const TBeamEvent& e = ev.list[next++];
    state.Apply(e);
    Record(e, state, grid.X[static_cast<size_t>(n)] - grid.x0, queries);
  }

  const TDeflectionFit fit = FitDeflection(run, queries, first);
  const Real g = model.Material.G;
  const Real twistScale = g != 0 ? 180 / kPi / (2 * g) : 0;
  for (int i = 0; i <= n; ++i) {
    TStationResult& st = r.Station(i);
    const Real u = st.X - grid.x0;
    const std::array<Real, 2> s1 = {st.SlopeXy, st.SlopeXz};
    const std::array<Real, 2> s2 = {st.Wxy, st.Wxz};
    st.SlopeXy = fit.Slope(0, s1);
    st.SlopeXz = fit.Slope(1, s1);
    st.Slope = Resultant(st.SlopeXy, st.SlopeXz);
    st.Wxy = fit.Deflection(0, u, s1, s2);
    st.Wxz = fit.Deflection(1, u, s1, s2);
    st.W = Resultant(st.Wxy, st.Wxz);
    st.Twist *= twistScale;
  }

  // The last station shows what acts just before the shaft's end.
  {
    // Loads at the end act at station n and would show there, so its shear, moments and axial
    // force are copied from station n − 1.
    TStationResult& last = r.Station(n);
    const TStationResult& beforeLast = r.Station(n - 1);
    for (auto field :
         {&TStationResult::Qxy, &TStationResult::Qxz, &TStationResult::Q, &TStationResult::Mxy,
          &TStationResult::Mxz, &TStationResult::M, &TStationResult::N}) {
      last.*field = beforeLast.*field;
    }
  }

  if (detail == TSolveDetail::Complete) {
    CompleteStations(run);
  } else {
    // What a deflection-only solve is read for: the largest deflection.
    int largest = 0;
    // Strict > keeps the first of equal maxima; W is a magnitude, so the test finds the largest
    // deflection.
    for (int i = 1; i <= n; ++i) {
      if (r.Station(i).W > r.Station(largest).W) largest = i;
    }
    r.StationMaxW = largest;
  }
  return true;
}

bool DirectDeflectionsAt(TCalcRun& run, Real phi, const std::vector<Real>& xs,
                         std::vector<Real>& wxy, std::vector<Real>& wxz) {
  // Support reactions are recomputed here, but the stations are neither read nor written.
  if (!EnsureGeometry(run) || !CheckElasticity(run) || !SolveSupports(run, phi)) return false;
  const TStationGeometry& grid = run.results.Geometry;
  TBeamEvents ev;
  ev.x0 = grid.x0;
  CollectLoads(run, phi, ev);
  const int first = QuerySupports(run.model.Supports, ev);
  // The queries for xs start after the support queries, at index asked.
  const int asked = ev.queries;
  for (Real x : xs) ev.Query(x);
  ev.Sort();
  std::vector<TQueryValue> queries;
  EvaluateQueries(grid.flex, ev, queries);
  const TDeflectionFit fit = FitDeflection(run, queries, first);
  wxy.resize(xs.size());
  wxz.resize(xs.size());
  for (size_t k = 0; k < xs.size(); ++k) {
    const TQueryValue& q = queries[static_cast<size_t>(asked) + k];
    wxy[k] = fit.Deflection(0, q.u, q.s1, q.s2);
    wxz[k] = fit.Deflection(1, q.u, q.s1, q.s2);
  }
  return true;
}

void CompleteStations(TCalcRun& run) {
  TShaftResults& r = run.results;
  const int n = r.StationCount;
  // The end-station copies below read stations n − 1 and 1, so at least two stations are needed.
  EvaluateStresses(run);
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
  // Station 0 takes its allowable stresses from station 1.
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
  // Extremes are taken last, after the direction angles are set.
  ComputeExtremes(r, n);
}

bool SolveWithReactions(TCalcRun& run, Real phi, TSolveDetail detail) {
  if (!SolveSupports(run, phi)) return false;
  const TSupportSet& sup = run.model.Supports;
  if (sup.Kind == 3) {
    const TShaftResults& r = run.results;
    // The thrust moment is the induced axial force times the pitch radius; a pitch diameter of 0
    // gives no moment.
    const Real momentA = sup.PitchDiaA == 0 ? 0 : r.InducedAxialA * sup.PitchDiaA / 2;
    const Real momentB = sup.PitchDiaB == 0 ? 0 : r.InducedAxialB * sup.PitchDiaB / 2;
    if (!AppendThrustMoment(run, momentA, sup.xA, kSupportA, " Palier A")) return false;
    if (!AppendThrustMoment(run, momentB, sup.xB, kSupportB, "(Palier B)")) return false;
    // The supports are solved again so that the reactions include the moments just appended.
    if (!SolveSupports(run, phi)) return false;
  }
  return SolveStatics(run, phi, detail);
}

bool ReSolveStatics(TCalcRun& run, Real phi, TSolveDetail detail) {
  const int kind = run.model.Supports.Kind;
  // Kind 4 passes 1 further support, 5 passes 2, 6 passes 3.
  if (kind >= 4 && kind <= 6) return SolveFurtherSupports(run, phi, kind - 3, detail);
  return SolveSupports(run, phi) && SolveStatics(run, phi, detail);
}

bool DeflectionsAt(TCalcRun& run, Real phi, const std::vector<Real>& xs, std::vector<Real>& wxy,
                   std::vector<Real>& wxz) {
  const int kind = run.model.Supports.Kind;
  // The same kind dispatch as ReSolveStatics.
  if (kind >= 4 && kind <= 6) return FurtherSupportDeflections(run, phi, kind - 3, xs, wxy, wxz);
  return DirectDeflectionsAt(run, phi, xs, wxy, wxz);
}

}  // namespace zod9
