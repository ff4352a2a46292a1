/*
 * Moves the drawing's print settings between the drawing window, the settings, a form's text
 * values and a printout table. ProposePrintSettings fills the window's print parameters from the
 * settings, or from fixed values for the title-block sheet, and returns them as text.
 * FetchPrintSettings takes a browsed table row into those values, and StorePrintSettings appends
 * them as a named row. ApplyPrintSettings parses the values back into the window and asks for a
 * repaint. Fetch and Store each open the table through OpenPrintoutTable, close it before
 * returning, and treat AbortFlag as "no table".
 */
#include "shell/DrawingPrintSettings.h"

#include <algorithm>
#include <climits>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/Translation.h"
#include "db/TableAccess.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "platform/ValuePrompts.h"
#include "shell/BrowseTable.h"
#include "shell/TableDialog.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

// Sheet kind 2 gets fixed scales, a zero origin, portrait and no border.
constexpr int kSheetWithTitleBlock = 2;
constexpr int kNameLength = 25;
constexpr int kFetchHelp = help::PrintSettingsTable;

// The table in the directory the program was started from comes first;
// otherwise the one of the database directory. AbortFlag when neither is there.
void OpenPrintoutTable(Workspace& ws) {
  // The local table is looked for only when StartDir is not empty.
  const std::string local = DirWithSlash(ws.settings.StartDir) + "printout.dbf";
  if (!ws.settings.StartDir.empty() && FileExists(local)) {
    OpenTableFile(ws.table, ws, local);
  } else {
    OpenCatalogue(ws.table, ws, ws.settings, "printout");
  }
  // Checked after either open, since both may fail.
  if (!TableOpen(ws.table)) ws.messages.AbortFlag = true;
}

int OriginOf(const std::string& text) {
  // The parsed value is clamped to the int range, so "5000000000" becomes INT_MAX instead of
  // wrapping.
  return static_cast<int>(std::clamp<long long>(ParseInt(text), INT_MIN, INT_MAX));
}

}  // namespace

TPrintSettingsValues ProposePrintSettings(Workspace& ws) {
  const TSettings& s = ws.settings;
  TDrawingWindow& window = ws.cad.window;
  TDrawingPrintParameters& p = window.printParameters;
  // This also writes PrintBorder into the settings, so v.border below reads false for this sheet.
  if (ws.cad.SheetKind == kSheetWithTitleBlock) {
    p.scaleX = 1.9L;
    p.scaleY = 1.0L;
    p.originX = 0;
    p.originY = 0;
    ws.settings.PrintBorder = false;
    window.printer.landscape = false;
  } else {
    p.scaleX = s.PrintScaleX;
    p.scaleY = s.PrintScaleY;
    p.originX = s.PrintOriginX;
    p.originY = s.PrintOriginY;
    // PrintOrientation 1 is portrait, and any other value is landscape.
    window.printer.landscape = s.PrintOrientation != 1;
  }
  TPrintSettingsValues v;
  v.scaleX = FormatSig(s, p.scaleX);
  v.scaleY = FormatSig(s, p.scaleY);
  v.originX = std::to_string(p.originX);
  v.originY = std::to_string(p.originY);
  v.border = s.PrintBorder;
  // A nonzero mode in the window wins over the settings, and any result other than 1 becomes 2.
  // E.g. a window mode of 0 with a settings mode of 3 gives 2.
  v.colourMode = (p.colourMode != 0 ? p.colourMode : s.PrintColourMode) == 1 ? 1 : 2;
  v.landscape = window.printer.landscape;
  return v;
}

void FetchPrintSettings(Workspace& ws, TPrintSettingsValues& values) {
  OpenPrintoutTable(ws);
  if (ws.messages.AbortFlag) return;
  // The last record fetched is kept in the window, so browsing starts on it next time.
  int& last = ws.cad.window.lastPrintoutRecord;
  if (last > 0) GoToRecordChecked(ws.table, ws, last);
  if (BrowseTableMode(ws, Oem(Tr("Printout")), "", kFetchHelp, "", kEditMode) &&
      CurrentRecordNumber(ws.table) > 0) {
    // Scales and origins are read from fields 2 to 5 by position, and the flags by name. They go
    // into a copy, so values changes only when the whole row was read.
    TPrintSettingsValues v = values;
    v.scaleX = TrimBlanks(FieldText(ws.table, 2));
    v.scaleY = TrimBlanks(FieldText(ws.table, 3));
    v.originX = TrimBlanks(FieldText(ws.table, 4));
    v.originY = TrimBlanks(FieldText(ws.table, 5));
    v.landscape = FieldFlag(ws.table, ws, "landscape");
    v.colourMode = FieldFlag(ws.table, ws, "monochrom") ? 1 : 2;
    v.fit = FieldFlag(ws.table, ws, "variable");
    v.border = FieldFlag(ws.table, ws, "borderline");
    // A table without one of the fields halts the fetch and closes the
    // table: then nothing of the row is taken.
    if (TableOpen(ws.table)) {
      last = CurrentRecordNumber(ws.table);
      values = v;
    }
  }
  CloseTable(ws.table, ws);
  // Cleared on every path after the table opened, so a cancelled or failed fetch does not stop the
  // caller.
  ws.messages.AbortFlag = false;
}

void StorePrintSettings(Workspace& ws, const TPrintSettingsValues& values) {
  OpenPrintoutTable(ws);
  if (ws.messages.AbortFlag) return;
  std::string name;
  // The name holds at most kNameLength characters. A cancelled prompt skips the write, but the
  // table is still closed.
  ReadText(ws, Oem(Tr("Name")), name, kNameLength);
  if (!ws.messages.AbortFlag) {
    // The count before the append is how a refused append is detected: the count stays the same.
    const int before = RecordCount(ws.table);
    SetFieldText(ws.table, ws, "name", name);
    SetFieldReal(ws.table, ws, "xscale", ParseReal(values.scaleX));
    SetFieldReal(ws.table, ws, "yscale", ParseReal(values.scaleY));
    SetFieldInt(ws.table, ws, "xorigin", OriginOf(values.originX));
    SetFieldInt(ws.table, ws, "yorigin", OriginOf(values.originY));
    SetFieldFlag(ws.table, ws, "landscape", values.landscape);
    SetFieldFlag(ws.table, ws, "monochrom", values.colourMode == 1);
    SetFieldFlag(ws.table, ws, "variable", values.fit);
    SetFieldFlag(ws.table, ws, "borderline", values.border);
    AppendCurrentRecord(ws.table, ws);
    if (TableOpen(ws.table) && RecordCount(ws.table) == before) {
      // The append lock was refused (someone else is writing the table),
      // which AppendCurrentRecord has said. The values stand in the buffer
      // of the current row, and closing would write them over that row:
      // drop the table without writing.
      ws.table.tzdbf->Abandon();
      ws.messages.AbortFlag = true;
    }
  }
  CloseTable(ws.table, ws);
}

void ApplyPrintSettings(Workspace& ws, const TPrintSettingsValues& values) {
  TDrawingWindow& window = ws.cad.window;
  TDrawingPrintParameters& p = window.printParameters;
  // The scales are parsed from text, and the origins are clamped to int by OriginOf.
  p.scaleX = ParseReal(values.scaleX);
  p.scaleY = ParseReal(values.scaleY);
  p.originX = OriginOf(values.originX);
  p.originY = OriginOf(values.originY);
  // Any mode other than 1 is stored as 2.
  p.colourMode = values.colourMode == 1 ? 1 : 2;
  ws.settings.PrintBorder = values.border;
  window.printer.landscape = values.landscape;
  // Fit restores the drawing's limits, resets the zoom and resets the window, so the whole drawing
  // is laid out afresh.
  if (values.fit) {
    window.RestoreLimit();
    window.ResetZoom();
    window.ReSetWindow();
  }
  // Counting the request makes the drawing window repaint with the new parameters.
  ++window.repaintRequests;
}

}  // namespace zod9
