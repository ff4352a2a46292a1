#include "db/DynamicStrength.h"

#include "base/Paths.h"
#include "config/Settings.h"
#include "db/FieldValues.h"
#include "db/TableAccess.h"
#include "messages/Messages.h"
#include "platform/UserIo.h"

namespace zod9 {

void LookupDynamicValues(TOpenTable& table, const TUserIo& io, const TSettings& settings,
                         TMaterial& mat) {
  // Without the table the fatigue strengths are unknown: the calculation
  // must not go on as if they were 0.
  const std::string fault = "Fatal  : rux3dyn.dbf illisible !";
  io.messages.CatalogueFault.clear();
  if (!FileExists(DirWithSlash(settings.DbfDir) + "rux3dyn.dbf")) {
    io.messages.CatalogueFault = "Fatal  : rux3dyn.dbf introuvable !";
    return;
  }
  OpenCatalogue(table, io, settings, "rux3dyn");
  if (io.messages.AbortFlag || !TableOpen(table)) {
    io.messages.CatalogueFault = fault;
    return;
  }
  BuildKeyIndex(table, io, settings, FieldName(table, 1), "rux3dyn");
  // Padded to the column's width, so that 1.7225 does not find 1.72250.
  std::string key = mat.MaterialNumber.substr(0, 9);
  key.resize(9, ' ');
  if (TableOpen(table)) FindKey(table, io, key);
  if (!TableOpen(table)) {  // the engine failed on the index: the table is unreadable
    io.messages.CatalogueFault = fault;
    return;
  }
  const bool found = KeyFound(table);
  Real* values[] = {&mat.SigmaBF, &mat.TauTF,    &mat.SigmaW,    &mat.SigmaBW,
                    &mat.TauW,    &mat.SigmaSch, &mat.SigmaBSch, &mat.TauSch};
  TCatalogueRow row(table, "rux3dyn");
  for (int i = 0; i < 8; ++i) *values[i] = found ? row.Required(i + 2) : 0;
  // A row that cannot be read leaves the strengths unknown, not 0.
  io.messages.CatalogueFault = row.Fault();
  CloseTable(table, io);
}

}  // namespace zod9
