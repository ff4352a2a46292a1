/*
 * Database-menu viewers that open a catalogue into ws.table, show it in edit mode and close it
 * again. The bearing viewer instead calls ChooseBearing without take, which closes the table
 * itself.
 */
#include "shell/CatalogueViewers.h"

#include "base/CodePage.h"
#include "base/Translation.h"
#include "db/TableAccess.h"
#include "messages/HelpNumbers.h"
#include "shell/BearingChoice.h"
#include "shell/BrowseTable.h"
#include "shell/TableDialog.h"
#include "shell/Workspace.h"

namespace zod9 {

void ViewMaterialTable(Workspace& ws, int code) {
  // Both arrays are indexed by code - 1; codes outside 1..4 return before indexing.
  static const char* const tables[] = {"ax9wst", "rux3dyn", "rux3base", "mat_743"};
  static const char* const captions[] = {" AX9WST ", " RUX3DYN ", " RUX3BASE ", " MAT_743 "};
  if (code < 1 || code > 4) return;
  OpenCatalogue(ws.table, ws, ws.settings, tables[code - 1]);
  if (ws.messages.AbortFlag || !TableOpen(ws.table)) return;
  BrowseTableMode(ws, "", captions[code - 1], MaterialTableHelp(code), "", kEditMode);
  CloseTable(ws.table, ws);
}

void ViewBearingTable(Workspace& ws, int type) {
  const TSupportSet& s = ws.model.Supports;
  // Support 3, zero loads and a zero diameter are passed. Without take nothing is stored, and the
  // browse starts at support 3's bearing when its type matches.
  ChooseBearing(ws, type, 3, s.BearingArrangement, s.Kind, false, ws.model.Drive.Speed * 60, 0, 0,
                0);
}

void ViewGrooveTable(Workspace& ws) {
  OpenCatalogue(ws.table, ws, ws.settings, "din471");
  if (ws.messages.AbortFlag || !TableOpen(ws.table)) return;
  // The groove table is indexed on its first field. It is checked as open again before the browse.
  BuildKeyIndex(ws.table, ws, ws.settings, FieldName(ws.table, 1), "din471");
  if (TableOpen(ws.table)) {
    BrowseTableMode(ws, "", Oem(Tr("Nut für Sicherungsring nach DIN 471")), 0, "", kEditMode);
  }
  CloseTable(ws.table, ws);
}

}  // namespace zod9
