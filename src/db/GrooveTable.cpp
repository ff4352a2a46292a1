#include "db/GrooveTable.h"

#include "db/FieldValues.h"
#include "db/TableAccess.h"
#include "shell/Workspace.h"

namespace zod9 {

bool LookupGroove(Workspace& ws, const std::string& key, TGroove& groove) {
  OpenCatalogue(ws, "din471");
  if (ws.messages.AbortFlag || !TableOpen(ws)) return false;
  BuildKeyIndex(ws, FieldName(ws, 1), "din471");
  if (TableOpen(ws)) FindKey(ws, key);
  const bool found = TableOpen(ws) && KeyFound(ws);
  if (found) groove = {FieldReal(ws, 1), FieldReal(ws, 2), FieldReal(ws, 3)};
  CloseTable(ws);
  return found;
}

}  // namespace zod9
