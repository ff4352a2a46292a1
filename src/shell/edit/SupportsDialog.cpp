#include "shell/edit/SupportsDialog.h"

#include <algorithm>

#include "base/Translation.h"
#include "base/Units.h"
#include "messages/HelpNumbers.h"
#include "model/BoundFields.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

// Help entry of the supports dialog.
constexpr int kSupportsHelpNumber = help::SupportsDialog;
const char* const kKind = "RadioGroup_kind";
const char* const kArrangement = "RadioGroup_arrangement";
const char* const kStiffness = "CheckBox_stiffness";
constexpr const char* kLetters = "ABCDE";

// Ranges of the contact angles (degrees) and mean pitch diameters (mm) of
// a pair of angular bearings.
constexpr Real kAngleMin = 0, kAngleMax = 50;
constexpr Real kPitchMin = 0.01L, kPitchMax = 10000;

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

struct TSupportsForm {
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

}  // namespace

bool EditSupports(Workspace& ws) {
  TSupportsForm state(ws);
  Ui::TForm form;
  form.name = "TForm_ax9lager";
  form.caption = DialogText(ws.settings, Tr("Logement"));
  form.helpNumber = kSupportsHelpNumber;
  state.Build(form);
  state.Show(form);
  form.onChange = [&](Ui::TForm& f, const std::string& name) {
    if (name != kKind && name != kStiffness) return;
    state.Store(f);
    state.Show(f);
  };
  form.onButton = [&](Ui::TForm& f, const std::string& name) {
    if (name != "units") return;
    state.Store(f);
    ws.settings.UnitSystem = ws.settings.UnitSystem == 1 ? 0 : 1;
    state.Show(f);
  };
  form.onAccept = [&](Ui::TForm& f) {
    state.Store(f);
    return true;
  };
  ws.messages.HelpNumber = kSupportsHelpNumber;
  if (!ws.ui.EditForm(form)) {
    ws.messages.AbortFlag = true;
    return false;
  }
  TSupportSet& e = state.edited;
  e.AngleA = std::clamp(e.AngleA, kAngleMin, kAngleMax);
  e.AngleB = std::clamp(e.AngleB, kAngleMin, kAngleMax);
  e.PitchDiaA = std::clamp(e.PitchDiaA, kPitchMin, kPitchMax);
  e.PitchDiaB = std::clamp(e.PitchDiaB, kPitchMin, kPitchMax);
  // What the last run appended follows the old code and flags: it goes first.
  if (ws.model.ResultsValid) UndoDerivedLoads(ws.model);
  ws.model.Supports = e;
  ws.model.Settings.RespectStiffness = state.stiffness;
  ws.model.Modified = true;
  ws.messages.AbortFlag = false;
  return true;
}

}  // namespace zod9
