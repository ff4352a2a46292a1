/*
 * Lets the user choose how a deep groove ball bearing gets its radial and axial factors X and Y:
 * typed in, or looked up in one of four clearance files. The work is done on local copies, which
 * are written to the bearing only at the end, so any abort or damaged file leaves the bearing
 * unchanged.
 */
#include "db/ClearFactors.h"

#include <algorithm>

#include "base/CodePage.h"
#include "base/Translation.h"
#include "calc/ClearanceTable.h"
#include "messages/FileChecks.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "platform/ValuePrompts.h"

namespace zod9 {

void ClearFactors(const TUserIo& io, const std::string& catalogueDir, TRollingBearing& b, Real Fa,
                  Real Fr) {
  SetChoice(io.messages, 1, Oem(Tr("Radial- und Axialfaktor")));
  SetChoice(io.messages, 2, Oem(Tr("Lagerluft normal (RIKULA_N.HDF)")));
  SetChoice(io.messages, 3, Oem(Tr("Lagerluft C3 (RIKUL_C3.HDF)")));
  SetChoice(io.messages, 4, Oem(Tr("Lagerluft C4 (RIKUL_C4.HDF)")));
  SetChoice(io.messages, 5, Oem(Tr("Faktoren aus Userfile (RIKULA_U.HDF)")));
  io.messages.HelpNumber = help::ClearanceFactors;
  // A stored Clearance outside 1..5 is clamped for the preselection, so 0 starts on choice 1.
  int choice = std::clamp<int>(b.Clearance, 1, 5);
  SelectFromList(io, Oem(Tr("Radial- und Axialfaktor")), 5, choice);
  if (io.messages.AbortFlag) return;
  Real X = b.X, Y = b.Y;
  if (choice == 1) {
    // The prompts start from the bearing's current factors and accept 0 to 100.
    ReadReal(io, Oem(Tr("Lastverteilungsfaktor radial dynamisch  X")), X, 0, 100);
    if (io.messages.AbortFlag) return;
    ReadReal(io, Oem(Tr("Lastverteilungsfaktor axial dynamisch  Y")), Y, 0, 100);
    if (io.messages.AbortFlag) return;
  } else {
    // Choices 2 to 5 select the clearance file, named in the list texts above.
    const TClearanceTable table = ReadClearanceTable(catalogueDir, choice);
    if (table.state == TClearanceTable::TState::Damaged) {
      // Said at once; the choice ends and the bearing keeps its factors.
      ShowError(io, table.fault);
      io.messages.AbortFlag = true;
      return;
    }
    const TClearanceLookup lookup = ClearanceFactors(table, io.messages, b.C0, Fa, Fr, X, Y);
    // An unreadable file is reported only when the lookup found no table. The message alone does
    // not end the choice; AbortFlag decides that.
    if (lookup == TClearanceLookup::NoTable && table.state == TClearanceTable::TState::Unreadable) {
      ShowError(io, UnreadableFileText(table.path));
    }
    if (io.messages.AbortFlag) return;
  }
  b.Clearance = static_cast<Code>(choice);
  b.X = X;
  b.Y = Y;
}

}  // namespace zod9
