// Any bytes as a help text file: split into lines as the program reads
// files (LF or CR LF) and searched for entries without a crash or a
// sanitizer report; an entry found has one to five lines.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "messages/HelpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zod9;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  for (int number : {0, 5, 1030, 1210, 1211, 2055, 3999}) {
    const THelpEntry entry = FindHelpEntry(lines, number);
    if (entry.found && (entry.lines.empty() || entry.lines.size() > 5)) std::abort();
  }
  for (const std::string& line : lines) HelpLineNumber(line);
  return 0;
}
