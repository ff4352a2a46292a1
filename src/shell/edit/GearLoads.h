#pragma once
// Gear wheels on the shaft: the gear-load definition that keeps up to two
// spur wheels in the model, the one-off spur and bevel conversions into
// ordinary loads, and the gear data exchange files behind them. Every step
// is a value prompt through Ui; a cancelled prompt sets AbortFlag and ends
// the sequence.

#include <string>

#include "messages/HelpNumbers.h"
#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;
struct TBevelGear;

// How the wheels are given: 1 power, speed and geometry; 2 forces; 3 a gear
// data exchange file.
inline constexpr int kGearFromGeometry = 1;
inline constexpr int kGearFromForces = 2;
inline constexpr int kGearFromFile = 3;

// Help numbers of the gear prompts.
inline constexpr int kHelpGearKind = help::GearKind;
inline constexpr int kHelpGearMode = help::GearInputMode;
inline constexpr int kHelpGearMasses = help::GearAsMasses;
inline constexpr int kHelpPower = help::GearPower;
inline constexpr int kHelpSpeed = help::GearSpeed;
inline constexpr int kHelpRotationSense = help::GearRotation;
inline constexpr int kHelpDriveKind = help::GearDriveKind;
inline constexpr int kHelpAlphaN = help::GearPressureAngle;
inline constexpr int kHelpBetaH = help::GearHelixAngle;
inline constexpr int kHelpHelixHand = help::GearHelixHand;
inline constexpr int kHelpDiameter = help::GearDiameter;
inline constexpr int kHelpCentreDistance = help::GearCentreDistance;
inline constexpr int kHelpRatio = help::GearRatio;
inline constexpr int kHelpFt = help::GearFt;
inline constexpr int kHelpFr = help::GearFr;
inline constexpr int kHelpFx = help::GearFx;
inline constexpr int kHelpMt = help::GearMt;
inline constexpr int kHelpFaceWidth = help::GearFaceWidth;
inline constexpr int kHelpPosition = help::GearPosition;
inline constexpr int kHelpPositionAngle = help::GearAngle;
inline constexpr int kHelpDesignation = help::GearDesignation;

// "komplexe last": the gear wheels kept in the model. The guided input of
// a new model calls it as its gear-load step.
void DefineGearLoads(Workspace& ws);

// Power and speed (mode 1) and the sense of rotation into the model's Drive.
void AskDriveData(Workspace& ws, int mode);
// Fills GearLoads entry n (1 or 2); a torque accepted at the end is
// appended under the designation.
void AskGearWheel(Workspace& ws, int n, int mode, const std::string& designation);
// dw, Ft, Fx, Fr and Mt of a spur wheel from its geometry and the drive's
// power and speed.
void SpurGearForces(Workspace& ws, TGearLoad& g, const TDriveData& drive);

// The gear data exchange files: the file and the wheel are chosen, the
// values checked; on any failure a message is shown, AbortFlag set and
// nothing changed.
void ReadSpurGearFile(Workspace& ws, int n);
void ReadBevelGearFile(Workspace& ws, TBevelGear& bevel);

// The rules the geometry prompts apply between the questions: the ratio the
// centre distance implies (2a/d - 1), the stored ratio replaced by it when
// it does not fit the centre distance (the proposal confirmed), and the
// centre distance following an entered ratio that does not fit it.
Real GearRatioOfCentreDistance(const TGearLoad& g);
void ProposeGearRatio(TGearLoad& g);
void CentreDistanceFollowsRatio(TGearLoad& g);
// dw from the forces (modes 2 and 3); "Erreur : Ft = 0 !" without Ft.
void PitchDiameterFromForces(Workspace& ws, TGearLoad& g);
// Whether the wheel has a helix, so that its hand is asked.
bool GearHasHelix(int mode, const TGearLoad& g);

// The one-off conversions. mode 0 asks for the input mode.
void ConvertSpurGear(Workspace& ws, int mode);
void ConvertBevelGear(Workspace& ws);
// Appends the two line loads, the bending moment and the axial force of
// one wheel; all or none of them. False when nothing was appended.
bool GearToLoads(Workspace& ws, const TDriveData& drive, TGearLoad& g,
                 const std::string& designation);
// The prompts the spur and bevel sequences share. `prefix` starts each text.
void AskRotationSense(Workspace& ws, Code& sense);
void AskDriveKind(Workspace& ws, const std::string& prefix, Code& kind);
void AskHelixHand(Workspace& ws, const std::string& prefix, Code& hand);
void AskPosition(Workspace& ws, const std::string& prefix, Real& x, Real& phi);
// "moment d'un couple Mt= ... recevoir ?": on yes a torque of torqueNmm at x.
void AskTorque(Workspace& ws, Real mt, Real torqueNmm, Real x, const std::string& designation);
// The designation as list entries carry it.
std::string GearEntryName(const std::string& designation);

// One attached mass for the wheel (a steel ring on the shaft); false with a
// message when the list is full or the wheel is no ring around the shaft.
bool AppendGearMass(Workspace& ws, const TGearLoad& g, const std::string& name);

}  // namespace zod9
