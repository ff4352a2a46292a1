/*
 * Turns the station curves of force, moment and torque into stresses, equivalent stresses,
 * allowables and safeties per station, and keeps run-wide extremes in the results. TStressPass
 * walks stations 1..n in order. At each station it finds a surface multiplier, looks for a
 * shoulder against the previous station's section, computes the stresses per plane, then sets
 * allowables and safeties and updates the minima. Modes 2 and 3 raise the stresses by the notch
 * factors, while mode 4 puts those factors into the allowables and takes its safeties from
 * DinStationValues. The pass also writes the hypothesis and SectionFactors into the model.
 */
#include "calc/Stresses.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/MathConstants.h"
#include "calc/CalcRun.h"
#include "calc/Din743.h"
#include "calc/StationGrid.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

// Mean and amplitude fractions of a load kind: alternating, pulsating, static.
constexpr Real kMean[] = {0, 0.5L, 1};
// Indexed by the load kind minus one; DinStationValues holds the kinds to 1..3 first.
constexpr Real kAmplitude[] = {1, 0.5L, 0};

// Size factor of the older method.
Real SizeFactor(Real x) {
  if (x <= 10) return 1;
  // Continuous at both ends: 1 at x = 10, about 0.60 at 120, and 0.63 at 100.
  if (x < 120) return 1.37L - 0.37L * std::log10(x);
  return 0.6L;
}

// 1 is the largest principal stress, 2 the largest shear, otherwise von Mises; σ = 100, τ = 50
// give about 120.7, 141.4 and 132.3.
Real Comparison(int hypothesis, Real sigma, Real tau) {
  switch (hypothesis) {
    case 1:
      return 0.5L * sigma + 0.5L * std::sqrt(sigma * sigma + 4 * tau * tau);
    case 2:
      return std::sqrt(sigma * sigma + 4 * tau * tau);
    default:
      return std::sqrt(sigma * sigma + 3 * tau * tau);
  }
}

// The one of two signed values with the larger magnitude.
Real LargerMagnitude(Real a, Real b) {
  return std::fabs(a) >= std::fabs(b) ? a : b;
}

// A stress over its allowable; no allowable for a stress means no safety.
Real Utilisation(Real stress, Real allowable) {
  // A zero stress counts as unused even with no allowable; a positive stress without an allowable
  // gets 1e30, which drives Safety toward zero.
  if (stress == 0) return 0;
  return allowable > 0 ? stress / allowable : 1e30L;
}

Real Safety(Real q) {
  // Takes a sum of squared utilisations: q = 0.25 gives 2, and q at or below 1e-4 gives the fixed
  // 50000.
  return q <= 1e-4L ? 50000 : 1 / std::sqrt(q);
}

struct TShearLoad {
  Real lo, hi, force;
};

class TStressPass {
 public:
  explicit TStressPass(TCalcRun& run)
      : run_(run),
        m_(run.model),
        r_(run.results),
        grid_(run.results.Geometry),
        mode_(run.model.Settings.StressMode) {}
  bool Run();

 private:
  bool SurfaceMultiplier(int section, Real& s);
  void CollectShearLoads();
  Real TransverseShear(int i, Real d, Real di) const;
  Real CombinedNormal(Real sz, Real sb);
  void Allowables(int i, bool shoulder, bool zoneOnly, Real bz, Real bb, Real bt);
  void Safeties(int i, bool shoulder);
  void Summary(int i);

  TCalcRun& run_;
  TShaftModel& m_;
  TShaftResults& r_;
  const TStationGeometry& grid_;
  int mode_;
  std::vector<TShearLoad> shear_;
  Real sigMv_ = 0, sigZdAdk_ = 0, sigBAdk_ = 0, tauTAdk_ = 0;
  Real sigZdFk_ = 0, sigBFk_ = 0, tauTFk_ = 0;
};

// Factor that raises the nominal stresses: 1 in modes 1 and 4, SurfaceOk in mode 2, and in mode 3
// SurfaceOk over the size factor of the section's larger end diameter (1 at D = 100 gives about
// 1.59). Any other mode stops the pass.
bool TStressPass::SurfaceMultiplier(int section, Real& s) {
  const TShaftSection& sec = m_.Sections[section];
  switch (mode_) {
    case 1:
    case 4:
      s = 1;
      return true;
    case 2:
      s = m_.Material.SurfaceOk;
      return true;
    case 3:
      s = m_.Material.SurfaceOk / SizeFactor(std::max(sec.De0, sec.Den));
      return true;
    default:
      AddError(run_.messages, "Fatal  : Code d'entaille !");
      run_.messages.FatalFlag = true;
      return false;
  }
}

// Transverse loads with the stretch of shaft over which their shear counts.
void TStressPass::CollectShearLoads() {
  // Rebuilt on each pass; with ShearMode other than 2 it stays empty and TransverseShear adds
  // nothing.
  shear_.clear();
  if (m_.Settings.ShearMode != 2) return;
  for (const TPointForce& f : m_.PointForces) shear_.push_back({f.x, f.x, std::fabs(f.F)});
  for (const TLineLoad& q : m_.LineLoads) {
    shear_.push_back({q.x1, q.x2, std::fabs(q.q * (q.x2 - q.x1))});
  }
  const TSupportSet& sup = m_.Supports;
  if (sup.Kind == 1) {
    shear_.push_back({sup.xClamp, sup.xClamp, r_.ClampF});
  } else {
    const Real xs[] = {0, sup.xA, sup.xB, sup.xC, sup.xD, sup.xE};
    // Kinds 4..6 reach up to index kind − 1 of xs, every other non-clamp kind up to index 2;
    // reactions enter with the sign the results hold.
    const int last = sup.Kind >= 4 && sup.Kind <= 6 ? sup.Kind - 1 : 2;
    for (int s = kSupportA; s <= last; ++s) shear_.push_back({xs[s], xs[s], r_.Reaction[s]});
  }
}

// The shear of the loads whose zone reaches into the segment before station i:
// a point load over one diameter, a line load over its length and at least
// one diameter about its middle.
Real TStressPass::TransverseShear(int i, Real d, Real di) const {
  // Example: a point load at 100 on d = 40 counts over 80..120, and a line load over 100..110
  // counts over 85..125. Both segment ends count, and overlapping loads add.
  if (shear_.empty()) return 0;
  const Real from = grid_.X[static_cast<size_t>(i - 1)];
  const Real to = grid_.X[static_cast<size_t>(i)];
  const Real area = (d * d - di * di) * kPi / 2;
  Real tau = 0;
  for (const TShearLoad& load : shear_) {
    const Real mid = (load.lo + load.hi) / 2;
    const Real lo = std::min(load.lo, mid - d / 2);
    const Real hi = std::max(load.hi, mid + d / 2);
    if (lo <= to && hi >= from) tau += load.force / area;
  }
  return tau;
}

Real TStressPass::CombinedNormal(Real sz, Real sb) {
  const TMaterial& mat = m_.Material;
  const Real z = std::fabs(sz);
  // Only a material from the program's list carries its yield strength here.
  const Real listRe = mat.MaterialSource == 1 ? mat.Re : 0;
  switch (m_.Settings.AxialLoadKind) {
    case 1:
      // The axial stress is rescaled by SigmaBW over the axial strength of its load kind: z = 20,
      // SigmaBW = 300, SigmaW = 240 give 25 + sb. A strength at or below 0.1 falls back to the
      // plain sum.
      if (mat.SigmaW > 0.1L && mat.SigmaBW > 0.1L) return z * mat.SigmaBW / mat.SigmaW + sb;
      return z + sb;
    case 2:
      if (mat.SigmaSch > 0.1L && mat.SigmaBW > 0.1L) return z * mat.SigmaBW / mat.SigmaSch + sb;
      return z + sb;
    case 3:
      if (listRe > 0.1L && mat.SigmaBW > 0.1L) return z * mat.SigmaBW / listRe + sb;
      return z + sb;
    default:
      // Listed without FatalFlag; the plain sum is used.
      AddError(run_.messages, "Fatal  : Faxialv=" + std::to_string(m_.Settings.AxialLoadKind));
      return z + sb;
  }
}

void TStressPass::Allowables(int i, bool shoulder, bool zoneOnly, Real bz, Real bb, Real bt) {
  TStationResult& st = r_.Station(i);
  const TMaterial& mat = m_.Material;
  // Outside mode 4 the material strengths stand unchanged, since the notch effect is already in
  // the stresses.
  if (mode_ != 4) {
    st.SigZdWK = mat.SigmaW;
    st.SigBWK = mat.SigmaBW;
    st.TauTWK = mat.TauW;
    return;
  }
  const Real d = grid_.De[static_cast<size_t>(i)];
  const Real k1 = K1(run_, 1, d);
  const Real k2z = K2(TLoad::Tension, d), k2b = K2(TLoad::Bending, d), k2t = K2(TLoad::Torsion, d);
  const Real kfs = KF(run_, TLoad::Bending, mat.Rz, d);
  const Real kft = KF(run_, TLoad::Torsion, mat.Rz, d);
  // With zone factors alone, KF is left out and only β/K2 divides; otherwise the factor is 1/KF +
  // β/K2 − 1.
  if (zoneOnly) {
    st.SigZdWK = k1 * mat.SigmaZdW / (bz / k2z) * mat.Kv;
    st.SigBWK = k1 * mat.SigmaBW / (bb / k2b) * mat.Kv;
    st.TauTWK = k1 * mat.TauTW / (bt / k2t) * mat.Kv;
  } else {
    st.SigZdWK = k1 * mat.SigmaZdW / (1 / kfs + bz / k2z - 1) * mat.Kv;
    st.SigBWK = k1 * mat.SigmaBW / (1 / kfs + bb / k2b - 1) * mat.Kv;
    st.TauTWK = k1 * mat.TauTW / (1 / kft + bt / k2t - 1) * mat.Kv;
  }
  // Both sides of a shoulder take the smaller allowable of the pair, so the weaker side governs.
  if (shoulder) {
    TStationResult& prev = r_.Station(i - 1);
    for (auto field :
         {&TStationResult::SigZdWK, &TStationResult::SigBWK, &TStationResult::TauTWK}) {
      const Real smaller = std::min(prev.*field, st.*field);
      prev.*field = smaller;
      st.*field = smaller;
    }
  }
  // Slots 6..9 get K1, K2 for bending, and KF for bending and for torsion; Run fills slots 0..5.
  auto& factors = m_.Sections[grid_.section[static_cast<size_t>(i)]].SectionFactors;
  factors[6] = k1;
  factors[7] = K2(TLoad::Bending, d);
  factors[8] = kfs;
  factors[9] = kft;
}

void TStressPass::Safeties(int i, bool shoulder) {
  TStationResult& st = r_.Station(i);
  TStationResult& prev = r_.Station(i - 1);
  const TMaterial& mat = m_.Material;
  if (mode_ != 4) {
    // One safety serves both: SigmaBW over the larger equivalent stress of the two stations
    // (300/150 = 2). It is zero when the material has no SigmaBW or this station has no equivalent
    // stress.
    const Real v = std::max(prev.SigV, st.SigV);
    st.SD = mat.SigmaBW >= 1 && st.SigV > 0 ? mat.SigmaBW / v : 0;
    st.SF = st.SD;
    return;
  }
  // Only listed; DinStationValues then uses kind 1.
  if (m_.Settings.TorqueLoadKind < 1 || m_.Settings.TorqueLoadKind > 3) {
    AddError(run_.messages, "Fatal  : Mv = " + std::to_string(m_.Settings.TorqueLoadKind));
  }
  const TDinStationValues v = DinStationValues(run_, run_.results, i);
  sigMv_ = v.sigMv;
  sigZdAdk_ = v.sigZdADK;
  sigBAdk_ = v.sigBADK;
  tauTAdk_ = v.tauTADK;
  sigZdFk_ = v.sigZdFK;
  sigBFk_ = v.sigBFK;
  tauTFk_ = v.tauTFK;
  st.SD = v.SD;
  st.SF = v.SF;
  // The previous station's Summary has already run; any lowered value equals this station's and
  // reaches the minima here.
  if (shoulder) {
    prev.SD = std::min(prev.SD, st.SD);
    prev.SF = std::min(prev.SF, st.SF);
  }
}

void TStressPass::Summary(int i) {
  const TStationResult& st = r_.Station(i);
  // MaxS gathers the largest safety in every mode, while the minima and their stations are kept
  // only in mode 4; strict < keeps the first of equal minima.
  r_.MaxS = std::max({r_.MaxS, st.SD, st.SF});
  if (mode_ != 4) return;
  if (st.SD < r_.MinSD) {
    r_.MinSD = st.SD;
    r_.StationMinSD = i;
    r_.SigMvAtMinSD = sigMv_;
    r_.SigZdADK = sigZdAdk_;
    r_.SigBADK = sigBAdk_;
    r_.TauTADK = tauTAdk_;
    r_.SigZAtMinSD = st.SigZ;
    r_.SigBAtMinSD = st.SigB;
    r_.TauAtMinSD = st.Tau;
  }
  if (st.SF < r_.MinSF) {
    r_.MinSF = st.SF;
    r_.StationMinSF = i;
    r_.SigZdFK = sigZdFk_;
    r_.SigBFK = sigBFk_;
    r_.TauTFK = tauTFk_;
    r_.SigZAtMinSF = st.SigZ;
    r_.SigBAtMinSF = st.SigB;
    r_.TauAtMinSF = st.Tau;
  }
  const struct {
    Real TStationResult::*field;
    Real TShaftResults::*minimum;
    int TShaftResults::*station;
  } allowables[] = {
      {&TStationResult::SigZdWK, &TShaftResults::MinSigZdWK, &TShaftResults::StationMinSigZdWK},
      {&TStationResult::SigBWK, &TShaftResults::MinSigBWK, &TShaftResults::StationMinSigBWK},
      {&TStationResult::TauTWK, &TShaftResults::MinTauTWK, &TShaftResults::StationMinTauTWK}};
  for (const auto& a : allowables) {
    if (st.*(a.field) < r_.*(a.minimum)) {
      r_.*(a.minimum) = st.*(a.field);
      r_.*(a.station) = i;
    }
  }
}

bool TStressPass::Run() {
  const int n = r_.StationCount;
  // Sentinels above any real value, so the first summarised station sets each minimum.
  r_.MinSD = r_.MinSF = 1e38L;
  r_.MinSigZdWK = r_.MinSigBWK = r_.MinTauTWK = 1e38L;
  r_.StationMinSD = r_.StationMinSF = 0;
  r_.StationMinSigZdWK = r_.StationMinSigBWK = r_.StationMinTauTWK = 0;
  r_.MaxS = 0;
  // Writes von Mises into the model itself, so later readers of Hypothesis see 3.
  if (mode_ == 4) m_.Material.Hypothesis = 3;
  const int hypothesis = m_.Material.Hypothesis;
  if (hypothesis < 1 || hypothesis > 3) {
    AddError(run_.messages, "SigVCode !");
    run_.messages.FatalFlag = true;
    return false;
  }
  // Station 0 has no stresses of its own; a previous run's must not linger.
  TStationResult& first = r_.Station(0);
  for (auto field : {&TStationResult::Tau, &TStationResult::SigZ, &TStationResult::SigBxy,
                     &TStationResult::SigBxz, &TStationResult::SigB, &TStationResult::PhiSigB,
                     &TStationResult::SigVxy, &TStationResult::SigVxz, &TStationResult::SigV,
                     &TStationResult::PhiSigV, &TStationResult::SF, &TStationResult::SD}) {
    first.*field = 0;
  }
  CollectShearLoads();
  const Real alpha0 = m_.Material.Alpha0;

  // Increasing order matters: shoulders read and rewrite station i − 1 after its own evaluation.
  for (int i = 1; i <= n; ++i) {
    TStationResult& st = r_.Station(i);
    const TStationResult& prev = r_.Station(i - 1);
    const size_t k = static_cast<size_t>(i);
    const int section = grid_.section[k];
    const int previousSection = grid_.section[k - 1];
    const Real d = grid_.De[k], di = grid_.Di[k], inertia = grid_.I[k];
    Real s = 1;
    if (!SurfaceMultiplier(section, s)) return false;

    // A shoulder where the previous section ends at another outer diameter
    // than this one starts.
    bool shoulder = false;
    TShoulderFactors factors;
    // Mode 1 never looks for shoulders. A boundary station belongs to the ending section, so
    // station i − 1 is the old section's last.
    if (mode_ >= 2 && section != previousSection) {
      const TShaftSection& from = m_.Sections[previousSection];
      const TShaftSection& to = m_.Sections[section];
      if (from.Den != to.De0) {
        shoulder = true;
        const Real bigD = std::max(from.Den, to.De0), small = std::min(from.Den, to.De0);
        // The DIN method gets the larger bore of the two sides; the other method takes no bore.
        factors = mode_ == 4 ? ShoulderFactorsDin743(run_, bigD, small, from.Rn,
                                                     std::max(from.Din, to.Di0))
                             : ShoulderFactorsDubbel(run_, bigD, small, from.Rn);
        auto& stored = m_.Sections[section].SectionFactors;
        for (int j = 0; j < 3; ++j) {
          stored[static_cast<size_t>(j)] = factors.alpha[j];
          stored[static_cast<size_t>(3 + j)] = factors.beta[j];
        }
      }
    }
    Real bz = shoulder ? factors.beta[0] : 1;
    Real bb = shoulder ? factors.beta[1] : 1;
    Real bt = shoulder ? factors.beta[2] : 1;
    bool zoneOnly = false;

    const Real area = (d * d - di * di) * kPi / 4;
    const Real shear = TransverseShear(i, d, di);
    Real sz = 0, tau = 0;
    Real sb[2] = {0, 0}, sv[2] = {0, 0};
    // Axial and torsional stress are recomputed for each plane, so the zone factors of modes 2 and
    // 3 act on them once; the second plane's values are stored.
    for (int p = 0; p < 2; ++p) {
      const Real moment = p == 0 ? st.Mxy : st.Mxz;
      // Example: M = 1e6, d = 40, I ≈ 125664 give about 159.
      sb[p] = std::fabs(moment / inertia * d / 2) * s;
      // T·(d/2)/Ip with Ip = 2I for a ring, hence d/4.
      tau = std::fabs(st.T / inertia * d / 4) * s;
      sz = -st.N / area * s;
      if (shoulder && (mode_ == 2 || mode_ == 3)) {
        // The larger stress of the two sides is raised by the shoulder's β.
        sb[p] = std::max(p == 0 ? prev.SigBxy : prev.SigBxz, sb[p]) * factors.beta[1];
        tau = std::max(prev.Tau, tau) * factors.beta[2];
        sz = LargerMagnitude(prev.SigZ, sz) * factors.beta[0];
      }
      bool firstZone = true;
      for (const TNotchZone& z : m_.NotchZones) {
        if (!(z.x1 <= st.X && st.X <= z.x2)) continue;
        if (mode_ == 2 || mode_ == 3) {
          sz *= z.BetaK;
          sb[p] *= z.BetaKb;
          tau *= z.BetaKt;
        } else if (mode_ == 4 && p == 0) {
          // zoneOnly marks β values from zones alone, for the formula in Allowables; zone factors
          // are gathered in the first plane only.
          if (firstZone && bz == 1 && bb == 1 && bt == 1) zoneOnly = true;
          bz *= z.BetaK;
          bb *= z.BetaKb;
          bt *= z.BetaKt;
        }
        firstZone = false;
      }
      // Added after the zone factors, so transverse shear is never notched.
      tau += shear;
      sv[p] = Comparison(hypothesis, CombinedNormal(sz, sb[p]), tau * alpha0);
    }
    st.SigZ = sz;
    st.Tau = tau;
    st.SigBxy = sb[0];
    st.SigBxz = sb[1];
    st.SigB = Resultant(sb[0], sb[1]);
    st.PhiSigB = Direction(sb[0], sb[1]);
    st.SigVxy = sv[0];
    st.SigVxz = sv[1];
    // The total uses |σz| plus the resultant directly, without CombinedNormal's rescaling.
    st.SigV = Comparison(hypothesis, std::fabs(sz) + st.SigB, tau * alpha0);
    st.PhiSigV = Direction(sv[0], sv[1]);

    Allowables(i, shoulder, zoneOnly, bz, bb, bt);
    Safeties(i, shoulder && mode_ == 4);
    // The last station stays out of the minima and MaxS.
    if (i < n) Summary(i);
  }
  return true;
}

}  // namespace

bool EvaluateStresses(TCalcRun& run) {
  return TStressPass(run).Run();
}

TDinStationValues DinStationValues(const TDin743Context& din, const TShaftResults& results, int i) {
  const TShaftResults& r = results;
  const TStationGeometry& grid = r.Geometry;
  const TMaterial& mat = din.model.Material;
  const TStationResult& st = r.Station(i);
  const TStationResult& prev = r.Station(i > 0 ? i - 1 : 0);
  int kt = din.model.Settings.TorqueLoadKind;
  int kx = din.model.Settings.AxialLoadKind;
  if (kt < 1 || kt > 3) kt = 1;
  if (kx < 1 || kx > 3) kx = 1;
  const Real d = grid.De[static_cast<size_t>(i)];
  const Real di = grid.Di[static_cast<size_t>(i)];
  TDinStationValues v;
  v.sigZdWK = st.SigZdWK;
  v.sigBWK = st.SigBWK;
  v.tauTWK = st.TauTWK;
  // Magnitudes: compression counts like tension of the same size.
  const Real sz = std::fabs(st.SigZ), tau = std::fabs(st.Tau);
  v.sigZm = kMean[kx - 1] * sz;
  v.sigBm = 0;  // bending of a rotating shaft alternates fully
  v.tauTm = kMean[kt - 1] * tau;
  // Equivalent mean stress; with alternating kinds both means are zero.
  v.sigMv = std::sqrt(v.sigZm * v.sigZm + 3 * v.tauTm * v.tauTm);
  const Real tensile = 2 * K1(din, 2, d) * mat.Rm;
  // ψ = σWK/(2·K1·Rm − σWK): 200, K1 = 1, Rm = 800 give about 0.143; a zero denominator gives 0.
  const auto psi = [tensile](Real w) { return tensile - w != 0 ? w / (tensile - w) : 0; };
  v.psiZ = psi(st.SigZdWK);
  v.psiB = psi(st.SigBWK);
  v.psiT = psi(st.TauTWK);
  const Real az = kAmplitude[kx - 1] * sz;
  const Real at = kAmplitude[kt - 1] * tau;
  // A larger mean lowers the allowable amplitude; a zero amplitude keeps σWK.
  v.sigZdADK = az != 0 ? st.SigZdWK / (v.psiZ * v.sigMv / az + 1) : st.SigZdWK;
  v.sigBADK = st.SigB != 0 ? st.SigBWK / (v.psiB * v.sigMv / st.SigB + 1) : st.SigBWK;
  v.sigBADK = std::max(v.sigBADK, st.SigBWK);
  v.tauTADK = at != 0 ? st.TauTWK / (v.psiT * v.sigMv * 0.577L / at + 1) : st.TauTWK;

  // Amplitudes from the larger of this and the previous station.
  const Real maxZ = std::max(std::fabs(prev.SigZ), sz);
  const Real maxB = std::max(prev.SigB, st.SigB);
  const Real maxT = std::max(std::fabs(prev.Tau), tau);
  v.sigZa = kAmplitude[kx - 1] * maxZ;
  v.sigBa = maxB;
  v.tauTa = kAmplitude[kt - 1] * maxT;
  // Example: ratios 0.3 and 0.2 sum to 0.5, torsion 0.2: q = 0.29, so SD ≈ 1.86.
  const Real fatigue = Utilisation(v.sigZa, v.sigZdADK) + Utilisation(v.sigBa, v.sigBADK);
  const Real fatigueT = Utilisation(v.tauTa, v.tauTADK);
  v.SD = Safety(fatigue * fatigue + fatigueT * fatigueT);

  const Real k1 = K1(din, 1, d);
  const int type = mat.Din743Type;
  v.sigZdFK = k1 * K2F(type, TLoad::Tension, di) * mat.Re;
  v.sigBFK = k1 * K2F(type, TLoad::Bending, di) * mat.Re;
  v.tauTFK = k1 * K2F(type, TLoad::Torsion, di) * mat.Re * 0.577L;
  // Yield uses the full larger magnitudes, not amplitude fractions.
  const Real yield = Utilisation(maxZ, v.sigZdFK) + Utilisation(maxB, v.sigBFK);
  const Real yieldT = Utilisation(maxT, v.tauTFK);
  v.SF = Safety(yield * yield + yieldT * yieldT);
  return v;
}

}  // namespace zod9
