#pragma once
// Small text operations of the report channel.

#include <string>
#include <string_view>
#include <vector>

namespace zod9 {

struct TSettings;

// Inserts piece before column (1-based); the rest moves right. A column
// beyond the end appends.
void InsertAtColumn(std::string& line, std::string_view piece, int column);

// Pieces of at most width characters, cut at the last blank that lets a
// piece fit (the blank itself is dropped); a word longer than width is cut.
std::vector<std::string> WrapAtBlanks(std::string_view text, size_t width);

// A code page 850 line for the converted copies and HTML: as shown on
// screen, but without the length limit of the display conversion, so that
// no long line is lost.
std::string DisplayLine(const TSettings& s, std::string_view text);

// Text made safe as HTML content: & < > become entities.
std::string HtmlEscaped(std::string_view text);

}  // namespace zod9
