/*
 * Converts texts between code page 850, UTF-8 and Windows-1252 by going through Unicode code
 * points: kUpper maps the upper half of code page 850, AppendUtf8 and NextCodePoint write and read
 * UTF-8, and UnicodeToCp1252 maps a code point into Windows-1252. DetectTextEncoding uses a
 * stricter UTF-8 check than the decoder, accepting a text only when every sequence is well-formed.
 */
#include "base/CodePage.h"

#include <array>

namespace zod9 {
namespace {

// Code points of the bytes 128..255 of code page 850.
constexpr std::array<char16_t, 128> kUpper = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Writes the code point as one to four UTF-8 bytes chosen by its range; for example U+00E9 gives
// 0xC0|0x03 and 0x80|0x29, the bytes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns U+FFFD for malformed input.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  // The lead byte is always consumed, so each call advances i by at least one and the loop in
  // Utf8ToCp850 ends.
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    // A stray continuation byte or a lead byte above 0xF7 lands here.
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return 0xFFFD;
    const auto next = static_cast<unsigned char>(text[i]);
    // A byte that is not a continuation is left unconsumed, so the next call reads it as a lead
    // byte of its own.
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  return cp;
}

// Windows-1252 bytes 0x80..0x9F that are not Latin-1 control codes.
constexpr std::array<char16_t, 32> kCp1252Specials = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int UnicodeToCp1252(char32_t cp) {
  // ASCII and the range 0xA0..0xFF keep their values in Windows-1252; anything else must be in the
  // specials table, where a zero entry marks an unused byte.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (size_t k = 0; k < kCp1252Specials.size(); ++k) {
    if (kCp1252Specials[k] != 0 && kCp1252Specials[k] == cp) return static_cast<int>(0x80 + k);
  }
  // -1 tells the caller the code point has no Windows-1252 byte.
  return -1;
}

// The length of the well-formed UTF-8 sequence at text[i] (1 for ASCII), 0
// when it is malformed: a stray continuation byte, a cut sequence, an
// overlong form, a surrogate or a code point above U+10FFFF.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // Narrowing the second byte's range rejects the overlong forms after 0xE0 and 0xF0, the
  // surrogates after 0xED and code points above U+10FFFF after 0xF4.
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // 0xC0, 0xC1 and 0xF5 and above can only start overlong or out-of-range forms, and 0x80..0xBF
    // are continuation bytes.
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[i + k]);
    const unsigned char min = k == 1 ? low : 0x80;
    const unsigned char max = k == 1 ? high : 0xBF;
    if (byte < min || byte > max) return 0;
  }
  return length;
}

}  // namespace

TTextEncoding DetectTextEncoding(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") return TTextEncoding::Utf8WithBom;
  bool multiByte = false;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8SequenceLength(text, i);
    // One malformed sequence anywhere decides for code page 850 at once.
    if (length == 0) return TTextEncoding::Cp850;
    multiByte = multiByte || length > 1;
    i += length;
  }
  return multiByte ? TTextEncoding::Utf8 : TTextEncoding::Cp850;
}

char32_t Cp850ToUnicode(unsigned char c) {
  // The upper half indexes the table from zero.
  return c < 0x80 ? c : kUpper[c - 0x80];
}

unsigned char UnicodeToCp850(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  // Linear search over the 128 entries; the byte is the index plus 0x80.
  for (size_t k = 0; k < kUpper.size(); ++k) {
    if (kUpper[k] == cp) return static_cast<unsigned char>(0x80 + k);
  }
  return '?';
}

std::string Cp850ToUtf8(std::string_view text) {
  std::string out;
  // Each upper-half byte becomes two or three UTF-8 bytes, so the extra quarter only saves some
  // reallocations.
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) AppendUtf8(out, Cp850ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp850(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) out += static_cast<char>(UnicodeToCp850(NextCodePoint(text, i)));
  return out;
}

std::string Cp850ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t cp = Cp850ToUnicode(byte);
    const int mapped = UnicodeToCp1252(cp);
    if (mapped >= 0) {
      out += static_cast<char>(mapped);
    } else if (cp == 0x2500 || cp == 0x2550) {
      out += '-';
    } else if (cp == 0x2502 || cp == 0x2551 || cp == 0x2524 || cp == 0x251C || cp == 0x2563 ||
               cp == 0x2560) {
      out += '|';
    } else if (cp >= 0x2500 && cp <= 0x257F) {
      out += '+';
    } else if (cp == 0x0131) {
      out += 'i';
    } else if (cp == 0x2017) {
      out += '_';
    } else {
      out += '?';
    }
  }
  return out;
}

}  // namespace zod9
