#include "base/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/FormatSettings.h"
#include "base/TextFields.h"

namespace zod9 {

namespace {

// Decimals beyond this carry no information in an 80-bit value; the cap only
// keeps absurd requests from building huge texts.
constexpr int kMaxFixedDecimals = 1000;

// x · 10^k, multiplying by an exact power where possible.
Real Scaled(Real x, int k) {
  return k >= 0 ? x * std::pow(10.0L, k) : x / std::pow(10.0L, -k);
}

int DecimalExponent(Real a) {
  return static_cast<int>(std::floor(std::log10(a)));
}

// Fixed notation without padding, locale-independent.
std::string FixedText(Real x, int d) {
  std::vector<char> buffer(static_cast<size_t>(5000 + d));
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed, d);
  std::string text(buffer.data(), result.ptr);
  // A value that rounds to zero is written without its sign.
  if (!text.empty() && text.front() == '-' &&
      text.find_first_not_of("0.", 1) == std::string::npos) {
    text.erase(0, 1);
  }
  return text;
}

}  // namespace

TSigDigits SigDigits(Real x, int n) {
  if (!std::isfinite(x)) return {1, 0};
  Real a = std::fabs(x);
  if (a == 0) a = 0.5L;
  const int c = DecimalExponent(a);
  if (c >= n) return {c + 1, 0};
  TSigDigits r;
  if (c >= 0) {
    r = {c + 1, n - c};
  } else {
    r = {0, n - c - 1};
  }
  Real e = std::round(Scaled(a, r.d + 1));
  while (e >= 1) {
    e = std::trunc(e / 10);
    // Nothing left to drop (possible only for very few digits).
    if (e == 0 || std::fmod(e, 10.0L) != 0) break;
    --r.d;
  }
  if (c >= 0 && r.d < 0) r.d = 0;
  return r;
}

// Beyond this a value in a column is written in exponent form: hundreds of
// digits would run into the neighbouring columns.
namespace {
constexpr Real kLargestFixed = 1e12L;

// Exponent form as precise as the field allows, always after a blank so
// that it never touches the column before it; wider than the field only
// when even one digit does not fit.
std::string ColumnExponentText(Real x, int field) {
  char buffer[64];
  if (!std::isfinite(x)) {
    std::snprintf(buffer, sizeof buffer, " %Lg", x);
    return buffer;
  }
  for (int p = 6; p >= 0; --p) {
    std::snprintf(buffer, sizeof buffer, " %.*LE", p, x);
    if (static_cast<int>(std::strlen(buffer)) <= field || p == 0) return buffer;
  }
  return buffer;
}
}  // namespace

std::string FormatFixed(const TFormatSettings& s, Real x, int w, int d) {
  if (s.DecimalsSetting != 3) d = std::clamp(d + s.DecimalsSetting - 3, 0, 10);
  d = std::clamp(d, 0, kMaxFixedDecimals);
  if (std::fabs(x) < 1e-8L) x = 0;
  const int field = std::max(d > 0 ? w + d + 1 : w, 0);
  std::string text = w > 0 && !(std::fabs(x) < kLargestFixed) ? ColumnExponentText(x, field)
                                                                 : FixedText(x, d);
  if (text.size() < static_cast<size_t>(field)) {
    text.insert(0, static_cast<size_t>(field) - text.size(), ' ');
  }
  if (s.DecimalSeparator == 2) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

std::string FormatSigN(const TFormatSettings& s, Real x, int k) {
  if (std::fabs(x) < 0.00001L) return "0";
  const TSigDigits sd = SigDigits(x, 3 - k);
  return FormatFixed(s, x, sd.w, sd.d);
}

std::string FormatSig(const TFormatSettings& s, Real x) {
  return FormatSigN(s, x, 0);
}

std::string FormatSig6(const TFormatSettings& s, Real x) {
  return FormatSigN(s, x, -3);
}

std::string FormatDecimals(const TFormatSettings& s, Real x, int d) {
  return FormatFixed(s, x, SigDigits(x, 3).w, d);
}

std::string FormatInWidth(const TFormatSettings& s, Real x, int w) {
  const int d = SigDigits(x, 3).d;
  if (std::fabs(x) < 0.000001L) return PadLeft("0", w);
  return FormatFixed(s, x, d > 0 ? w - d - 1 : w, d);
}

std::string FormatEng(const TFormatSettings& s, Real x) {
  if (x == 0 || !std::isfinite(x)) return FormatSig(s, x);
  const int c = DecimalExponent(std::fabs(x));
  if (c < 4 && c >= -2) return FormatSig(s, x);
  const int e = 3 * (c / 3);
  return FormatSig(s, Scaled(x, -e)) + "E" + IntText(e);
}

std::string FormatSci(const TFormatSettings& s, Real x) {
  if (x == 0 || !std::isfinite(x)) return FormatSig(s, x);
  const int c = DecimalExponent(std::fabs(x));
  if (c == 0) return FormatSig(s, x);
  return FormatSig(s, Scaled(x, -c)) + "E" + IntText(c);
}

std::string FormatSigOrEng(const TFormatSettings& s, Real x) {
  const Real a = std::fabs(x);
  if (a < 1e-12L) x = 0;
  if (a < 0.00001L || a >= 10000) return FormatEng(s, x);
  const TSigDigits sd = SigDigits(x, 3);
  return FormatFixed(s, x, sd.w, sd.d);
}

std::string FormatSigOrSci(const TFormatSettings& s, Real x) {
  const Real a = std::fabs(x);
  if (a < 1e-18L) x = 0;
  if (a < 0.00001L || a >= 1000000) return FormatSci(s, x);
  return FormatSig(s, x);
}

namespace {

std::string_view WithoutBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Sign, digits, optional point and decimals, optional exponent; nothing else.
bool IsDecimalNumber(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == t.size();
}

}  // namespace

bool TryParseReal(std::string_view text, Real& value) {
  std::string t(WithoutBlanks(text));
  const size_t comma = t.find(',');
  if (comma != std::string::npos) t[comma] = '.';
  if (!IsDecimalNumber(t)) return false;
  const char* first = t.data();
  if (*first == '+') ++first;
  Real parsed = 0;
  const auto result = std::from_chars(first, t.data() + t.size(), parsed);
  // Values beyond the extended range (either way) do not convert.
  if (result.ec != std::errc() || result.ptr != t.data() + t.size() || !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

bool TryParseInt(std::string_view text, long long& value) {
  const std::string_view t = WithoutBlanks(text);
  if (t.empty()) return false;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  if (*first == '+') ++first;
  if (first == last || *first == '+') return false;
  long long parsed = 0;
  const auto result = std::from_chars(first, last, parsed);
  if (result.ec != std::errc() || result.ptr != last) return false;
  value = parsed;
  return true;
}

Real ParseReal(std::string_view text) {
  Real value = 0;
  return TryParseReal(text, value) ? value : 0;
}

long long ParseInt(std::string_view text) {
  long long value = 0;
  return TryParseInt(text, value) ? value : 0;
}

std::string NormaliseSeparator(const TFormatSettings& s, std::string_view text) {
  std::string out(text);
  if (s.TabTextSeparator == 1) {
    std::replace(out.begin(), out.end(), ',', '.');
  } else {
    std::replace(out.begin(), out.end(), '.', ',');
  }
  return out;
}

}  // namespace zod9
