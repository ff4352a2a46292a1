#include "shell/edit/MaterialChoice.h"

#include <algorithm>

#include "base/CodePage.h"
#include "base/Translation.h"
#include "cad/MaterialDataSheet.h"
#include "db/Din743Material.h"
#include "db/DynamicStrength.h"
#include "db/FieldValues.h"
#include "db/MaterialRows.h"
#include "db/TableAccess.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "platform/ValuePrompts.h"
#include "shell/BrowseTable.h"
#include "shell/Workspace.h"
#include "shell/edit/MaterialDialog.h"

namespace zod9 {

namespace {

// Opens the table on the record last chosen and lets the user pick a row;
// false (table closed) when the table is missing or the browse cancelled.
bool PickRow(Workspace& ws, const char* table, int code, const TMaterial& mat, bool seekNumber) {
  OpenCatalogue(ws.table, ws, ws.settings, table);
  if (ws.messages.AbortFlag || !TableOpen(ws.table)) return false;
  bool found = false;
  if (seekNumber) {
    BuildKeyIndex(ws.table, ws, ws.settings, FieldName(ws.table, 1), table);
    std::string key = mat.MaterialNumber.substr(0, 9);
    key.resize(9, ' ');
    if (TableOpen(ws.table)) FindKey(ws.table, ws, key);
    found = TableOpen(ws.table) && KeyFound(ws.table);
  }
  if (!found && mat.RecordNo > 0) GoToRecordChecked(ws.table, ws, mat.RecordNo);
  if (ws.messages.AbortFlag ||
      !BrowseTable(ws, Oem(Tr("choix de materiaux")), "", MaterialTableHelp(code))) {
    CloseTable(ws.table, ws);
    return false;
  }
  return true;
}

// A row that cannot be read is not taken: it is said, and the choice ends.
bool Refused(Workspace& ws, const std::string& fault) {
  if (fault.empty()) return false;
  CloseTable(ws.table, ws);
  ShowError(ws, fault);
  ws.messages.AbortFlag = true;
  return true;
}

bool FromList(Workspace& ws, TMaterial& mat, std::string& remark) {
  if (!PickRow(ws, "ax9wst", 1, mat, false)) return false;
  if (Refused(ws, ReadListMaterialRow(ws.table, mat))) return false;
  remark = FieldCut(ws.table, 9, 35);
  mat.RecordNo = CurrentRecordNumber(ws.table);
  CloseTable(ws.table, ws);
  LookupDynamicValues(ws.table, ws, ws.settings, mat);
  return !ws.messages.AbortFlag;
}

bool FromRux3(Workspace& ws, TMaterial& mat, std::string& remark) {
  if (!PickRow(ws, "rux3base", 3, mat, true)) return false;
  if (Refused(ws, ReadRux3BaseRow(ws.table, mat))) return false;
  remark = FieldCut(ws.table, 12, 35);
  mat.RecordNo = CurrentRecordNumber(ws.table);
  CloseTable(ws.table, ws);
  LookupDynamicValues(ws.table, ws, ws.settings, mat);
  return !ws.messages.AbortFlag;
}

bool FromDin743(Workspace& ws, TMaterial& mat) {
  if (!PickRow(ws, "mat_743", 4, mat, false)) return false;
  if (Refused(ws, ReadDin743Row(ws.table, mat))) return false;
  mat.RecordNo = CurrentRecordNumber(ws.table);
  CloseTable(ws.table, ws);
  ReadRoughness(ws, Oem(Tr("Oberflächenrauheit Rz")), mat.Rz, 0.1L, 10000);
  if (ws.messages.AbortFlag) return false;
  ReadReal(ws, Oem(Tr("Faktor Oberflächenverfestigung Kv")), mat.Kv, 1, 5);
  if (ws.messages.AbortFlag) return false;
  DeriveDin743Strengths(mat);
  return true;
}

}  // namespace

void ChooseMaterial(Workspace& ws) {
  TShaftModel& model = ws.model;
  int source = std::clamp<int>(model.Material.MaterialSource, 1, 4);
  if (model.Settings.StressMode == 4) {
    source = 4;
  } else {
    SetChoice(ws, 1, Oem(Tr("choisir les charactéristiques de materiau de la liste")));
    SetChoice(ws, 2, Oem(Tr("entrer les charactéristiques de materiau")));
    SetChoice(ws, 3, Oem(Tr("RUX3 base de données de materiau")));
    SetChoice(ws, 4, "DIN 743");
    SelectFromList(ws, Oem(Tr("input de materiaux")), 4, source);
    if (ws.messages.AbortFlag) return;
  }

  TMaterial mat = model.Material;
  // The alpha 0 of the last run is the calculation's; the entered one is kept.
  if (model.DerivedMark.active) mat.Alpha0 = model.DerivedMark.alpha0;
  std::string remark;
  bool taken = false;
  // The fault of the material's catalogues goes with the material: kept when
  // the choice is cancelled, the new material's own (if any) when it is taken.
  const std::string faultBefore = ws.messages.CatalogueFault;
  ws.messages.CatalogueFault.clear();
  switch (source) {
    case 1:
      taken = FromList(ws, mat, remark);
      break;
    case 2:
      // Free input: no table stands behind the strengths.
      mat.Rm = mat.Re = 0;
      taken = EditMaterialFields(ws, mat);
      break;
    case 3:
      taken = FromRux3(ws, mat, remark);
      break;
    default:
      taken = FromDin743(ws, mat);
      break;
  }
  // A row of the program's list or of the RUX3 base is shown for review;
  // its "Annuler" keeps the material as it was.
  if (taken && (source == 1 || source == 3)) taken = EditMaterialFields(ws, mat);
  if (!taken) {
    ws.messages.CatalogueFault = faultBefore;
    return;
  }
  // The key the material is found again by when its file is read.
  if (source != 2) mat.Rux3Key = mat.MaterialNumber;
  mat.MaterialSource = static_cast<Code>(source);
  if (model.ResultsValid) UndoDerivedLoads(model);
  model.Material = mat;
  model.ResultsValid = false;
  model.Modified = true;
  if (source != 2) DrawMaterialDataSheet(ws, mat, remark);
}

}  // namespace zod9
