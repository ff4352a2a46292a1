#include "shell/edit/GearLoads.h"

#include <cmath>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/NumericHelpers.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "calc/GuardedMath.h"
#include "messages/Messages.h"
#include "model/ValueRanges.h"
#include "platform/ValuePrompts.h"
#include "shell/Workspace.h"
#include "shell/edit/MassEditor.h"

namespace zod9 {

namespace {

constexpr Real kSteelDensity = 7.8L;  // kg/dm³
// Beyond this share the centre distance follows the entered ratio.
constexpr Real kRatioTolerancePercent = 5;

bool Stopped(const Workspace& ws) {
  return ws.messages.AbortFlag;
}

void Help(Workspace& ws, int number) {
  ws.messages.HelpNumber = number;
}

std::string WheelPrefix(int n) {
  return std::to_string(n) + "." + Oem(Tr("gear prompt", "gradin")) + ": ";
}

std::string AngleSuffix(const Workspace& ws) {
  return " [" + AngleUnit(ws.settings) + "]";
}

// An angle kept in radians, asked in degrees. A confirmed proposal keeps the
// exact value.
void ReadDegrees(Workspace& ws, const std::string& prompt, Real& radians, Real min, Real max) {
  const Real shown = RadToDeg(radians);
  Real answer = shown;
  ReadReal(ws, prompt, answer, min, max);
  if (!Stopped(ws) && answer != shown) radians = DegToRad(answer);
}

// A value asked in another unit (kW, 1/min); kept exactly when confirmed.
void ReadScaled(Workspace& ws, const std::string& prompt, Real& value, Real factor, Real min,
                Real max) {
  const Real shown = value * factor;
  Real answer = shown;
  ReadReal(ws, prompt, answer, min, max);
  if (!Stopped(ws) && answer != shown) value = answer / factor;
}

void SelectTwo(Workspace& ws, const std::string& prompt, const char* first, const char* second,
               Code& value) {
  SetChoice(ws, 1, Oem(Tr(first)));
  SetChoice(ws, 2, Oem(Tr(second)));
  int index = value == 2 ? 2 : 1;
  SelectFromList(ws, prompt, 2, index);
  if (!Stopped(ws)) value = static_cast<Code>(index);
}

void AskSpurGeometry(Workspace& ws, const std::string& prefix, TGearLoad& g) {
  Help(ws, kHelpAlphaN);
  ReadDegrees(ws, prefix + Oem(Tr("angle de pression")) + " alpha" + AngleSuffix(ws), g.AlphaN,
              range::kGearPressureAngle.low, range::kGearPressureAngle.high);
  if (Stopped(ws)) return;
  Help(ws, kHelpBetaH);
  ReadDegrees(ws, prefix + Oem(Tr("angle d'hélice")) + " beta" + AngleSuffix(ws), g.BetaH,
              range::kGearHelixAngle.low, range::kGearHelixAngle.high);
  if (Stopped(ws)) return;
  Help(ws, kHelpDiameter);
  ReadLength(ws, prefix + Oem(Tr("diamètre primitif de référence")) + " d", g.d,
             range::kGearDiameter.low, range::kGearDiameter.high);
  if (Stopped(ws)) return;
  Help(ws, kHelpCentreDistance);
  ReadLength(ws, prefix + Oem(Tr("distance d'axe")) + " a", g.a, range::kGearDiameter.low,
             range::kGearDiameter.high);
  if (Stopped(ws)) return;
  ProposeGearRatio(g);
  do {
    if (g.u == 0) g.u = GearRatioOfCentreDistance(g);
    Help(ws, kHelpRatio);
    ReadReal(ws,
             prefix + Oem(Tr("rapport de changement de vitesse")) +
                 " u (0=" + Oem(Tr("proposition")) + ")",
             g.u, range::kGearRatio.low, range::kGearRatio.high);
    if (Stopped(ws)) return;
  } while (g.u == 0);
  CentreDistanceFollowsRatio(g);
  SpurGearForces(ws, g, ws.model.Drive);
}

void AskSpurForces(Workspace& ws, const std::string& prefix, TGearLoad& g) {
  Help(ws, kHelpFt);
  ReadForce(ws, prefix + Oem(Tr("force tangentielle")) + " Ft", g.Ft, range::kGearForce.low,
            range::kGearForce.high);
  if (Stopped(ws)) return;
  Help(ws, kHelpFr);
  ReadForce(ws, prefix + Oem(Tr("force radiale")) + " Fr", g.Fr, range::kGearForce.low,
            range::kGearForce.high);
  if (Stopped(ws)) return;
  Help(ws, kHelpFx);
  ReadForce(ws, prefix + Oem(Tr("force axiale")) + " Fx", g.Fx, range::kGearForce.low,
            range::kGearForce.high);
  if (Stopped(ws)) return;
  Help(ws, kHelpMt);
  ReadMoment(ws, prefix + Oem(Tr("moment d'un couple")) + " Mt", g.Mt, range::kGearTorque.low,
             range::kGearTorque.high);
}

}  // namespace

// dw from the forces; a force too small to give a finite diameter counts as none.
void PitchDiameterFromForces(Workspace& ws, TGearLoad& g) {
  const Real dw = g.Ft != 0 ? g.Mt / g.Ft * 2000 : 0;
  if (g.Ft == 0 || !std::isfinite(dw)) {
    AddError(ws, "Erreur : Ft = 0 !");
    return;
  }
  g.dw = dw;
}

bool GearHasHelix(int mode, const TGearLoad& g) {
  return mode == kGearFromForces ? g.Fx != 0 : g.BetaH != 0;
}

Real GearRatioOfCentreDistance(const TGearLoad& g) {
  return 2 * g.a / g.d - 1;
}

void ProposeGearRatio(TGearLoad& g) {
  const Real u0 = GearRatioOfCentreDistance(g);
  if (g.u != 0 && RelativeDifference(u0, g.u) > kRatioTolerancePercent) g.u = u0;
}

void CentreDistanceFollowsRatio(TGearLoad& g) {
  if (RelativeDifference(GearRatioOfCentreDistance(g), g.u) > kRatioTolerancePercent)
    g.a = (g.u + 1) * g.d * 0.5L;
}

std::string GearEntryName(const std::string& designation) {
  return designation.substr(0, 10);
}

void AskRotationSense(Workspace& ws, Code& sense) {
  Help(ws, kHelpRotationSense);
  SelectTwo(ws, Oem(Tr("sens de rotation de l'arbre")), "à droite", "à gauche", sense);
}

void AskDriveKind(Workspace& ws, const std::string& prefix, Code& kind) {
  Help(ws, kHelpDriveKind);
  SelectTwo(ws, prefix + Oem(Tr("nature de moteur de la roue dentée de l'arbre")), "mené", "menant",
            kind);
}

void AskHelixHand(Workspace& ws, const std::string& prefix, Code& hand) {
  Help(ws, kHelpHelixHand);
  SelectTwo(ws, prefix + Oem(Tr("direction de denture")), "à droite", "à gauche", hand);
}

void AskPosition(Workspace& ws, const std::string& prefix, Real& x, Real& phi) {
  Help(ws, kHelpPosition);
  ReadLength(ws, prefix + Oem(Tr("position X sur l'arbre")), x, range::kGearPlacement.low,
             range::kGearPlacement.high);
  if (Stopped(ws)) return;
  Help(ws, kHelpPositionAngle);
  ReadReal(ws, prefix + Oem(Tr("angle de position sur l'axe Y")) + AngleSuffix(ws), phi,
           range::kGearPlacement.low, range::kGearPlacement.high);
}

void AskTorque(Workspace& ws, Real mt, Real torqueNmm, Real x, const std::string& designation) {
  const std::string question =
      Oem(Placed(Tr("moment d'un couple Mt= %1 Nm recevoir ?"), {FormatSig(ws.settings, mt)}));
  if (!AskYesNoCancel(ws, question)) return;
  if (ws.model.Torques.Full()) {
    ShowError(ws, CapacityMessage(TModelList::Torques));
    return;
  }
  ws.model.Torques.Append({torqueNmm, x, GearEntryName(designation)});
  ws.model.Modified = true;
}

void SpurGearForces(Workspace& ws, TGearLoad& g, const TDriveData& drive) {
  const Real alphaT = std::atan(SafeTan(ws.messages, g.AlphaN) / std::cos(g.BetaH));
  const Real d2 = g.d * g.u;
  const Real alphaWt = SafeArcCos(ws.messages, std::cos(alphaT) * (g.d + d2) / (2 * g.a));
  const Real db = g.d * std::cos(alphaT);
  g.dw = db / std::cos(alphaWt);
  const Real circumferential = drive.Speed * kPi * g.dw * 0.001L;  // m/s
  g.Ft = circumferential != 0 ? drive.Power / circumferential : 0;
  if (!std::isfinite(g.Ft)) g.Ft = 0;
  g.Fx = g.Ft * SafeTan(ws.messages, g.BetaH);
  g.Fr = g.Ft * SafeTan(ws.messages, alphaWt);
  g.Mt = g.Ft * g.dw * 0.0005L;
}

void AskDriveData(Workspace& ws, int mode) {
  TDriveData& drive = ws.model.Drive;
  if (mode == kGearFromGeometry) {
    Help(ws, kHelpPower);
    const Real shownKw = drive.Power * 0.001L;
    Real kw = shownKw;
    ReadReal(ws, Oem(Tr("puissance à transférer [kW]")), kw, range::kGearPowerKw.low,
             range::kGearPowerKw.high);
    if (Stopped(ws)) return;
    if (kw == 0) {
      ws.messages.AbortFlag = true;
      return;
    }
    if (kw != shownKw) drive.Power = kw * 1000;
    Help(ws, kHelpSpeed);
    ReadScaled(ws, Oem(Tr("nombre des tours de l'arbre [1/min]")), drive.Speed, 60,
               range::kGearSpeedPerMinute.low, range::kGearSpeedPerMinute.high);
    if (Stopped(ws)) return;
  }
  AskRotationSense(ws, drive.RotationSense);
}

void AskGearWheel(Workspace& ws, int n, int mode, const std::string& designation) {
  if (n < 1 || n > kMaxGearLoads) return;
  TGearLoad& g = ws.model.GearLoads[n];
  const std::string prefix = WheelPrefix(n);
  switch (mode) {
    case kGearFromGeometry:
      AskSpurGeometry(ws, prefix, g);
      break;
    case kGearFromForces:
      AskSpurForces(ws, prefix, g);
      break;
    case kGearFromFile:
      ReadSpurGearFile(ws, n);
      break;
    default:
      return;
  }
  if (Stopped(ws)) return;

  if (mode != kGearFromGeometry) PitchDiameterFromForces(ws, g);
  if (mode != kGearFromFile) {
    Help(ws, kHelpFaceWidth);
    ReadLength(ws, prefix + Oem(Tr("largeur de la dent")) + " b", g.b, range::kGearFaceWidth.low,
               range::kGearFaceWidth.high);
    if (Stopped(ws)) return;
  }
  if (n == 2) g.DriveKind = ws.model.GearLoads[1].DriveKind == 2 ? 1 : 2;
  AskDriveKind(ws, prefix, g.DriveKind);
  if (Stopped(ws)) return;
  if (GearHasHelix(mode, g)) {
    AskHelixHand(ws, prefix, g.HelixHand);
    if (Stopped(ws)) return;
  } else {
    g.HelixHand = 1;
  }
  AskPosition(ws, prefix, g.x, g.PhiPos);
  if (Stopped(ws)) return;
  AskTorque(ws, g.Mt, (n == 1 ? 1 : -1) * g.Mt * 1000, g.x, designation);
}

bool AppendGearMass(Workspace& ws, const TGearLoad& g, const std::string& name) {
  TShaftModel& m = ws.model;
  if (m.AddedMasses.Full()) {
    ShowError(ws, CapacityMessage(TModelList::AddedMasses));
    return false;
  }
  TAddedMass mass;
  mass.De = g.d;
  mass.Di = DiameterOutAt(m, g.x);
  mass.b = g.b;
  mass.rho = kSteelDensity;
  mass.x = g.x;
  mass.Name = GearEntryName(name);
  // A wheel that is no ring around the shaft would give a negative mass.
  if (!(mass.De > mass.Di) || !(mass.b > 0)) {
    ShowError(ws, Oem(Tr("Pas de masse annulaire pour De <= Di !")));
    return false;
  }
  const TMassInertia mj = MassFromDimensions(mass.De, mass.Di, mass.b, mass.rho);
  mass.m = mj.m;
  mass.J = mj.J;
  m.AddedMasses.Append(mass);
  m.Modified = true;
  return true;
}

void DefineGearLoads(Workspace& ws) {
  TShaftModel& m = ws.model;
  UndoDerivedLoads(m);
  SetChoice(ws, 1, Oem(Tr("1 roue cylindrique")));
  SetChoice(ws, 2, Oem(Tr("2 roues cylindriques")));
  SetChoice(ws, 3,
            Oem(m.GearLoads.count == 0 ? Tr("pas de roues cylindriques")
                                       : Tr("Effacer charge par roues cylindriques")));
  int kind = m.GearLoads.count >= 1 && m.GearLoads.count <= 2 ? m.GearLoads.count : 3;
  Help(ws, kHelpGearKind);
  SelectFromList(ws, Oem(Tr("genre de la charge complexe")), 3, kind);
  if (Stopped(ws)) return;
  m.Modified = true;
  if (kind == 3) {
    m.GearLoads.count = 0;
    return;
  }

  SetChoice(ws, 1, Oem(Tr("Calcul de P, n, alpha, ß, d, u")));
  SetChoice(ws, 2, Oem(Tr("Calcul de Fr, Fx, Ft, Mt")));
  SetChoice(ws, 3, Oem(Tr("réception de PYR1 par fichier EDI")));
  int mode = m.GearInputMode >= 1 && m.GearInputMode <= 3 ? m.GearInputMode : 1;
  Help(ws, kHelpGearMode);
  SelectFromList(ws, Oem(Tr("mode input")), 3, mode);
  if (Stopped(ws)) return;
  m.GearInputMode = static_cast<Code>(mode);

  AskDriveData(ws, mode);
  if (Stopped(ws)) return;
  for (int n = 1; n <= kind; ++n) {
    AskGearWheel(ws, n, mode, {});
    if (Stopped(ws)) return;
  }
  m.GearLoads.count = kind;

  if (mode == kGearFromForces || m.GearLoads.count + m.AddedMasses.count > 2) return;
  bool asMasses = false;
  Help(ws, kHelpGearMasses);
  ReadYesNo(ws, Oem(Tr("recevoir les roues dentées comme des masses rapportées?")), asMasses);
  if (Stopped(ws) || !asMasses) return;
  for (int n = 1; n <= m.GearLoads.count; ++n) AppendGearMass(ws, m.GearLoads[n], {});
}

}  // namespace zod9
