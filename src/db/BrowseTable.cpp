/*
 * Fills a browse request from the open table and hands it to the Ui dialog. The dialog fetches the
 * texts of each row as it needs them through the row callback. The chosen record then becomes the
 * table's current record.
 */
#include "db/BrowseTable.h"

#include "base/TextConversion.h"
#include "db/TableAccess.h"
#include "shell/Workspace.h"

namespace zod9 {

bool BrowseTable(Workspace& ws, const std::string& title, const std::string& caption,
                 int helpNumber) {
  if (!TableOpen(ws)) {
    ws.messages.AbortFlag = true;
    return false;
  }
  ws.messages.HelpNumber = helpNumber;
  Ui::TTableBrowse browse;
  browse.title = ToDisplayText(ws.settings, title);
  browse.caption = ToDisplayText(ws.settings, caption);
  browse.helpNumber = helpNumber;
  browse.currentRecord = CurrentRecordNumber(ws);
  browse.recordCount = RecordCount(ws);
  // Field names are collected from field 1 until FieldName returns an empty name.
  for (int k = 1; !FieldName(ws, k).empty(); ++k) browse.fieldNames.push_back(FieldName(ws, k));
  const int fields = static_cast<int>(browse.fieldNames.size());
  // The callback holds ws by reference and is called while the dialog runs. If the table closes
  // meanwhile, it returns a shorter row.
  browse.row = [&ws, fields](int record) {
    std::vector<std::string> texts;
    for (int k = 1; k <= fields && TableOpen(ws); ++k)
      texts.push_back(ToDisplayText(ws.settings, Peek(ws, k, record)));
    return texts;
  };
  const std::optional<int> chosen = ws.ui.BrowseTable(browse);
  // A table that closed while the dialog was open counts as a cancel.
  if (!chosen || !TableOpen(ws)) {
    ws.messages.AbortFlag = true;
    return false;
  }
  GoToRecord(ws, *chosen);
  // AbortFlag is read after GoToRecord, so a flag set during the move makes the result false.
  return !ws.messages.AbortFlag;
}

}  // namespace zod9
