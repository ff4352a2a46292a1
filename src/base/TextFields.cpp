/*
 * Builds fixed-width text fields: strings cut or padded with blanks to a width, and whole numbers
 * as decimal text padded with blanks or zeros. A negative width counts as zero. IntPad and IntZero
 * never cut a number that is longer than the width.
 */
#include "base/TextFields.h"

#include "base/Paths.h"

namespace zod9 {

std::string PadRight(std::string_view s, int w) {
  if (w < 0) w = 0;
  std::string out(s.substr(0, static_cast<size_t>(w)));
  out.resize(static_cast<size_t>(w), ' ');
  return out;
}

std::string PadLeft(std::string_view s, int w) {
  if (w < 0) w = 0;
  // Unlike PadRight, blanks around s are removed before padding, so "  7 " at width 3 gives "  7".
  std::string out = TrimBlanks(s);
  const auto width = static_cast<size_t>(w);
  if (out.size() > width) return out.substr(0, width);
  return std::string(width - out.size(), ' ') + out;
}

std::string IntText(long long n) {
  return std::to_string(n);
}

std::string IntPad(long long n, int w) {
  std::string out = IntText(n);
  if (w > 0 && out.size() < static_cast<size_t>(w))
    out.insert(0, static_cast<size_t>(w) - out.size(), ' ');
  return out;
}

std::string IntZero(long long n, int w) {
  std::string out = IntText(n);
  if (w > 0 && out.size() < static_cast<size_t>(w)) {
    // For a positive number the zeros go at index 0: IntZero(42, 5) gives "00042".
    out.insert(n < 0 ? 1 : 0, static_cast<size_t>(w) - out.size(), '0');
  }
  return out;
}

}  // namespace zod9
