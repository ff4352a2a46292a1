/*
 * Turns numbers and texts into the character form the drawing files hold. Fixed-point numbers go
 * through std::to_chars, which ignores the locale; the compact form goes through FormatSig with a
 * point forced. Texts pass through the CAD text mode, with control characters blanked.
 */
#include "cad/CadFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/CodePage.h"
#include "base/TextConversion.h"
#include "config/Settings.h"

namespace zod9 {

std::string FormatCadFixed(Real value, int decimals) {
  decimals = std::clamp(decimals, 0, 32);
  if (!std::isfinite(value)) value = 0;  // callers skip such primitives; never write "nan"
  // The largest long double needs some 4950 digits before the point.
  char buffer[5000 + 40];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  if (!text.empty() && text.front() == '-' &&
      text.find_first_not_of("0.", 1) == std::string::npos) {
    text.erase(0, 1);
  }
  return text;
}

std::string FormatCadCompact(const TSettings& s, Real value) {
  TSettings withPoint = s;
  // A copy is changed, so the caller's settings keep their separator.
  withPoint.DecimalSeparator = 1;
  return FormatSig(withPoint, value);
}

int CadDecimals(const TSettings& s) {
  // A setting of zero, a negative number or anything above 32 gives 6.
  return s.CadDecimals >= 1 && s.CadDecimals <= 32 ? s.CadDecimals : 6;
}

std::string FormatTxtNumber(const TSettings& s, Real value) {
  std::string text = FormatCadFixed(value, CadDecimals(s));
  if (s.DecimalSeparator == 2) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

namespace {
std::string ConvertedText(const TSettings& s, std::string_view text) {
  switch (s.CadTextMode) {
    case 2:
      if (text.size() >= 255) return {};
      return std::string(text);
    case 3:
      return SpellOutSpecials(text);
    default:
      return std::string(text);
  }
}
}  // namespace

std::string ConvertCadText(const TSettings& s, std::string_view text) {
  std::string converted = ConvertedText(s, text);
  // A line break or tab inside a text would break the file's records.
  for (char& c : converted) {
    const auto byte = static_cast<unsigned char>(c);
    // The unsigned byte keeps characters of code page 850 from 0x80 on from being read as negative
    // and blanked.
    if (byte < 0x20) c = ' ';
  }
  return converted;
}

bool IsFullTurn(Real startAngle, Real endAngle) {
  // Example: 0 and 359.999995 are a full turn; 10 and 370 are not.
  constexpr Real kEps = 0.00001L;
  auto near = [](Real a, Real b) { return std::fabs(a - b) < kEps; };
  return near(startAngle, endAngle) || (near(startAngle, 0) && near(endAngle, 360)) ||
         (near(startAngle, 360) && near(endAngle, 0));
}

}  // namespace zod9
