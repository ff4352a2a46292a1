#pragma once
// Conversion of code page 850 texts for the screen and back.

#include <string>
#include <string_view>

namespace zod9 {

struct TFormatSettings;

// Code page 850 to the display character set (UTF-8). A text of 255
// characters or more gives an empty text. With AsciiTexts 1 the special
// characters are spelled out and the line characters drawn with | - +.
std::string ToDisplayText(const TFormatSettings& settings, std::string_view text);
// Typed text (UTF-8) to code page 850; 255 characters or more give an empty text.
std::string ToStoredText(std::string_view text);
// ü -> "ue", ° -> "deg", ... (code page 850 in and out).
std::string SpellOutSpecials(std::string_view text);

}  // namespace zod9
