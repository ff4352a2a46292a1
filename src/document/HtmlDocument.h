#pragma once
// The calculation document as one self-contained HTML file: UTF-8, the
// drawings as inline SVG in mm, the style sheet inline, and A4 pages with
// the file and date in the header and "page n / m" in the footer when
// printed. Tables keep to the page width and repeat their heading row on
// each page they run onto.

#include <iosfwd>

#include "document/CalculationDocument.h"

namespace zod9 {

void WriteHtmlDocument(std::ostream& out, const TCalculationDocument& doc);

}  // namespace zod9
