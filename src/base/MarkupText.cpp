/*
 * Escapes text for HTML and XML by replacing each special character with its entity, leaving every
 * other byte unchanged.
 */
#include "base/MarkupText.h"

namespace zod9 {

std::string MarkupEscaped(std::string_view text, bool quotes) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        // Without quotes, quote characters pass through unchanged, as in element text.
        out += quotes ? "&quot;" : "\"";
        break;
      case '\'':
        out += quotes ? "&apos;" : "'";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace zod9
