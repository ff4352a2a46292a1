#pragma once
// The radial and axial factors X and Y of deep groove ball bearings from the
// clearance factor files beside the catalogues. The files are read before a
// calculation; the factors are taken from what was read.

#include <string>
#include <vector>

#include "messages/Messages.h"
#include "model/ShaftModel.h"

namespace zod9 {

inline constexpr int kFirstClearance = 2;  // normal, C3, C4, user
inline constexpr int kLastClearance = 5;

// The file of a clearance choice 2..5 (normal, C3, C4, user); empty otherwise.
std::string ClearanceFileName(int clearance);

// One clearance file as read.
struct TClearanceTable {
  enum class TState { NotRead, Read, Unreadable, ReadFailed };
  TState state = TState::NotRead;
  std::string path;
  std::vector<std::string> lines;
};

// Reads the file of the clearance choice from the catalogue directory.
// Shows nothing: an unreadable file is only marked as such.
TClearanceTable ReadClearanceTable(const std::string& catalogueDir, int clearance);

// The outcome of looking up X and Y.
enum class TClearanceLookup {
  Found,
  NotFound,  // C0 = 0 or no load: a fatal message was added
  NoTable,   // no such choice, or its file could not be read (then AbortFlag)
};

// X and Y for the loads Fa, Fr of a bearing with static rating C0. Except
// when found, X and Y keep their values. The message of a file that could
// not be opened is the file check's, for the caller to show.
TClearanceLookup ClearanceFactors(const TClearanceTable& table, TMessages& messages, Real C0,
                                  Real Fa, Real Fr, Real& X, Real& Y);

}  // namespace zod9
