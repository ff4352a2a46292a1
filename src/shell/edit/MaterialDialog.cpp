/*
 * Builds the material dialog as an entry form: the name, six number fields bound to a working copy
 * of the material, and a three-way hypothesis choice. The state object owns that copy and moves
 * values between it and the form. Show writes the copy into the fields in the current units, and
 * Store reads them back. A "units" button stores, flips the unit system and shows again. Only OK
 * copies the working material into the caller's target and then runs the stored callback, so the
 * target is untouched before that.
 */
#include "shell/edit/MaterialDialog.h"

#include <algorithm>

#include "base/Translation.h"
#include "messages/HelpNumbers.h"
#include "model/BoundFields.h"
#include "shell/Workspace.h"
#include "shell/edit/EntryFormState.h"

namespace zod9 {

namespace {

// The limit both on what the name field accepts and on the stored name after conversion in Store.
constexpr int kMaterialNameLength = 40;
// Help entry of the material dialog.
constexpr int kMaterialHelpNumber = help::MaterialDialog;
const char* const kName = "Edit_name";
const char* const kHypothesis = "RadioGroup_hypothesis";

}  // namespace

namespace {

// Holds the dialog's working material. target points to the caller's material and is written only
// on OK.
struct TMaterialState : TEntryFormState {
  TMaterial* target = nullptr;
  TMaterial edited;
  // Each bound number points into edited, so the state is made once on the heap and never copied
  // while the form lives.
  std::vector<TBoundNumber> numbers;
  TShownTexts shown;
  std::function<void(Workspace&)> stored;

  void Show(const TSettings& s, Ui::TForm& f) {
    // Cleared first, so the change tests compare against the texts of this showing, not an earlier
    // one.
    shown.Clear();
    f.Field(kName)->text = ToDisplayText(s, edited.Name);
    ShowBound(s, f, shown, numbers);
    // A stored code outside 1..3 is shown as the nearest choice: 0 shows as 1 and 5 as 3.
    f.Field(kHypothesis)->choice = std::clamp<int>(edited.Hypothesis, 1, 3);
  }
  void Store(const TSettings& s, const Ui::TForm& f) {
    const std::string typed = f.Field(kName)->text;
    // The name is taken only when its text was changed, so an untouched name keeps its stored text
    // without a round trip through ToStoredText.
    if (typed != ToDisplayText(s, edited.Name)) {
      edited.Name = ToStoredText(typed);
      if (edited.Name.size() > static_cast<size_t>(kMaterialNameLength))
        edited.Name.resize(kMaterialNameLength);
    }
    StoreBound(s, f, shown, numbers);
    edited.Hypothesis = static_cast<Code>(std::clamp(f.Field(kHypothesis)->choice, 1, 3));
  }
};

}  // namespace

std::unique_ptr<TEntryForm> MaterialForm(Workspace& ws, TMaterial& mat,
                                         std::function<void(Workspace&)> stored,
                                         const TMaterial* start) {
  const TSettings& s = ws.settings;
  auto state = std::make_shared<TMaterialState>();
  TMaterialState* st = state.get();
  st->target = &mat;
  // Shows start when given, otherwise mat itself; either way the dialog edits the copy.
  st->edited = start ? *start : mat;
  st->stored = std::move(stored);
  TMaterial& e = st->edited;
  st->numbers = {
      {"Edit_E", Tr("Module d'élasticité E"), TQuantity::Stress, {}, &e.E},
      {"Edit_G", Tr("Module de glissement G"), TQuantity::Stress, {}, &e.G},
      {"Edit_rho", Tr("Masse volumique"), TQuantity::Plain, "kg/dm3", &e.rho},
      {"Edit_ok", Tr("Surface spécifique ok"), TQuantity::Plain, {}, &e.SurfaceOk},
      {"Edit_etak",
       Tr("sensibilité spécifique p.l'effet d'entaille eta k"),
       TQuantity::Plain,
       {},
       &e.EtaK},
      {"Edit_alpha0", Tr("Relation de la charge alpha 0"), TQuantity::Plain, {}, &e.Alpha0},
  };
  // The range checks for the same six fields, by name and quantity.
  st->ranged = {{"Edit_E", TQuantity::Stress, range::kModulus},
                {"Edit_G", TQuantity::Stress, range::kModulus},
                {"Edit_rho", TQuantity::Plain, range::kDensity},
                {"Edit_ok", TQuantity::Plain, range::kFactor},
                {"Edit_etak", TQuantity::Plain, range::kFactor},
                {"Edit_alpha0", TQuantity::Plain, range::kFactor}};

  Ui::TForm form;
  form.name = "TForm_tax9wst";
  form.caption = DialogText(s, Tr("Matériau"));
  form.helpNumber = kMaterialHelpNumber;
  Ui::TFormField name = EditField(kName, DialogText(s, Tr("Matériau")));
  name.maxLength = kMaterialNameLength;
  form.fields.push_back(name);
  for (const TBoundNumber& n : st->numbers) form.fields.push_back(BoundField(s, n));
  Ui::TFormField hypothesis;
  hypothesis.name = kHypothesis;
  hypothesis.kind = Ui::TFieldKind::Choice;
  hypothesis.label = DialogText(s, Tr("Calcul de la contrainte de comparaison d'après..."));
  hypothesis.choices = {
      DialogText(s, Tr("Hypothèse de la contrainte normale maximum (phi=1)")),
      DialogText(s, Tr("Hypothèse de la contrainte au cisaillement max. (phi=2)")),
      DialogText(s, Tr("Hypothèse de l'energie de modif. de la forme max. (phi=1.73)"))};
  form.fields.push_back(hypothesis);

  st->Show(s, form);
  Workspace* w = &ws;
  // Stores first so typed values are not lost, then toggles between 1 and 0 (any value other than
  // 1 becomes 1), then shows everything again in the new units.
  form.onButton = [w, st](Ui::TForm& f, const std::string& button) {
    if (button != "units") return;
    st->Store(w->settings, f);
    w->settings.UnitSystem = w->settings.UnitSystem == 1 ? 0 : 1;
    st->Show(w->settings, f);
  };
  // Always accepts: the range checks are left to the form machinery before this runs.
  form.onAccept = [w, st](Ui::TForm& f) {
    st->Store(w->settings, f);
    *st->target = st->edited;
    if (st->stored) st->stored(*w);
    return true;
  };
  return MakeEntryForm(std::move(form), state);
}

bool EditMaterialFields(Workspace& ws, TMaterial& mat) {
  // The dialog works on its own copy: "Annuler" leaves mat as it was.
  TMaterial edited = mat;
  // The form's target is the local copy, so mat changes only after OK.
  const std::unique_ptr<TEntryForm> entry = MaterialForm(ws, edited);
  if (!RunFormModally(ws, entry->form)) return false;
  mat = edited;
  return true;
}

}  // namespace zod9
