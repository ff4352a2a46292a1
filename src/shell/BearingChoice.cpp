/*
 * Lets the user pick a rolling bearing from a catalogue table and take it into one support of the
 * workspace model. ChooseSupportBearing asks for the type, then loops over ChooseBearing, which
 * browses the catalogue, copies the chosen row into the bearing and invalidates the results. After
 * each take it recalculates and offers the L10 life for confirmation when LifeComputable says the
 * life can be found. LifeComputable works on copies of the model and messages, so ws stays
 * untouched. ws.table is opened and closed within each ChooseBearing call, and
 * ws.messages.AbortFlag is checked after every dialog.
 */
#include "shell/BearingChoice.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Translation.h"
#include "calc/BearingLife.h"
#include "calc/BearingTypeName.h"
#include "calc/ClearanceTable.h"
#include "db/BearingRow.h"
#include "db/ClearFactors.h"
#include "db/TableAccess.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "shell/BrowseTable.h"
#include "shell/Calculation.h"
#include "shell/TableDialog.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

// Support code 3 names the supports left and right, any other code fixed and free; the letter
// comes from k, so k = 2 gives "B".
std::string SupportCaption(int supportCode, int k) {
  std::string caption;
  if (supportCode == 3)
    caption = k == 1 ? Tr("palier gauche") : Tr("palier droit");
  else
    caption = k == 1 ? Tr("palier fixe") : Tr("palier libre");
  return Oem(caption) + " " + static_cast<char>('A' + k - 1);
}

// k is 1-based and is not range-checked here: k = 2 returns s.xB.
Real SupportPosition(const TSupportSet& s, int k) {
  const Real x[] = {s.xA, s.xB, s.xC, s.xD, s.xE};
  return x[k - 1];
}

}  // namespace

// Wider values are not cut to six characters: 12345.6 gives seven.
std::string BoreKey(Real d) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.1Lf", d);
  return text;
}

bool LifeComputable(const Workspace& ws, int k, int supportCode, int arrangement, Real n, Real Fa,
                    Real Fr) {
  // An out-of-range k is refused before Bearings[k] is read.
  if (k < 1 || k > kSupportCount) return false;
  // A trial run on a copy of the model with fresh messages and boxes. The life counts as
  // computable only when that run succeeds, raises no error box and yields a positive L10.
  TShaftModel model = ws.model;
  TMessages messages;
  std::vector<std::string> boxes;
  const TCalcInputs inputs = CalcInputs(ws);
  return BearingLife({model, messages, inputs, boxes}, k, supportCode, arrangement, n,
                     std::fabs(Fa), std::fabs(Fr)) &&
         boxes.empty() && model.Supports.Bearings[k].L10 > 0;
}

bool ChooseBearing(Workspace& ws, int type, int k, int arrangement, int supportCode, bool take,
                   Real n, Real Fa, Real Fr, Real shaftDiameter, const TExtraColumn* extra) {
  // A type with no table name, or a bad k, takes nothing.
  const std::string table = BearingTable(type);
  if (table.empty() || k < 1 || k > kSupportCount) return false;
  OpenCatalogue(ws.table, ws, ws.settings, table);
  if (ws.messages.AbortFlag || !TableOpen(ws.table)) return false;
  const std::string title = Oem(Tr(" AX9+   Datenbank ")) + TrCp850(BearingTypeName(type)) + " ";
  const std::string caption = Oem(Placed(Tr("Lagerbelastung Fr = %1 N   Fa = %2 N "),
                                         {FormatSig(ws.settings, Fr), FormatSig(ws.settings, Fa)}));
  // The index is built on the second field so that FindKey can search by bore.
  BuildKeyIndex(ws.table, ws, ws.settings, FieldName(ws.table, 2), table);
  TRollingBearing& b = ws.model.Supports.Bearings[k];
  // A bearing of the same type that already came from the catalogue opens the browse at its own
  // record. Otherwise the browse starts at the row with the shaft's bore key, or at the first
  // record.
  if (b.BearingType == type && b.CatalogueCode != 0) {
    GoToRecordChecked(ws.table, ws, b.CatalogueCode);
  } else if (TableOpen(ws.table)) {
    FindKey(ws.table, ws, BoreKey(shaftDiameter));
    if (!KeyFound(ws.table)) GoToFirstRecord(ws.table, ws);
  }
  // The table is closed on every return after it was opened.
  if (ws.messages.AbortFlag || !BrowseTableMode(ws, title, caption, BearingTableHelp(type), "",
                                                take ? kPickMode : kViewMode, extra)) {
    CloseTable(ws.table, ws);
    return false;
  }
  // A browse from the database menu is a view: choosing a bearing is the
  // bearing command's business.
  if (!take) {
    CloseTable(ws.table, ws);
    return false;
  }
  // The row is read into a copy, so a failed read or an abort in ClearFactors leaves b unchanged.
  TRollingBearing chosen = b;
  const std::string fault = TakeBearingRow(ws.table, type, chosen);
  CloseTable(ws.table, ws);
  if (!fault.empty()) {
    // A row that cannot be read is not taken: the bearing stays as it was.
    ShowError(ws, fault);
    ws.messages.AbortFlag = true;
    return false;
  }
  // Only type 1 has its factors cleared against the loads.
  if (type == 1) {
    ClearFactors(ws, ws.settings.DbfDir, chosen, Fa, Fr);
    if (ws.messages.AbortFlag) return false;
  }
  b = chosen;
  ws.model.Modified = true;
  // The results and their messages were those of the bearing before.
  if (ws.model.ResultsValid) UndoDerivedLoads(ws.model);
  ws.model.ResultsValid = false;
  ClearErrors(ws);
  // Without operating data (viscosity, speed) the life is not known yet;
  // the bearing is taken all the same and evaluated once they are entered.
  if (LifeComputable(ws, k, supportCode, arrangement, n, Fa, Fr))
    BearingLife(ws, k, supportCode, arrangement, n, std::fabs(Fa), std::fabs(Fr));
  return true;
}

bool ChooseSupportBearing(Workspace& ws, int k,
                          const std::function<TExtraColumn(int type)>& extraFor) {
  TShaftModel& model = ws.model;
  TSupportSet& s = model.Supports;
  const int code = s.Kind;
  if (code == 1) {
    ShowMessageText(ws, Oem(Tr("calcul seulement pour 2 ou 3 appui mobile libre")));
    return false;
  }
  // Reactions are needed for Fr and Fa. They are recalculated only at help level 1 or higher;
  // otherwise the stored results are used as they are.
  if (!model.ResultsValid && ws.settings.HelpLevel >= 1) {
    if (!Calculate(ws, false)) return false;
    // Another bearing still waiting for its operating data is a finding,
    // not a cancel of this choice.
    ws.messages.AbortFlag = false;
  }
  if (ws.messages.AbortFlag) return false;
  const TShaftResults& r = ws.results;
  // The radial load is the reaction's magnitude; an axial load acts only on support A (k = 1).
  const Real Fr = std::fabs(r.Reaction[k]);
  const Real Fa = k == 1 ? r.AxialA : 0;
  const Real x = SupportPosition(s, k);
  const std::string caption = SupportCaption(code, k);

  for (int t = 1; t <= kBearingTypeCount; ++t) SetChoice(ws, t, TrCp850(BearingTypeName(t)));
  ws.messages.HelpNumber = help::BearingType;
  // The current type is preselected when it lies in 1..8; otherwise type 1 is.
  int type = s.Bearings[k].BearingType >= 1 && s.Bearings[k].BearingType <= 8
                 ? s.Bearings[k].BearingType
                 : 1;
  SelectFromList(ws, Oem(Tr("genre de palier pour ")) + caption, kBearingTypeCount, type);
  if (ws.messages.AbortFlag) return false;

  TExtraColumn extra;
  if (extraFor) extra = extraFor(type);
  bool taken = false;
  // Each pass browses again. A cancel returns whether an earlier pass already took a row, so that
  // row stays. Below help level 1 the loop stops after the first take, with no life check.
  for (;;) {
    if (!ChooseBearing(ws, type, k, s.BearingArrangement, code, true, model.Drive.Speed * 60, Fa,
                       Fr, DiameterOutAt(model, x), extra.text ? &extra : nullptr))
      return taken;
    taken = true;
    if (ws.settings.HelpLevel < 1) break;
    // The new bearing changes the reactions, so the results are invalidated and recalculated
    // before the life is asked about.
    if (model.ResultsValid) UndoDerivedLoads(model);
    model.ResultsValid = false;
    Calculate(ws, false);
    ws.messages.AbortFlag = false;
    // The life is shown only when it could be found: before the operating
    // data are entered there is nothing to show, and the bearing is kept.
    const Real n = model.Drive.Speed * 60;
    const Real FrNow = std::fabs(ws.results.Reaction[k]);
    const Real FaNow = k == 1 ? ws.results.AxialA : 0;
    if (!model.ResultsValid || model.Drive.Speed <= 0 ||
        !LifeComputable(ws, k, code, s.BearingArrangement, n, FaNow, FrNow))
      break;
    ws.messages.HelpNumber = help::BearingLifeQuestion;
    const TRollingBearing& b = s.Bearings[k];
    // L10 in millions of revolutions, divided by revolutions per hour. For example, L10 = 100 and
    // Speed = 25 give 1e8 / 90000, about 1111 hours.
    const Real hours = b.L10 * 1e6L / (model.Drive.Speed * 3600);
    const std::string question =
        Placed(Tr("durée de vie L10h = %1 heures  S dyn = %2   Continuer ?"),
               {FormatSig(ws.settings, hours), FormatSig(ws.settings, b.S)});
    // Yes keeps the bearing and ends the loop; No browses again.
    if (AskYesNoCancel(ws, Oem(question))) break;
    if (ws.messages.AbortFlag) return taken;
  }

  TRollingBearing& b = s.Bearings[k];
  b.BearingType = static_cast<Code>(type);
  // Types 6 and 8 ask whether the support becomes kind 3, then ask for the X or O arrangement.
  if ((type == 6 || type == 8) && s.Kind != 3) {
    const bool yes =
        AskYesNoCancel(ws, Oem(Tr("recevoir données pour \"Radial Thrust Bearing\" ?")));
    if (ws.messages.AbortFlag) return taken;
    if (yes) s.Kind = 3;
    SetChoice(ws, 1, Oem(Tr("X-disposition")));
    SetChoice(ws, 2, Oem(Tr("O-disposition")));
    ws.messages.HelpNumber = help::BearingArrangement;
    int arrangement = s.BearingArrangement == 2 ? 2 : 1;
    SelectFromList(ws, Oem(Tr("entrer direction de charge")), 2, arrangement);
    if (ws.messages.AbortFlag) return taken;
    s.BearingArrangement = static_cast<Code>(arrangement);
  }
  // For kind 3 the pitch diameter is the mean of D and d (D = 100 and d = 50 give 75). The angle
  // is catalogue value 14 for types 6 and 8, else 0. k = 1 stores both on A; any other k stores
  // them on B.
  if (s.Kind == 3) {
    if (model.ResultsValid) UndoDerivedLoads(model);
    model.ResultsValid = false;
    const Real pitch = (b.D + b.d) / 2;
    const Real angle = type == 6 || type == 8 ? b.CatalogueValue(14) : 0;
    (k == 1 ? s.PitchDiaA : s.PitchDiaB) = pitch;
    (k == 1 ? s.AngleA : s.AngleB) = angle;
  }
  model.Modified = true;
  return taken;
}

}  // namespace zod9
