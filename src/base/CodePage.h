#pragma once
// Program, model and file texts are held in code page 850 (one byte per
// character). The screen and the text copies meant for people use UTF-8;
// files meant for CAD programs use Windows-1252.

#include <string>
#include <string_view>

namespace zod9 {

// Unicode code point of a code page 850 byte.
char32_t Cp850ToUnicode(unsigned char c);

// Code page 850 byte of a code point; '?' when the code page has no such character.
unsigned char UnicodeToCp850(char32_t cp);

std::string Cp850ToUtf8(std::string_view text);
// Malformed UTF-8 sequences and characters missing from code page 850 become '?'.
std::string Utf8ToCp850(std::string_view text);
// Box-drawing characters become '+', '-' or '|'; other missing characters '?'.
std::string Cp850ToWindows1252(std::string_view text);

// A program text written in the sources (UTF-8) as the code page 850 text it stands for.
inline std::string Oem(std::string_view utf8) {
  return Utf8ToCp850(utf8);
}

}  // namespace zod9
