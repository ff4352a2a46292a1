#pragma once
// Torsional natural frequencies of every pair of attached masses on the
// shaft between them, with a Dunkerley estimate for the whole system.

#include <string>
#include <vector>

#include "model/ShaftModel.h"

namespace zod9 {

struct TMessages;
struct TShaftResults;

// The mass that stands for the clamp of a clamped shaft, kg·m².
inline constexpr Real kClampJ = 10000;

struct TTorsionRow {
  int i = 0, j = 0;  // the pair, 1-based in the list of masses
  Real cD = 0;       // torsional spring rate of the shaft between them, N·m/rad
  Real f = 0;        // Hz
  Real omega = 0;    // 1/s
  Real n = 0;        // 1/min
};

struct TTorsionTable {
  std::vector<TTorsionRow> rows;
  bool hasDunkerley = false;
  Real dunkerleySpeed = 0;  // critical speed of the whole system, 1/min
};

// Headings of the table's columns and the text before the Dunkerley speed.
inline constexpr const char* kTorsionHeadings[] = {"  Nr.", "  cD [Nm/rad]", "    f [Hz]",
                                                   "omega [1/s]", "  n [1/min]"};
// In code page 850.
std::string TorsionDunkerleyText();
// "ii-jj": both numbers with two digits.
std::string TorsionPairLabel(int i, int j);

// The pairs of the current station grid. A zero mass moment of inertia is
// listed as fatal and ends the table before that row. A clamped shaft gets
// the clamp as a further mass; the model's list of masses is not changed.
TTorsionTable TorsionalFrequencies(const TShaftModel& model, const TShaftResults& results,
                                   TMessages& messages);

}  // namespace zod9
