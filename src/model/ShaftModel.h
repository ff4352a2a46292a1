#pragma once
// The one shaft model: geometry, loads, masses, notch zones, material,
// supports with their bearings, calculation settings, drive data and
// drawing options. Units: mm, N, N/mm, N·mm, kg, kg·m², kg/dm³, N/mm²,
// revolutions per second, W, degrees (gear angles in radians).

#include <array>
#include <cstdint>
#include <string>

#include "base/MathConstants.h"
#include "model/DutyCycle.h"
#include "model/FixedList.h"
#include "model/ModifiedLife.h"

namespace zod9 {

using Real = long double;
using Code = std::uint16_t;

inline constexpr int kMaxSections = 100;
inline constexpr int kMaxPointForces = 100;
inline constexpr int kMaxLineLoads = 50;
inline constexpr int kMaxBendingMoments = 20;
inline constexpr int kMaxTorques = 20;
inline constexpr int kMaxAxialForces = 10;
inline constexpr int kMaxAddedMasses = 52;
inline constexpr int kMaxNotchZones = 20;
inline constexpr int kMaxGearLoads = 2;
inline constexpr int kSupportCount = 5;
// Line loads a calculation appends after the user's 50: two per gear wheel
// and the weights of every section and every attached mass.
inline constexpr int kMaxDerivedLineLoads = 2 * kMaxGearLoads + kMaxSections + kMaxAddedMasses;
inline constexpr int kSectionFactorCount = 10;
inline constexpr int kCatalogueValueCount = 19;

struct TTitleBlock {
  std::string drawingName;    // 25
  std::string drawingName2;   // 30
  std::string drawingNumber;  // 18
  std::string headerLine;     // 65: name + "\tno.Dessin" + number
  std::string info1;          // 65
  std::string info2;          // 65
};

struct TShaftSection {
  Real x0 = 0;
  Real De0 = 0;
  Real Den = 0;
  Real Di0 = 0;
  Real Din = 0;
  Real Rn = 0.5L;
  // Derived by the calculation, never stored.
  Real SectionMass = 0;
  Real SectionJ = 0;
  Real SectionCentroid = 0;
  std::array<Real, kSectionFactorCount> SectionFactors{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

struct TPointForce {
  Real F = 0;
  Real x = 0;
  Real w = 0;
  std::string Name;  // 10
};

struct TLineLoad {
  Real q = 0;
  Real x1 = 0;
  Real x2 = 0;
  Real w = 0;
  std::string Name;
};

struct TBendingMomentLoad {
  Real Mb = 0;
  Real x = 0;
  Real w = 0;
  std::string Name;
};

struct TTorqueLoad {
  Real T = 0;
  Real x = 0;
  std::string Name;
};

struct TAxialForceLoad {
  Real Fx = 0;
  Real x = 0;
  std::string Name;
};

struct TAddedMass {
  Real De = 0;
  Real Di = 0;
  Real b = 0;
  Real rho = 7.8L;
  Real m = 0;
  Real J = 0;
  Real x = 0;
  Real f = 0;  // single-mass frequency, Hz (bending vibrations)
  Real y = 0;  // static deflection, mm (bending vibrations)
  std::string Name;
};

struct TNotchZone {
  Real BetaK = 1;
  Real BetaKb = 1;
  Real BetaKt = 1;
  Real x1 = 0;
  Real x2 = 0;
  std::string Name;
};

struct TGearLoad {
  Real AlphaN = 20.0L * kPi / 180.0L;
  Real BetaH = 0;
  Real d = 100;
  Real a = 200;
  Real u = 3;
  Real b = 30;
  Real x = 0;
  Real PhiPos = 0;
  Code HelixHand = 1;
  Code DriveKind = 1;
  // Signed working forces of the load conversion; never stored.
  Real FtWork = 0;
  Real FxWork = 0;
  Real FrWork = 0;
  Real dw = 0;
  Real Ft = 5000;
  Real Fx = 2000;
  Real Fr = 1200;
  Real Mt = 0;  // N·m
};

struct TMaterial {
  std::string MaterialNumber = "1.7225";  // 9
  std::string Name = "42CrMo4";           // 40
  Real E = 210000;
  Real G = 80000;
  Real SurfaceOk = 1.2L;
  Real EtaK = 0.8L;
  Real rho = 7.8L;
  std::int32_t RecordNo = 0;
  Code Hypothesis = 3;
  Real Alpha0 = 1;
  Code MaterialSource = 1;
  std::string Rux3Key;
  Real Rz = 10;
  Real Kv = 1;
  // Strength values from the material tables; not stored in the data file.
  Real Rm = 0;
  Real Re = 0;
  Real SigmaBF = 0;
  Real TauTF = 0;
  Real SigmaW = 0;
  Real SigmaBW = 0;
  Real TauW = 0;
  Real SigmaSch = 0;
  Real SigmaBSch = 0;
  Real TauSch = 0;
  Code Din743Type = 0;
  std::string Din743Designation;
  Real SigmaZdW = 0;
  Real TauTW = 0;
};

struct TRollingBearing {
  Code BearingType = 1;
  std::int32_t CatalogueCode = 0;
  std::string Designation;  // 12; empty = no bearing
  Real C0 = 0;
  Real C = 0;
  Real X = 0;
  Real Y = 0;
  Real P = 0;
  Real P0 = 0;
  Real Frm = 0;
  Real FaPerm = 0;
  Real L10 = 0;
  Real D = 0;
  Real d = 0;
  Real B = 0;
  std::array<Real, kCatalogueValueCount> CatalogueValues{};  // 1-based in the catalogue's terms
  Real Price = 0;
  std::string ExtraText;  // 21
  Real S = 0;
  Real S0 = 0;
  Real FrMin = 0;
  Real NuN = 0;
  Real Nu1 = 0;
  Real NuB = 0;
  Real Theta = 0;
  Real Kappa = 0;
  Real a23 = 0;
  Code Reliability = 1;
  Real Lna = 0;
  Code Clearance = 1;
  Code A23Mode = 1;
  TBearingModifiedLife ModifiedLife;

  // Catalogue value k, 1..19.
  Real& CatalogueValue(int k) { return CatalogueValues[static_cast<size_t>(k - 1)]; }
  Real CatalogueValue(int k) const { return CatalogueValues[static_cast<size_t>(k - 1)]; }
};

struct TSupportSet {
  Code Kind = 2;
  Code BearingArrangement = 1;
  Real xClamp = 0;
  Real xA = 0;
  Real xB = 1060;
  Real xC = 0;
  Real xD = 0;
  Real xE = 0;
  Real cA = 50000;
  Real cB = 50000;
  Real cC = 50000;
  Real cD = 50000;
  Real cE = 50000;
  Real AngleA = 0;
  Real AngleB = 0;
  Real PitchDiaA = 10;
  Real PitchDiaB = 10;
  TRecordArray<TRollingBearing, kSupportCount> Bearings;  // A..E
};

struct TCalcSettings {
  Code TorqueLoadKind = 3;
  Code AxialLoadKind = 1;
  bool ShaftWeightAsLineLoad = false;
  bool MassWeightAsLineLoad = false;
  bool StepsAsMasses = false;
  std::int32_t SegmentCount = 1000;
  bool BendingVibrations = true;
  bool Dunkerley = false;
  // The natural frequencies by finite elements beside the estimates of the
  // bending and of the torsional vibrations, where those are calculated.
  bool FiniteElementModes = true;
  bool TorsionalVibrations = false;
  bool DynamicDeflection = false;
  std::int32_t DynamicPasses = 2;
  bool ResonanceDamping = true;
  Real Damping = 0.15L;
  bool RespectStiffness = false;
  Real Eps = 0.001L;
  Code ShearMode = 1;
  bool Buckling = false;
  Code StressMode = 4;
};

struct TDriveData {
  Real Power = 0;
  Real Speed = 15;
  Code RotationSense = 1;
};

struct TDrawingOptions {
  bool custom = false;
  Real spacing = 5.0L;
  Real textHeight = 3.5L;
  Code LastDimensionMode = 3;  // not stored
};

// Counts of the user's entries before a calculation appended derived
// entries; restoring them removes exactly what that run appended. The run
// also replaces the material's alpha 0 by the one its strengths give; the
// value entered comes back with the counts, so that a save stores it.
struct TDerivedLoadMark {
  bool active = false;
  int pointForces = 0;
  int lineLoads = 0;
  int bendingMoments = 0;
  int torques = 0;
  int axialForces = 0;
  int addedMasses = 0;
  Real alpha0 = 1;
};

struct TShaftModel {
  TTitleBlock Title;
  std::int32_t SectionCount = 0;
  TRecordArray<TShaftSection, kMaxSections + 1> Sections;  // 1..n, n+1 = end marker
  Real TotalLength = 100;
  Code KeepTotalLength = 1;
  TFixedList<TPointForce, kMaxPointForces> PointForces;
  TFixedList<TLineLoad, kMaxLineLoads + kMaxDerivedLineLoads> LineLoads;  // the user's: 50
  TFixedList<TBendingMomentLoad, kMaxBendingMoments> BendingMoments;
  TFixedList<TTorqueLoad, kMaxTorques> Torques;
  TFixedList<TAxialForceLoad, kMaxAxialForces> AxialForces;
  TFixedList<TAddedMass, kMaxAddedMasses> AddedMasses;
  TFixedList<TNotchZone, kMaxNotchZones> NotchZones;
  TFixedList<TGearLoad, kMaxGearLoads> GearLoads;
  Code GearInputMode = 1;
  TMaterial Material;
  TSupportSet Supports;
  TCalcSettings Settings;
  TDriveData Drive;
  TDrawingOptions DrawingSettings;
  bool ShowLoadValues = false;
  Real WorkValue = 0;
  Real ReservedValue = 1;
  Code ReservedCode = 1;
  TDutyCycle DutyCycle;

  // Beside the model, not stored in the file.
  bool Modified = false;
  bool ResultsValid = false;
  TDerivedLoadMark DerivedMark;

  TShaftModel();

  TShaftSection& Section(int i) { return Sections[i]; }
  const TShaftSection& Section(int i) const { return Sections[i]; }
};

// The lists an editor can fill, for the capacity messages.
enum class TModelList {
  Sections,
  PointForces,
  LineLoads,
  BendingMoments,
  Torques,
  AxialForces,
  AddedMasses,
  NotchZones,
};

// The message shown when an editor would exceed the list's capacity (code page 850).
std::string CapacityMessage(TModelList list);
int Capacity(TModelList list);

void ResetLoads(TShaftModel& model);
void ResetGeometry(TShaftModel& model);

// x0 of the record after the last section: x0(1) + TotalLength.
void SetEndMarker(TShaftModel& model);

// Index of the section whose range holds x (x beyond the last section gives
// the last section); 0 when the model has no sections.
int SectionAt(const TShaftModel& model, Real x);
Real DiameterOutAt(const TShaftModel& model, Real x);
Real DiameterInAt(const TShaftModel& model, Real x);
// Largest De0/Den over all sections, never below 0.1 mm.
Real LargestOuterDiameter(const TShaftModel& model);

// Called by a calculation before it appends derived entries and before it
// derives alpha 0.
void MarkDerivedLoadsStart(TShaftModel& model);
// Removes what the last calculation appended and clears ResultsValid.
void UndoDerivedLoads(TShaftModel& model);

}  // namespace zod9
