#pragma once
// The radial and axial factors X and Y of deep groove ball bearings from the
// clearance factor files beside the catalogues. The files are read and
// checked before a calculation; the factors are taken from what was read.

#include <string>
#include <vector>

#include "messages/Messages.h"
#include "model/ShaftModel.h"

namespace zod9 {

inline constexpr int kFirstClearance = 2;  // normal, C3, C4, user
inline constexpr int kLastClearance = 5;

// The file of a clearance choice 2..5 (normal, C3, C4, user); empty otherwise.
std::string ClearanceFileName(int clearance);

// One record of a clearance file: from Fa/C0 on, e and the two pairs of
// factors, for Fa/Fr < e and for Fa/Fr >= e.
struct TClearanceRecord {
  Real faC0 = 0;
  Real e = 0;
  Real X1 = 0, Y1 = 0;
  Real X2 = 0, Y2 = 0;
};

// One clearance file as read.
struct TClearanceTable {
  // Damaged: read, but no table to calculate with (fault says why).
  enum class TState { NotRead, Read, Unreadable, ReadFailed, Damaged };
  TState state = TState::NotRead;
  std::string path;
  std::vector<TClearanceRecord> records;
  // When damaged, the fatal message naming the file and the line.
  std::string fault;
};

// Reads the file of the clearance choice from the catalogue directory.
// Shows nothing: an unreadable file is only marked as such. A file without
// a record, with a record cut short, a value that is not a number or is
// negative, or Fa/C0 not rising from record to record is damaged: the
// lookup interpolates in Fa/C0 and would silently take nonsense.
TClearanceTable ReadClearanceTable(const std::string& catalogueDir, int clearance);
// The same check of the lines of a file (path names it in the message).
TClearanceTable ClearanceTableOf(const std::string& path, const std::vector<std::string>& lines);

// The outcome of looking up X and Y.
enum class TClearanceLookup {
  Found,
  NotFound,  // C0 = 0 or no load: a fatal message was added
  NoTable,   // no such choice, or its file could not be read (then AbortFlag)
  Damaged,   // the file is damaged: its fatal message was added (FatalFlag, AbortFlag)
};

// X and Y for the loads Fa, Fr of a bearing with static rating C0. Except
// when found, X and Y keep their values. The message of a file that could
// not be opened is the file check's, for the caller to show.
TClearanceLookup ClearanceFactors(const TClearanceTable& table, TMessages& messages, Real C0,
                                  Real Fa, Real Fr, Real& X, Real& Y);

}  // namespace zod9
