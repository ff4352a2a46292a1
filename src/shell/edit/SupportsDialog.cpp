#include "shell/edit/SupportsDialog.h"

#include <algorithm>

#include "base/Translation.h"
#include "base/Units.h"
#include "messages/HelpNumbers.h"
#include "model/BoundFields.h"
#include "shell/Workspace.h"
#include "shell/edit/EntryFormState.h"

namespace zod9 {

namespace {

// Help entry of the supports dialog.
constexpr int kSupportsHelpNumber = help::SupportsDialog;
const char* const kKind = "RadioGroup_kind";
const char* const kArrangement = "RadioGroup_arrangement";
const char* const kStiffness = "CheckBox_stiffness";
constexpr const char* kLetters = "ABCDE";

std::string PositionName(int k) {
  return std::string("Edit_x") + kLetters[k];
}
std::string RateName(int k) {
  return std::string("Edit_c") + kLetters[k];
}

// Supports in use for a code: the clamp (A's field) for 1, A and B for 2
// and 3, then one more per code up to E.
int SupportsOfKind(int kind) {
  if (kind <= 1) return 1;
  if (kind <= 3) return 2;
  return std::min(kind - 1, 5);
}

struct TSupportsForm : TEntryFormState {
  Workspace& ws;
  TSupportSet edited;
  bool stiffness;
  TShownTexts shown;
  std::vector<TBoundNumber> numbers;

  TSupportsForm(Workspace& w)
      : ws(w), edited(w.model.Supports), stiffness(w.model.Settings.RespectStiffness) {}

  void Bind() {
    TSupportSet& e = edited;
    Real* positions[] = {e.Kind == 1 ? &e.xClamp : &e.xA, &e.xB, &e.xC, &e.xD, &e.xE};
    Real* rates[] = {&e.cA, &e.cB, &e.cC, &e.cD, &e.cE};
    numbers.clear();
    for (int k = 0; k < 5; ++k)
      numbers.push_back({PositionName(k),
                         Tr("position de palier x") + kLetters[k],
                         TQuantity::Length,
                         {},
                         positions[k]});
    for (int k = 0; k < 5; ++k)
      numbers.push_back({RateName(k), Tr("constante de rappel c") + kLetters[k], TQuantity::Plain,
                         "N/mm", rates[k]});
    numbers.push_back({"Edit_angleA", Tr("angle d'attaque de force A"), TQuantity::Plain,
                       AngleUnit(ws.settings), &e.AngleA});
    numbers.push_back({"Edit_angleB", Tr("angle d'attaque de force B"), TQuantity::Plain,
                       AngleUnit(ws.settings), &e.AngleB});
    numbers.push_back({"Edit_pitchA",
                       Tr("diamètre de ligne primitive de référente moyen A"),
                       TQuantity::Length,
                       {},
                       &e.PitchDiaA});
    numbers.push_back({"Edit_pitchB",
                       Tr("diamètre de ligne primitive de référente moyen B"),
                       TQuantity::Length,
                       {},
                       &e.PitchDiaB});
  }

  void Build(Ui::TForm& form) {
    const TSettings& s = ws.settings;
    Ui::TFormField kind;
    kind.name = kKind;
    kind.kind = Ui::TFieldKind::Choice;
    kind.label = DialogText(s, Tr("nature de logement"));
    for (const char* text : {"encastrement", "2 appuis mobiles libres (logement fixe, libre)",
                             "2 appuis mobiles libres (Radial Thrust Bearing)",
                             "3 appuis mobiles libres (logement fixe, libre)",
                             "4 appuis mobiles libres (logement fixe, libre)",
                             "5 appuis mobiles libres (logement fixe, libre)"})
      kind.choices.push_back(DialogText(s, Tr(text)));
    form.fields.push_back(kind);
    Ui::TFormField arrangement;
    arrangement.name = kArrangement;
    arrangement.kind = Ui::TFieldKind::Choice;
    arrangement.label = DialogText(s, Tr("direction de charge"));
    arrangement.choices = {Tr("X-disposition"), Tr("O-disposition")};
    form.fields.push_back(arrangement);
    Ui::TFormField check;
    check.name = kStiffness;
    check.kind = Ui::TFieldKind::Check;
    check.label = DialogText(s, Tr("respecter la rigidité d'arbre"));
    form.fields.push_back(check);
    Bind();
    for (const TBoundNumber& n : numbers) form.fields.push_back(BoundField(s, n));
    for (int k = 0; k < 5; ++k) {
      ranged.push_back({PositionName(k), TQuantity::Length, range::kPosition});
      ranged.push_back({RateName(k), TQuantity::Plain, range::kSpringRate});
    }
    ranged.push_back({"Edit_angleA", TQuantity::Plain, range::kContactAngle});
    ranged.push_back({"Edit_angleB", TQuantity::Plain, range::kContactAngle});
    ranged.push_back({"Edit_pitchA", TQuantity::Length, range::kPitchDiameter});
    ranged.push_back({"Edit_pitchB", TQuantity::Length, range::kPitchDiameter});
  }

  void Show(Ui::TForm& form) {
    const TSettings& s = ws.settings;
    const int kind = std::clamp<int>(edited.Kind, 1, 6);
    Bind();
    shown.Clear();
    ShowBound(s, form, shown, numbers);
    form.Field(kKind)->choice = kind;
    // The drawing's own arrangements (3, 4) show no choice and stay unless one is made.
    const int arrangement = edited.BearingArrangement;
    form.Field(kArrangement)->choice = arrangement == 1 || arrangement == 2 ? arrangement : 0;
    form.Field(kStiffness)->checked = stiffness;
    const int used = SupportsOfKind(kind);
    for (int k = 0; k < 5; ++k) {
      form.Field(PositionName(k))->visible = k < used;
      form.Field(RateName(k))->visible = k < used && stiffness && kind != 1;
    }
    for (const char* name : {"Edit_angleA", "Edit_angleB", "Edit_pitchA", "Edit_pitchB"})
      form.Field(name)->visible = kind == 3;
  }

  void Store(const Ui::TForm& form) {
    StoreBound(ws.settings, form, shown, numbers);
    const int kind = form.Field(kKind)->choice;
    if (kind >= 1 && kind <= 6) edited.Kind = static_cast<Code>(kind);
    const int arrangement = form.Field(kArrangement)->choice;
    if (arrangement == 1 || arrangement == 2)
      edited.BearingArrangement = static_cast<Code>(arrangement);
    stiffness = form.Field(kStiffness)->checked;
  }
};

// What OK does after the fields are stored: the ranges of the angular pair
// applied, the supports and the stiffness flag taken into the model.
void Apply(TSupportsForm& state) {
  Workspace& ws = state.ws;
  TSupportSet& e = state.edited;
  auto clamp = [](Real value, const TValueRange& r) { return std::clamp(value, r.low, r.high); };
  e.AngleA = clamp(e.AngleA, range::kContactAngle);
  e.AngleB = clamp(e.AngleB, range::kContactAngle);
  e.PitchDiaA = clamp(e.PitchDiaA, range::kPitchDiameter);
  e.PitchDiaB = clamp(e.PitchDiaB, range::kPitchDiameter);
  // What the last run appended follows the old code and flags: it goes first.
  if (ws.model.ResultsValid) UndoDerivedLoads(ws.model);
  ws.model.Supports = e;
  ws.model.Settings.RespectStiffness = state.stiffness;
  ws.model.Modified = true;
}

}  // namespace

std::unique_ptr<TEntryForm> SupportsForm(Workspace& ws) {
  auto state = std::make_shared<TSupportsForm>(ws);
  TSupportsForm* st = state.get();
  Ui::TForm form;
  form.name = "TForm_ax9lager";
  form.caption = DialogText(ws.settings, Tr("Logement"));
  form.helpNumber = kSupportsHelpNumber;
  st->Build(form);
  st->Show(form);
  form.onChange = [st](Ui::TForm& f, const std::string& name) {
    if (name != kKind && name != kStiffness) return;
    st->Store(f);
    st->Show(f);
  };
  form.onButton = [st](Ui::TForm& f, const std::string& name) {
    if (name != "units") return;
    st->Store(f);
    st->ws.settings.UnitSystem = st->ws.settings.UnitSystem == 1 ? 0 : 1;
    st->Show(f);
  };
  form.onAccept = [st](Ui::TForm& f) {
    st->Store(f);
    Apply(*st);
    return true;
  };
  return MakeEntryForm(std::move(form), state);
}

bool EditSupports(Workspace& ws) {
  const std::unique_ptr<TEntryForm> entry = SupportsForm(ws);
  return RunFormModally(ws, entry->form);
}

}  // namespace zod9
