#include "calc/ClearanceTable.h"

#include <cstdio>
#include <vector>

#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/SafeFile.h"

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

TClearanceTable ReadClearanceTable(const std::string& catalogueDir, int clearance) {
  TClearanceTable table;
  const std::string name = ClearanceFileName(clearance);
  if (name.empty()) return table;
  table.path = DirWithSlash(catalogueDir) + name;
  // Only regular files: a FIFO or a device could block the open or never end.
  std::FILE* file = IsRegularFile(table.path) ? std::fopen(table.path.c_str(), "rb") : nullptr;
  if (file) std::fclose(file);
  if (!file) {
    table.state = TClearanceTable::TState::Unreadable;
  } else if (!ReadTextLines(table.path, table.lines)) {
    table.state = TClearanceTable::TState::ReadFailed;
  } else {
    table.state = TClearanceTable::TState::Read;
  }
  return table;
}

TClearanceLookup ClearanceFactors(const TClearanceTable& table, TMessages& messages, Real C0,
                                  Real Fa, Real Fr, Real& X, Real& Y) {
  if (C0 == 0) {
    AddError(messages, "Fatal  : C0 = 0 !");
    return TClearanceLookup::NotFound;
  }
  if (Fr == 0 && Fa == 0) {
    AddError(messages, "Fatal  : Fr=0, Fa=0 !");
    return TClearanceLookup::NotFound;
  }
  if (table.state == TClearanceTable::TState::NotRead) return TClearanceLookup::NoTable;
  if (table.state != TClearanceTable::TState::Read) {
    messages.AbortFlag = true;
    return TClearanceLookup::NoTable;
  }
  const std::vector<std::string>& lines = table.lines;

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
  return TClearanceLookup::Found;
}

}  // namespace zod9
