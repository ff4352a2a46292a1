#include "db/DynamicStrength.h"

#include "base/Paths.h"
#include "db/FieldValues.h"
#include "db/TableAccess.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

void LookupDynamicValues(Workspace& ws, TMaterial& mat) {
  // Without the table the fatigue strengths are unknown: the calculation
  // must not go on as if they were 0.
  const std::string fault = "Fatal  : rux3dyn.dbf !";
  ws.messages.CatalogueFault.clear();
  if (!FileExists(DirWithSlash(ws.settings.DbfDir) + "rux3dyn.dbf")) {
    ws.messages.CatalogueFault = fault;
    return;
  }
  OpenCatalogue(ws, "rux3dyn");
  if (ws.messages.AbortFlag || !TableOpen(ws)) {
    ws.messages.CatalogueFault = fault;
    return;
  }
  BuildKeyIndex(ws, FieldName(ws, 1), "rux3dyn");
  // Padded to the column's width, so that 1.7225 does not find 1.72250.
  std::string key = mat.MaterialNumber.substr(0, 9);
  key.resize(9, ' ');
  if (TableOpen(ws)) FindKey(ws, key);
  const bool found = TableOpen(ws) && KeyFound(ws);
  Real* values[] = {&mat.SigmaBF, &mat.TauTF,    &mat.SigmaW,    &mat.SigmaBW,
                    &mat.TauW,    &mat.SigmaSch, &mat.SigmaBSch, &mat.TauSch};
  for (int i = 0; i < 8; ++i) *values[i] = found ? FieldReal(ws, i + 2) : 0;
  CloseTable(ws);
}

}  // namespace zod9
