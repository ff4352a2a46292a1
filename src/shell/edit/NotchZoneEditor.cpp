/*
 * Edits the notch zones. Each zone gives three notch factors (tension/compression, bending and
 * torsion) over a span x1 to x2 of the shaft. The record dialog adds a heading naming the
 * calculation method, a label with the shaft diameter at the middle of the span (shown only in
 * stress mode 4), and one button per notch type. Each button asks SuggestNotchFactors for factors
 * at that diameter and writes them into the three factor fields. The diameter label is refreshed
 * when the dialog is shown and whenever x1 or x2 changes. EditNotchZones runs the shared list
 * editor over the model's NotchZones.
 */
#include "shell/edit/NotchZoneEditor.h"

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "calc/Din743.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"
#include "shell/edit/LoadEditors.h"
#include "shell/edit/RecordDialog.h"

namespace zod9 {

namespace {

// One notch-type button of the dialog, with the notch kind it asks factors for.
struct TNotchButton {
  const char* name;
  const char* caption;
  TNotchKind kind;
  bool inZammert;  // enabled with stress modes 1..3
  bool inDin743;   // enabled with stress mode 4
};

// The two flags decide which buttons are enabled: the Woodruff key only outside mode 4, the two
// feather keys and the spline shaft only in mode 4.
const TNotchButton kNotchButtons[] = {
    {"Button_key", "Ressort d'ajustage", TNotchKind::FeatherKey, true, true},
    {"Button_woodruff", "Rondelle élastique bombée", TNotchKind::WoodruffKey, true, false},
    {"Button_pressfit", "Joint à ajustement serré", TNotchKind::PressFit, true, true},
    {"Button_involute", "Engrenage à développante", TNotchKind::InvoluteSpline, true, true},
    {"Button_serration", "Denture Rudge", TNotchKind::Serration, true, true},
    {"Button_twokeys", "2 Ressorts d'ajustages", TNotchKind::TwoFeatherKeys, false, true},
    {"Button_spline", "arbre cannelé", TNotchKind::SplineShaft, false, true},
};

// Uses the positions as currently typed, accepted or not: x1 40 and x2 60 ask for the diameter at
// 50.
Real MiddleDiameter(Workspace& ws, const Ui::TForm& form, const TShownTexts& shown) {
  const Real x1 = shown.Read(ws.settings, form, "Edit_x1", TQuantity::Length);
  const Real x2 = shown.Read(ws.settings, form, "Edit_x2", TQuantity::Length);
  return DiameterOutAt(ws.model, (x1 + x2) / 2);
}

void ShowDiameter(Workspace& ws, Ui::TForm& form, const TShownTexts& shown) {
  Ui::TFormField* d = form.Field("Label_d");
  // The label stays in the form in every mode but is visible only in stress mode 4.
  d->visible = ws.model.Settings.StressMode == 4;
  d->label = "d = " + ToDisplayText(ws.settings,
                                    FormatLengthSig(ws.settings, MiddleDiameter(ws, form, shown)) +
                                        " " + LengthUnit(ws.settings));
}

TRecordKind NotchZoneKind(Workspace& ws) {
  auto& l = ws.model.NotchZones;
  TRecordKind k;
  k.caption = Tr("Zone d'entaille ");
  k.formName = "TForm_ax9kerb";
  k.helpNumber = help::NotchZoneDialog;
  k.count = [&l] { return l.count; };
  auto field = [&l](std::string name, std::string label, TQuantity q, Real TNotchZone::*member,
                    TValueRange range) {
    return TNumberField{std::move(name),
                        std::move(label),
                        q,
                        {},
                        [&l, member](int j) -> Real& { return l[j].*member; },
                        range};
  };
  k.numbers = {field("Edit_bk", Tr("coefficient d'entaille traction/pression ßk"), TQuantity::Plain,
                     &TNotchZone::BetaK, range::kNotchFactor),
               field("Edit_bkb", Tr("coefficient d'entaille flexion ßkb"), TQuantity::Plain,
                     &TNotchZone::BetaKb, range::kNotchFactor),
               field("Edit_bkt", Tr("coefficient d'entaille torsion ßkt"), TQuantity::Plain,
                     &TNotchZone::BetaKt, range::kNotchFactor),
               field("Edit_x1", Tr("Début d'action de la zone d'entaille x1"), TQuantity::Length,
                     &TNotchZone::x1, range::kPosition),
               field("Edit_x2", Tr("Entrer fin de la zone d'entaille en mm x2"), TQuantity::Length,
                     &TNotchZone::x2, range::kPosition)};
  k.designation = [&l](int j) -> std::string& { return l[j].Name; };
  k.defaultDesignation = "K ";
  // The stress mode is read when the form is built, so the heading and the enabled buttons follow
  // the mode of that moment.
  k.addFields = [](Workspace& w, Ui::TForm& form) {
    const bool din = w.model.Settings.StressMode == 4;
    form.fields.push_back(LabelField(
        "Label_mode",
        DialogText(w.settings,
                   din ? Tr("coefficients de concentration des contraintes après DIN 743")
                       : Tr("coefficients de concentration des contraintes après Zammert"))));
    // Left empty here; showExtra and the change step fill in its text.
    form.fields.push_back(LabelField("Label_d", {}));
    for (const TNotchButton& b : kNotchButtons) {
      Ui::TFormField button = ButtonField(b.name, DialogText(w.settings, Tr(b.caption)));
      // Each button is enabled by the flag of the current stress mode.
      button.enabled = din ? b.inDin743 : b.inZammert;
      form.fields.push_back(button);
    }
  };
  k.showExtra = [](Workspace& w, Ui::TForm& form, TShownTexts& shown, int) {
    ShowDiameter(w, form, shown);
  };
  k.change = [](Workspace& w, Ui::TForm& form, TShownTexts& shown, int, const std::string& name) {
    if (name == "Edit_x1" || name == "Edit_x2") ShowDiameter(w, form, shown);
  };
  k.button = [](Workspace& w, Ui::TForm& form, TShownTexts& shown, int, const std::string& name) {
    for (const TNotchButton& b : kNotchButtons) {
      if (name != b.name) continue;
      // Only the button whose name matches asks for a suggestion, at the span's middle diameter.
      const TNotchSuggestion suggestion = SuggestNotchFactors(
          {w.model, w.messages, w.settings}, b.kind, MiddleDiameter(w, form, shown));
      // Without data nothing is written, and the three factor fields keep their texts.
      if (!suggestion.available) {
        ShowMessageText(w, Oem(Tr("No material data !")));
        return;
      }
      // The suggestion arrives as texts and goes straight into the three factor fields.
      form.Field("Edit_bk")->text = suggestion.betaK;
      form.Field("Edit_bkb")->text = suggestion.betaKb;
      form.Field("Edit_bkt")->text = suggestion.betaKt;
    }
  };
  return k;
}

}  // namespace

std::unique_ptr<TEntryForm> NotchZoneForm(Workspace& ws, int i) {
  return RecordForm(ws, NotchZoneKind(ws), i);
}

bool EditNotchZoneRecord(Workspace& ws, int i) {
  return RunRecordDialog(ws, NotchZoneKind(ws), i);
}

void EditNotchZones(Workspace& ws) {
  TShaftModel& m = ws.model;
  const TSettings& s = ws.settings;
  TListEditorSetup setup;
  setup.list = TModelList::NotchZones;
  setup.title = Oem(Tr("coefficients de concentration des contraintes"));
  setup.helpNumber = help::NotchZoneList;
  setup.insertQuestion = Oem(Tr("Insérer devant quelle entaille?"));
  setup.deleteQuestion = Oem(Tr("Choisir zone d'entaille pour l'effacier  ..."));
  BindList(setup, m.NotchZones);
  setup.line = [&m, &s](int i) {
    const TNotchZone& z = m.NotchZones[i];
    return "Zone" + EntryNumber(i) + Oem(": ßk=") + FormatSig(s, z.BetaK) + Oem(" ßkb=") +
           FormatSig(s, z.BetaKb) + Oem(" ßkt=") + FormatSig(s, z.BetaKt) +
           " x1=" + FormatLengthSig(s, z.x1) + " x2=" + FormatLengthSig(s, z.x2) + "  (" + z.Name +
           ")";
  };
  // Opens the notch zone dialog on entry i; false when it was cancelled.
  setup.edit = [&ws](int i) { return EditNotchZoneRecord(ws, i); };
  RunListEditor(ws, setup);
}

}  // namespace zod9
