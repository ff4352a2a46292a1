#include "shell/editor/BearingEntry.h"

#include <cmath>
#include <map>
#include <utility>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "calc/BearingLife.h"
#include "calc/BearingTypeName.h"
#include "calc/Calculate.h"
#include "calc/ModifiedLifeFactor.h"
#include "db/BearingRow.h"
#include "db/TableAccess.h"
#include "messages/HelpNumbers.h"
#include "messages/MessageKinds.h"
#include "messages/Messages.h"
#include "model/FormFields.h"
#include "platform/ValuePrompts.h"
#include "shell/BearingChoice.h"
#include "shell/Calculation.h"
#include "shell/OperatingData.h"
#include "shell/TableDialog.h"
#include "shell/Workspace.h"
#include "shell/edit/EntryFormState.h"

namespace zod9 {

namespace {

const char* const kTypeField = "Edit_type";
const char* const kDesignationField = "Edit_designation";
const char* const kCatalogueButton = "Button_catalogue";
const char* const kRemoveButton = kRemoveBearingButton;
const char* const kA23Mode = "RadioGroup_a23";
const char* const kReliability = "RadioGroup_reliability";
// The inputs of the aISO method: the cleanliness level (the first choice:
// ec entered), ec and the fatigue load limit entered by hand.
const char* const kContamination = "RadioGroup_contamination";
const char* const kEcField = "Edit_ec";
const char* const kCuField = "Edit_cu";
// The number fields in the order of TOperatingNumber, named as in the dialog.
const char* const kNumberFields[kOpNumberCount] = {"Edit_frmin", "Edit_n", "Edit_theta",
                                                   "Edit_viscosity", "Edit_a23"};
const char* const kReliabilities[6] = {"90% (a1=1.00)", "95% (a1=0.62)", "96% (a1=0.53)",
                                       "97% (a1=0.44)", "98% (a1=0.33)", "99% (a1=0.21)"};

// The life column's title: the symbol of the report's nominal life in hours.
const char* const kLifeColumnTitle = "L10h";

std::string SupportName(const TShaftModel& m, int k) {
  if (m.Supports.Kind == 3) return Tr(k == 1 ? "palier gauche" : "palier droit");
  const char* names[] = {"palier fixe A", "palier libre B", "palier libre C", "palier libre D",
                         "palier libre E"};
  return Tr(names[k - 1]);
}

// What the form keeps between its callbacks.
struct TBearingForm : TEntryFormState {
  TBearingForm(Workspace& w, int support) : ws(w), k(support) {}
  Workspace& ws;
  int k;
  TOperatingTexts shown;  // the operating data as last shown
  // The a23 the "<" button proposed, exact, while its text stands in the field.
  std::string proposedText;
  Real proposedA23 = 0;

  TOperatingTexts Typed(const Ui::TForm& form) const {
    TOperatingTexts t;
    for (int i = 0; i < kOpNumberCount; ++i)
      t.numbers[static_cast<size_t>(i)] = form.Field(kNumberFields[i])->text;
    const int mode = form.Field(kA23Mode)->choice;
    t.a23Mode = mode == 2 || mode == kModifiedLifeMode ? mode : 1;
    const int reliability = form.Field(kReliability)->choice;
    t.reliability = reliability >= 1 && reliability <= 6 ? reliability : 1;
    return t;
  }

  void ShowBearing(Ui::TForm& form) const {
    const TSettings& s = ws.settings;
    const TRollingBearing& b = ws.model.Supports.Bearings[k];
    const bool defined = !b.Designation.empty();
    form.Field(kTypeField)->text =
        defined ? ToDisplayText(s, TrCp850(BearingTypeName(b.BearingType))) : std::string();
    form.Field(kDesignationField)->text = defined ? ToDisplayText(s, b.Designation) : std::string();
    form.Field(kRemoveButton)->enabled = defined;
  }

  void ShowA23Mode(Ui::TForm& form) const {
    const int mode = form.Field(kA23Mode)->choice;
    Ui::TFormField* a23 = form.Field(kNumberFields[kOpA23]);
    a23->enabled = mode == 2;
    a23->sideEnabled = mode != kModifiedLifeMode;
    const bool iso = mode == kModifiedLifeMode;
    Ui::TFormField* level = form.Field(kContamination);
    level->visible = iso;
    Ui::TFormField* ec = form.Field(kEcField);
    ec->visible = iso;
    ec->enabled = level->choice == 1;
    form.Field(kCuField)->visible = iso;
  }

  // The aISO inputs of the bearing as the fields show them.
  TShownTexts isoShown;
  void ShowModifiedLife(Ui::TForm& form) {
    const TSettings& s = ws.settings;
    const TBearingModifiedLife& iso = ws.model.Supports.Bearings[k].ModifiedLife;
    const int level = iso.ContaminationLevel;
    form.Field(kContamination)->choice =
        level >= 0 && level <= kContaminationLevels ? level + 1 : 1;
    isoShown.Show(s, form, kEcField, TQuantity::Plain, iso.EcEntered);
    isoShown.Show(s, form, kCuField, TQuantity::Force, iso.CuEntered);
    form.Field(kCuField)->unit = QuantityUnit(s, TQuantity::Force);
  }

  // Why the aISO inputs cannot be taken (code page 850), empty when they can.
  std::string ModifiedLifeRefusal(const Ui::TForm& form) const {
    const TSettings& s = ws.settings;
    if (isoShown.Changed(form, kEcField)) {
      Real ec = 0;
      if (!TryParseReal(form.Field(kEcField)->text, ec) || !(ec >= 0 && ec <= 1))
        return "ec : " + ValidRangeText("0", "1");
    }
    if (isoShown.Changed(form, kCuField)) {
      Real cu = 0;
      if (!TryParseReal(form.Field(kCuField)->text, cu) || !std::isfinite(cu) || cu < 0)
        return "Cu : " + ValidRangeText("0", FormatQuantity(s, TQuantity::Force, 1e10L));
    }
    return {};
  }

  void StoreModifiedLife(const Ui::TForm& form, TBearingModifiedLife& iso) const {
    const TSettings& s = ws.settings;
    const int level = form.Field(kContamination)->choice - 1;
    if (level >= 0 && level <= kContaminationLevels) iso.ContaminationLevel = level;
    if (isoShown.Changed(form, kEcField))
      iso.EcEntered = isoShown.Read(s, form, kEcField, TQuantity::Plain);
    if (isoShown.Changed(form, kCuField))
      iso.CuEntered = isoShown.Read(s, form, kCuField, TQuantity::Force);
  }

  // Shows the model's operating data in the fields the user left alone; a
  // field with a typed text keeps it (with all set, every field is shown).
  void ShowOperating(Ui::TForm& form, bool all) {
    const TSettings& s = ws.settings;
    const TOperatingTexts now = ShowOperatingData(s, ws.model, k);
    for (int i = 0; i < kOpNumberCount; ++i) {
      const size_t n = static_cast<size_t>(i);
      Ui::TFormField* field = form.Field(kNumberFields[i]);
      if (all || field->text == shown.numbers[n]) {
        field->text = now.numbers[n];
        shown.numbers[n] = now.numbers[n];
      }
      field->unit = OperatingUnit(s, i);
    }
    if (all) {
      form.Field(kA23Mode)->choice = now.a23Mode;
      form.Field(kReliability)->choice = now.reliability;
      shown.a23Mode = now.a23Mode;
      shown.reliability = now.reliability;
      proposedText.clear();
      ShowModifiedLife(form);
    }
    ShowA23Mode(form);
  }

  // The results belong to the model before this change.
  void Changed() {
    TShaftModel& m = ws.model;
    m.Modified = true;
    if (m.ResultsValid) UndoDerivedLoads(m);
    m.ResultsValid = false;
  }

  void ProposeA23(Ui::TForm& form) {
    TShaftModel copy = ws.model;
    StoreOperatingData(ws.settings, copy, k, shown, Typed(form));
    TMessages messages;
    std::vector<std::string> boxes;
    const TCalcInputs inputs = CalcInputs(ws);
    proposedA23 = ComputedA23({copy, messages, inputs, boxes}, k);
    for (const std::string& box : boxes) ShowError(ws, box);
    proposedText = FormatSig(ws.settings, proposedA23);
    form.Field(kNumberFields[kOpA23])->text = proposedText;
  }

  void RemoveBearing() {
    TRollingBearing& b = ws.model.Supports.Bearings[k];
    if (b.Designation.empty() && b.CatalogueCode == 0 && b.d == 0) return;
    // As the bearing menu clears the bearings: the operating data stay.
    b.CatalogueCode = 0;
    b.Designation.clear();
    b.d = 0;
    Changed();
  }

  // False with the refusal said when a changed value is not accepted.
  bool Accept(Ui::TForm& form) {
    const TSettings& s = ws.settings;
    const TOperatingTexts typed = Typed(form);
    for (int i = 0; i <= kOpNumberCount; ++i) {
      const std::string refusal =
          i < kOpNumberCount ? OperatingRefusal(s, i, shown, typed) : ModifiedLifeRefusal(form);
      if (refusal.empty()) continue;
      // In place the editor says it under the fields; a dialog says it even
      // with error boxes switched off: the field cannot be left otherwise.
      this->refusal = refusal;
      if (inPlace) return false;
      ws.ui.Beep();
      ws.ui.ShowBox(TBoxKind::Error, ToDisplayText(s, TrCp850("Erreur : ")),
                    ToDisplayText(s, refusal));
      return false;
    }
    TShaftModel& m = ws.model;
    const TRollingBearing before = m.Supports.Bearings[k];
    const Real speedBefore = m.Drive.Speed;
    StoreOperatingData(s, m, k, shown, typed);
    TRollingBearing& b = m.Supports.Bearings[k];
    if (!proposedText.empty() && typed.numbers[kOpA23] == proposedText) b.a23 = proposedA23;
    StoreModifiedLife(form, b.ModifiedLife);
    const TBearingModifiedLife& iso = b.ModifiedLife;
    const TBearingModifiedLife& isoBefore = before.ModifiedLife;
    const bool changed =
        b.FrMin != before.FrMin || b.Theta != before.Theta || b.NuN != before.NuN ||
        b.a23 != before.a23 || b.A23Mode != before.A23Mode || b.Reliability != before.Reliability ||
        m.Drive.Speed != speedBefore || iso.ContaminationLevel != isoBefore.ContaminationLevel ||
        iso.EcEntered != isoBefore.EcEntered || iso.CuEntered != isoBefore.CuEntered;
    if (changed) Changed();
    ShowOperating(form, true);
    return true;
  }
};

Ui::TFormField ChoiceField(std::string name, std::string label, std::vector<std::string> items) {
  Ui::TFormField f;
  f.kind = Ui::TFieldKind::Choice;
  f.name = std::move(name);
  f.label = std::move(label);
  f.choices = std::move(items);
  return f;
}

// The axial load the calculation gives bearing k: A's and B's axial
// reactions, none at the other supports.
Real AxialLoad(const TShaftResults& r, int k) {
  return k == 1 ? r.AxialA : (k == 2 ? r.AxialB : 0);
}

// The first fatal message of a run, else its first message.
std::string RunFault(const TCalculation& run) {
  const std::vector<TRunMessage> list = RunMessages(run);
  for (const TRunMessage& m : list)
    if (m.severity == "fatal") return m.text;
  if (!list.empty()) return list.front().text;
  if (!run.errorBoxes.empty()) return run.errorBoxes.front();
  return OemTr("pas de résultats du calcul");
}

// Evaluates candidate c in place of bearing k of the calculated model.
void EvaluateCandidate(TShaftModel& calculated, const TShaftResults& r, const TCalcInputs& inputs,
                       int k, TBearingCandidate& c) {
  TRollingBearing& slot = calculated.Supports.Bearings[k];
  const TRollingBearing kept = slot;
  slot = c.bearing;
  // Results of the bearing the row was taken over must not pass for its own.
  slot.L10 = slot.Lna = slot.P = slot.P0 = slot.S = slot.S0 = 0;
  TMessages messages;
  std::vector<std::string> boxes;
  const TSupportSet& s = calculated.Supports;
  const Real n = calculated.Drive.Speed * 60;
  const bool done =
      BearingLife({calculated, messages, inputs, boxes}, k, s.Kind, s.BearingArrangement, n,
                  std::fabs(AxialLoad(r, k)), std::fabs(r.Reaction[k]));
  const TRollingBearing& b = calculated.Supports.Bearings[k];
  if (done && boxes.empty() && n > 0 && b.L10 > 0 && std::isfinite(b.L10)) {
    c.lifeKnown = true;
    // As the report turns millions of revolutions into hours.
    c.l10h = b.L10 * 1e6L / n / 60;
    c.lnah = b.Lna * 1e6L / n / 60;
  } else if (!boxes.empty()) {
    c.reason = boxes.front();
  } else if (messages.ErrorCount > 0) {
    c.reason = messages.FullError(messages.ErrorCount);
  } else {
    c.reason = Oem("Keine Kräfte definiert !");
  }
  slot = kept;
}

// What a choice of the row sets beside the bearing under the radial thrust
// arrangement: the support's pressure angle and mean diameter.
void TakeThrustGeometry(TSupportSet& s, int k, const TRollingBearing& b) {
  const Real pitch = (b.D + b.d) / 2;
  const Real angle = b.BearingType == 6 || b.BearingType == 8 ? b.CatalogueValue(14) : 0;
  (k == 1 ? s.PitchDiaA : s.PitchDiaB) = pitch;
  (k == 1 ? s.AngleA : s.AngleB) = angle;
}

bool SameBearing(const TRollingBearing& a, const TRollingBearing& b) {
  return a.BearingType == b.BearingType && TrimBlanks(a.Designation) == TrimBlanks(b.Designation);
}

std::string LifeText(const TSettings& s, const TBearingCandidate& c) {
  // A leading blank aligns the number right, as the table's numbers.
  return c.lifeKnown ? " " + FormatSig(s, c.l10h) : ShownMessage(c.reason);
}

}  // namespace

int BearingSupportCount(const TShaftModel& model) {
  const int kind = model.Supports.Kind;
  if (kind == 2 || kind == 3) return 2;
  if (kind >= 4 && kind <= 6) return kind - 1;
  return 0;
}

std::unique_ptr<TEntryForm> BearingEntryForm(Workspace& ws, int k) {
  if (k < 1 || k > BearingSupportCount(ws.model)) return nullptr;
  const TSettings& s = ws.settings;
  auto entry = std::make_unique<TEntryForm>();
  auto state = std::make_shared<TBearingForm>(ws, k);
  TBearingForm* st = state.get();
  // Kept as the base, as every entry form's state.
  entry->state = std::static_pointer_cast<void>(std::shared_ptr<TEntryFormState>(state));
  Ui::TForm& form = entry->form;
  form.name = kBearingFormName;
  form.caption = DialogText(s, SupportName(ws.model, k));
  form.helpNumber = help::OperatingData;
  form.spin = false;
  form.units = false;

  Ui::TFormField type = EditField(kTypeField, DialogText(s, Tr("genre de palier")));
  type.enabled = false;
  Ui::TFormField designation = EditField(kDesignationField, DialogText(s, Tr("désignation")));
  designation.enabled = false;
  form.fields = {type, designation,
                 ButtonField(kCatalogueButton, DialogText(s, Tr("Catalogue..."))),
                 ButtonField(kRemoveButton, DialogText(s, Tr("Retirer le palier")))};
  for (int i = 0; i < kOpNumberCount; ++i) {
    if (i == kOpA23) {
      form.fields.push_back(ChoiceField(
          kA23Mode, DialogText(s, Tr("coefficient de lubrifiants et de materiau a23")),
          {DialogText(s, Tr("Calcul d'après SKF (sans additive EP)")),
           DialogText(s, Tr("Input manuel")), DialogText(s, Tr("aISO d'après ISO 281:2007"))}));
    }
    Ui::TFormField field = EditField(kNumberFields[i], OperatingLabel(s, i));
    if (i == kOpA23) field.sideButton = "<";
    form.fields.push_back(field);
  }
  {
    std::vector<std::string> levels = {DialogText(s, Tr("ec entré"))};
    for (int level = 1; level <= kContaminationLevels; ++level)
      levels.push_back(DialogText(s, Tr(ContaminationLevelName(level))));
    form.fields.push_back(
        ChoiceField(kContamination, DialogText(s, Tr("propreté du lubrifiant")), levels));
    form.fields.push_back(EditField(kEcField, DialogText(s, Tr("facteur de contamination ec"))));
    form.fields.push_back(
        EditField(kCuField, DialogText(s, Tr("limite de fatigue Cu (0 : Pu du catalogue)"))));
  }
  form.fields.push_back(ChoiceField(kReliability, DialogText(s, Tr("probabilité d'apparition")),
                                    {std::begin(kReliabilities), std::end(kReliabilities)}));
  st->ShowBearing(form);
  st->ShowOperating(form, true);

  form.onButton = [st](Ui::TForm& f, const std::string& name) {
    if (name == kCatalogueButton) {
      ChooseBearingForSupport(st->ws, st->k);
      st->ws.messages.AbortFlag = false;
      st->ShowBearing(f);
      st->ShowOperating(f, false);
    } else if (name == kRemoveButton) {
      st->RemoveBearing();
      st->ShowBearing(f);
    } else if (name == kNumberFields[kOpA23]) {
      st->ProposeA23(f);
    }
  };
  form.onChange = [st](Ui::TForm& f, const std::string& name) {
    if (name == kA23Mode || name == kContamination) st->ShowA23Mode(f);
  };
  form.onAccept = [st](Ui::TForm& f) { return st->Accept(f); };
  return entry;
}

std::vector<TBearingCandidate> BearingCandidates(Workspace& ws, int k, int type) {
  std::vector<TBearingCandidate> list;
  const TShaftModel& model = ws.model;
  const std::string tableName = BearingTable(type);
  if (k < 1 || k > BearingSupportCount(model) || tableName.empty()) return list;
  // A catalogue that is not there is said by the choice that follows.
  if (!FileExists(DirWithSlash(ws.settings.DbfDir) + tableName + ".dbf")) return list;
  const TSupportSet& supports = model.Supports;
  const Real x[] = {supports.xA, supports.xB, supports.xC, supports.xD, supports.xE};
  const std::string bore = BoreKey(DiameterOutAt(model, x[k - 1]));

  // The rows take the support's operating data over, as a choice does. A
  // deep groove ball bearing keeps the clearance of the one it replaces, or
  // its factors entered by hand; otherwise the normal clearance stands in
  // for the question the choice asks.
  const TRollingBearing& now = supports.Bearings[k];
  const bool handFactors = now.BearingType == 1 && now.Clearance == 1 && !now.Designation.empty();
  int clearance = now.Clearance;
  if (!handFactors && (clearance < kFirstClearance || clearance > kLastClearance)) clearance = 2;
  TCalcInputs inputs = CalcInputs(ws);
  if (type == 1 && !handFactors) {
    TClearanceTable& table = inputs.clearanceTables[static_cast<size_t>(clearance)];
    if (table.state == TClearanceTable::TState::NotRead)
      table = ReadClearanceTable(ws.settings.DbfDir, clearance);
  }

  TMessages tableMessages;
  const TUserIo io{ws.ui, tableMessages, ws.settings};
  TOpenTable table;
  OpenCatalogue(table, io, ws.settings, tableName);
  if (!TableOpen(table)) return list;
  for (int n = 1; n <= RecordCount(table) && TableOpen(table); ++n) {
    bool deleted = false;
    try {
      deleted = table.tzdbf->DeletedAt(n);
    } catch (const TDbfError&) {
      deleted = true;
    }
    if (deleted) continue;
    GoToRecord(table, io, n);
    if (!TableOpen(table)) break;
    TBearingCandidate c;
    c.record = n;
    c.bearing = now;
    if (!TakeBearingRow(table, type, c.bearing).empty()) continue;
    if (BoreKey(c.bearing.d) != bore) continue;
    if (type == 1) {
      c.bearing.Clearance = static_cast<Code>(clearance);
      if (handFactors) {
        c.bearing.X = now.X;
        c.bearing.Y = now.Y;
      }
    }
    list.push_back(std::move(c));
  }
  if (TableOpen(table)) CloseTable(table, io);
  if (list.empty()) return list;

  const TCalculation base = Calculate(model, inputs);
  TShaftModel calculated = base.model;
  for (TBearingCandidate& c : list) {
    if (supports.Kind == 3 && !SameBearing(c.bearing, now)) {
      // Under the radial thrust arrangement the row's geometry moves the
      // axial reactions: the model is calculated with it.
      TShaftModel variant = model;
      variant.Supports.Bearings[k] = c.bearing;
      TakeThrustGeometry(variant.Supports, k, c.bearing);
      TCalculation run = Calculate(variant, inputs);
      if (!run.completed) {
        c.reason = RunFault(run);
        continue;
      }
      EvaluateCandidate(run.model, run.results, inputs, k, c);
      continue;
    }
    if (!base.completed) {
      c.reason = RunFault(base);
      continue;
    }
    EvaluateCandidate(calculated, base.results, inputs, k, c);
  }
  return list;
}

bool ChooseBearingForSupport(Workspace& ws, int k) {
  if (k < 1 || k > BearingSupportCount(ws.model)) return false;
  auto lifeColumn = [&ws, k](int type) {
    std::map<int, std::string> lives;
    for (const TBearingCandidate& c : BearingCandidates(ws, k, type))
      lives[c.record] = LifeText(ws.settings, c);
    TExtraColumn column;
    column.title = kLifeColumnTitle;
    column.text = [lives = std::move(lives)](int record) {
      const auto found = lives.find(record);
      return found == lives.end() ? std::string() : found->second;
    };
    return column;
  };
  return ChooseSupportBearing(ws, k, lifeColumn);
}

}  // namespace zod9
