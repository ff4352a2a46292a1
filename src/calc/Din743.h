#pragma once
// Factors of the DIN 743 strength assessment and of the shoulder notch
// factors (DIN 743 and, for the older method, after Dubbel).

#include <string>

#include "model/ShaftModel.h"

namespace zod9 {

struct TCalcRun;
struct TMessages;
struct TFormatSettings;

// What the DIN 743 factors read: the model's material and stress mode, the
// number format of dialog fields; their findings go to messages.
struct TDin743Context {
  TDin743Context(const TShaftModel& model, TMessages& messages, const TFormatSettings& format)
      : model(model), messages(messages), format(format) {}
  TDin743Context(TCalcRun& run);  // within a calculation run
  const TShaftModel& model;
  TMessages& messages;
  const TFormatSettings& format;
};

enum class TLoad { Tension = 0, Bending = 1, Torsion = 2 };

// Technological size factor K1 for the material's DIN 743 type: a = 1 for
// the yield and fatigue strengths, a = 2 for the tensile strength (types 1
// and 2 then give 1).
Real K1(const TDin743Context& din, int a, Real d);
// Geometric size factor K2.
Real K2(TLoad load, Real d);
// Size factor of a notch factor measured on a test bar of another size.
Real K3(Real alpha, Real d);
// Surface roughness factor KF (tension and bending alike; torsion apart).
Real KF(const TDin743Context& din, TLoad load, Real rz, Real d);
// Static support factor K2F for the yield check; di the bore.
Real K2F(int type, TLoad load, Real di);

struct TShoulderFactors {
  Real alpha[3] = {1, 1, 1};  // tension, bending, torsion
  Real beta[3] = {1, 1, 1};
};

// Shoulder from the larger diameter bigD to the smaller d, transition radius r.
TShoulderFactors ShoulderFactorsDin743(const TDin743Context& din, Real bigD, Real d, Real r,
                                       Real di);
TShoulderFactors ShoulderFactorsDubbel(const TDin743Context& din, Real bigD, Real d, Real r);

// Notch factors the notch-zone dialog proposes for a kind of notch at the
// outer diameter d.
enum class TNotchKind {
  FeatherKey,      // "Ressort d'ajustage"
  WoodruffKey,     // "Rondelle élastique bombée"
  PressFit,        // "Joint à ajustement serré"
  TwoFeatherKeys,  // "2 Ressorts d'ajustages"
  InvoluteSpline,  // "Engrenage à développante"
  Serration,       // "Denture Rudge"
  SplineShaft,     // "arbre cannelé"
};

struct TNotchSuggestion {
  bool available = false;             // false: "No material data !"
  std::string betaK, betaKb, betaKt;  // the texts for the three fields
};

TNotchSuggestion SuggestNotchFactors(const TDin743Context& din, TNotchKind kind, Real d);

}  // namespace zod9
