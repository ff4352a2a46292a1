#include "report/ReportText.h"

#include "base/CodePage.h"
#include "base/MarkupText.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "config/Settings.h"

namespace zod9 {

void InsertAtColumn(std::string& line, std::string_view piece, int column) {
  const size_t at = column < 1 ? 0 : static_cast<size_t>(column - 1);
  line.insert(std::min(at, line.size()), piece);
}

std::vector<std::string> WrapAtBlanks(std::string_view text, size_t width) {
  std::vector<std::string> pieces;
  if (width == 0) return pieces;
  while (text.size() > width) {
    size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) {
      pieces.emplace_back(text.substr(0, width));
      text.remove_prefix(width);
    } else {
      pieces.emplace_back(text.substr(0, cut));
      text.remove_prefix(cut + 1);
    }
  }
  if (!text.empty()) pieces.emplace_back(text);
  return pieces;
}

std::string DisplayLine(const TSettings& s, std::string_view text) {
  // The conversion maps each character on its own, so converting in parts
  // below the limit gives the same text as a conversion without it.
  constexpr size_t kPart = 200;
  std::string out;
  for (size_t at = 0; at < text.size(); at += kPart) {
    out += ToDisplayText(s, text.substr(at, kPart));
  }
  return out;
}

std::string HtmlEscaped(std::string_view text) {
  return MarkupEscaped(text, false);
}

}  // namespace zod9
