// Any bytes as a bearing clearance file (X and Y factors over the load
// ratio): looked up at load ratios taken from the input, without a crash,
// a sanitizer report or an undefined factor.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzScratch.h"
#include "calc/ClearanceTable.h"
#include "messages/Messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zod9;
  const std::string dir = fuzz::ScratchDirectory();
  // The first bytes choose the load, the rest is the file.
  double loads[3] = {1000, 200, 500};
  if (size >= sizeof loads) {
    std::memcpy(loads, data, sizeof loads);
    data += sizeof loads;
    size -= sizeof loads;
  }
  if (!fuzz::WriteInput(dir + ClearanceFileName(2), data, size)) return 0;
  TMessages messages;
  Real x = 0, y = 0;
  const TClearanceTable table = ReadClearanceTable(dir, 2);
  if (ClearanceFactors(table, messages, loads[0], loads[1], loads[2], x, y) ==
          TClearanceLookup::Found &&
      std::isfinite(loads[0]) && std::isfinite(loads[1]) && std::isfinite(loads[2]) &&
      loads[0] > 0) {
    if (!std::isfinite(x) || !std::isfinite(y)) std::abort();
  }
  return 0;
}
