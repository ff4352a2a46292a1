#pragma once
// The help text file format: a number line (the help number in its first
// four characters, after ":" the name of the entry's image), its text line,
// and up to four further lines: plain text lines, or continuation number
// lines n + 1 .. n + 4 whose text line follows them. A number line that is
// a multiple of 5 begins the next entry. Texts are code page 850.

#include <string>
#include <vector>

namespace zod9 {

inline constexpr int kHelpEntryLines = 5;

struct THelpEntry {
  bool found = false;
  std::vector<std::string> lines;  // 1..5
  std::string image;               // without ".plt"; empty: no image
};

// The number of a help-file line: the integer its first four characters
// form, or -1 when they form none.
int HelpLineNumber(const std::string& line);

// The entry of number n among the lines of a help file; found is false when
// there is none.
THelpEntry FindHelpEntry(const std::vector<std::string>& lines, int n);

}  // namespace zod9
