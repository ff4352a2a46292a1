// Any bytes as a help text file: lines are read as the program reads them
// and entries looked up without a crash or a sanitizer report; an entry
// found has one to five lines.

#include <cstdint>
#include <cstdlib>

#include "FuzzScratch.h"
#include "base/SafeFile.h"
#include "messages/HelpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zod9;
  const std::string file = fuzz::ScratchDirectory() + "korvant.hlp";
  if (!fuzz::WriteInput(file, data, size)) return 0;
  std::vector<std::string> lines;
  if (!ReadTextLines(file, lines)) return 0;
  for (int number : {0, 5, 1030, 1210, 1211, 2055, 3999}) {
    const THelpEntry entry = FindHelpEntry(lines, number);
    if (entry.found && (entry.lines.empty() || entry.lines.size() > 5)) std::abort();
  }
  for (const std::string& line : lines) HelpLineNumber(line);
  return 0;
}
