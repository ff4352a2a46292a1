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
// Box-drawing characters become '+', '-' or '|', the dotless i 'i', the double
// low line '_'; other missing characters '?'.
std::string Cp850ToWindows1252(std::string_view text);

// How a text file from outside is encoded.
enum class TTextEncoding { Cp850, Utf8, Utf8WithBom };
// UTF-8 when the text starts with the UTF-8 byte order mark, or when it is
// valid UTF-8 throughout and holds at least one multi-byte sequence (pure
// ASCII reads the same either way and counts as code page 850). Texts of
// code page 850 written by people practically never pass: an accented
// letter there is a byte of 0x80..0xBF, which UTF-8 allows only after a
// lead byte, and the lead bytes of code page 850 are box-drawing characters
// and capitals such as "Ê" or "Ã".
TTextEncoding DetectTextEncoding(std::string_view text);

// A program text written in the sources (UTF-8) as the code page 850 text it stands for.
inline std::string Oem(std::string_view utf8) {
  return Utf8ToCp850(utf8);
}

}  // namespace zod9
