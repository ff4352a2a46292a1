// The one-off conversions of a spur or bevel wheel into ordinary loads.

#include <cmath>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/NumericHelpers.h"
#include "base/Translation.h"
#include "messages/Messages.h"
#include "model/GearDataFile.h"
#include "platform/ValuePrompts.h"
#include "shell/Workspace.h"
#include "shell/edit/GearLoads.h"

namespace zod9 {

namespace {

bool Stopped(const Workspace& ws) {
  return ws.messages.AbortFlag;
}

// The room for every entry of one conversion, checked before the first is
// appended, so that a conversion never stops halfway.
bool RoomFor(Workspace& ws, int pointForces, int lineLoads) {
  const TShaftModel& m = ws.model;
  auto refuse = [&ws](TModelList list) {
    ShowError(ws, CapacityMessage(list));
    ws.messages.AbortFlag = true;
    return false;
  };
  if (m.PointForces.count + pointForces > kMaxPointForces) return refuse(TModelList::PointForces);
  if (m.LineLoads.count + lineLoads > kMaxLineLoads) return refuse(TModelList::LineLoads);
  if (m.BendingMoments.Full()) return refuse(TModelList::BendingMoments);
  if (m.AxialForces.Full()) return refuse(TModelList::AxialForces);
  return true;
}

TLineLoad LineLoad(Real q, Real x1, Real x2, Real w, const std::string& name) {
  NormaliseLoad(q, w);
  return {q, x1, x2, w, name};
}

TPointForce PointForce(Real f, Real x, Real w, const std::string& name) {
  NormaliseLoad(f, w);
  return {f, x, w, name};
}

// Before a conversion adds to the lists, the loads a calculation appended go.
void DropDerivedLoads(Workspace& ws) {
  UndoDerivedLoads(ws.model);
}

void SelectConversionMode(Workspace& ws, int& mode) {
  SetChoice(ws, 1, Oem(Tr("Calcul de P, n, alpha, ß, d, u")));
  SetChoice(ws, 2, Oem(Tr("Calcul de Fr, Fx, Ft, Mt")));
  SetChoice(ws, 3, Oem(Tr("réception de PYR1 par fichier EDI")));
  mode = ws.model.GearInputMode >= 1 && ws.model.GearInputMode <= 3 ? ws.model.GearInputMode : 1;
  ws.messages.HelpNumber = kHelpGearMode;
  SelectFromList(ws, Oem(Tr("mode input")), 3, mode);
}

// The scratch wheel of a conversion.
TGearLoad ConversionDefaults() {
  TGearLoad g;
  g.AlphaN = DegToRad(20);
  g.BetaH = 0;
  g.d = 0;
  g.a = 0;
  g.u = 1;
  g.b = 0;
  g.x = 0;
  g.PhiPos = 0;
  g.HelixHand = 1;
  g.DriveKind = 1;
  g.FtWork = g.FxWork = g.FrWork = 0;
  g.dw = 0;
  g.Ft = g.Fx = g.Fr = g.Mt = 0;
  return g;
}

// Drive data and wheel 1 of the model serve as the scratch record and are
// put back whatever happens.
class TScratchWheel {
 public:
  explicit TScratchWheel(TShaftModel& m) : m_(m), drive_(m.Drive), wheel_(m.GearLoads[1]) {
    m.Drive = TDriveData{0, 0, 1};
    m.GearLoads[1] = ConversionDefaults();
  }
  ~TScratchWheel() {
    m_.Drive = drive_;
    m_.GearLoads[1] = wheel_;
  }
  TScratchWheel(const TScratchWheel&) = delete;
  TScratchWheel& operator=(const TScratchWheel&) = delete;

 private:
  TShaftModel& m_;
  TDriveData drive_;
  TGearLoad wheel_;
};

}  // namespace

bool GearToLoads(Workspace& ws, const TDriveData& drive, TGearLoad& g,
                 const std::string& designation) {
  // Prompts and the file import refuse a face width of 0; a wheel without
  // one has no line load to spread.
  if (!(g.b > 0) || !std::isfinite(g.b)) {
    ShowError(ws, "b = 0 !");
    ws.messages.AbortFlag = true;
    return false;
  }
  if (!RoomFor(ws, 0, 2)) return false;
  Real t = g.Ft;
  Real a = -g.Fx;
  const Real r = -g.Fr;
  if (drive.RotationSense == 2) {
    t = -t;
    a = -a;
  }
  if (g.DriveKind == 2) {
    t = -t;
    a = -a;
  }
  if (g.HelixHand == 2) a = -a;
  g.FtWork = t;
  g.FxWork = a;
  g.FrWork = r;

  TShaftModel& m = ws.model;
  const std::string name = GearEntryName(designation);
  const Real x1 = g.x - g.b / 2;
  const Real x2 = g.x + g.b / 2;
  m.LineLoads.Append(LineLoad(r / g.b, x1, x2, g.PhiPos, name));
  m.LineLoads.Append(LineLoad(t / g.b, x1, x2, g.PhiPos + 90, name));
  m.BendingMoments.Append({-a * g.dw * 0.5L, g.x, g.PhiPos, name});
  m.AxialForces.Append({a, g.x, name});
  m.Modified = true;
  return true;
}

void ConvertSpurGear(Workspace& ws, int mode) {
  if (mode == 0) {
    SelectConversionMode(ws, mode);
    if (Stopped(ws)) return;
  }
  if (mode < kGearFromGeometry || mode > kGearFromFile) return;
  DropDerivedLoads(ws);
  std::string designation;
  ws.messages.HelpNumber = kHelpDesignation;
  ReadText(ws, Oem(Tr("désignation")), designation, 10);
  if (Stopped(ws)) return;

  TShaftModel& m = ws.model;
  const TScratchWheel scratch(m);
  AskDriveData(ws, mode);
  if (Stopped(ws)) return;
  AskGearWheel(ws, 1, mode, designation);
  if (Stopped(ws)) return;
  if (!AskYesNoCancel(ws, Oem(Tr("recevoir 2xFq, Fx, Mb ?")))) return;
  if (!GearToLoads(ws, m.Drive, m.GearLoads[1], designation)) return;
  if (mode == kGearFromForces) return;
  bool asMass = false;
  ws.messages.HelpNumber = kHelpGearMasses;
  ReadYesNo(ws, Oem(Tr("recevoir les roues dentées comme des masses rapportées?")), asMass);
  if (Stopped(ws) || !asMass) return;
  AppendGearMass(ws, m.GearLoads[1], designation);
}

void ConvertBevelGear(Workspace& ws) {
  DropDerivedLoads(ws);
  TBevelGear bevel;
  ReadBevelGearFile(ws, bevel);
  if (Stopped(ws)) return;
  ws.messages.HelpNumber = kHelpDesignation;
  ReadText(ws, Oem(Tr("désignation")), bevel.Designation, 10);
  if (Stopped(ws)) return;
  TShaftModel& m = ws.model;
  AskRotationSense(ws, m.Drive.RotationSense);
  if (Stopped(ws)) return;
  m.Modified = true;
  if (bevel.Ft == 0) AddError(ws, "Erreur : Ft = 0 !");
  AskDriveKind(ws, {}, bevel.DriveKind);
  if (Stopped(ws)) return;
  AskHelixHand(ws, {}, bevel.HelixHand);
  if (Stopped(ws)) return;
  AskPosition(ws, {}, bevel.x, bevel.PhiPos);
  if (Stopped(ws)) return;
  AskTorque(ws, bevel.Mt, bevel.Mt * 1000, bevel.x, bevel.Designation);
  if (Stopped(ws)) return;
  if (!AskYesNoCancel(ws, Oem(Tr("recevoir 2xFq, Fx, Mb ?")))) return;
  if (!RoomFor(ws, 2, 0)) return;

  // Rotation sense, drive kind and helix hand each swap the pair of radial
  // and axial forces that applies; the tangential force turns with the
  // first two, as on a spur wheel.
  bool first = true;
  Real t = bevel.Ft;
  if (m.Drive.RotationSense == 2) {
    first = !first;
    t = -t;
  }
  if (bevel.DriveKind == 2) {
    first = !first;
    t = -t;
  }
  if (bevel.HelixHand == 2) first = !first;
  const Real radial = first ? bevel.Fr1 : bevel.Fr2;
  const Real axial = first ? bevel.Fa1 : bevel.Fa2;
  const std::string name = GearEntryName(bevel.Designation);
  m.PointForces.Append(PointForce(radial, bevel.x, bevel.PhiPos, name));
  m.PointForces.Append(PointForce(t, bevel.x, bevel.PhiPos + 90, name));
  m.BendingMoments.Append({-axial * bevel.dm * 0.5L, bevel.x, bevel.PhiPos, name});
  m.AxialForces.Append({axial, bevel.x, name});
}

}  // namespace zod9
