#include "messages/HelpFile.h"

#include <algorithm>

namespace zod9 {

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Collects the entry whose number line is lines[at].
THelpEntry Collect(const std::vector<std::string>& lines, size_t at, int n) {
  THelpEntry entry;
  entry.found = true;
  const std::string& numberLine = lines[at];
  if (const size_t colon = numberLine.find(':'); colon != std::string::npos)
    entry.image = Trimmed(numberLine.substr(colon + 1));
  entry.lines.push_back(lines[at + 1]);
  size_t i = at + 2;
  while (i < lines.size() && entry.lines.size() < static_cast<size_t>(kHelpEntryLines)) {
    const int number = HelpLineNumber(lines[i]);
    if (number < 0) {
      entry.lines.push_back(lines[i]);
      ++i;
      continue;
    }
    if (number % 5 == 0) break;  // the next entry
    // A continuation line n + 1 .. n + 4 contributes its text line; any other
    // number line is skipped with its text line.
    const long long step = static_cast<long long>(number) - n;
    if (step >= 1 && step <= 4 && i + 1 < lines.size()) entry.lines.push_back(lines[i + 1]);
    i += 2;
  }
  return entry;
}
}  // namespace

int HelpLineNumber(const std::string& line) {
  const std::string head = Trimmed(line.substr(0, 4));
  if (head.empty() || !std::all_of(head.begin(), head.end(), IsDigit)) return -1;
  return std::stoi(head);
}

THelpEntry FindHelpEntry(const std::vector<std::string>& lines, int n) {
  size_t i = 0;
  while (i < lines.size()) {
    const int number = HelpLineNumber(lines[i]);
    if (number < 0) {
      ++i;
      continue;
    }
    // A number line without its text line ends the file.
    if (i + 1 >= lines.size()) break;
    if (number == n) return Collect(lines, i, n);
    i += 2;
  }
  return {};
}

}  // namespace zod9
