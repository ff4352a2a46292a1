#include "shell/edit/SectionDialog.h"

#include <cmath>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/Translation.h"
#include "messages/HelpNumbers.h"
#include "platform/ValuePrompts.h"
#include "shell/Workspace.h"
#include "shell/edit/EntryFormState.h"

namespace zod9 {

namespace {

// Each text is both the label and the name suffix of a radius button, and ParseReal turns it into
// the radius when that button is pressed.
const char* const kRadii[] = {"0.6", "1", "1.6", "2.5", "4", "6.3", "10"};

// Reads a field as a length in the current unit system.
Real Read(Workspace& ws, const Ui::TForm& f, const TShownTexts& shown, const char* name) {
  return shown.Read(ws.settings, f, name, TQuantity::Length);
}

// The check box is ticked when the end value equals the start or is 0.
void ShowCylinder(Ui::TForm& f, const char* check, const char* endField, bool ticked) {
  f.Field(check)->checked = ticked;
  f.Field(endField)->enabled = !ticked;
  f.Field(endField)->sideEnabled = !ticked;
}

// Copies the value, not the text: the source is read as a length and shown again in the target
// field.
void CopyField(Workspace& ws, Ui::TForm& f, TShownTexts& shown, const char* from, const char* to) {
  shown.Show(ws.settings, f, to, TQuantity::Length, Read(ws, f, shown, from));
}

void ShowSection(Workspace& ws, Ui::TForm& f, TShownTexts& shown, int i) {
  const TSettings& s = ws.settings;
  TShaftModel& m = ws.model;
  const TShaftSection& sec = m.Section(i);
  // A section without a transition radius is offered the one before it.
  const Real rn = sec.Rn == 0 && i > 1 ? m.Section(i - 1).Rn : sec.Rn;
  f.Field("Edit_x0")->label = DialogText(s, Tr("première coordonnée x")) + std::to_string(i);
  f.Field("Edit_l")->label = "l" + std::to_string(i);
  shown.Show(s, f, "Edit_x0", TQuantity::Length, sec.x0);
  shown.Show(s, f, "Edit_De0", TQuantity::Length, sec.De0);
  shown.Show(s, f, "Edit_Den", TQuantity::Length, sec.Den);
  shown.Show(s, f, "Edit_Di0", TQuantity::Length, sec.Di0);
  shown.Show(s, f, "Edit_Din", TQuantity::Length, sec.Din);
  shown.Show(s, f, "Edit_Rn", TQuantity::Length, rn);
  // Section i+1 must exist. For the last section it is the entry after it, whose start is the end
  // of the shaft in StoreSection.
  shown.Show(s, f, "Edit_l", TQuantity::Length, m.Section(i + 1).x0 - sec.x0);
  shown.Show(s, f, "Edit_L", TQuantity::Length, m.TotalLength);
  // KeepTotalLength 2 means not kept; any other value shows the box ticked, and storing writes
  // back 1 or 2.
  f.Field("CheckBox_keep")->checked = m.KeepTotalLength != 2;
  ShowCylinder(f, "CheckBox_decyl", "Edit_Den", sec.Den == sec.De0 || sec.Den == 0);
  ShowCylinder(f, "CheckBox_dicyl", "Edit_Din", sec.Din == sec.Di0 || sec.Din == 0);
  // The first section has no section before it to copy from.
  f.Field("Edit_De0")->sideEnabled = i > 1;
  f.Field("Edit_Di0")->sideEnabled = i > 1;
  for (const char* name :
       {"Edit_x0", "Edit_De0", "Edit_Den", "Edit_Di0", "Edit_Din", "Edit_Rn", "Edit_l", "Edit_L"})
    f.Field(name)->unit = QuantityUnit(s, TQuantity::Length);
}

void StoreSection(Workspace& ws, const Ui::TForm& f, const TShownTexts& shown, int i) {
  TShaftModel& m = ws.model;
  TShaftSection& sec = m.Section(i);
  // The old length and total must be taken before x0 and TotalLength are overwritten below,
  // because the shift in the third case depends on them.
  const Real oldLength = m.Section(i + 1).x0 - sec.x0;
  const Real oldTotal = m.TotalLength;
  sec.De0 = Read(ws, f, shown, "Edit_De0");
  // A ticked cylinder box stores the start diameter as the end diameter, whatever the end field
  // shows.
  sec.Den = f.Field("CheckBox_decyl")->checked ? sec.De0 : Read(ws, f, shown, "Edit_Den");
  sec.Di0 = Read(ws, f, shown, "Edit_Di0");
  sec.Din = f.Field("CheckBox_dicyl")->checked ? sec.Di0 : Read(ws, f, shown, "Edit_Din");
  sec.x0 = Read(ws, f, shown, "Edit_x0");
  m.TotalLength = Read(ws, f, shown, "Edit_L");
  m.KeepTotalLength = f.Field("CheckBox_keep")->checked ? 1 : 2;
  const Real l = Read(ws, f, shown, "Edit_l");
  const int n = m.SectionCount;
  // A length of 0 leaves section i+1 alone and sets only the shaft end, placing it at the first
  // start plus the total length.
  if (l == 0) {
    m.Section(n + 1).x0 = m.Section(1).x0 + m.TotalLength;
  } else if (m.KeepTotalLength == 1 || !(oldLength > 0)) {
    // For example, x0 10 and l 30 put the next start at 40, and later sections do not move. An old
    // length that is 0 or not a number also takes this path.
    m.Section(i + 1).x0 = sec.x0 + l;
  } else if (l != oldLength) {
    // The later sections move; the total length changes by the same amount
    // once, whatever the field said.
    const Real change = l - oldLength;
    // For example, old length 20 and new length 25 shift every start from i+1 through the end
    // entry by 5, and the total becomes the old total plus 5.
    for (int j = i + 1; j <= n + 1; ++j) m.Section(j).x0 += change;
    m.TotalLength = oldTotal + change;
  }
  // The last section ends the shaft: the total length follows it.
  if (i == n && l != 0) m.TotalLength = m.Section(n + 1).x0 - m.Section(1).x0;
  sec.Rn = Read(ws, f, shown, "Edit_Rn");
  // An end diameter that is still 0 after the cylinder rule takes the start diameter.
  if (sec.Den == 0) sec.Den = sec.De0;
  ws.model.Modified = true;
}

// "moment d'inertie de surface axiale I": the solid shaft with that moment.
void AreaMomentButton(Workspace& ws, Ui::TForm& f, TShownTexts& shown) {
  const Real De0 = Read(ws, f, shown, "Edit_De0");
  const Real Di0 = Read(ws, f, shown, "Edit_Di0");
  Real I = kPi / 64 * (std::pow(De0, 4) - std::pow(Di0, 4));
  const bool abort = ws.messages.AbortFlag;
  ws.messages.HelpNumber = help::SectionInertia;
  ReadReal(ws, Oem(Tr("moment d'inertie de surface axiale I  in mm^4")), I, 0.1L, 1e32L);
  if (ws.messages.AbortFlag) {
    ws.messages.AbortFlag = abort;
    return;
  }
  const Real d = std::pow(64 * I / kPi, 0.25L);
  for (const char* name : {"Edit_De0", "Edit_Den"})
    shown.Show(ws.settings, f, name, TQuantity::Length, d);
  for (const char* name : {"Edit_Di0", "Edit_Din"})
    shown.Show(ws.settings, f, name, TQuantity::Length, 0);
}

// The current section index and the texts shown for it, shared by every handler of one dialog.
struct TSectionState : TEntryFormState {
  int index = 0;
  TShownTexts shown;
};

// Sets the caption before the fields, so both follow the same index.
void ShowIndexed(Workspace& ws, Ui::TForm& f, TSectionState& st) {
  f.caption = SectionCaption(ws.settings, st.index);
  ShowSection(ws, f, st.shown, st.index);
}

}  // namespace

std::string SectionCaption(const TSettings& s, int i) {
  return DialogText(s, Tr("Gradin d'arbre ")) + std::to_string(i);
}

std::unique_ptr<TEntryForm> SectionForm(Workspace& ws, int i) {
  const TSettings& s = ws.settings;
  Ui::TForm form;
  form.name = "TForm_ax9wli";
  form.spin = true;
  auto side = [](Ui::TFormField field) {
    field.sideButton = "<";
    return field;
  };
  auto check = [](const char* name, std::string label) {
    Ui::TFormField field;
    field.kind = Ui::TFieldKind::Check;
    field.name = name;
    field.label = std::move(label);
    return field;
  };
  form.fields = {
      EditField("Edit_x0", {}),
      side(EditField("Edit_De0", DialogText(s, Tr("Diamètre d'arbre De0")))),
      side(EditField("Edit_Den", DialogText(s, Tr("diamètre à la fin du cyl./cône Den")))),
      check("CheckBox_decyl", Tr("De cyl")),
      side(EditField("Edit_Di0", DialogText(s, Tr("diamètre intérieur Di0")))),
      side(EditField("Edit_Din", DialogText(s, Tr("diamètre intérieur Din")))),
      check("CheckBox_dicyl", Tr("Di cyl")),
      EditField("Edit_Rn",
                DialogText(s, Tr("Rayon de transition à la fin de la partie d'arbre Rn")))};
  // Adds one button per standard radius, named "Button_r" plus the radius text.
  for (const char* r : kRadii) form.fields.push_back(ButtonField(std::string("Button_r") + r, r));
  form.fields.push_back(EditField("Edit_l", {}));
  form.fields.push_back(EditField("Edit_L", DialogText(s, Tr("Longitude totale de l'arbre"))));
  form.fields.push_back(
      check("CheckBox_keep", DialogText(s, Tr("Longitude totale de l'arbre constant"))));
  form.fields.push_back(
      ButtonField("Button_I", DialogText(s, Tr("moment d'inertie de surface axiale I"))));

  auto state = std::make_shared<TSectionState>();
  TSectionState* st = state.get();
  st->index = i;
  st->viewFields = {"CheckBox_decyl", "CheckBox_dicyl"};
  // The allowed range of each edited length.
  st->ranged = {{"Edit_x0", TQuantity::Length, range::kPosition},
                {"Edit_De0", TQuantity::Length, range::kDiameter},
                {"Edit_Den", TQuantity::Length, range::kDiameter},
                {"Edit_Di0", TQuantity::Length, range::kLength},
                {"Edit_Din", TQuantity::Length, range::kLength},
                {"Edit_Rn", TQuantity::Length, range::kLength},
                {"Edit_l", TQuantity::Length, range::kLength},
                {"Edit_L", TQuantity::Length, range::kShaftLength}};
  ShowIndexed(ws, form, *st);
  Workspace* w = &ws;
  form.onButton = [w, st](Ui::TForm& f, const std::string& name) {
    Workspace& ws = *w;
    TShaftModel& m = ws.model;
    TShownTexts& shown = st->shown;
    if (name == "prev" || name == "next") {
      const int next = st->index + (name == "next" ? 1 : -1);
      // Steps outside 1 .. SectionCount are ignored without storing.
      if (next < 1 || next > m.SectionCount) return;
      StoreSection(ws, f, shown, st->index);
      st->index = next;
      ShowIndexed(ws, f, *st);
    } else if (name == "units") {
      StoreSection(ws, f, shown, st->index);
      ws.settings.UnitSystem = ws.settings.UnitSystem == 1 ? 0 : 1;
      ShowIndexed(ws, f, *st);
    } else if (name == "Edit_De0" || name == "Edit_Di0") {
      // Section 1 has no predecessor; its side buttons are also disabled by ShowSection.
      if (st->index < 2) return;
      const TShaftSection& before = m.Section(st->index - 1);
      // Proposes the previous section's end diameter for the start, so the two sections meet
      // without a step.
      shown.Show(ws.settings, f, name, TQuantity::Length,
                 name == "Edit_De0" ? before.Den : before.Din);
    } else if (name == "Edit_Den") {
      CopyField(ws, f, shown, "Edit_De0", "Edit_Den");
    } else if (name == "Edit_Din") {
      CopyField(ws, f, shown, "Edit_Di0", "Edit_Din");
    } else if (name == "Button_I") {
      AreaMomentButton(ws, f, shown);
    } else {
      // Any other name is matched against the radius buttons; an unknown name changes nothing.
      for (const char* r : kRadii)
        if (name == std::string("Button_r") + r)
          shown.Show(ws.settings, f, "Edit_Rn", TQuantity::Length, ParseReal(r));
    }
  };
  form.onChange = [w, st](Ui::TForm& f, const std::string& name) {
    Workspace& ws = *w;
    TShownTexts& shown = st->shown;
    // Ticking copies the start diameter into the end field and greys it. Unticking only enables
    // the end field again.
    if (name == "CheckBox_decyl") {
      if (f.Field(name)->checked) CopyField(ws, f, shown, "Edit_De0", "Edit_Den");
      ShowCylinder(f, "CheckBox_decyl", "Edit_Den", f.Field(name)->checked);
    } else if (name == "CheckBox_dicyl") {
      if (f.Field(name)->checked) CopyField(ws, f, shown, "Edit_Di0", "Edit_Din");
      ShowCylinder(f, "CheckBox_dicyl", "Edit_Din", f.Field(name)->checked);
    }
  };
  form.onLeave = [w, st](Ui::TForm& f, const std::string& name) {
    Workspace& ws = *w;
    TShownTexts& shown = st->shown;
    // Leaving De0 copies it into Den when Den shows the text "0" or the cylinder box is ticked.
    // Leaving Di0 copies only when its box is ticked.
    if (name == "Edit_De0" &&
        (f.Field("Edit_Den")->text == "0" || f.Field("CheckBox_decyl")->checked)) {
      CopyField(ws, f, shown, "Edit_De0", "Edit_Den");
    } else if (name == "Edit_Di0" && f.Field("CheckBox_dicyl")->checked) {
      CopyField(ws, f, shown, "Edit_Di0", "Edit_Din");
    } else if (name == "Edit_l" && shown.Changed(f, "Edit_l")) {
      const Real end = Read(ws, f, shown, "Edit_x0") + Read(ws, f, shown, "Edit_l");
      if (Read(ws, f, shown, "Edit_L") < end)
        shown.Show(ws.settings, f, "Edit_L", TQuantity::Length, end);
    }
  };
  form.onAccept = [w, st](Ui::TForm& f) {
    // OK always stores and accepts.
    StoreSection(*w, f, st->shown, st->index);
    return true;
  };
  form.helpNumber = help::SectionDialog;
  return MakeEntryForm(std::move(form), state);
}

bool EditSectionRecord(Workspace& ws, int i) {
  // The form and its state stay alive for the whole modal run.
  const std::unique_ptr<TEntryForm> entry = SectionForm(ws, i);
  return RunFormModally(ws, entry->form);
}

}  // namespace zod9
