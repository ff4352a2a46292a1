#include "calc/PhysicalRanges.h"

#include <cmath>
#include <string>

#include "base/CodePage.h"
#include "calc/CalcRun.h"
#include "calc/Calculate.h"
#include "calc/ShaftResults.h"
#include "messages/Messages.h"
#include "model/ShaftModel.h"

namespace zod9 {

namespace {

std::string Num(int k) {
  return std::to_string(k);
}

void Fatal(TCalcRun& run, const std::string& text) {
  AddError(run.messages, text);
  run.messages.FatalFlag = true;
  run.messages.AbortFlag = true;
}

bool Finite(Real x) {
  return std::isfinite(x);
}

}  // namespace

void CheckPhysicalRanges(TCalcRun& run) {
  const TShaftModel& m = run.model;
  if (!run.inputs.catalogueFault.empty()) Fatal(run, run.inputs.catalogueFault);
  const int n = std::min(m.SectionCount, kMaxSections);
  for (int k = 1; k <= n; ++k) {
    const TShaftSection& s = m.Sections[k];
    if (s.De0 < 0 || s.Den < 0) Fatal(run, "Fatal  : De < 0 !  (" + Num(k) + ")");
    if (s.Di0 < 0 || s.Din < 0) Fatal(run, "Fatal  : Di < 0 !  (" + Num(k) + ")");
    if ((s.Di0 > 0 && s.Di0 >= s.De0) || (s.Din > 0 && s.Din >= s.Den)) {
      Fatal(run, "Fatal  : Di >= De !  (" + Num(k) + ")");
    }
    if (s.Rn < 0) Fatal(run, "Fatal  : r < 0 !  (" + Num(k) + ")");
  }

  const TMaterial& mat = m.Material;
  if (mat.E < 0) Fatal(run, Oem("Fatal  : Coeff. d'élasticité < 0 !"));
  if (mat.G < 0) Fatal(run, "Fatal  : Module de glissement < 0 !");
  if (mat.rho < 0) Fatal(run, "Fatal  : Masse volumique < 0 !");
  if (mat.EtaK < 0) Fatal(run, "Fatal  : eta k < 0 !");
  if (mat.Alpha0 < 0) Fatal(run, "Fatal  : alpha 0 < 0 !");
  // Surface strain hardening raises the fatigue strength or leaves it (1).
  if (mat.Kv < 1) Fatal(run, "Fatal  : Kv < 1 !");
  const Real strengths[] = {mat.Rm,        mat.Re,     mat.SigmaBF, mat.TauTF,  mat.SigmaW,
                            mat.SigmaBW,   mat.TauW,   mat.SigmaSch, mat.SigmaBSch,
                            mat.TauSch,    mat.SigmaZdW, mat.TauTW, mat.Rz};
  for (Real value : strengths) {
    if (value < 0) {
      Fatal(run, Oem("Fatal  : Matériau: valeur < 0 !"));
      break;
    }
  }

  for (int k = 1; k <= m.NotchZones.count && k <= decltype(m.NotchZones)::kCapacity; ++k) {
    const TNotchZone& z = m.NotchZones[k];
    if (z.BetaK <= 0 || z.BetaKb <= 0 || z.BetaKt <= 0) {
      Fatal(run, "Fatal  : beta k <= 0 (" + Num(k) + ")");
    }
  }
  for (int k = 1; k <= m.AddedMasses.count && k <= decltype(m.AddedMasses)::kCapacity; ++k) {
    const TAddedMass& a = m.AddedMasses[k];
    if (a.De < 0 || a.Di < 0 || a.b < 0 || a.rho < 0 || a.m < 0 || a.J < 0) {
      Fatal(run, "Fatal  : Masse: valeur < 0 (" + Num(k) + ")");
    }
  }
  for (int k = 1; k <= m.GearLoads.count && k <= decltype(m.GearLoads)::kCapacity; ++k) {
    const TGearLoad& g = m.GearLoads[k];
    if (g.d <= 0 || g.b < 0) Fatal(run, "Fatal  : Roue dentée: d <= 0 (" + Num(k) + ")");
  }
  for (int k = 1; k <= kSupportCount; ++k) {
    const TRollingBearing& b = m.Supports.Bearings[k];
    if (b.Designation.empty()) continue;
    if (b.D < 0 || b.d < 0 || b.B < 0 || b.C < 0 || b.C0 < 0 || (b.D > 0 && b.d >= b.D)) {
      Fatal(run,
            std::string("Fatal  : Palier ") + static_cast<char>('A' + k - 1) + ": dimensions !");
    }
  }
}

bool ResultsAreFinite(const TShaftModel& model, const TShaftResults& r) {
  static constexpr Real TStationResult::*kStationFields[] = {
      &TStationResult::X,      &TStationResult::I,       &TStationResult::Tau,
      &TStationResult::Twist,  &TStationResult::SigZ,    &TStationResult::N,
      &TStationResult::T,      &TStationResult::WDyn,    &TStationResult::Q,
      &TStationResult::Qxy,    &TStationResult::Qxz,     &TStationResult::M,
      &TStationResult::Mxy,    &TStationResult::Mxz,     &TStationResult::SigB,
      &TStationResult::SigBxy, &TStationResult::SigBxz,  &TStationResult::Slope,
      &TStationResult::SlopeXy, &TStationResult::SlopeXz, &TStationResult::W,
      &TStationResult::Wxy,    &TStationResult::Wxz,     &TStationResult::SigV,
      &TStationResult::SigVxy, &TStationResult::SigVxz,  &TStationResult::SigZdWK,
      &TStationResult::SigBWK, &TStationResult::TauTWK,  &TStationResult::SF,
      &TStationResult::SD};
  for (int i = 0; i <= r.StationCount && i < static_cast<int>(r.Stations.size()); ++i) {
    const TStationResult& st = r.Stations[static_cast<size_t>(i)];
    for (auto field : kStationFields) {
      if (!Finite(st.*field)) return false;
    }
  }
  const Real scalars[] = {r.AxialA,         r.AxialB,        r.ClampM,         r.ClampF,
                          r.ClampAxial,     r.ClampTorque,   r.SumF,           r.SumM,
                          r.SumFx,          r.ShaftMass,     r.CentreOfGravity, r.ShaftJ,
                          r.TotalJ,         r.FKull,         r.FDunkerley,     r.FDamped,
                          r.Amplification,  r.BucklingIncrement, r.RatioTension,
                          r.RatioBending,   r.RatioTorsion,  r.RatioComparison, r.MinSD,
                          r.MinSF,          r.MaxS,          r.SigMvAtMinSD,   r.SigZdADK,
                          r.SigBADK,        r.TauTADK,       r.SigZdFK,        r.SigBFK,
                          r.TauTFK,         r.MinSigZdWK,    r.MinSigBWK,      r.MinTauTWK};
  for (Real value : scalars) {
    if (!Finite(value)) return false;
  }
  for (Real value : r.Reaction) {
    if (!Finite(value)) return false;
  }
  for (int k = 1; k <= kSupportCount; ++k) {
    const TRollingBearing& b = model.Supports.Bearings[k];
    if (b.Designation.empty()) continue;
    for (Real value : {b.P, b.P0, b.L10, b.S, b.S0, b.Lna, b.Frm, b.FaPerm, b.a23, b.Kappa}) {
      if (!Finite(value)) return false;
    }
  }
  return true;
}

}  // namespace zod9
