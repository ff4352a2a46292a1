#include "shell/edit/GearLoadForm.h"

#include <algorithm>

#include "base/CodePage.h"
#include "base/NumericHelpers.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "shell/Workspace.h"
#include "shell/edit/EntryFormState.h"
#include "shell/edit/GearLoads.h"

namespace zod9 {

namespace {

const char* const kMode = "RadioGroup_mode";
const char* const kSense = "RadioGroup_sense";
const char* const kDriveKind = "RadioGroup_drive";
const char* const kHand = "RadioGroup_hand";
const char* const kDiameterLabel = "Label_dw";

// The fields of the drive and of the geometry (mode 1) and of the forces
// (modes 2 and 3).
const char* const kGeometryFields[] = {"Edit_P", "Edit_n", "Edit_alpha", "Edit_beta",
                                       "Edit_d", "Edit_a", "Edit_u"};
const char* const kForceFields[] = {"Edit_Ft", "Edit_Fr", "Edit_Fx", "Edit_Mt"};

// The moment field holds N·mm as every moment field does; the wheel keeps N·m.
constexpr TValueRange kTorqueNmm{range::kGearTorque.low * 1000, range::kGearTorque.high * 1000};

struct TGearState : TEntryFormState {
  int n = 1;
  TShownTexts shown;
};

Ui::TFormField Choice(const TSettings& s, const char* name, const std::string& label,
                      std::initializer_list<const char*> items) {
  Ui::TFormField f;
  f.name = name;
  f.kind = Ui::TFieldKind::Choice;
  f.label = ToDisplayText(s, label);
  for (const char* item : items) f.choices.push_back(DialogText(s, Tr(item)));
  return f;
}

Ui::TFormField Edit(const TSettings& s, const char* name, const std::string& label) {
  return EditField(name, ToDisplayText(s, label));
}

std::string Degrees(const TSettings& s) {
  return ToDisplayText(s, AngleUnit(s));
}

void Enable(Ui::TForm& f) {
  const bool geometry = f.Field(kMode)->choice == kGearFromGeometry;
  for (const char* name : kGeometryFields) f.Field(name)->enabled = geometry;
  for (const char* name : kForceFields) f.Field(name)->enabled = !geometry;
}

void Show(Workspace& ws, Ui::TForm& f, TGearState& st) {
  const TSettings& s = ws.settings;
  const TShaftModel& m = ws.model;
  const TGearLoad& g = m.GearLoads[st.n];
  TShownTexts& shown = st.shown;
  shown.Clear();
  f.caption = DialogText(s, Tr("Roue dentée ")) + std::to_string(st.n);
  f.Field(kMode)->choice = std::clamp<int>(m.GearInputMode, 1, 3);
  shown.Show(s, f, "Edit_P", TQuantity::Plain, m.Drive.Power * 0.001L);
  shown.Show(s, f, "Edit_n", TQuantity::Plain, m.Drive.Speed * 60);
  f.Field(kSense)->choice = m.Drive.RotationSense == 2 ? 2 : 1;
  shown.Show(s, f, "Edit_alpha", TQuantity::Plain, RadToDeg(g.AlphaN));
  shown.Show(s, f, "Edit_beta", TQuantity::Plain, RadToDeg(g.BetaH));
  shown.Show(s, f, "Edit_d", TQuantity::Length, g.d);
  shown.Show(s, f, "Edit_a", TQuantity::Length, g.a);
  shown.Show(s, f, "Edit_u", TQuantity::Plain, g.u);
  shown.Show(s, f, "Edit_Ft", TQuantity::Force, g.Ft);
  shown.Show(s, f, "Edit_Fr", TQuantity::Force, g.Fr);
  shown.Show(s, f, "Edit_Fx", TQuantity::Force, g.Fx);
  shown.Show(s, f, "Edit_Mt", TQuantity::Moment, g.Mt * 1000);
  shown.Show(s, f, "Edit_b", TQuantity::Length, g.b);
  f.Field(kDriveKind)->choice = g.DriveKind == 2 ? 2 : 1;
  f.Field(kHand)->choice = g.HelixHand == 2 ? 2 : 1;
  shown.Show(s, f, "Edit_x", TQuantity::Length, g.x);
  shown.Show(s, f, "Edit_phi", TQuantity::Plain, g.PhiPos);
  f.Field(kDiameterLabel)->label =
      "dw = " + ToDisplayText(s, FormatLengthSig(s, g.dw) + " " + LengthUnit(s));
  for (const char* name :
       {"Edit_d", "Edit_a", "Edit_Ft", "Edit_Fr", "Edit_Fx", "Edit_Mt", "Edit_b", "Edit_x"}) {
    TQuantity q = TQuantity::Length;
    if (name[5] == 'F') q = TQuantity::Force;
    if (name[5] == 'M') q = TQuantity::Moment;
    f.Field(name)->unit = QuantityUnit(s, q);
  }
  for (const char* name : {"Edit_alpha", "Edit_beta", "Edit_phi"}) f.Field(name)->unit = Degrees(s);
  f.Field("Edit_P")->unit = "kW";
  f.Field("Edit_n")->unit = "1/min";
  Enable(f);
}

// A value shown in other terms than it is kept in: stored only when its
// text changed, so that an untouched field keeps the exact value.
void StoreScaled(Workspace& ws, const Ui::TForm& f, const TShownTexts& shown, const char* name,
                 TQuantity q, Real& value, Real (*fromShown)(Real)) {
  if (shown.Changed(f, name)) value = fromShown(shown.Read(ws.settings, f, name, q));
}

bool Store(Workspace& ws, Ui::TForm& f, TGearState& st) {
  TShaftModel& m = ws.model;
  TGearLoad& g = m.GearLoads[st.n];
  const TShownTexts& shown = st.shown;
  const TSettings& s = ws.settings;
  const int mode = std::clamp(f.Field(kMode)->choice, 1, 3);
  if (mode == kGearFromGeometry &&
      shown.Read(s, f, "Edit_P", TQuantity::Plain) == 0) {  // the chain's cancel
    return st.Refuse(ws, Oem(Tr("puissance à transférer [kW]")) + " = 0 !");
  }
  // What the last run appended follows the old wheels: it goes first.
  UndoDerivedLoads(m);
  m.GearInputMode = static_cast<Code>(mode);
  TDriveData& drive = m.Drive;
  if (mode == kGearFromGeometry) {
    StoreScaled(ws, f, shown, "Edit_P", TQuantity::Plain, drive.Power,
                [](Real kw) { return kw * 1000; });
    StoreScaled(ws, f, shown, "Edit_n", TQuantity::Plain, drive.Speed,
                [](Real perMinute) { return perMinute / 60; });
  }
  drive.RotationSense = static_cast<Code>(f.Field(kSense)->choice == 2 ? 2 : 1);
  if (mode == kGearFromGeometry) {
    StoreScaled(ws, f, shown, "Edit_alpha", TQuantity::Plain, g.AlphaN, DegToRad);
    StoreScaled(ws, f, shown, "Edit_beta", TQuantity::Plain, g.BetaH, DegToRad);
    g.d = shown.Read(s, f, "Edit_d", TQuantity::Length);
    g.a = shown.Read(s, f, "Edit_a", TQuantity::Length);
    // An untouched ratio is the proposal the chain makes, confirmed.
    if (shown.Changed(f, "Edit_u")) {
      g.u = shown.Read(s, f, "Edit_u", TQuantity::Plain);
    } else {
      ProposeGearRatio(g);
    }
    if (g.u == 0) g.u = GearRatioOfCentreDistance(g);
    CentreDistanceFollowsRatio(g);
    SpurGearForces(ws, g, drive);
  } else {
    g.Ft = shown.Read(s, f, "Edit_Ft", TQuantity::Force);
    g.Fr = shown.Read(s, f, "Edit_Fr", TQuantity::Force);
    g.Fx = shown.Read(s, f, "Edit_Fx", TQuantity::Force);
    StoreScaled(ws, f, shown, "Edit_Mt", TQuantity::Moment, g.Mt,
                [](Real nmm) { return nmm / 1000; });
    PitchDiameterFromForces(ws, g);
  }
  g.b = shown.Read(s, f, "Edit_b", TQuantity::Length);
  g.DriveKind = static_cast<Code>(f.Field(kDriveKind)->choice == 2 ? 2 : 1);
  g.HelixHand =
      GearHasHelix(mode, g) ? static_cast<Code>(f.Field(kHand)->choice == 2 ? 2 : 1) : Code(1);
  g.x = shown.Read(s, f, "Edit_x", TQuantity::Length);
  g.PhiPos = shown.Read(s, f, "Edit_phi", TQuantity::Plain);
  m.Modified = true;
  return true;
}

}  // namespace

std::unique_ptr<TEntryForm> GearLoadForm(Workspace& ws, int n) {
  const TSettings& s = ws.settings;
  auto state = std::make_shared<TGearState>();
  TGearState* st = state.get();
  st->n = n;
  Ui::TForm form;
  form.name = "TForm_gearload";
  form.units = false;
  form.helpNumber = kHelpGearKind;
  form.fields = {
      Choice(s, kMode, Oem(Tr("mode input")),
             {"Calcul de P, n, alpha, ß, d, u", "Calcul de Fr, Fx, Ft, Mt",
              "réception de PYR1 par fichier EDI"}),
      Edit(s, "Edit_P", Oem(Tr("puissance à transférer [kW]"))),
      Edit(s, "Edit_n", Oem(Tr("nombre des tours de l'arbre [1/min]"))),
      Choice(s, kSense, Oem(Tr("sens de rotation de l'arbre")), {"à droite", "à gauche"}),
      Edit(s, "Edit_alpha", Oem(Tr("angle de pression")) + " alpha"),
      Edit(s, "Edit_beta", Oem(Tr("angle d'hélice")) + " beta"),
      Edit(s, "Edit_d", Oem(Tr("diamètre primitif de référence")) + " d"),
      Edit(s, "Edit_a", Oem(Tr("distance d'axe")) + " a"),
      Edit(s, "Edit_u",
           Oem(Tr("rapport de changement de vitesse")) + " u (0=" + Oem(Tr("proposition")) + ")"),
      Edit(s, "Edit_Ft", Oem(Tr("force tangentielle")) + " Ft"),
      Edit(s, "Edit_Fr", Oem(Tr("force radiale")) + " Fr"),
      Edit(s, "Edit_Fx", Oem(Tr("force axiale")) + " Fx"),
      Edit(s, "Edit_Mt", Oem(Tr("moment d'un couple")) + " Mt"),
      LabelField(kDiameterLabel, {}),
      Edit(s, "Edit_b", Oem(Tr("largeur de la dent")) + " b"),
      Choice(s, kDriveKind, Oem(Tr("nature de moteur de la roue dentée de l'arbre")),
             {"mené", "menant"}),
      Choice(s, kHand, Oem(Tr("direction de denture")), {"à droite", "à gauche"}),
      Edit(s, "Edit_x", Oem(Tr("position X sur l'arbre"))),
      Edit(s, "Edit_phi", Oem(Tr("angle de position sur l'axe Y"))),
  };
  st->ranged = {{"Edit_P", TQuantity::Plain, range::kGearPowerKw},
                {"Edit_n", TQuantity::Plain, range::kGearSpeedPerMinute},
                {"Edit_alpha", TQuantity::Plain, range::kGearPressureAngle},
                {"Edit_beta", TQuantity::Plain, range::kGearHelixAngle},
                {"Edit_d", TQuantity::Length, range::kGearDiameter},
                {"Edit_a", TQuantity::Length, range::kGearDiameter},
                {"Edit_u", TQuantity::Plain, range::kGearRatio},
                {"Edit_Ft", TQuantity::Force, range::kGearForce},
                {"Edit_Fr", TQuantity::Force, range::kGearForce},
                {"Edit_Fx", TQuantity::Force, range::kGearForce},
                {"Edit_Mt", TQuantity::Moment, kTorqueNmm},
                {"Edit_b", TQuantity::Length, range::kGearFaceWidth},
                {"Edit_x", TQuantity::Length, range::kGearPlacement},
                {"Edit_phi", TQuantity::Plain, range::kGearPlacement}};
  Show(ws, form, *st);
  Workspace* w = &ws;
  form.onChange = [](Ui::TForm& f, const std::string& name) {
    if (name == kMode) Enable(f);
  };
  form.onAccept = [w, st](Ui::TForm& f) {
    st->refusal.clear();
    if (!Store(*w, f, *st)) return false;
    Show(*w, f, *st);
    return true;
  };
  return MakeEntryForm(std::move(form), state);
}

}  // namespace zod9
