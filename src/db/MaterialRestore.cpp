#include "db/MaterialRestore.h"

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/Translation.h"
#include "config/Settings.h"
#include "db/Din743Material.h"
#include "db/DynamicStrength.h"
#include "db/FieldValues.h"
#include "db/MaterialRows.h"
#include "db/TableAccess.h"
#include "messages/Messages.h"
#include "platform/UserIo.h"

namespace zod9 {

namespace {

// The record holding the material, 0 when none does.
int FindMaterialRecord(TOpenTable& table, const TUserIo& io, const TMaterial& mat, int keyColumn) {
  const int count = RecordCount(table);
  const std::string& key = mat.Rux3Key;
  auto holds = [&](int r) {
    GoToRecord(table, io, r);
    return TableOpen(table) && FieldCut(table, keyColumn, 15) == key;
  };
  // Without a key the record number alone names the material; the table must
  // stand on it before the row is read.
  if (mat.RecordNo >= 1 && mat.RecordNo <= count) {
    if (key.empty()) {
      GoToRecord(table, io, mat.RecordNo);
      if (TableOpen(table)) return mat.RecordNo;
    } else if (holds(mat.RecordNo)) {
      return mat.RecordNo;
    }
  }
  for (int r = 1; !key.empty() && r <= count && TableOpen(table); ++r)
    if (holds(r)) return r;
  return 0;
}

// The strengths a file does not carry must not come from the model read before.
void ClearStrengths(TMaterial& mat) {
  for (Real* v : {&mat.Rm, &mat.Re, &mat.SigmaBF, &mat.TauTF, &mat.SigmaW, &mat.SigmaBW, &mat.TauW,
                  &mat.SigmaSch, &mat.SigmaBSch, &mat.TauSch, &mat.SigmaZdW, &mat.TauTW})
    *v = 0;
}

}  // namespace

void RestoreMaterial(TOpenTable& table, const TUserIo& io, const TSettings& settings,
                     TMaterial& mat) {
  const int source = mat.MaterialSource;
  io.messages.CatalogueFault.clear();
  if (source != 1 && source != 3 && source != 4) return;
  // Neither a record nor a key: the material was never taken from a table
  // (the start template's), so there is nothing to look up or to miss.
  if (mat.RecordNo <= 0 && mat.Rux3Key.empty()) {
    ClearStrengths(mat);
    return;
  }
  const std::string name = source == 1 ? "ax9wst" : (source == 3 ? "rux3base" : "mat_743");
  const std::string what = Oem(Tr("Matériau ")) + mat.Name + " (" + mat.Rux3Key + ") : ";
  // The file was read; a table problem must not turn that into a cancel.
  const bool abortBefore = io.messages.AbortFlag;
  if (!FileExists(DirWithSlash(settings.DbfDir) + name + ".dbf")) {
    ClearStrengths(mat);
    ShowError(io, what + Oem(Placed(Tr("table %1.dbf introuvable"), {name})));
    io.messages.CatalogueFault = "Fatal  : " + name + ".dbf introuvable !";
    return;
  }
  OpenCatalogue(table, io, settings, name);
  const int record = TableOpen(table) ? FindMaterialRecord(table, io, mat, source == 4 ? 2 : 1) : 0;
  if (record == 0) {
    const bool opened = TableOpen(table);
    CloseTable(table, io);
    io.messages.AbortFlag = abortBefore;
    ClearStrengths(mat);
    if (opened) {
      ShowError(io, what + Oem(Placed(Tr("introuvable dans %1.dbf"), {name})));
      // Its strengths are unknown, not 0: the calculation must not go on.
      const std::string key = mat.Rux3Key.empty() ? "" : " " + mat.Rux3Key;
      io.messages.CatalogueFault =
          "Fatal  : " + name + ".dbf #" + std::to_string(mat.RecordNo) + key + " introuvable !";
    } else {
      // A table that could not be read leaves the strengths unknown.
      io.messages.CatalogueFault = "Fatal  : " + name + ".dbf illisible !";
    }
    return;
  }
  TMaterial row = mat;
  std::string fault;
  if (source == 1) fault = ReadListMaterialRow(table, row);
  if (source == 3) fault = ReadRux3BaseRow(table, row);
  if (source == 4) {
    fault = ReadDin743Row(table, row);
    DeriveDin743Strengths(row);
  }
  CloseTable(table, io);
  if (!fault.empty()) {
    io.messages.AbortFlag = abortBefore;
    ClearStrengths(mat);
    io.messages.CatalogueFault = fault;
    return;
  }
  if (source != 4) LookupDynamicValues(table, io, settings, row);
  io.messages.AbortFlag = abortBefore;
  // Strengths only: what the file stores (name, E, G, density, ηk) stays as stored.
  mat.MaterialNumber = row.MaterialNumber;
  mat.RecordNo = record;
  mat.Rm = row.Rm;
  mat.Re = row.Re;
  mat.SigmaBF = row.SigmaBF;
  mat.TauTF = row.TauTF;
  mat.SigmaW = row.SigmaW;
  mat.SigmaBW = row.SigmaBW;
  mat.TauW = row.TauW;
  mat.SigmaSch = row.SigmaSch;
  mat.SigmaBSch = row.SigmaBSch;
  mat.TauSch = row.TauSch;
  mat.Din743Type = row.Din743Type;
  mat.Din743Designation = row.Din743Designation;
  mat.SigmaZdW = row.SigmaZdW;
  mat.TauTW = row.TauTW;
}

}  // namespace zod9
