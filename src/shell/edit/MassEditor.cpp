/*
 * Edits the attached masses. Their dialog keeps two descriptions of a ring in step: the dimensions
 * De, Di, b with density rho, and the mass m with mass moment of inertia J. A radio group picks
 * which side is the input. After each field change, and again on OK, Derive recomputes the other
 * side, but only when an input of the chosen side was changed, so stored values survive a dialog
 * nobody touched. MassFromDimensions and DimensionsFromMass are the two conversions. MassKind
 * describes the dialog for the shared record dialog, and EditMasses runs the list editor over the
 * model's AddedMasses.
 */
#include "shell/edit/MassEditor.h"

#include <cmath>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/NumberFormat.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"
#include "shell/edit/LoadEditors.h"
#include "shell/edit/RecordDialog.h"

namespace zod9 {

namespace {

// The input radio group: choice 1 is "De, Di, b, rho", choice 2 is "m, J".
const char* const kInput = "RadioGroup_input";

// Reads the four dimension fields as the user last typed them, in the current units, and converts
// them to m and J.
TMassInertia FromFields(Workspace& ws, const Ui::TForm& form, const TShownTexts& shown) {
  const TSettings& s = ws.settings;
  return MassFromDimensions(shown.Read(s, form, "Edit_De", TQuantity::Length),
                            shown.Read(s, form, "Edit_Di", TQuantity::Length),
                            shown.Read(s, form, "Edit_b", TQuantity::Length),
                            shown.Read(s, form, "Edit_rho", TQuantity::Plain));
}

// True as soon as one named field's text differs from what was last shown for it.
bool AnyChanged(const Ui::TForm& form, const TShownTexts& shown,
                std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (shown.Changed(form, name)) return true;
  return false;
}

// Fills the derived fields from the inputs the user changed; false when m
// and J give no ring. Untouched inputs derive nothing, so the stored values
// stay exactly as they are.
bool Derive(Workspace& ws, Ui::TForm& form, TShownTexts& shown) {
  const TSettings& s = ws.settings;
  // Dimensions are the input: m and J are derived and De, b are left alone.
  if (form.Field(kInput)->choice == 1) {
    if (!AnyChanged(form, shown, {"Edit_De", "Edit_Di", "Edit_b", "Edit_rho"})) return true;
    const TMassInertia mj = FromFields(ws, form, shown);
    shown.Show(s, form, "Edit_m", TQuantity::Plain, mj.m);
    shown.Show(s, form, "Edit_J", TQuantity::Plain, mj.J);
    return true;
  }
  // Di and rho feed both sides, so in "m, J" mode a new bore or density also recomputes De and b.
  if (!AnyChanged(form, shown, {"Edit_m", "Edit_J", "Edit_Di", "Edit_rho"})) return true;
  const Real m = shown.Read(s, form, "Edit_m", TQuantity::Plain);
  // A mass of 0 leaves the dimensions as they are.
  if (m == 0) return true;
  Real De = 0, b = 0;
  // On false nothing is shown, and the dimension fields keep their last texts; the check step
  // turns this into its message.
  if (!DimensionsFromMass(m, shown.Read(s, form, "Edit_J", TQuantity::Plain),
                          shown.Read(s, form, "Edit_Di", TQuantity::Length),
                          shown.Read(s, form, "Edit_rho", TQuantity::Plain), De, b))
    return false;
  shown.Show(s, form, "Edit_De", TQuantity::Length, De);
  shown.Show(s, form, "Edit_b", TQuantity::Length, b);
  return true;
}

}  // namespace

TMassInertia MassFromDimensions(Real De, Real Di, Real b, Real rho) {
  TMassInertia r;
  // Millimetres divided by 100 become decimetres, so with rho in kg/dm³ the ring's volume gives
  // kilograms: De 100, Di 0, b 100 and rho 7.85 give 7.85·1·1·π/4 ≈ 6.165 kg.
  r.m = rho * (b / 100) * ((De / 100) * (De / 100) - (Di / 100) * (Di / 100)) * kPi / 4;
  // The ring's J = m/8·(De²+Di²), with millimetres divided by 1000 to metres: 6.165/8·0.01 ≈
  // 0.007706 kg·m² for the ring above.
  r.J = r.m / 8 * ((De / 1000) * (De / 1000) + (Di / 1000) * (Di / 1000));
  return r;
}

bool DimensionsFromMass(Real m, Real J, Real Di, Real rho, Real& De, Real& b) {
  // Written as !(x > 0), so a NaN is refused as well as zero and negatives.
  if (!(m > 0) || !(rho > 0)) return false;
  // Inverts the J formula in mm²: 8e6·0.007706/6.165 ≈ 10000, so De² + Di² = 10000 mm².
  const Real sum = 8e6L * J / m;  // De² + Di² in mm²
  // sum > 2·Di² is the same as De² > Di², so De comes out larger than the bore. A non-finite sum
  // (for example from an extreme J/m) is refused too.
  if (!(sum > 2 * Di * Di) || !std::isfinite(sum)) return false;
  De = std::sqrt(sum - Di * Di);
  // Inverts the mass formula with lengths in mm: 4e6·6.165/(7.85·10000·π) ≈ 100 mm, the b of the
  // ring above.
  b = 4e6L * m / (rho * (De * De - Di * Di) * kPi);
  return std::isfinite(b);
}

namespace {

TRecordKind MassKind(Workspace& ws) {
  TShaftModel& m = ws.model;
  auto& l = m.AddedMasses;
  const TSettings& s = ws.settings;
  TRecordKind k;
  k.caption = Tr("Masse ");
  k.formName = "TForm_ax9MAS";
  k.helpNumber = help::MassDialog;
  k.count = [&l] { return l.count; };
  // Builds a field whose accessor reaches the given member of entry j through a pointer to member,
  // with its own range.
  auto field = [](std::string name, std::string label, TQuantity q, Real TAddedMass::*member,
                  std::string unit, TFixedList<TAddedMass, kMaxAddedMasses>& list,
                  TValueRange range) {
    return TNumberField{std::move(name),
                        std::move(label),
                        q,
                        std::move(unit),
                        [&list, member](int j) -> Real& { return list[j].*member; },
                        range};
  };
  k.numbers = {
      field("Edit_De", Tr("au dehors (de) De"), TQuantity::Length, &TAddedMass::De, {}, l,
            range::kLength),
      field("Edit_Di", Tr("diamètre intérieur Di"), TQuantity::Length, &TAddedMass::Di, {}, l,
            range::kLength),
      field("Edit_b", Tr("Largeur b"), TQuantity::Length, &TAddedMass::b, {}, l, range::kMassWidth),
      field("Edit_rho", Tr("Masse volumique rho"), TQuantity::Plain, &TAddedMass::rho,
            DensityUnit(s), l, range::kMassDensity),
      field("Edit_m", Tr("Masse m"), TQuantity::Plain, &TAddedMass::m, "kg", l, range::kMass),
      field("Edit_J", Tr("Moment d'inertie de masse J"), TQuantity::Plain, &TAddedMass::J,
            Oem("kg·m²"), l, range::kInertia),
      field("Edit_x", Tr("Application d'une force x"), TQuantity::Length, &TAddedMass::x, {}, l,
            range::kPosition)};
  k.designation = [&l](int j) -> std::string& { return l[j].Name; };
  k.defaultDesignation = "m ";
  // The bore gets a "<" side button. The input radio group is put first among the fields and
  // starts on "m, J".
  k.addFields = [](Workspace& w, Ui::TForm& form) {
    form.Field("Edit_Di")->sideButton = "<";
    Ui::TFormField input;
    input.name = kInput;
    input.kind = Ui::TFieldKind::Choice;
    input.label = Tr(" Input ");
    input.choices = {"De, Di, b, rho", "m, J"};
    input.choice = 2;
    form.fields.insert(form.fields.begin(), input);
    (void)w;
  };
  // "<" beside Di proposes as bore the shaft's outer diameter at the position typed in Edit_x, as
  // DiameterOutAt gives it.
  k.button = [](Workspace& w, Ui::TForm& form, TShownTexts& shown, int, const std::string& name) {
    if (name != "Edit_Di") return;
    const Real x = shown.Read(w.settings, form, "Edit_x", TQuantity::Length);
    shown.Show(w.settings, form, "Edit_Di", TQuantity::Length, DiameterOutAt(w.model, x));
  };
  k.change = [](Workspace& w, Ui::TForm& form, TShownTexts& shown, int, const std::string& name) {
    // Switching the input mode derives nothing; only edits of value fields do.
    if (name == kInput) return;
    // A failed derivation is ignored while typing; it is reported only by the check on OK.
    Derive(w, form, shown);
  };
  // An empty text accepts the record. Otherwise the message is returned, because m, J, Di and rho
  // describe no ring.
  k.check = [](Workspace& w, Ui::TForm& form, TShownTexts& shown, int) {
    if (Derive(w, form, shown)) return std::string();
    return Oem(Tr("Pas de masse annulaire pour m, J, Di et rho !"));
  };
  return k;
}

}  // namespace

std::unique_ptr<TEntryForm> MassForm(Workspace& ws, int i) {
  std::unique_ptr<TEntryForm> entry = RecordForm(ws, MassKind(ws), i);
  FormState(*entry).viewFields = {kInput};
  return entry;
}

bool EditMassRecord(Workspace& ws, int i) {
  return RunRecordDialog(ws, MassKind(ws), i);
}

void EditMasses(Workspace& ws) {
  TShaftModel& m = ws.model;
  const TSettings& s = ws.settings;
  TListEditorSetup setup;
  setup.list = TModelList::AddedMasses;
  setup.title = Oem(Tr("masses rapportées"));
  setup.helpNumber = help::MassList;
  setup.insertQuestion = Oem(Tr("Insérer devant quelle masse?"));
  setup.deleteQuestion = Oem(Tr("choisir masse pour l'effacier  ..."));
  BindList(setup, m.AddedMasses);
  setup.line = [&m, &s](int i) {
    const TAddedMass& a = m.AddedMasses[i];
    // The mass is always listed with "kg", whatever the unit system; the lengths follow
    // LengthUnit's formatting.
    return "M" + EntryNumber(i) + " = " + FormatSig(s, a.m) +
           "kg   x = " + FormatLengthSig(s, a.x) + "  De = " + FormatLengthSig(s, a.De) +
           "  b = " + FormatLengthSig(s, a.b) + "   (" + a.Name + ")";
  };
  setup.edit = [&ws](int i) { return EditMassRecord(ws, i); };
  RunListEditor(ws, setup);
}

}  // namespace zod9
