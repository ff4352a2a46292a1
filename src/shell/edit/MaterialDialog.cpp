#include "shell/edit/MaterialDialog.h"

#include <algorithm>

#include "base/Translation.h"
#include "messages/HelpNumbers.h"
#include "model/BoundFields.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

constexpr int kMaterialNameLength = 40;
// Help entry of the material dialog.
constexpr int kMaterialHelpNumber = help::MaterialDialog;
const char* const kName = "Edit_name";
const char* const kHypothesis = "RadioGroup_hypothesis";

}  // namespace

bool EditMaterialFields(Workspace& ws, TMaterial& mat) {
  const TSettings& s = ws.settings;
  TMaterial edited = mat;
  const std::vector<TBoundNumber> numbers = {
      {"Edit_E", Tr("Module d'élasticité E"), TQuantity::Stress, {}, &edited.E},
      {"Edit_G", Tr("Module de glissement G"), TQuantity::Stress, {}, &edited.G},
      {"Edit_rho", Tr("Masse volumique"), TQuantity::Plain, "kg/dm3", &edited.rho},
      {"Edit_ok", Tr("Surface spécifique ok"), TQuantity::Plain, {}, &edited.SurfaceOk},
      {"Edit_etak",
       Tr("sensibilité spécifique p.l'effet d'entaille eta k"),
       TQuantity::Plain,
       {},
       &edited.EtaK},
      {"Edit_alpha0", Tr("Relation de la charge alpha 0"), TQuantity::Plain, {}, &edited.Alpha0},
  };

  Ui::TForm form;
  form.name = "TForm_tax9wst";
  form.caption = DialogText(s, Tr("Matériau"));
  form.helpNumber = kMaterialHelpNumber;
  Ui::TFormField name = EditField(kName, DialogText(s, Tr("Matériau")));
  name.maxLength = kMaterialNameLength;
  form.fields.push_back(name);
  for (const TBoundNumber& n : numbers) form.fields.push_back(BoundField(s, n));
  Ui::TFormField hypothesis;
  hypothesis.name = kHypothesis;
  hypothesis.kind = Ui::TFieldKind::Choice;
  hypothesis.label = DialogText(s, Tr("Calcul de la contrainte de comparaison d'après..."));
  hypothesis.choices = {
      DialogText(s, Tr("Hypothèse de la contrainte normale maximum (phi=1)")),
      DialogText(s, Tr("Hypothèse de la contrainte au cisaillement max. (phi=2)")),
      DialogText(s, Tr("Hypothèse de l'energie de modif. de la forme max. (phi=1.73)"))};
  form.fields.push_back(hypothesis);

  TShownTexts shown;
  auto show = [&](Ui::TForm& f) {
    shown.Clear();
    f.Field(kName)->text = ToDisplayText(s, edited.Name);
    ShowBound(s, f, shown, numbers);
    f.Field(kHypothesis)->choice = std::clamp<int>(edited.Hypothesis, 1, 3);
  };
  auto store = [&](const Ui::TForm& f) {
    const std::string typed = f.Field(kName)->text;
    if (typed != ToDisplayText(s, edited.Name)) {
      edited.Name = ToStoredText(typed);
      if (edited.Name.size() > static_cast<size_t>(kMaterialNameLength))
        edited.Name.resize(kMaterialNameLength);
    }
    StoreBound(s, f, shown, numbers);
    edited.Hypothesis = static_cast<Code>(std::clamp(f.Field(kHypothesis)->choice, 1, 3));
  };
  show(form);
  form.onButton = [&](Ui::TForm& f, const std::string& button) {
    if (button != "units") return;
    store(f);
    ws.settings.UnitSystem = ws.settings.UnitSystem == 1 ? 0 : 1;
    show(f);
  };
  form.onAccept = [&](Ui::TForm& f) {
    store(f);
    return true;
  };
  ws.messages.HelpNumber = kMaterialHelpNumber;
  if (!ws.ui.EditForm(form)) {
    ws.messages.AbortFlag = true;
    return false;
  }
  mat = edited;
  ws.messages.AbortFlag = false;
  return true;
}

}  // namespace zod9
