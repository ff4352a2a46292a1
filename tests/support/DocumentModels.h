#pragma once
// Models the document tests write: the cantilever example made fatal, and
// the largest model a data file holds.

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

}  // namespace zod9::test
