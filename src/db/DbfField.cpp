/*
 * Converts between the fixed-width stored text of a field and its value. Numbers are read from
 * their longest readable prefix and written right-aligned, rounded on decimal digits. Flags come
 * from the first non-blank letter, and dates are normalised to eight digits. ReadFieldValue and
 * StoredFieldText form the stored-text pair, ValueFromText reads given text, and DisplayFieldText
 * gives the shown form. Each picks its branch by the type letter, so descriptors must hold
 * normalised types.
 */
#include "db/DbfField.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zod9 {

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The longest prefix of text that reads as a number; whole numbers take
// no point and no exponent.
std::string_view NumberPrefix(std::string_view text, bool whole) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t digitsStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  size_t digits = i - digitsStart;
  if (!whole && i < text.size() && text[i] == '.') {
    const size_t afterPoint = i + 1;
    size_t j = afterPoint;
    while (j < text.size() && IsDigit(text[j])) ++j;
    digits += j - afterPoint;
    i = j;
  }
  // A sign or a point without digits gives an empty prefix, which reads 0. "-.5" keeps its one
  // digit.
  if (digits == 0) return {};
  if (!whole && i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const size_t expStart = j;
    while (j < text.size() && IsDigit(text[j])) ++j;
    // An "e" without exponent digits is left out: "12e" reads 12. A whole-number read of "12.5"
    // stops at "12".
    if (j > expStart) i = j;
  }
  return text.substr(0, i);
}

long double ParsePrefix(std::string_view prefix) {
  if (prefix.empty()) return 0;
  // from_chars takes no "+".
  const bool plus = prefix.front() == '+';
  if (plus) prefix.remove_prefix(1);
  long double value = 0;
  const auto result = std::from_chars(prefix.data(), prefix.data() + prefix.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Overflow keeps the sign and saturates; underflow reads 0.
    const bool negative = !prefix.empty() && prefix.front() == '-';
    // "1e5000" overflows and reads as +infinity. "1e-5000" has a minus after the e, so it
    // underflows and reads 0.
    const bool large =
        prefix.find_first_of("eE") == std::string_view::npos ||
        prefix.substr(prefix.find_first_of("eE") + 1).find('-') == std::string_view::npos;
    if (!large) return 0;
    value = negative ? -HUGE_VALL : HUGE_VALL;
  } else if (result.ec != std::errc()) {
    return 0;
  }
  return value;
}

// The value with the given decimals, rounded half away from zero on its
// shortest decimal form, so that 520.125 and a typed 520.555 round up as
// they read. Empty when the value has too many digits for any field.
std::string Fixed(long double value, int decimals) {
  // A value whose fixed form needs more than 400 characters makes to_chars fail. The empty result
  // then shows as "*" filling.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return {};
  std::string text(buffer, result.ptr);
  const bool negative = text.front() == '-';
  if (negative) text.erase(0, 1);
  const size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  const auto keep = static_cast<size_t>(decimals);
  // Only the first dropped digit of the shortest form decides. 520.125 with 2 decimals has
  // fraction "125", and '5' rounds it up to 520.13.
  const bool roundUp = fraction.size() > keep && fraction[keep] >= '5';
  fraction.resize(keep, '0');
  std::string digits = whole + fraction;
  if (roundUp) {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  text = digits.substr(0, digits.size() - keep);
  if (keep > 0) text += "." + digits.substr(digits.size() - keep);
  // "-0.00" is written without its sign.
  if (negative && text.find_first_of("123456789") != std::string::npos) text.insert(0, "-");
  return text;
}

std::string Padded(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<size_t>(width)));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}
}  // namespace

char NormalisedFieldType(char letter) {
  switch (letter) {
    case 'C':
    case 'N':
    case 'F':
    case 'L':
    case 'D':
    case 'M':
      return letter;
    case 'B':
    case 'G':
    case 'P':
    case 'b':
    case 'g':
    case 'p':
      return 'M';
    default:
      return 0;
  }
}

long double ReadDbfNumber(std::string_view text) {
  return ParsePrefix(NumberPrefix(Trimmed(text), false));
}

long double ReadDbfWholeNumber(std::string_view text) {
  return ParsePrefix(NumberPrefix(Trimmed(text), true));
}

bool DbfNumberReadable(const TDbfField& field, std::string_view stored) {
  // A character field is read as a number with decimals, because IsWholeNumber is false for it.
  const bool number = field.IsNumber() || field.type == 'C';
  if (!number) return true;
  const std::string_view text = Trimmed(stored);
  if (text.empty()) return true;
  const std::string_view prefix = NumberPrefix(text, field.IsWholeNumber());
  // The whole trimmed text must be the prefix, so "12x" fails even though it reads 12.
  return prefix.size() == text.size() && std::isfinite(ParsePrefix(prefix));
}

std::string FormatDbfNumber(long double value, int width, int decimals) {
  if (width <= 0) return {};
  if (decimals < 0) decimals = 0;
  const std::string text =
      std::isfinite(value) && decimals < 100 ? Fixed(value, decimals) : std::string();
  if (text.empty() || text.size() > static_cast<size_t>(width)) {
    // FormatDbfNumber(3.14159, 6, 2) gives "  3.14". FormatDbfNumber(12345.6, 6, 2) needs 8
    // characters, so it gives "******".
    return std::string(static_cast<size_t>(width), '*');
  }
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

bool DbfNumberFits(long double value, int width, int decimals) {
  return FormatDbfNumber(value, width, decimals).find('*') == std::string::npos;
}

bool ReadDbfFlag(std::string_view text) {
  for (char c : text) {
    if (c == ' ') continue;
    // The first non-blank character decides, so "Yes" is true and "x" is false. Blank text reads
    // false.
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
  }
  return false;
}

std::string DateDigits(std::string_view text) {
  text = Trimmed(text);
  std::string digits;
  auto all = [](std::string_view s) {
    for (char c : s) {
      if (!IsDigit(c)) return false;
    }
    return true;
  };
  // Only the digit positions are checked, not whether month or day exist. The day-first forms are
  // reordered to year, month, day.
  if (text.size() == 8 && all(text)) {
    digits = text;
  } else if (text.size() == 10 && (text[4] == '-') && text[7] == '-' && all(text.substr(0, 4)) &&
             all(text.substr(5, 2)) && all(text.substr(8, 2))) {
    digits = std::string(text.substr(0, 4)) + std::string(text.substr(5, 2)) +
             std::string(text.substr(8, 2));
  } else if (text.size() == 10 && (text[2] == '.' || text[2] == '/') && text[5] == text[2] &&
             all(text.substr(0, 2)) && all(text.substr(3, 2)) && all(text.substr(6, 4))) {
    digits = std::string(text.substr(6, 4)) + std::string(text.substr(3, 2)) +
             std::string(text.substr(0, 2));
  }
  return digits.empty() ? std::string(8, ' ') : digits;
}

TDbfValue ReadFieldValue(const TDbfField& field, std::string_view stored) {
  TDbfValue value;
  switch (field.type) {
    case 'N':
    case 'F':
      // A number field without decimals reads only the whole part: "12.7" reads 12, cut rather
      // than rounded.
      value.number = field.decimals > 0 ? ReadDbfNumber(stored) : ReadDbfWholeNumber(stored);
      break;
    case 'L':
      value.flag = ReadDbfFlag(stored);
      break;
    case 'M':
      // A memo field holds its block number as a whole number.
      value.number = ReadDbfWholeNumber(stored);
      break;
    default:
      value.text = stored;
      break;
  }
  return value;
}

std::string StoredFieldText(const TDbfField& field, const TDbfValue& value) {
  switch (field.type) {
    case 'N':
    case 'F':
      return FormatDbfNumber(value.number, field.length, field.decimals);
    case 'L':
      return Padded(value.flag ? "T" : "F", field.length);
    case 'M':
      // Block 0 is stored as blanks rather than "0".
      return value.number == 0 ? std::string(static_cast<size_t>(field.length), ' ')
                               : FormatDbfNumber(value.number, field.length, 0);
    default:
      return Padded(value.text, field.length);
  }
}

TDbfValue ValueFromText(const TDbfField& field, std::string_view text) {
  TDbfValue value;
  switch (field.type) {
    case 'N':
    case 'F':
      value.number = field.decimals > 0 ? ReadDbfNumber(text) : ReadDbfWholeNumber(text);
      break;
    case 'L':
      value.flag = ReadDbfFlag(text);
      break;
    case 'D':
      value.text = DateDigits(text);
      break;
    case 'M':
      value.number = ReadDbfWholeNumber(text);
      break;
    default:
      value.text = text;
      break;
  }
  return value;
}

std::string DisplayFieldText(const TDbfField& field, const TDbfValue& value,
                             char decimalSeparator) {
  switch (field.type) {
    case 'N':
    case 'F': {
      std::string text = FormatDbfNumber(value.number, field.length, field.decimals);
      if (field.decimals > 0) {
        const size_t point = text.find('.');
        if (point != std::string::npos) text[point] = decimalSeparator;
      }
      return text;
    }
    case 'L':
      return value.flag ? "Y" : "N";
    case 'D': {
      const std::string digits = DateDigits(value.text);
      // Text that is no date is shown unchanged, and blank text is shown as "".
      if (digits.front() == ' ') return Trimmed(value.text).empty() ? "" : value.text;
      return digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2);
    }
    case 'M':
      if (value.number > 0) return "MEMO";
      if (value.number < 0) return "BLOB";
      return "none";
    default:
      return value.text;
  }
}

}  // namespace zod9
