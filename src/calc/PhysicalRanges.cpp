/*
 * Checks a shaft model before it is calculated, and checks a run's results afterwards.
 * CheckPhysicalRanges first turns a catalogue fault, negative or inverted dimensions, negative
 * material values, non-positive notch factors and bad bearing dimensions into findings. It then
 * calls CheckMagnitudes, which compares the model's values with the limits of the TLimit table.
 * Every finding goes through Fatal, and checking goes on after a finding, so a single pass can
 * list many. ResultsAreFinite stands apart: it walks the stations, the scalar results and the
 * designated bearings, and returns false at the first NaN or infinity.
 */
#include "calc/PhysicalRanges.h"

#include <cmath>
#include <string>

#include "base/CodePage.h"
#include "calc/CalcRun.h"
#include "calc/Calculate.h"
#include "calc/ShaftResults.h"
#include "messages/Messages.h"
#include "model/ShaftModel.h"
#include "model/ValueRanges.h"

namespace zod9 {

namespace {

std::string Num(int k) {
  return std::to_string(k);
}

// The text is listed as an error, and both flags are raised together for every finding of this
// file.
void Fatal(TCalcRun& run, const std::string& text) {
  AddError(run.messages, text);
  run.messages.FatalFlag = true;
  run.messages.AbortFlag = true;
}

bool Finite(Real x) {
  return std::isfinite(x);
}

// The limits of model/ValueRanges.h with the texts the findings show.
struct TLimit {
  // value is what the check compares against; text is what the finding prints. The two are written
  // separately, so changing a range in model/ValueRanges.h needs the matching text changed by
  // hand.
  Real value;
  const char* text;
};
// A lower bound below the values these checks meet, so a check using it in effect tests only the
// upper limit and NaN.
constexpr TLimit kNoLower{-1e4000L, ""};
constexpr TLimit kZero{0, "0"};
constexpr TLimit kMaxLength{range::kPosition.high, "1000000"};    // mm
constexpr TLimit kMinPosition{range::kPosition.low, "-1000000"};  // mm
constexpr TLimit kMinDiameter{range::kDiameter.low, "0.01"};      // mm, when not 0
constexpr TLimit kMinShaftLength{range::kShaftLength.low, "0.01"};
constexpr TLimit kMaxForce{range::kForce.high, "1E10"};  // N, N/mm
constexpr TLimit kMinForce{range::kForce.low, "-1E10"};
constexpr TLimit kMaxMoment{range::kMoment.high, "1E13"};  // N·mm
constexpr TLimit kMinMoment{range::kMoment.low, "-1E13"};
constexpr TLimit kMaxAngle{range::kAngle.high, "3600"};  // degrees
constexpr TLimit kMinAngle{range::kAngle.low, "-3600"};
constexpr TLimit kMinModulus{range::kModulus.low, "10"};  // N/mm²
constexpr TLimit kMaxModulus{range::kModulus.high, "1E7"};
constexpr TLimit kMinDensity{range::kDensity.low, "0.01"};  // kg/dm³
constexpr TLimit kMaxDensity{range::kDensity.high, "30"};
constexpr TLimit kMaxStrength{range::kStrength.high, "100000"};    // N/mm²
constexpr TLimit kMaxFactor{range::kFactor.high, "10"};            // Kv, ok, eta k, alpha 0
constexpr TLimit kMinNotchFactor{range::kNotchFactor.low, "0.1"};  // below 1 only a warning
constexpr TLimit kMaxNotchFactor{range::kNotchFactor.high, "100"};
constexpr TLimit kMinSpeed{range::kSpeed.low, "0.001"};  // 1/s, when not 0
constexpr TLimit kMaxSpeed{range::kSpeed.high, "100000"};
constexpr TLimit kMinSpringRate{range::kSpringRate.low, "1"};  // N/mm, when not 0 (rigid)
constexpr TLimit kMaxSpringRate{range::kSpringRate.high, "1E15"};
constexpr TLimit kMaxLoadFactor{100, "100"};     // X, Y, e, a23
constexpr TLimit kMaxViscosity{1e5L, "100000"};  // mm²/s
constexpr TLimit kMinTemperature{-100, "-100"};  // °C
constexpr TLimit kMaxTemperature{500, "500"};
constexpr TLimit kMaxBearingSpeed{1e7L, "1E7"};  // 1/min
constexpr TLimit kMaxPower{1e10L, "1E10"};       // W
constexpr TLimit kMaxGearAngle{1.5L, "1.5"};     // rad, below a right angle
constexpr TLimit kMaxGearRatio{1e6L, "1E6"};
constexpr TLimit kMaxGearTorque{1e10L, "1E10"};  // N·m
constexpr TLimit kMaxPrice{1e9L, "1E9"};
constexpr TLimit kMaxMass{range::kMass.high, "1E7"};        // kg
constexpr TLimit kMaxInertia{range::kInertia.high, "1E9"};  // kg·m²
constexpr TLimit kMaxEps{1, "1"};                           // kept in the file, not used

// A fatal finding when value lies outside low..high (NaN lies outside
// every range): "Fatal  : " + name + " < " or " > " + the limit + " !" and
// the entry, when there is one.
bool InRange(TCalcRun& run, Real value, TLimit low, TLimit high, const std::string& name,
             int entry = 0) {
  // Every comparison with NaN is false, so NaN falls through to the message. Example: F = 2e10 for
  // entry 3 gives "Fatal  : F > 1E10 !  (3)".
  if (value >= low.value && value <= high.value) return true;
  std::string text = "Fatal  : " + name;
  // Only NaN compares unequal to itself. It gets its own wording because neither " < " nor " > "
  // would be true for it.
  if (!(value == value)) {
    text += Oem(" non défini !");
  } else {
    text += value < low.value ? std::string(" < ") + low.text : std::string(" > ") + high.text;
    text += " !";
  }
  // Entry 0 stands for a single value rather than one of a numbered list, so no index is appended.
  if (entry > 0) text += "  (" + Num(entry) + ")";
  Fatal(run, text);
  return false;
}

// 0 stands for "none" (a rigid support, a shaft at rest, the tip of a
// cone); any other value has a smallest sensible magnitude.
void ZeroOrInRange(TCalcRun& run, Real value, TLimit low, TLimit high, const std::string& name,
                   int entry = 0) {
  // Only the magnitude is tested. Example: a diameter of 0.005 mm gives "De < 0.01", and 0 passes.
  // A negative value of acceptable size passes here too, so its sign has to be rejected by a
  // separate check.
  if (value == 0) return;
  InRange(run, std::fabs(value), low, high, name, entry);
}

// Positions along the shaft, diameters and lengths.
void Position(TCalcRun& run, Real x, const std::string& name, int entry = 0) {
  InRange(run, x, kMinPosition, kMaxLength, name, entry);
}
void Force(TCalcRun& run, Real f, const std::string& name, int entry = 0) {
  InRange(run, f, kMinForce, kMaxForce, name, entry);
}
void Moment(TCalcRun& run, Real m, const std::string& name, int entry = 0) {
  InRange(run, m, kMinMoment, kMaxMoment, name, entry);
}
void Angle(TCalcRun& run, Real w, const std::string& name, int entry = 0) {
  InRange(run, w, kMinAngle, kMaxAngle, name, entry);
}

// The supports the support code has: the clamp none, then A and B, C, D, E.
int PresentSupports(const TShaftModel& m) {
  const int kind = m.Supports.Kind;
  if (kind == 1) return 0;
  // Example: kind 5 gives 4 (A..D), kind 1 gives 0, and kinds 2, 3 and any code outside 1..6 give
  // 2.
  return kind >= 4 && kind <= 6 ? kind - 1 : 2;
}

std::string SupportName(int k) {
  // k is taken as 1..5; k = 3 gives "Palier C".
  return std::string("Palier ") + static_cast<char>('A' + k - 1);
}

// Beyond signs: the magnitudes every value of the model can have.
void CheckMagnitudes(TCalcRun& run) {
  const TShaftModel& m = run.model;
  // Only the first kMaxSections sections are checked, however large SectionCount is; each load
  // list below is capped by its own maximum in the same way.
  const int n = std::min(m.SectionCount, kMaxSections);
  // A length of 0 or below has a message of its own.
  if (m.TotalLength > 0) InRange(run, m.TotalLength, kMinShaftLength, kMaxLength, "L");
  for (int k = 1; k <= n; ++k) {
    const TShaftSection& s = m.Sections[k];
    Position(run, s.x0, "x", k);
    for (Real d : {s.De0, s.Den}) ZeroOrInRange(run, d, kMinDiameter, kMaxLength, "De", k);
    // Inner diameters and the fillet radius get only an upper limit here; their signs and Di < De
    // are tested in CheckPhysicalRanges.
    for (Real d : {s.Di0, s.Din}) InRange(run, d, kNoLower, kMaxLength, "Di", k);
    InRange(run, s.Rn, kNoLower, kMaxLength, "r", k);
  }

  for (int k = 1; k <= std::min(m.PointForces.count, kMaxPointForces); ++k) {
    const TPointForce& f = m.PointForces[k];
    Force(run, f.F, "F", k);
    Position(run, f.x, "x F", k);
    Angle(run, f.w, "w F", k);
  }
  for (int k = 1; k <= std::min(m.LineLoads.count, kMaxLineLoads); ++k) {
    const TLineLoad& q = m.LineLoads[k];
    Force(run, q.q, "q", k);
    Position(run, q.x1, "x1 q", k);
    Position(run, q.x2, "x2 q", k);
    Angle(run, q.w, "w q", k);
  }
  for (int k = 1; k <= std::min(m.BendingMoments.count, kMaxBendingMoments); ++k) {
    const TBendingMomentLoad& b = m.BendingMoments[k];
    Moment(run, b.Mb, "Mb", k);
    Position(run, b.x, "x Mb", k);
    Angle(run, b.w, "w Mb", k);
  }
  for (int k = 1; k <= std::min(m.Torques.count, kMaxTorques); ++k) {
    Moment(run, m.Torques[k].T, "Mt", k);
    Position(run, m.Torques[k].x, "x Mt", k);
  }
  for (int k = 1; k <= std::min(m.AxialForces.count, kMaxAxialForces); ++k) {
    Force(run, m.AxialForces[k].Fx, "Fx", k);
    Position(run, m.AxialForces[k].x, "x Fx", k);
  }
  for (int k = 1; k <= std::min(m.AddedMasses.count, kMaxAddedMasses); ++k) {
    const TAddedMass& a = m.AddedMasses[k];
    for (Real d : {a.De, a.Di, a.b}) InRange(run, d, kNoLower, kMaxLength, "Masse: De, Di, b", k);
    // The width spreads the weight as a line load; the density gives the
    // mass of the ring: when given, each has a smallest sensible value.
    ZeroOrInRange(run, a.b, kMinDiameter, kMaxLength, "Masse: b", k);
    ZeroOrInRange(run, a.rho, kMinDensity, kMaxDensity, "Masse: rho", k);
    InRange(run, a.m, kNoLower, kMaxMass, "Masse: m", k);
    InRange(run, a.J, kNoLower, kMaxInertia, "Masse: J", k);
    Position(run, a.x, "x m", k);
  }
  for (int k = 1; k <= std::min(m.NotchZones.count, kMaxNotchZones); ++k) {
    const TNotchZone& z = m.NotchZones[k];
    for (Real beta : {z.BetaK, z.BetaKb, z.BetaKt}) {
      // Zero and negative factors are left to CheckPhysicalRanges. NaN is not <= 0, so a NaN
      // factor still reaches InRange and gets its "non défini" finding.
      if (!(beta <= 0)) InRange(run, beta, kMinNotchFactor, kMaxNotchFactor, "beta k", k);
    }
    Position(run, z.x1, "x1 beta k", k);
    Position(run, z.x2, "x2 beta k", k);
  }
  for (int k = 1; k <= std::min(m.GearLoads.count, kMaxGearLoads); ++k) {
    const TGearLoad& g = m.GearLoads[k];
    for (Real d : {g.d, g.dw}) InRange(run, d, kNoLower, kMaxLength, Oem("Roue dentée: d"), k);
    // The width spreads the gear's forces; 0 has a message of its own.
    ZeroOrInRange(run, g.b, kMinDiameter, kMaxLength, Oem("Roue dentée: b"), k);
    Position(run, g.x, Oem("x Roue dentée"), k);
    Angle(run, g.PhiPos, Oem("Roue dentée: phi"), k);
    for (Real f : {g.Ft, g.Fx, g.Fr}) Force(run, f, Oem("Roue dentée: F"), k);
    // The pressure angle must lie between 0 and 1.5 rad.
    InRange(run, g.AlphaN, kZero, kMaxGearAngle, Oem("Roue dentée: alpha n"), k);
    // Helix angle, centre distance, ratio and torque are checked by magnitude, so either sign is
    // accepted.
    InRange(run, std::fabs(g.BetaH), kNoLower, kMaxGearAngle, Oem("Roue dentée: beta"), k);
    InRange(run, std::fabs(g.a), kNoLower, kMaxLength, Oem("Roue dentée: a"), k);
    InRange(run, std::fabs(g.u), kNoLower, kMaxGearRatio, Oem("Roue dentée: u"), k);
    InRange(run, std::fabs(g.Mt), kNoLower, kMaxGearTorque, Oem("Roue dentée: Mt"), k);
  }

  const TSupportSet& sup = m.Supports;
  const int present = PresentSupports(m);
  // The clamp position is read only for kind 1; support positions only for the supports
  // PresentSupports counts.
  if (sup.Kind == 1) Position(run, sup.xClamp, "x Palier");
  const Real positions[] = {sup.xA, sup.xB, sup.xC, sup.xD, sup.xE};
  for (int k = 1; k <= present; ++k) Position(run, positions[k - 1], "x " + SupportName(k));
  // Kind 3 is the radial-thrust pair: its contact angles and pitch diameters feed
  // ThrustPairAxialReactions and SolveWithReactions in Statics.cpp.
  if (sup.Kind == 3) {
    Angle(run, sup.AngleA, "Palier A: angle");
    Angle(run, sup.AngleB, "Palier B: angle");
    InRange(run, sup.PitchDiaA, kNoLower, kMaxLength, "Palier A: d");
    InRange(run, sup.PitchDiaB, kNoLower, kMaxLength, "Palier B: d");
  }
  if (m.Settings.RespectStiffness) {
    const Real rates[] = {sup.cA, sup.cB, sup.cC, sup.cD, sup.cE};
    for (int k = 1; k <= present; ++k) {
      const Real c = rates[k - 1];
      const std::string name = std::string("c") + static_cast<char>('A' + k - 1);
      // A negative rate stops at the first check ("cA < 0"). Only a rate of 0 or above reaches the
      // second check, where 0 passes as rigid and, for example, 0.5 gives "cA < 1".
      if (InRange(run, c, kZero, kMaxSpringRate, name)) {
        ZeroOrInRange(run, c, kMinSpringRate, kMaxSpringRate, name);
      }
    }
  }

  const TMaterial& mat = m.Material;
  // Zero and negative moduli and densities have messages of their own.
  if (mat.E > 0) InRange(run, mat.E, kMinModulus, kMaxModulus, Oem("Coeff. d'élasticité"));
  if (mat.G > 0) InRange(run, mat.G, kMinModulus, kMaxModulus, "Module de glissement");
  if (mat.rho > 0) InRange(run, mat.rho, kMinDensity, kMaxDensity, "Masse volumique");
  // ok, eta k, alpha 0 and Kv share the upper limit 10. CheckPhysicalRanges holds the lower bounds
  // of eta k, alpha 0 and Kv.
  InRange(run, mat.SurfaceOk, kNoLower, kMaxFactor, "ok");
  InRange(run, mat.EtaK, kNoLower, kMaxFactor, "eta k");
  InRange(run, mat.Alpha0, kNoLower, kMaxFactor, "alpha 0");
  InRange(run, mat.Kv, kNoLower, kMaxFactor, "Kv");
  InRange(run, mat.Rz, kNoLower, kMaxLength, "Rz");
  const Real strengths[] = {mat.Rm,        mat.Re,      mat.SigmaBF,  mat.TauTF,
                            mat.SigmaW,    mat.SigmaBW, mat.TauW,     mat.SigmaSch,
                            mat.SigmaBSch, mat.TauSch,  mat.SigmaZdW, mat.TauTW};
  for (Real value : strengths) {
    // The loop stops at the first strength out of range, so at most one such finding is listed,
    // however many values are wrong.
    if (!InRange(run, value, kNoLower, kMaxStrength, Oem("Matériau: valeur"))) break;
  }

  const TDriveData& drive = m.Drive;
  // 0 is a shaft at rest; any other speed must have a magnitude from 0.001 to 100000 1/s.
  ZeroOrInRange(run, drive.Speed, kMinSpeed, kMaxSpeed, "n");
  InRange(run, std::fabs(drive.Power), kNoLower, kMaxPower, "P");
  // eps must lie in 0..1.
  InRange(run, m.Settings.Eps, kZero, kMaxEps, "eps");
  // The damping is checked only when the dynamic deflection is requested.
  if (m.Settings.DynamicDeflection) InRange(run, m.Settings.Damping, kZero, kMaxFactor, "theta");

  for (int k = 1; k <= present; ++k) {
    const TRollingBearing& b = sup.Bearings[k];
    // A support without a designation carries no catalogue bearing, so its bearing values are not
    // checked.
    if (b.Designation.empty()) continue;
    const std::string name = SupportName(k) + ": ";
    for (Real d : {b.D, b.d, b.B}) InRange(run, d, kNoLower, kMaxLength, name + "D, d, B");
    for (Real f : {b.C, b.C0, b.FrMin})
      InRange(run, f, kNoLower, kMaxForce, name + "C, C0, Fr min");
    for (Real factor : {b.X, b.Y, b.CatalogueValue(15), b.CatalogueValue(16), b.CatalogueValue(17),
                        b.CatalogueValue(18)}) {
      InRange(run, factor, kNoLower, kMaxLoadFactor, name + "X, Y, e");
    }
    InRange(run, b.CatalogueValue(4), kNoLower, kMaxBearingSpeed, name + "n zul");
    // The fillets and shoulders the bearing drawings take from the catalogue row.
    for (int value : {2, 6, 7, 11}) {
      InRange(run, b.CatalogueValue(value), kMinPosition, kMaxLength, name + "r, d1, D1");
    }
    Angle(run, b.CatalogueValue(14), name + "alpha");
    InRange(run, b.NuN, kNoLower, kMaxViscosity, name + "nue n");
    InRange(run, b.Theta, kMinTemperature, kMaxTemperature, name + "theta");
    // a23 is checked only in mode 2, and must then lie in 0..100.
    if (b.A23Mode == 2) InRange(run, b.a23, kZero, kMaxLoadFactor, name + "a23");
    InRange(run, std::fabs(b.Price), kNoLower, kMaxPrice, name + "Prix");
  }
}

}  // namespace

void CheckPhysicalRanges(TCalcRun& run) {
  const TShaftModel& m = run.model;
  // A fault met while reading the catalogue is listed before any other finding.
  if (!run.inputs.catalogueFault.empty()) Fatal(run, run.inputs.catalogueFault);
  const int n = std::min(m.SectionCount, kMaxSections);
  for (int k = 1; k <= n; ++k) {
    const TShaftSection& s = m.Sections[k];
    // CheckMagnitudes tests outer diameters by magnitude only, so this line is what rejects a
    // negative one.
    if (s.De0 < 0 || s.Den < 0) Fatal(run, "Fatal  : De < 0 !  (" + Num(k) + ")");
    if (s.Di0 < 0 || s.Din < 0) Fatal(run, "Fatal  : Di < 0 !  (" + Num(k) + ")");
    // An inner diameter of 0 means a solid end and is exempt. Each end is tested on its own.
    // Example: De0 = 40 with Di0 = 40 is fatal, while Di0 = 0 is not.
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
  const Real strengths[] = {mat.Rm,       mat.Re,    mat.SigmaBF,  mat.TauTF,     mat.SigmaW,
                            mat.SigmaBW,  mat.TauW,  mat.SigmaSch, mat.SigmaBSch, mat.TauSch,
                            mat.SigmaZdW, mat.TauTW, mat.Rz};
  // Rz is included here. The loop stops at the first negative value, so at most one such finding
  // is listed.
  for (Real value : strengths) {
    if (value < 0) {
      Fatal(run, Oem("Fatal  : Matériau: valeur < 0 !"));
      break;
    }
  }

  for (int k = 1; k <= m.NotchZones.count && k <= decltype(m.NotchZones)::kCapacity; ++k) {
    const TNotchZone& z = m.NotchZones[k];
    // All three factors must be positive. A NaN factor passes this test and is caught by
    // CheckMagnitudes.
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
    // One message covers both a non-positive pitch diameter d and a negative width b.
    if (g.d <= 0 || g.b < 0) Fatal(run, "Fatal  : Roue dentée: d <= 0 (" + Num(k) + ")");
  }
  // Only the bearings of the supports there are: the others are cleared by the run.
  for (int k = 1; k <= PresentSupports(m); ++k) {
    const TRollingBearing& b = m.Supports.Bearings[k];
    if (b.Designation.empty()) continue;
    // A bore at least as large as the outside diameter is rejected only when D is given (D > 0).
    if (b.D < 0 || b.d < 0 || b.B < 0 || b.C < 0 || b.C0 < 0 || (b.D > 0 && b.d >= b.D)) {
      Fatal(run, "Fatal  : " + SupportName(k) + ": dimensions !");
    }
  }
  // The magnitude checks run even after a sign finding, so every finding of the model reaches the
  // list in one pass.
  CheckMagnitudes(run);
}

// Stations 0..StationCount are read, but never past the allocated records.
bool ResultsAreFinite(const TShaftModel& model, const TShaftResults& r) {
  static constexpr Real TStationResult::*kStationFields[] = {
      &TStationResult::X,       &TStationResult::I,       &TStationResult::Tau,
      &TStationResult::Twist,   &TStationResult::SigZ,    &TStationResult::N,
      &TStationResult::T,       &TStationResult::WDyn,    &TStationResult::Q,
      &TStationResult::Qxy,     &TStationResult::Qxz,     &TStationResult::M,
      &TStationResult::Mxy,     &TStationResult::Mxz,     &TStationResult::SigB,
      &TStationResult::SigBxy,  &TStationResult::SigBxz,  &TStationResult::Slope,
      &TStationResult::SlopeXy, &TStationResult::SlopeXz, &TStationResult::W,
      &TStationResult::Wxy,     &TStationResult::Wxz,     &TStationResult::SigV,
      &TStationResult::SigVxy,  &TStationResult::SigVxz,  &TStationResult::SigZdWK,
      &TStationResult::SigBWK,  &TStationResult::TauTWK,  &TStationResult::SF,
      &TStationResult::SD};
  for (int i = 0; i <= r.StationCount && i < static_cast<int>(r.Stations.size()); ++i) {
    const TStationResult& st = r.Stations[static_cast<size_t>(i)];
    // Pointers to members let one list drive the test. A field added to TStationResult is tested
    // only once it is named in kStationFields.
    for (auto field : kStationFields) {
      if (!Finite(st.*field)) return false;
    }
  }
  const Real scalars[] = {r.AxialA,
                          r.AxialB,
                          r.ClampM,
                          r.ClampF,
                          r.ClampAxial,
                          r.ClampTorque,
                          r.SumF,
                          r.SumM,
                          r.SumFx,
                          r.ShaftMass,
                          r.CentreOfGravity,
                          r.ShaftJ,
                          r.TotalJ,
                          r.FKull,
                          r.FDunkerley,
                          r.FDamped,
                          r.Amplification,
                          r.BucklingIncrement,
                          r.RatioTension,
                          r.RatioBending,
                          r.RatioTorsion,
                          r.RatioComparison,
                          r.MinSD,
                          r.MinSF,
                          r.MaxS,
                          r.SigMvAtMinSD,
                          r.SigZdADK,
                          r.SigBADK,
                          r.TauTADK,
                          r.SigZdFK,
                          r.SigBFK,
                          r.TauTFK,
                          r.MinSigZdWK,
                          r.MinSigBWK,
                          r.MinTauTWK};
  for (Real value : scalars) {
    if (!Finite(value)) return false;
  }
  // All six entries are tested, index 0 included.
  for (Real value : r.Reaction) {
    if (!Finite(value)) return false;
  }
  // All kSupportCount supports are walked, not only the present ones. A bearing takes part
  // whenever its designation is not empty.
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
