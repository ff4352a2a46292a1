/*
 * Texts are stored as code page 850 bytes and shown as UTF-8. For display, either every byte is
 * converted directly, or, when AsciiTexts is 1, bytes listed in SpelledOut are first replaced by
 * short ASCII spellings and the remaining bytes listed in AsciiDisplay are replaced by the byte
 * UnicodeToCp850 gives for the table's code point before the conversion.
 */
#include "base/TextConversion.h"

#include "base/CodePage.h"
#include "base/FormatSettings.h"

namespace zod9 {

namespace {
// Limit for both directions: display input is checked before conversion, stored output after it;
// 255 bytes or more give an empty result.
constexpr size_t kConvertibleLength = 255;

// Bytes replaced by ASCII text; nullptr for bytes kept as they are.
const char* SpelledOut(unsigned char c) {
  switch (c) {
    case 129:
      return "ue";
    case 130:
      return "e";
    case 132:
      return "ae";
    case 142:
      return "Ae";
    case 148:
      return "oe";
    case 153:
      return "Oe";
    case 154:
      return "Ue";
    case 160:
      return "a";
    case 163:
      return "u";
    case 164:
      return "n";
    case 196:
    case 205:
      return "-";
    case 225:
      return "ss";
    case 230:
      return "u";
    case 241:
      return "+/-";
    case 248:
      return "deg";
    case 253:
      return "2";
    default:
      return nullptr;
  }
}

// The plain-text display table: code page 850 byte to a code point, 0 = keep.
// The vertical bar stays a vertical bar: it is a plain character, and the
// line characters below are drawn with it.
char32_t AsciiDisplay(unsigned char c) {
  switch (c) {
    case 129:
      return U'ü';
    case 130:
      return U'é';
    case 132:
      return U'ä';
    case 134:
      return U'å';
    case 142:
      return U'Ä';
    case 143:
      return U'Å';
    case 148:
      return U'ö';
    case 153:
      return U'Ö';
    case 154:
      return U'Ü';
    case 160:
      return U'á';
    case 161:
      return U'í';
    case 162:
      return U'ó';
    case 163:
      return U'ú';
    case 164:
      return U'ñ';
    case 225:
      return U'ß';
    case 230:
      return U'µ';
    case 241:
      return U'±';
    case 248:
      return U'°';
    case 252:
      return U'³';
    case 253:
      return U'²';
    case 179:
    case 180:
    case 181:
    case 182:
    case 185:
    case 186:
    case 195:
    case 197:
    case 198:
    case 199:
    case 204:
    case 209:
    case 215:
      return U'|';
    case 196:
    case 205:
      return U'-';
    case 184:
    case 187:
    case 188:
    case 190:
    case 191:
    case 192:
    case 200:
    case 201:
    case 206:
    case 211:
    case 214:
    case 217:
    case 218:
      return U'+';
    default:
      return 0;
  }
}
}  // namespace

std::string SpellOutSpecials(std::string_view text) {
  std::string out;
  // Only a lower bound: a spelled-out byte adds up to three characters.
  out.reserve(text.size());
  for (char c : text) {
    const char* spelled = SpelledOut(static_cast<unsigned char>(c));
    if (spelled) {
      out += spelled;
    } else {
      out += c;
    }
  }
  return out;
}

std::string ToDisplayText(const TFormatSettings& settings, std::string_view text) {
  if (text.size() >= kConvertibleLength) return {};
  if (settings.AsciiTexts != 1) return Cp850ToUtf8(text);
  // Characters the table does not list keep their code page 850 meaning.
  std::string mappedText = SpellOutSpecials(text);
  // Because spelling out runs first, a byte both tables list is already ASCII here, and
  // AsciiDisplay returns 0 for ASCII, so only bytes AsciiDisplay alone lists change; each
  // replacement is one byte, so the length stays.
  for (char& c : mappedText) {
    const char32_t mapped = AsciiDisplay(static_cast<unsigned char>(c));
    if (mapped) c = static_cast<char>(UnicodeToCp850(mapped));
  }
  return Cp850ToUtf8(mappedText);
}

std::string ToStoredText(std::string_view text) {
  // Length is checked after conversion, so the limit applies to the stored bytes.
  std::string stored = Utf8ToCp850(text);
  if (stored.size() >= kConvertibleLength) return {};
  return stored;
}

}  // namespace zod9
