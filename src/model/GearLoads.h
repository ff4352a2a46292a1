#pragma once
// Gear wheels on the shaft: the gear-load definition that keeps up to two
// spur wheels in the model, the one-off spur and bevel conversions into
// ordinary loads, and the gear data exchange files behind them. Every step
// is a value prompt through Ui; a cancelled prompt sets AbortFlag and ends
// the sequence.

#include <string>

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
inline constexpr int kHelpGearKind = 6660;
inline constexpr int kHelpGearMode = 6670;
inline constexpr int kHelpGearMasses = 6300;
inline constexpr int kHelpPower = 6500;
inline constexpr int kHelpSpeed = 6510;
inline constexpr int kHelpRotationSense = 6520;
inline constexpr int kHelpDriveKind = 6525;
inline constexpr int kHelpAlphaN = 6530;
inline constexpr int kHelpBetaH = 6540;
inline constexpr int kHelpHelixHand = 6550;
inline constexpr int kHelpDiameter = 6560;
inline constexpr int kHelpCentreDistance = 6570;
inline constexpr int kHelpRatio = 6580;
inline constexpr int kHelpFt = 6590;
inline constexpr int kHelpFr = 6600;
inline constexpr int kHelpFx = 6610;
inline constexpr int kHelpMt = 6620;
inline constexpr int kHelpFaceWidth = 6630;
inline constexpr int kHelpPosition = 6640;
inline constexpr int kHelpPositionAngle = 6650;
inline constexpr int kHelpDesignation = 6690;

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
