/*
 * Shows the workspace's open table in the table dialog, in pick mode or in a given mode, and
 * returns the dialog's result.
 */
#include "shell/BrowseTable.h"

#include "db/TableAccess.h"
#include "shell/TableDialog.h"
#include "shell/Workspace.h"

namespace zod9 {

bool BrowseTable(Workspace& ws, const std::string& title, const std::string& caption,
                 int helpNumber) {
  return BrowseTableMode(ws, title, caption, helpNumber, "", kPickMode);
}

bool BrowseTableMode(Workspace& ws, const std::string& title, const std::string& caption,
                     int helpNumber, const std::string& closeWord, int mode,
                     const TExtraColumn* extra) {
  // Without an open table AbortFlag is set, so callers stop as they would on a cancel.
  if (!TableOpen(ws.table)) {
    ws.messages.AbortFlag = true;
    return false;
  }
  ws.messages.HelpNumber = helpNumber;
  TTableDialog dialog(ws, title, caption, closeWord, mode);
  // The extra column must be set before Run shows the dialog.
  if (extra) dialog.SetExtraColumn(*extra);
  return dialog.Run();
}

}  // namespace zod9
