#include "calc/ClearanceTable.h"

#include <vector>

#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

struct TClearanceRecord {
  Real faC0 = 0;
  Real e = 0;
  Real X = 0.56L;  // the pair chosen for the run's loads
  Real Y = 2.0L;
};

// Header lines begin with a character not above "0"; the first line above
// it is the title and ends the header.
size_t FirstRecordLine(const std::vector<std::string>& lines) {
  size_t i = 0;
  while (i < lines.size() && (lines[i].empty() || static_cast<unsigned char>(lines[i][0]) <= '0'))
    ++i;
  return i + 1;
}

}  // namespace

std::string ClearanceFileName(int clearance) {
  switch (clearance) {
    case 2:
      return "rikula_n.hdf";
    case 3:
      return "rikul_c3.hdf";
    case 4:
      return "rikul_c4.hdf";
    case 5:
      return "rikula_u.hdf";
    default:
      return {};
  }
}

bool ClearanceFactors(Workspace& ws, int clearance, Real C0, Real Fa, Real Fr, Real& X, Real& Y) {
  if (C0 == 0) {
    AddError(ws, "Fatal  : C0 = 0 !");
    return false;
  }
  if (Fr == 0 && Fa == 0) {
    AddError(ws, "Fatal  : Fr=0, Fa=0 !");
    return false;
  }
  const std::string name = ClearanceFileName(clearance);
  if (name.empty()) return false;
  const std::string path = DirWithSlash(ws.settings.DbfDir) + name;
  std::vector<std::string> lines;
  if (!CheckFileReadable(ws, path)) return false;
  if (!ReadTextLines(path, lines)) {
    ws.messages.AbortFlag = true;
    return false;
  }

  const Real p = Fa / C0;
  TClearanceRecord previous;  // Fa/C0 = 0, X = 0.56, Y = 2.0
  TClearanceRecord found = previous;
  bool reached = false;
  bool any = false;
  for (size_t i = FirstRecordLine(lines); i + 6 < lines.size() && !reached; i += 7) {
    TClearanceRecord r;
    r.faC0 = ParseReal(lines[i + 1]);
    r.e = ParseReal(lines[i + 2]);
    const bool second = Fr == 0 || Fa / Fr >= r.e;
    r.X = ParseReal(lines[i + (second ? 5 : 3)]);
    r.Y = ParseReal(lines[i + (second ? 6 : 4)]);
    if (any) previous = found;
    found = r;
    any = true;
    reached = r.faC0 >= p;
  }
  if (p == 0) {
    X = 0.56L;
    Y = 2.0L;
  } else if (!reached) {
    X = found.X;
    Y = found.Y;
  } else {
    const Real span = found.faC0 - previous.faC0;
    const Real t = span != 0 ? (p - previous.faC0) / span : 1;
    X = previous.X + t * (found.X - previous.X);
    Y = previous.Y + t * (found.Y - previous.Y);
  }
  if (Fr > 0 && Fa / Fr <= found.e) {
    X = 1;
    Y = 0;
  }
  return true;
}

}  // namespace zod9
