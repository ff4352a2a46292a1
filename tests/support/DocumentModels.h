#pragma once
// What the document tests share: the cantilever example made fatal, the
// largest model a data file holds, and the text report's lines taken apart.

#include <algorithm>
#include <string>
#include <vector>

#include "base/FileLines.h"
#include "model/ShaftModel.h"
#include "support/ExampleRun.h"

namespace zod9::test {

// The cantilever example's data file with an outer diameter below zero:
// its calculation is fatal. Empty when the example cannot be read.
inline std::string FatalCantileverText() {
  std::vector<std::string> lines;
  if (!ReadTextLines(ExamplePath("cantilever"), lines)) return {};
  const auto shaft = std::find(lines.rbegin(), lines.rend(), "Shaft");
  if (shaft == lines.rend()) return {};
  *(shaft.base() - 1 + 4) = "-60";
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A hundred sections of 30 mm, 55 and 50 mm in turn, on five supports
// A .. E; the rest of the model as it was.
inline void UseHundredSectionsOnFiveSupports(TShaftModel& m) {
  m.SectionCount = kMaxSections;
  for (int k = 1; k <= kMaxSections; ++k) {
    const Real d = k % 2 ? 55 : 50;
    m.Sections[k] = {30.0L * (k - 1), d, d, 0, 0, 0.5L};
  }
  m.TotalLength = 30.0L * kMaxSections;
  SetEndMarker(m);
  m.Supports.Kind = 6;  // A .. E
  m.Supports.xA = 15;
  m.Supports.xC = 750;
  m.Supports.xD = 1500;
  m.Supports.xE = 2250;
  m.Supports.xB = 2985;
  m.ResultsValid = false;
}

// The fields of a text report line, split at its tabs.
inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', from)) {
    fields.push_back(line.substr(from, tab - from));
    from = tab + 1;
  }
  fields.push_back(line.substr(from));
  return fields;
}

// The text without the blanks around it.
inline std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace zod9::test
