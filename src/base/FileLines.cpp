/*
 * Writes and reads the value lines of positional files, turning numbers and flags into text and
 * back, with 0 or false when a line does not convert.
 */
#include "base/FileLines.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/FormatSettings.h"
#include "base/Paths.h"

namespace zod9 {

std::string FileNumberText(const TFormatSettings& s, Real x) {
  // Whole numbers below 1, negatives included, take the short significant form, so -5 is written
  // as "-5".
  if (x < 1 && std::fabs(x - std::round(x)) < 1e-10L) {
    if (std::fabs(x) < 0.00001L) return "0";
    return FormatSig(s, x);
  }
  // Seven decimals shifted the way FormatFixed would: DecimalsSetting 5 gives 9, clamped to 0..10.
  const int d = s.DecimalsSetting == 3 ? 7 : std::clamp(7 + s.DecimalsSetting - 3, 0, 10);
  // FormatFixed would shift the decimals once more; they are already chosen.
  TFormatSettings neutral = s;
  neutral.DecimalsSetting = 3;
  return FormatFixed(neutral, x, 0, d);
}

std::string FileBoolText(bool flag) {
  return flag ? "TRUE" : "FALSE";
}

Real ReadFileReal(std::string_view line) {
  std::string text(line);
  std::replace(text.begin(), text.end(), ',', '.');
  return ParseReal(text);
}

int ReadFileInt(std::string_view line) {
  long long value = 0;
  if (!TryParseInt(line, value) || value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

bool ReadFileBool(std::string_view line) {
  return UpperCase(line) == "TRUE";
}

}  // namespace zod9
