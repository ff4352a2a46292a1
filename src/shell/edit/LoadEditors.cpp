/*
 * Builds the record dialogs and list editors of the five load lists, picked by kind 1 to 5. Any
 * other kind falls to the axial forces. RecordKind describes one list's dialog as a TRecordKind:
 * its caption, form name, help entry, number fields bound by lambdas to entry i of the model's
 * list, and the name field. LoadForm and EditLoadRecord pass that description to RecordForm and
 * RunRecordDialog. EditLoadList fills a TListEditorSetup with the list's texts, BindList's count
 * and copy, a line formatter and an edit step that opens the record dialog, then runs the shared
 * list editor. Every lambda holds references into ws, so ws must outlive the dialog or editor they
 * feed.
 */
#include "shell/edit/LoadEditors.h"

#include "base/CodePage.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "messages/HelpNumbers.h"
#include "shell/Workspace.h"
#include "shell/edit/RecordDialog.h"

namespace zod9 {

namespace {

// Shared by the point forces, bending moments, torques and axial forces; each use passes it
// through Tr.
constexpr const char* kXLabel = "Application d'une force x";
constexpr const char* kWLabel = "Angle d'attaque de force w";

// The designation in parentheses after four spaces, as the end of a list line: a name "A" gives "
// (A)".
std::string Name(const std::string& name) {
  return "    (" + name + ")";
}

// Each quantity has the range of its kind of value; the plain fields here are angles.
TValueRange RangeOf(TQuantity q) {
  switch (q) {
    case TQuantity::Length:
      return range::kPosition;
    case TQuantity::Force:
    case TQuantity::LineLoad:
      return range::kForce;
    case TQuantity::Moment:
      return range::kMoment;
    // Plain, and any quantity not named above, land here, so a plain field built through Number is
    // range-checked as an angle.
    default:
      return range::kAngle;
  }
}

// plainUnit is given only for the w angles, whose unit text comes from AngleUnit; the other fields
// leave it empty.
TNumberField Number(std::string name, std::string label, TQuantity q,
                    std::function<Real&(int)> value, std::string plainUnit = {}) {
  return {std::move(name), std::move(label), q, std::move(plainUnit), std::move(value), RangeOf(q)};
}

// Each case binds its lambdas to l, a reference into ws.model, so the returned TRecordKind is only
// good while ws and that list stay where they are.
TRecordKind RecordKind(Workspace& ws, int kind) {
  TShaftModel& m = ws.model;
  const TSettings& s = ws.settings;
  TRecordKind k;
  switch (kind) {
    case 1: {
      auto& l = m.PointForces;
      k.caption = Tr("Force de cisaillement ");
      k.formName = "TForm_ax9fq";
      k.helpNumber = help::PointForceDialog;
      // Reads the count at call time, so entries inserted or deleted after this point are still
      // seen.
      k.count = [&l] { return l.count; };
      // AngleUnit(s) is evaluated here, once, so the w field keeps the unit text of the settings
      // at the time the kind is built.
      k.numbers = {
          Number("Edit_F", Tr("Force de cisaillement F"), TQuantity::Force,
                 [&l](int i) -> Real& { return l[i].F; }),
          Number("Edit_x", Tr(kXLabel), TQuantity::Length, [&l](int i) -> Real& { return l[i].x; }),
          Number(
              "Edit_w", Tr(kWLabel), TQuantity::Plain, [&l](int i) -> Real& { return l[i].w; },
              AngleUnit(s))};
      // Returns a reference, so the dialog writes the designation straight into the entry.
      k.designation = [&l](int i) -> std::string& { return l[i].Name; };
      k.defaultDesignation = "F ";
      break;
    }
    case 2: {
      auto& l = m.LineLoads;
      k.caption = Tr("Charge linéaire ");
      k.formName = "TForm_ax9q";
      k.helpNumber = help::LineLoadDialog;
      k.count = [&l] { return l.count; };
      k.numbers = {Number("Edit_q", Tr("Charge linéaire q"), TQuantity::LineLoad,
                          [&l](int i) -> Real& { return l[i].q; }),
                   Number("Edit_x1", Tr("Application d'une force x1"), TQuantity::Length,
                          [&l](int i) -> Real& { return l[i].x1; }),
                   Number("Edit_x2", Tr("Application d'une force x2"), TQuantity::Length,
                          [&l](int i) -> Real& { return l[i].x2; }),
                   Number(
                       "Edit_w", Tr(kWLabel), TQuantity::Plain,
                       [&l](int i) -> Real& { return l[i].w; }, AngleUnit(s))};
      k.designation = [&l](int i) -> std::string& { return l[i].Name; };
      k.defaultDesignation = "q ";
      break;
    }
    case 3: {
      auto& l = m.BendingMoments;
      k.caption = Tr("Moment de flexion ");
      k.formName = "TForm_ax9mb";
      k.helpNumber = help::BendingMomentDialog;
      k.count = [&l] { return l.count; };
      k.numbers = {
          Number("Edit_Mb", Tr("Moment de flexion Mb"), TQuantity::Moment,
                 [&l](int i) -> Real& { return l[i].Mb; }),
          Number("Edit_x", Tr(kXLabel), TQuantity::Length, [&l](int i) -> Real& { return l[i].x; }),
          Number(
              "Edit_w", Tr(kWLabel), TQuantity::Plain, [&l](int i) -> Real& { return l[i].w; },
              AngleUnit(s))};
      k.designation = [&l](int i) -> std::string& { return l[i].Name; };
      k.defaultDesignation = "M ";
      break;
    }
    case 4: {
      auto& l = m.Torques;
      k.caption = Tr("Moment d'un couple ");
      k.formName = "TForm_ax9mt";
      k.helpNumber = help::TorqueDialog;
      k.count = [&l] { return l.count; };
      k.numbers = {Number("Edit_T", Tr("Moment d'un couple T"), TQuantity::Moment,
                          [&l](int i) -> Real& { return l[i].T; }),
                   Number("Edit_x", Tr(kXLabel), TQuantity::Length,
                          [&l](int i) -> Real& { return l[i].x; })};
      k.designation = [&l](int i) -> std::string& { return l[i].Name; };
      k.defaultDesignation = "T ";
      // Puts a "<" side button beside the T field; the handler below reacts only to it.
      k.addFields = [](Workspace&, Ui::TForm& form) { form.Field("Edit_T")->sideButton = "<"; };
      // "<" beside T: the torque that balances all the others.
      k.button = [&l](Workspace& w, Ui::TForm& form, TShownTexts& shown, int i,
                      const std::string& name) {
        // The other fields have no side button, and this guard ignores them.
        if (name != "Edit_T") return;
        // Adds up T of every entry except i and proposes the negative, so the torques sum to zero:
        // others of 100 and -30 give 70, and -70 is shown. A sum of exactly 0 shows 0, not -0.
        Real others = 0;
        // Entries are numbered from 1, so the loop runs 1..count; entry i is skipped whether or
        // not it is already counted.
        for (int j = 1; j <= l.count; ++j)
          if (j != i) others += l[j].T;
        shown.Show(w.settings, form, "Edit_T", TQuantity::Moment, others == 0 ? 0 : -others);
      };
      break;
    }
    // Kind 5, and any kind outside 1..4, edits the axial forces.
    default: {
      auto& l = m.AxialForces;
      k.caption = Tr("Force axiale ");
      k.formName = "TForm_ax9fx";
      k.helpNumber = help::AxialForceDialog;
      k.count = [&l] { return l.count; };
      k.numbers = {Number("Edit_Fx", Tr("Force axiale Fx"), TQuantity::Force,
                          [&l](int i) -> Real& { return l[i].Fx; }),
                   Number("Edit_x", Tr(kXLabel), TQuantity::Length,
                          [&l](int i) -> Real& { return l[i].x; })};
      k.designation = [&l](int i) -> std::string& { return l[i].Name; };
      k.defaultDesignation = "Fx ";
      break;
    }
  }
  return k;
}

}  // namespace

// The same description as the record dialog, returned as a form with its state instead of run
// modally.
std::unique_ptr<TEntryForm> LoadForm(Workspace& ws, int kind, int i) {
  return RecordForm(ws, RecordKind(ws, kind), i);
}

bool EditLoadRecord(Workspace& ws, int kind, int i) {
  return RunRecordDialog(ws, RecordKind(ws, kind), i);
}

void EditLoadList(Workspace& ws, int kind) {
  TShaftModel& m = ws.model;
  const TSettings& s = ws.settings;
  TListEditorSetup setup;
  // Set before the switch because it is the same for every kind: the list editor opens the record
  // dialog of entry i.
  setup.edit = [&ws, kind](int i) { return EditLoadRecord(ws, kind, i); };
  switch (kind) {
    case 1:
      setup.list = TModelList::PointForces;
      // The list editor's texts are code page 850, so every title and question goes through Oem
      // after translation.
      setup.title = Oem(Tr("forces de cisaillement"));
      setup.helpNumber = help::PointForceList;
      setup.insertQuestion = Oem(Tr("Insérer devant quelle force?"));
      setup.deleteQuestion = Oem(Tr("Choisir la force pour l'effacer  ..."));
      BindList(setup, m.PointForces);
      // Captures the model and settings by reference, so each redraw formats the current values in
      // the current units.
      setup.line = [&m, &s](int i) {
        const TPointForce& f = m.PointForces[i];
        return "F" + EntryNumber(i) + " =" + FormatForceSig(s, f.F) + ForceUnit(s) +
               "   x=" + FormatLengthSig(s, f.x) + LengthUnit(s) + "   w=" + FormatSig(s, f.w) +
               AngleUnit(s) + Name(f.Name);
      };
      break;
    case 2:
      setup.list = TModelList::LineLoads;
      setup.title = Oem(Tr("charges linéaires"));
      setup.helpNumber = help::LineLoadList;
      setup.insertQuestion = Oem(Tr("Insérer devant quelle charge?"));
      setup.deleteQuestion = Oem(Tr("choisir la charge pour l'effacer  ..."));
      BindList(setup, m.LineLoads);
      setup.line = [&m, &s](int i) {
        const TLineLoad& q = m.LineLoads[i];
        return "Q" + EntryNumber(i) + "=" + FormatLineLoadSig(s, q.q) + LineLoadUnit(s) +
               "  x1=" + FormatLengthSig(s, q.x1) + LengthUnit(s) +
               "   x2=" + FormatLengthSig(s, q.x2) + LengthUnit(s) + "   w=" + FormatSig(s, q.w) +
               AngleUnit(s) + Name(q.Name);
      };
      break;
    case 3:
      setup.list = TModelList::BendingMoments;
      setup.title = Oem(Tr("moments de flexion"));
      setup.helpNumber = help::BendingMomentList;
      setup.insertQuestion = Oem(Tr("Insérer devant quel moment?"));
      setup.deleteQuestion = Oem(Tr("choisir le moment pour l'effacer  ..."));
      BindList(setup, m.BendingMoments);
      setup.line = [&m, &s](int i) {
        const TBendingMomentLoad& b = m.BendingMoments[i];
        // The stored moment is divided by 1000 before formatting: a stored Mb of 250000 is listed
        // as 250 in MomentUnit. The record dialog's Mb field takes no such division here.
        return "M" + EntryNumber(i) + " =" + FormatMomentSig(s, b.Mb / 1000) + MomentUnit(s) +
               "    x=" + FormatLengthSig(s, b.x) + LengthUnit(s) + "   w=" + FormatSig(s, b.w) +
               AngleUnit(s) + "   (" + b.Name + ")";
      };
      break;
    case 4:
      setup.list = TModelList::Torques;
      setup.title = Oem(Tr("moments d'un couple"));
      setup.helpNumber = help::TorqueList;
      setup.insertQuestion = Oem(Tr("Insérer devant quel moment?"));
      setup.deleteQuestion = Oem(Tr("choisir le moment pour l'effacer  ..."));
      BindList(setup, m.Torques);
      setup.line = [&m, &s](int i) {
        const TTorqueLoad& t = m.Torques[i];
        // The same division by 1000 as the bending moments: a stored T of 40000 is listed as 40.
        return "Mt" + EntryNumber(i) + " =" + FormatMomentSig(s, t.T / 1000) + MomentUnit(s) +
               "      x =" + FormatLengthSig(s, t.x) + LengthUnit(s) + Name(t.Name);
      };
      break;
    default:
      setup.list = TModelList::AxialForces;
      setup.title = Oem(Tr("forces axiales"));
      setup.helpNumber = help::AxialForceList;
      setup.insertQuestion = Oem(Tr("Insérer devant quelle force axiale?"));
      setup.deleteQuestion = Oem(Tr("choisir force axial pour l'effacer  ..."));
      BindList(setup, m.AxialForces);
      setup.line = [&m, &s](int i) {
        const TAxialForceLoad& f = m.AxialForces[i];
        return "Fx" + EntryNumber(i) + " =" + FormatForceSig(s, f.Fx) + ForceUnit(s) +
               "    x=" + FormatLengthSig(s, f.x) + LengthUnit(s) + "     (" + f.Name + ")";
      };
      break;
  }
  // Loops over the list until OK, "Annuler" or an abort; each change goes straight into m through
  // the bound lambdas.
  RunListEditor(ws, setup);
}

}  // namespace zod9
