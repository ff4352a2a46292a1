/*
 * Looks up a DIN 471 groove row by key. It opens the din471 catalogue, indexes it on its first
 * column, seeks the key and copies the first three columns into groove, closing the table again
 * once it was opened.
 */
#include "db/GrooveTable.h"

#include "db/FieldValues.h"
#include "db/TableAccess.h"
#include "platform/UserIo.h"

namespace zod9 {

bool LookupGroove(TOpenTable& table, const TUserIo& io, const TSettings& settings,
                  const std::string& key, TGroove& groove) {
  OpenCatalogue(table, io, settings, "din471");
  if (io.messages.AbortFlag || !TableOpen(table)) return false;
  BuildKeyIndex(table, io, settings, FieldName(table, 1), "din471");
  if (TableOpen(table)) FindKey(table, io, key);
  const bool found = TableOpen(table) && KeyFound(table);
  if (found) groove = {FieldReal(table, 1), FieldReal(table, 2), FieldReal(table, 3)};
  CloseTable(table, io);
  return found;
}

}  // namespace zod9
