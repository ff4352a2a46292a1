/*
 * Reads the clearance factor files, checks their records and looks up the factors X and Y by
 * interpolating in Fa/C0. ReadClearanceTable accepts only a regular file that opens, reads its
 * lines and hands them to ClearanceTableOf. That function skips the header and takes records of
 * seven lines each, keeping only the first fault. A damaged table keeps no records.
 * ClearanceFactors turns the table's state into messages and flags, then walks the records, which
 * must rise in Fa/C0, up to the load's Fa/C0.
 */
#include "calc/ClearanceTable.h"

#include <cstdio>
#include <vector>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/SafeFile.h"

namespace zod9 {

namespace {

// Header lines begin with a character not above "0"; the first line above
// it is the title and ends the header. The index of the first record line.
size_t FirstRecordLine(const std::vector<std::string>& lines) {
  size_t i = 0;
  while (i < lines.size() && (lines[i].empty() || static_cast<unsigned char>(lines[i][0]) <= '0'))
    ++i;
  // The title line is skipped too: for {"", "0a", "Title", "rec"} the loop stops at 2 and records
  // start at 3.
  return i + 1;
}

// Reading stops at the first fault; its message names the file and the line.
struct TTableCheck {
  std::string name;  // the file name without its directory
  std::string fault;

  void Refuse(size_t index, const std::string& why) {
    // Only the first fault is kept, so later calls do nothing; index + 1 makes the line number
    // count from 1.
    if (fault.empty())
      fault = "Fatal  : Jeu " + name + " ligne " + std::to_string(index + 1) + " : " + why + " !";
  }
};

}  // namespace

// Any choice outside 2..5 gives an empty name, which ReadClearanceTable leaves as NotRead.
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

TClearanceTable ClearanceTableOf(const std::string& path, const std::vector<std::string>& lines) {
  TClearanceTable table;
  table.path = path;
  table.state = TClearanceTable::TState::Read;
  TTableCheck check{FileNameOf(path), {}};
  // Blank lines at the end are no record.
  size_t end = lines.size();
  while (end > 0 && TrimBlanks(lines[end - 1]).empty()) --end;
  const size_t first = FirstRecordLine(lines);
  if (first >= end) check.Refuse(std::min(first, end), Oem("aucun enregistrement"));
  for (size_t i = first; i < end && check.fault.empty(); i += 7) {
    if (i + 7 > end) {
      check.Refuse(end, Oem("enregistrement tronqué"));
      break;
    }
    Real v[6] = {};
    for (size_t k = 0; k < 6 && check.fault.empty(); ++k) {
      // The record's first line is not parsed; the six values come from the lines after it.
      const size_t at = i + 1 + k;
      if (!TryParseReal(lines[at], v[k])) {
        check.Refuse(at, "pas un nombre");
      } else if (v[k] < 0) {
        check.Refuse(at, "valeur < 0");
      }
    }
    if (!check.fault.empty()) break;
    // The value order in the file is Fa/C0, e, X1, Y1, X2, Y2.
    const TClearanceRecord r{v[0], v[1], v[2], v[3], v[4], v[5]};
    // The lookup interpolates between neighbours in Fa/C0.
    if (!table.records.empty() && r.faC0 <= table.records.back().faC0) {
      // Equal values are refused as well, so Fa/C0 rises strictly between stored records.
      check.Refuse(i + 1, "Fa/C0 non croissant");
      break;
    }
    table.records.push_back(r);
  }
  if (!check.fault.empty()) {
    table.state = TClearanceTable::TState::Damaged;
    table.fault = check.fault;
    // A damaged table keeps no records, so no part of it reaches the lookup.
    table.records.clear();
  }
  return table;
}

TClearanceTable ReadClearanceTable(const std::string& catalogueDir, int clearance) {
  TClearanceTable table;
  const std::string name = ClearanceFileName(clearance);
  if (name.empty()) return table;
  table.path = DirWithSlash(catalogueDir) + name;
  // Only regular files: a FIFO or a device could block the open or never end.
  std::FILE* file = IsRegularFile(table.path) ? std::fopen(table.path.c_str(), "rb") : nullptr;
  // The file is only opened to test that it can be; ReadTextLines opens it again by its path.
  if (file) std::fclose(file);
  std::vector<std::string> lines;
  if (!file) {
    table.state = TClearanceTable::TState::Unreadable;
  } else if (!ReadTextLines(table.path, lines)) {
    table.state = TClearanceTable::TState::ReadFailed;
  } else {
    table = ClearanceTableOf(table.path, lines);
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
  switch (table.state) {
    case TClearanceTable::TState::NotRead:
      return TClearanceLookup::NoTable;
    case TClearanceTable::TState::Read:
      break;
    case TClearanceTable::TState::Damaged:
      AddError(messages, table.fault);
      messages.FatalFlag = true;
      messages.AbortFlag = true;
      return TClearanceLookup::Damaged;
    // Unreadable and ReadFailed add no message here, only AbortFlag.
    default:
      messages.AbortFlag = true;
      return TClearanceLookup::NoTable;
  }

  const Real p = Fa / C0;
  // Before the first record: Fa/C0 = 0, X = 0.56, Y = 2.0.
  Real previousFaC0 = 0, previousX = 0.56L, previousY = 2.0L;
  Real foundFaC0 = 0, foundX = 0.56L, foundY = 2.0L, foundE = 0;
  bool reached = false;
  bool any = false;
  for (const TClearanceRecord& r : table.records) {
    // With Fr = 0 the load is purely axial, so the pair for Fa/Fr >= e is taken.
    const bool second = Fr == 0 || Fa / Fr >= r.e;
    // The previous values shift only after the first record, so that record interpolates from the
    // starting point Fa/C0 = 0.
    if (any) {
      previousFaC0 = foundFaC0;
      previousX = foundX;
      previousY = foundY;
    }
    foundFaC0 = r.faC0;
    foundE = r.e;
    foundX = second ? r.X2 : r.X1;
    foundY = second ? r.Y2 : r.Y1;
    any = true;
    if (r.faC0 >= p) {
      reached = true;
      break;
    }
  }
  if (p == 0) {
    X = 0.56L;
    Y = 2.0L;
  } else if (!reached) {
    X = foundX;
    Y = foundY;
  } else {
    const Real span = foundFaC0 - previousFaC0;
    // Example: previous 0.02 with Y 2.0, found 0.04 with Y 1.8, p 0.03 give t 0.5 and Y 1.9.
    const Real t = span != 0 ? (p - previousFaC0) / span : 1;
    X = previousX + t * (foundX - previousX);
    Y = previousY + t * (foundY - previousY);
  }
  // Uses e of the record where the walk stopped. With Fa = 0 and e not negative this always
  // applies, so X = 1 and Y = 0.
  if (Fr > 0 && Fa / Fr <= foundE) {
    X = 1;
    Y = 0;
  }
  return TClearanceLookup::Found;
}

}  // namespace zod9
