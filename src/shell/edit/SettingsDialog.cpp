/*
 * Runs the calculation settings dialog. TSettingsForm keeps the ranges of the numeric fields and
 * the shown texts. Build lays out the fields, and Show copies the model's settings, and its speed
 * per minute, into the fields and sets which ones are enabled. Enable recomputes that on each
 * change, and Propose fills the "<" defaults. Store writes everything back with the ranges
 * applied. SettingsForm wires these to the form. With calculate set, OK stores, runs Calculate and
 * reports errors, then shows the stored values again. It accepts only a calculation that succeeded
 * without a fatal error.
 */
#include "shell/edit/SettingsDialog.h"

#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "base/Translation.h"
#include "messages/ErrorTexts.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "model/FormFields.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"
#include "shell/edit/EntryFormState.h"

namespace zod9 {

namespace {

// Help entry of the calculation settings dialog.
constexpr int kSettingsHelpNumber = help::CalcSettingsDialog;

// Field names used by Build, Show, Enable and Store; kEps is shown but never stored.
const char* const kTorqueKind = "RadioGroup_torque";
const char* const kAxialKind = "RadioGroup_axial";
const char* const kShaftWeight = "CheckBox_shaftweight";
const char* const kMassWeight = "CheckBox_massweight";
const char* const kStepsAsMasses = "CheckBox_steps";
const char* const kSegments = "Edit_segments";
const char* const kBending = "CheckBox_bending";
const char* const kDunkerley = "CheckBox_dunkerley";
const char* const kFiniteElements = "CheckBox_elementsfinis";
const char* const kTorsion = "CheckBox_torsion";
const char* const kDynamic = "CheckBox_jadyn";
const char* const kPasses = "Edit_passes";
const char* const kSpeed = "Edit_nwelle";
const char* const kResonance = "CheckBox_resonance";
const char* const kDamping = "Edit_damping";
const char* const kStiffness = "CheckBox_stiffness";
const char* const kEps = "Edit_eps";
const char* const kShear = "RadioGroup_shear";
const char* const kBuckling = "CheckBox_buckling";
const char* const kStressMode = "RadioGroup_stress";

// The "<" proposals.
struct TProposal {
  const char* field;
  const char* text;
};
// Pressing "<" beside one of these three fields puts its text into the field.
const TProposal kProposals[] = {{kSegments, "1000"}, {kPasses, "3"}, {kDamping, "0.15"}};

Ui::TFormField Choice(const TSettings& s, const char* name, const char* label,
                      std::initializer_list<const char*> items) {
  Ui::TFormField f;
  f.name = name;
  f.kind = Ui::TFieldKind::Choice;
  f.label = DialogText(s, Tr(label));
  for (const char* item : items) f.choices.push_back(DialogText(s, Tr(item)));
  return f;
}

Ui::TFormField Check(const TSettings& s, const char* name, const char* label) {
  Ui::TFormField f;
  f.name = name;
  f.kind = Ui::TFieldKind::Check;
  f.label = DialogText(s, Tr(label));
  return f;
}

Ui::TFormField Edit(const TSettings& s, const char* name, const char* label, std::string unit,
                    bool proposal) {
  Ui::TFormField f = EditField(name, DialogText(s, Tr(label)), std::move(unit));
  if (proposal) f.sideButton = "<";
  return f;
}

// The iteration factor of the supports, shown as the file holds it with
// the reason it is greyed.
Ui::TFormField EpsField(const TSettings& s) {
  Ui::TFormField f = EditField(kEps, DialogText(s, Tr("Coefficient d'itération eps")),
                               DialogText(s, Tr("sans effet : solution exacte")));
  f.enabled = f.sideEnabled = false;
  return f;
}

// Keeps the old code for a choice outside 1 .. last; for example, with last 3, a choice of 0 or 4
// keeps it.
Code ChoiceCode(const Ui::TForm& form, const char* name, int last, Code keep) {
  const int choice = form.Field(name)->choice;
  return choice >= 1 && choice <= last ? static_cast<Code>(choice) : keep;
}

// A whole number within its range from a typed real (a text that does not
// convert reads as 0 and gives the lower limit).
std::int32_t WholeWithin(Real value, const TValueRange& r) {
  // Infinity maps to a limit and NaN maps to the low limit. The value is then clamped and rounded
  // half away from zero, so 12.5 within 1..100 gives 13.
  if (!std::isfinite(value)) value = value > 0 ? r.high : r.low;
  return static_cast<std::int32_t>(std::lround(std::clamp(value, r.low, r.high)));
}

Real Within(Real value, const TValueRange& r) {
  // NaN gives the low limit; any other value is clamped.
  if (std::isnan(value)) return r.low;
  return std::clamp(value, r.low, r.high);
}

class TSettingsForm : public TEntryFormState {
 public:
  explicit TSettingsForm(Workspace& ws) : ws_(ws) {
    // The speed field is per minute, the model's speed per second.
    const TValueRange perMinute{range::kSpeed.low * 60, range::kSpeed.high * 60, true};
    ranged = {{kSegments, TQuantity::Plain, range::kSegmentCount},
              {kPasses, TQuantity::Plain, range::kDynamicPasses},
              {kSpeed, TQuantity::Plain, perMinute},
              {kDamping, TQuantity::Plain, range::kDamping}};
  }

  void Build(Ui::TForm& form) const {
    const TSettings& s = ws_.settings;
    form.fields = {
        Choice(s, kTorqueKind, "charge Moment d'un couple", {"variable", "ondulé(e)", "constant"}),
        Choice(s, kAxialKind, "charge Force axial", {"variable", "ondulé(e)", "constant"}),
        Check(s, kShaftWeight, "Reprendre la force du poids comme charge de la ligne"),
        Check(s, kMassWeight,
              "Reprendre la force du poids de la mesure posée comme charge de la ligne"),
        Check(s, kStepsAsMasses, "Recevoir les gradins d'arbre comme masses"),
        Edit(s, kSegments, "Nombre des segments pour le calcul", {}, true),
        Check(s, kBending, "calculer les vibrations de flexion des masses rapportées"),
        Check(s, kDunkerley, "calculer les vibrations de flexion d'apres Dunkerley"),
        Check(s, kTorsion, "Calculer les vibrations de la rotation des masses rapportées"),
        Check(s, kFiniteElements, "calculer les fréquences propres par éléments finis"),
        Check(s, kDynamic, "Calculer la ligne dynamique"),
        Edit(s, kPasses, "Nombre du parcours pour la ligne de flexion dynamique", {}, true),
        Edit(s, kSpeed, "Vitesse de rotation de l'arbre", "1/min", false),
        Check(s, kResonance, "Résonance et amortissement"),
        Edit(s, kDamping, "Roue de l'amortissement theta", {}, true),
        Check(s, kStiffness, "Prendre en compte la résistance du stock"),
        EpsField(s),
        Choice(s, kShear, "Tension du cisaillement",
               {"ne pas considérer cisaillement/pression",
                "considerer cisaillement/pression par force de cisaillement"}),
        Check(s, kBuckling, "Calculer le flambage"),
        Choice(s, kStressMode, "Considerer l'influence d'entaille et de surface aux tensions ?",
               {"Répartition des tensions sans Influence d'entaille et de surface",
                "Influence d'entaille et de surface Dubbel",
                "Infl. d'entaille et d.surface,effet de dim. Dubbel",
                "Infl. d'entaille et d.surface,effet de dim. DIN 743"}),
    };
  }

  void Show(Ui::TForm& form) {
    const TSettings& s = ws_.settings;
    const TCalcSettings& c = ws_.model.Settings;
    shown_.Clear();
    form.Field(kTorqueKind)->choice = c.TorqueLoadKind;
    form.Field(kAxialKind)->choice = c.AxialLoadKind;
    form.Field(kShaftWeight)->checked = c.ShaftWeightAsLineLoad;
    form.Field(kMassWeight)->checked = c.MassWeightAsLineLoad;
    form.Field(kStepsAsMasses)->checked = c.StepsAsMasses;
    shown_.Show(s, form, kSegments, TQuantity::Plain, c.SegmentCount);
    form.Field(kBending)->checked = c.BendingVibrations;
    form.Field(kDunkerley)->checked = c.Dunkerley;
    form.Field(kTorsion)->checked = c.TorsionalVibrations;
    form.Field(kFiniteElements)->checked = c.FiniteElementModes;
    form.Field(kDynamic)->checked = c.DynamicDeflection;
    shown_.Show(s, form, kPasses, TQuantity::Plain, c.DynamicPasses);
    // The model's speed is per second; for example, 25 shows as 1500.
    shown_.Show(s, form, kSpeed, TQuantity::Plain, ws_.model.Drive.Speed * 60);
    // The stored flag, whatever it is: the dialog shows the model.
    form.Field(kResonance)->checked = c.ResonanceDamping;
    shown_.Show(s, form, kDamping, TQuantity::Plain, c.Damping);
    form.Field(kStiffness)->checked = c.RespectStiffness;
    shown_.Show(s, form, kEps, TQuantity::Plain, c.Eps);
    form.Field(kShear)->choice = c.ShearMode;
    form.Field(kBuckling)->checked = c.Buckling;
    form.Field(kStressMode)->choice = c.StressMode;
    Enable(form);
  }

  // Dunkerley needs bending, and finite elements need bending or torsion. Passes, speed and
  // resonance need the dynamic line. Damping needs both the dynamic line and resonance.
  void Enable(Ui::TForm& form) const {
    const bool bending = form.Field(kBending)->checked;
    const bool dynamic = form.Field(kDynamic)->checked;
    const bool resonance = form.Field(kResonance)->checked;
    form.Field(kDunkerley)->enabled = bending;
    form.Field(kFiniteElements)->enabled = bending || form.Field(kTorsion)->checked;
    for (const char* name : {kPasses, kSpeed, kResonance}) {
      Ui::TFormField* f = form.Field(name);
      f->enabled = dynamic;
      f->sideEnabled = dynamic;
    }
    form.Field(kDamping)->enabled = form.Field(kDamping)->sideEnabled = dynamic && resonance;
    // The supports are solved exactly: the iteration factor of files
    // written before stays in the model and its file, but nothing uses it.
    form.Field(kEps)->enabled = form.Field(kEps)->sideEnabled = false;
  }

  void Propose(Ui::TForm& form, const std::string& name) const {
    // Any other name changes nothing.
    for (const TProposal& p : kProposals)
      if (name == p.field) form.Field(p.field)->text = p.text;
  }

  // Stores every field into the model with the ranges applied.
  void Store(const Ui::TForm& form) {
    const TSettings& s = ws_.settings;
    TShaftModel& m = ws_.model;
    // What the last run appended follows the old flags: it goes first.
    if (m.ResultsValid) UndoDerivedLoads(m);
    TCalcSettings& c = m.Settings;
    c.TorqueLoadKind = ChoiceCode(form, kTorqueKind, 3, c.TorqueLoadKind);
    c.AxialLoadKind = ChoiceCode(form, kAxialKind, 3, c.AxialLoadKind);
    c.ShaftWeightAsLineLoad = form.Field(kShaftWeight)->checked;
    c.MassWeightAsLineLoad = form.Field(kMassWeight)->checked;
    c.StepsAsMasses = form.Field(kStepsAsMasses)->checked;
    c.SegmentCount =
        WholeWithin(shown_.Read(s, form, kSegments, TQuantity::Plain), range::kSegmentCount);
    c.BendingVibrations = form.Field(kBending)->checked;
    c.Dunkerley = form.Field(kDunkerley)->checked;
    c.TorsionalVibrations = form.Field(kTorsion)->checked;
    c.FiniteElementModes = form.Field(kFiniteElements)->checked;
    c.DynamicDeflection = form.Field(kDynamic)->checked;
    c.DynamicPasses =
        WholeWithin(shown_.Read(s, form, kPasses, TQuantity::Plain), range::kDynamicPasses);
    // The speed is written only when its text changed, so an untouched field leaves the model's
    // speed as it is. For example, 1500 stores 25, and a value that is not finite stores 0.
    if (shown_.Changed(form, kSpeed)) {
      const Real perMinute = shown_.Read(s, form, kSpeed, TQuantity::Plain);
      m.Drive.Speed = std::isfinite(perMinute) ? perMinute / 60 : 0;
    }
    c.ResonanceDamping = form.Field(kResonance)->checked;
    // The damping stays a real number: NaN gives the low limit, and other values are clamped.
    c.Damping = Within(shown_.Read(s, form, kDamping, TQuantity::Plain), range::kDamping);
    c.RespectStiffness = form.Field(kStiffness)->checked;
    c.ShearMode = ChoiceCode(form, kShear, 2, c.ShearMode);
    c.Buckling = form.Field(kBuckling)->checked;
    c.StressMode = ChoiceCode(form, kStressMode, 4, c.StressMode);
    // Modified is set even when no field changed.
    m.Modified = true;
  }

 private:
  Workspace& ws_;
  TShownTexts shown_;
};

}  // namespace

std::unique_ptr<TEntryForm> SettingsForm(Workspace& ws, bool calculate) {
  // The handlers capture this pointer; the state is handed to MakeEntryForm together with the
  // form.
  auto state = std::make_shared<TSettingsForm>(ws);
  TSettingsForm* st = state.get();
  Ui::TForm form;
  form.name = "TForm_ax9mode";
  form.caption = DialogText(ws.settings, Tr("Réglage"));
  form.units = false;
  form.helpNumber = kSettingsHelpNumber;
  st->Build(form);
  st->Show(form);
  // Every change recomputes the enabled fields, whichever field changed.
  form.onChange = [st](Ui::TForm& f, const std::string&) { st->Enable(f); };
  form.onButton = [st](Ui::TForm& f, const std::string& name) { st->Propose(f, name); };
  Workspace* w = &ws;
  form.onAccept = [w, st, calculate](Ui::TForm& f) {
    Workspace& ws = *w;
    st->Store(f);
    if (!calculate) {
      // Without calculation, the fields are shown again with the values as stored, and OK accepts.
      st->Show(f);
      return true;
    }
    const bool calculated = Calculate(ws);
    // A fatal error shows the error list; a calculation that fails otherwise shows "Not enough
    // data".
    if (ws.messages.FatalFlag) {
      ShowErrorList(ws);
    } else if (!calculated) {
      ShowError(ws, Oem(Tr("Not enough data")));
    }
    ws.messages.HelpNumber = kSettingsHelpNumber;
    // The fields show what was stored, ranges applied.
    st->Show(f);
    // Any other outcome returns false.
    return calculated && !ws.messages.FatalFlag;
  };
  return MakeEntryForm(std::move(form), state);
}

bool EditCalcSettings(Workspace& ws) {
  // Opens the dialog with calculation on OK.
  const std::unique_ptr<TEntryForm> entry = SettingsForm(ws, true);
  return RunFormModally(ws, entry->form);
}

}  // namespace zod9
