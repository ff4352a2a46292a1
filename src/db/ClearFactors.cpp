#include "db/ClearFactors.h"

#include <algorithm>

#include "calc/ClearanceTable.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "platform/ValuePrompts.h"
#include "shell/Workspace.h"
#include "messages/HelpNumbers.h"

namespace zod9 {

void ClearFactors(Workspace& ws, TRollingBearing& b, Real Fa, Real Fr) {
  SetChoice(ws, 1, "Radial- und Axialfaktor");
  SetChoice(ws, 2, "Lagerluft normal (RIKULA_N.HDF)");
  SetChoice(ws, 3, "Lagerluft C3 (RIKUL_C3.HDF)");
  SetChoice(ws, 4, "Lagerluft C4 (RIKUL_C4.HDF)");
  SetChoice(ws, 5, "Faktoren aus Userfile (RIKULA_U.HDF)");
  ws.messages.HelpNumber = help::ClearanceFactors;
  int choice = std::clamp<int>(b.Clearance, 1, 5);
  SelectFromList(ws, "Radial- und Axialfaktor", 5, choice);
  if (ws.messages.AbortFlag) return;
  Real X = b.X, Y = b.Y;
  if (choice == 1) {
    ReadReal(ws, "Lastverteilungsfaktor radial dynamisch  X", X, 0, 100);
    if (ws.messages.AbortFlag) return;
    ReadReal(ws, "Lastverteilungsfaktor axial dynamisch  Y", Y, 0, 100);
    if (ws.messages.AbortFlag) return;
  } else {
    const TClearanceTable table = ReadClearanceTable(ws.settings.DbfDir, choice);
    const TClearanceLookup lookup = ClearanceFactors(table, ws.messages, b.C0, Fa, Fr, X, Y);
    if (lookup == TClearanceLookup::NoTable && table.state == TClearanceTable::TState::Unreadable) {
      ShowError(ws, UnreadableFileText(table.path));
    }
    if (ws.messages.AbortFlag) return;
  }
  b.Clearance = static_cast<Code>(choice);
  b.X = X;
  b.Y = Y;
}

}  // namespace zod9
