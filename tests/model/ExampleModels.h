#pragma once
// The shipped start template and example models, built in code. The
// committed files under data/ are these models as the program's own writer
// stores them (see ExampleFilesTest.cpp).

#include <cmath>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "config/Settings.h"
#include "model/Documentation.h"
#include "model/ShaftModel.h"

namespace zod9::test {

struct TExample {
  std::string file;  // path below data/
  void (*build)(TShaftModel&, TDocumentation&);
  // The calculation must run through without a fatal finding.
  bool calculates = true;
};

namespace examples {

// Strength values are not part of the file: reading it takes them from the
// shipped table row its material came from (RecordNo, Rux3Key). The values
// here are those rows, so that the model read equals the model built.
inline void QuenchedAndTempered42CrMo4(TMaterial& m) {
  m.MaterialNumber = "42CrMo4";  // DIN 743 materials go by their designation
  m.Name = "42CrMo4+QT";
  m.E = 210000;
  m.G = 81000;
  m.rho = 7.85L;
  m.RecordNo = 20;  // mat_743
  m.Rux3Key = "42CrMo4";
  m.Din743Type = 1;
  m.Din743Designation = "42CrMo4";
  m.Rm = 1100;  // d <= 16 mm
  m.Re = 900;
  m.SigmaZdW = 440;
  m.SigmaBW = 550;
  m.TauTW = 330;
  m.SigmaBF = 900;
  m.TauTF = 519;
  m.SigmaW = 440;
  m.TauW = 330;
  m.SigmaSch = 716;
  m.SigmaBSch = 760;
  m.TauSch = 443;
  m.MaterialSource = 4;
}

inline void QuenchedAndTemperedC45E(TMaterial& m) {
  m.MaterialNumber = "C45E";
  m.Name = "C45E+QT";
  m.E = 210000;
  m.G = 81000;
  m.rho = 7.85L;
  m.RecordNo = 10;  // mat_743
  m.Rux3Key = "C45E";
  m.Din743Type = 1;
  m.Din743Designation = "C45E";
  m.Rm = 700;  // d <= 16 mm
  m.Re = 490;
  m.SigmaZdW = 280;
  m.SigmaBW = 350;
  m.TauTW = 210;
  m.SigmaBF = 490;
  m.TauTF = 283;
  m.SigmaW = 280;
  m.TauW = 210;
  m.SigmaSch = 406;
  m.SigmaBSch = 434;
  m.TauSch = 254;
  m.MaterialSource = 4;
}

inline void StructuralS355(TMaterial& m) {
  m.MaterialNumber = "1.0577";
  m.Name = "S355J2";
  m.E = 210000;
  m.G = 81000;
  m.rho = 7.85L;
  m.RecordNo = 3;  // ax9wst, with its rux3dyn row
  m.Rux3Key = "1.0577";
  m.Rm = 510;
  m.Re = 355;
  m.SigmaBF = 426;
  m.TauTF = 246;
  m.SigmaW = 204;
  m.SigmaBW = 255;
  m.TauW = 153;
  m.SigmaSch = 355;
  m.SigmaBSch = 426;
  m.TauSch = 246;
  m.MaterialSource = 1;
}

inline void Title(TShaftModel& m, const std::string& name, const std::string& number,
                  const std::string& info1, const std::string& info2) {
  m.Title.drawingName = Oem(name);
  m.Title.drawingNumber = number;
  m.Title.headerLine = Oem(name) + "\tno.Dessin" + number;
  m.Title.info1 = Oem(info1);
  m.Title.info2 = Oem(info2);
}

// Sections given as {length, De0, Den, Di0, Din, Rn}, laid end to end from x = 0.
struct TStep {
  Real length, De0, Den, Di0, Din, Rn;
};
inline void Steps(TShaftModel& m, const std::vector<TStep>& steps) {
  Real x = 0;
  m.SectionCount = 0;
  for (const TStep& s : steps) {
    TShaftSection& section = m.Sections[++m.SectionCount];
    section.x0 = x;
    section.De0 = s.De0;
    section.Den = s.Den;
    section.Di0 = s.Di0;
    section.Din = s.Din;
    section.Rn = s.Rn;
    x += s.length;
  }
  m.TotalLength = x;
  SetEndMarker(m);
}

inline void DeepGrooveBallBearing(TRollingBearing& b, const char* designation, Real d, Real D,
                                  Real B, Real C, Real C0, Real speedLimit) {
  b = TRollingBearing{};
  b.BearingType = 1;
  b.Designation = designation;
  b.d = d;
  b.D = D;
  b.B = B;
  b.C = C;
  b.C0 = C0;
  b.CatalogueValue(4) = speedLimit;
  b.NuN = 68;
  b.Theta = 70;
  b.Clearance = 2;
}

inline void ClearedDocumentation(TDocumentation& doc) {
  TSettings settings;
  InitDocumentation(doc, settings);
  // A shipped file carries no date of its own making.
  doc.info.responsible.date.clear();
}

// Rpm to the model's revolutions per second.
inline Real PerSecond(Real rpm) {
  return rpm / 60;
}

// The empty model a new shaft starts from.
inline void StartTemplate(TShaftModel& m, TDocumentation& doc) {
  m = TShaftModel{};
  ResetGeometry(m);
  ResetLoads(m);
  m.Supports.xB = 0;
  ClearedDocumentation(doc);
}

// Input shaft of a single-stage spur gear unit: coupling journal with a
// key, two 6207 deep-groove ball bearings, the pinion keyed in between.
inline void GearboxInputShaft(TShaftModel& m, TDocumentation& doc) {
  m = TShaftModel{};
  ClearedDocumentation(doc);
  Title(m, "Arbre d'entrée", "R1-1001", "Réducteur à engrenages droits, étage 1",
        "P = 7,5 kW  n = 1450 1/min");
  Steps(m, {{45, 30, 30, 0, 0, 1},
            {30, 35, 35, 0, 0, 1},
            {20, 45, 45, 0, 0, 1},
            {50, 50, 50, 0, 0, 1},
            {20, 45, 45, 0, 0, 1},
            {35, 35, 35, 0, 0, 1}});
  QuenchedAndTempered42CrMo4(m.Material);
  m.Drive = {7500, PerSecond(1450), 1};
  // T = P / (2 pi n) = 49.4 N·m enters at the coupling and leaves at the pinion.
  const Real torque = 7500 / (2 * kPi * PerSecond(1450)) * 1000;
  m.Torques.Append({torque, 20, "Mt acc."});
  m.Torques.Append({-torque, 120, "Mt pignon"});
  TGearLoad pinion;
  pinion.AlphaN = 20 * kPi / 180;
  pinion.d = 80;
  pinion.a = 200;
  pinion.u = 4;
  pinion.b = 40;
  pinion.x = 120;
  pinion.dw = 80;
  pinion.Ft = 2 * torque / pinion.d;
  pinion.Fx = 0;
  pinion.Fr = pinion.Ft * std::tan(pinion.AlphaN);
  pinion.Mt = torque / 1000;
  m.GearLoads.Append(pinion);
  m.GearInputMode = 2;
  m.NotchZones.Append({1.8L, 1.8L, 1.5L, 5, 40, "rainure 1"});
  m.NotchZones.Append({1.8L, 1.8L, 1.5L, 100, 140, "rainure 2"});
  m.Supports.Kind = 2;
  m.Supports.xA = 60;
  m.Supports.xB = 180;
  DeepGrooveBallBearing(m.Supports.Bearings[1], "6207", 35, 72, 17, 25500, 15300, 11000);
  DeepGrooveBallBearing(m.Supports.Bearings[2], "6207", 35, 72, 17, 25500, 15300, 11000);
  m.Settings.StressMode = 4;
  m.Settings.BendingVibrations = true;

  AendRecord first{"Premier dessin", "12.03.2024", "JM", "Dessin initial"};
  AendRecord second{"Clavette 2", "04.06.2024", "AL",
                    Oem("Rainure de clavette du pignon allongée à 40 mm\nselon essai n° 17")};
  doc.changes.Append(first);
  doc.changes.Append(second);
  doc.info.responsible = {"12.03.2024", "Martin"};
  doc.info.verification = {"14.03.2024", "Lefort"};
  doc.info.texts.Append({20, 50, 3.5L, 0, Oem("Arêtes non cotées 0,5x45°")});
}

// Hollow stepped shaft with cones, a conical bore end and a ring groove.
inline void SteppedHollowShaft(TShaftModel& m, TDocumentation& doc) {
  m = TShaftModel{};
  ClearedDocumentation(doc);
  Title(m, "Arbre creux", "AC-2040", "Arbre creux étagé avec cônes", "Alésage 20 mm, gorge");
  Steps(m, {{50, 40, 40, 20, 20, 0.5L},
            {30, 40, 60, 20, 20, 0.5L},
            {120, 60, 60, 20, 20, 0.5L},
            {40, 60, 45, 20, 15, 0.5L},
            {60, 45, 45, 15, 15, 0.5L}});
  QuenchedAndTemperedC45E(m.Material);
  m.Drive = {18850, PerSecond(600), 1};
  m.PointForces.Append({8000, 140, 0, "F roue"});
  m.PointForces.Append({3000, 280, 90, "F poulie"});
  m.Torques.Append({300000, 140, "Mt roue"});
  m.Torques.Append({-300000, 280, "Mt poulie"});
  m.NotchZones.Append({2.2L, 2.0L, 1.6L, 95, 105, "gorge"});
  m.Supports.Kind = 2;
  m.Supports.xA = 25;
  m.Supports.xB = 265;
  DeepGrooveBallBearing(m.Supports.Bearings[1], "6208", 40, 80, 18, 32500, 19000, 10000);
  DeepGrooveBallBearing(m.Supports.Bearings[2], "6209", 45, 85, 19, 35100, 21600, 9000);
  m.Settings.StressMode = 4;
  m.Settings.BendingVibrations = false;
}

// Overhung shaft clamped at x = 0 with a tip load and a line load.
inline void Cantilever(TShaftModel& m, TDocumentation& doc) {
  m = TShaftModel{};
  ClearedDocumentation(doc);
  Title(m, "Bras en porte-à-faux", "PF-0250", "Arbre encastré, charge en bout",
        "Contraintes nominales");
  Steps(m, {{100, 60, 60, 0, 0, 3}, {150, 50, 50, 0, 0, 3}});
  StructuralS355(m.Material);
  m.PointForces.Append({2000, 250, 0, "F bout"});
  m.LineLoads.Append({5, 100, 250, 0, "q tambour"});
  m.Supports.Kind = 1;
  m.Supports.xClamp = 0;
  m.Supports.xA = 0;
  m.Supports.xB = 0;
  m.Settings.StressMode = 1;
  m.Settings.BendingVibrations = false;
}

// Long conveyor line shaft on three pillow-block bearings, own weight as load.
inline void LineShaftThreeSupports(TShaftModel& m, TDocumentation& doc) {
  m = TShaftModel{};
  ClearedDocumentation(doc);
  Title(m, "Arbre de transmission", "TR-3000", "Convoyeur, trois paliers",
        "Poids propre en charge linéaire");
  Steps(m, {{60, 55, 55, 0, 0, 1.5L}, {2880, 60, 60, 0, 0, 1.5L}, {60, 55, 55, 0, 0, 1.5L}});
  StructuralS355(m.Material);
  m.Drive = {4000, PerSecond(120), 1};
  m.PointForces.Append({2500, 800, 0, "poulie 1"});
  m.PointForces.Append({2500, 2200, 0, "poulie 2"});
  m.Torques.Append({318000, 30, "moteur"});
  m.Torques.Append({-159000, 800, "poulie 1"});
  m.Torques.Append({-159000, 2200, "poulie 2"});
  m.Supports.Kind = 4;
  m.Supports.xA = 30;
  m.Supports.xB = 2970;
  m.Supports.xC = 1500;
  DeepGrooveBallBearing(m.Supports.Bearings[1], "6211", 55, 100, 21, 43600, 29000, 7500);
  DeepGrooveBallBearing(m.Supports.Bearings[2], "6211", 55, 100, 21, 43600, 29000, 7500);
  DeepGrooveBallBearing(m.Supports.Bearings[3], "6212", 60, 110, 22, 52700, 36000, 6700);
  m.Settings.ShaftWeightAsLineLoad = true;
  m.Settings.StressMode = 1;
  m.Settings.BendingVibrations = false;
}

// Fan shaft with two discs for the critical speeds, bending and torsion.
inline void FanShaftWithMasses(TShaftModel& m, TDocumentation& doc) {
  m = TShaftModel{};
  ClearedDocumentation(doc);
  Title(m, "Arbre de ventilateur", "VE-0800", "Deux roues, vitesses critiques",
        "Flexion et torsion");
  Steps(m, {{60, 45, 45, 0, 0, 1}, {680, 50, 50, 0, 0, 1}, {60, 45, 45, 0, 0, 1}});
  QuenchedAndTempered42CrMo4(m.Material);
  m.Drive = {15000, PerSecond(1500), 1};
  // Steel discs: m = rho pi/4 (De² - Di²) b, J = m/8 (De² + Di²).
  for (const Real x : {300.0L, 500.0L}) {
    TAddedMass disc;
    disc.De = 400;
    disc.Di = 50;
    disc.b = 30;
    disc.rho = 7.85L;
    disc.m = disc.rho * kPi / 4 * (disc.De * disc.De - disc.Di * disc.Di) * disc.b * 1e-6L;
    disc.J = disc.m / 8 * (disc.De * disc.De + disc.Di * disc.Di) * 1e-6L;
    disc.x = x;
    disc.Name = x < 400 ? "roue 1" : "roue 2";
    m.AddedMasses.Append(disc);
  }
  m.Torques.Append({95500, 30, "moteur"});
  m.Torques.Append({-47750, 300, "roue 1"});
  m.Torques.Append({-47750, 500, "roue 2"});
  m.Supports.Kind = 2;
  m.Supports.xA = 30;
  m.Supports.xB = 770;
  DeepGrooveBallBearing(m.Supports.Bearings[1], "6209", 45, 85, 19, 35100, 21600, 9000);
  DeepGrooveBallBearing(m.Supports.Bearings[2], "6209", 45, 85, 19, 35100, 21600, 9000);
  m.Settings.MassWeightAsLineLoad = true;
  m.Settings.BendingVibrations = true;
  m.Settings.Dunkerley = true;
  m.Settings.TorsionalVibrations = true;
  m.Settings.StressMode = 4;
}

}  // namespace examples

inline std::vector<TExample> ShippedModels() {
  return {
      {"null.ax9", examples::StartTemplate, false},
      {"examples/gearbox_input_shaft.ax9", examples::GearboxInputShaft},
      {"examples/stepped_hollow_shaft.ax9", examples::SteppedHollowShaft},
      {"examples/cantilever.ax9", examples::Cantilever},
      {"examples/line_shaft_three_supports.ax9", examples::LineShaftThreeSupports},
      {"examples/fan_shaft_with_masses.ax9", examples::FanShaftWithMasses},
  };
}

}  // namespace zod9::test
