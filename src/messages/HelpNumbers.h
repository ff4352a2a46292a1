#pragma once
// The one table of help numbers: every dialog and prompt takes its number
// from here (HelpNumbers.def holds the list, one line each).

#include <span>

namespace zod9 {

namespace help {
#define HELP(name, number, what) inline constexpr int name = number;
#include "messages/HelpNumbers.def"
#undef HELP
}  // namespace help

struct THelpTopic {
  const char* name;
  int number;
  const char* what;  // the dialog or prompt that shows it
};

// Every help number of the program, in the order of the list.
std::span<const THelpTopic> HelpTopics();

// The bearing table of catalogue type 1..8 and the material table of code 1..4.
inline constexpr int BearingTableHelp(int type) {
  return 8500 + 5 * type;
}
inline constexpr int MaterialTableHelp(int code) {
  return 9500 + 10 * code;
}
static_assert(BearingTableHelp(1) == help::BearingTable1 && BearingTableHelp(8) == help::BearingTable8);
static_assert(MaterialTableHelp(1) == help::MaterialTable1 && MaterialTableHelp(4) == help::MaterialTable4);

}  // namespace zod9
