/*
 * Turns a TCalculationDocument into one HTML page written to a stream. WriteHtmlDocument writes
 * the head first. It holds an @page rule whose margin boxes carry the file name, the date and the
 * page counter, then the fixed style sheet. It then walks the blocks in order: headings and
 * paragraphs are written inline, label tables go to WriteValues, column tables to WriteTable,
 * drawings through SizedSvg into a figure, and messages to WriteMessages. All document text passes
 * through HtmlText before it reaches the markup. The running header and footer repeat the file
 * name and date on screen, and the print style hides them in favour of the margin boxes.
 */
#include "document/HtmlDocument.h"

#include <algorithm>
#include <locale>
#include <ostream>
#include <sstream>

#include "base/MarkupText.h"
#include "base/Translation.h"

namespace zod9 {

namespace {

// Element content.
std::string HtmlText(const std::string& text) {
  return MarkupEscaped(text, false);
}

// A4 with room for the running header and footer; pictures and tables
// never wider than the text.
constexpr const char* kStyle =
    R"(html { font: 10pt/1.35 "DejaVu Sans", sans-serif; color: #000; background: #fff; }
body { margin: 0 auto; max-width: 180mm; padding: 0 4mm; }
header.running, footer.running { font-size: 8pt; color: #444; display: flex;
  justify-content: space-between; border-bottom: 0.3mm solid #888; margin: 2mm 0 4mm; }
footer.running { border-bottom: none; border-top: 0.3mm solid #888; margin-top: 6mm; }
h1 { font-size: 14pt; margin: 7mm 0 3mm; border-bottom: 0.4mm solid #000; break-after: avoid; }
h2 { font-size: 11pt; margin: 5mm 0 2mm; break-after: avoid; }
p { margin: 1mm 0; overflow-wrap: anywhere; white-space: pre-wrap; }
table { width: 100%; table-layout: fixed; border-collapse: collapse; margin: 2mm 0 3mm;
  font-size: 9pt; }
th, td { border: 0.2mm solid #999; padding: 0.5mm 1.2mm; vertical-align: top;
  overflow-wrap: anywhere; word-break: break-word; }
th { background: #eee; font-weight: bold; text-align: center; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
table.values td.label { width: 55%; }
table.values td.symbol { width: 12%; }
table.values td.unit { width: 11%; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
figure { margin: 3mm 0 5mm; break-inside: avoid; text-align: center; }
figure svg { display: block; margin: 0 auto; max-width: 100%; height: auto; }
figcaption { font-size: 9pt; margin-top: 1mm; }
@media print {
  header.running, footer.running { display: none; }
  body { max-width: none; padding: 0; }
}
)";

// A CSS string literal: the header text of the printed pages.
std::string CssString(const std::string& text) {
  // Builds the quoted CSS string one character at a time. Quotes and backslashes are escaped with
  // a backslash. Newlines and the markup characters <, > and & become blanks, so the value can
  // never close the style element.
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n' || c == '<' || c == '>' || c == '&') {
      out += ' ';  // nothing that could end the style element
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void Cell(std::ostream& o, const std::string& text, const char* tag = "td") {
  o << "<" << tag;
  // Only data cells are tested: a numeric td gets class n, which the style sheet right-aligns with
  // tabular digits, while header cells stay centred.
  if (std::string(tag) == "td" && LooksNumeric(text)) o << " class=\"n\"";
  o << ">" << HtmlText(text) << "</" << tag << ">";
}

void WriteTable(std::ostream& o, const TDocumentBlock& b) {
  // The column count is the widest of the header and every row, so ragged rows are padded with
  // empty cells; with no header and no cells at all nothing is written.
  size_t columns = b.header.size();
  for (const auto& row : b.rows) columns = std::max(columns, row.size());
  if (columns == 0) return;
  o << "<table class=\"grid\">\n";
  o << "<thead><tr>";
  for (size_t i = 0; i < columns; ++i) Cell(o, i < b.header.size() ? b.header[i] : "", "th");
  o << "</tr></thead>\n<tbody>\n";
  for (const auto& row : b.rows) {
    o << "<tr>";
    for (size_t i = 0; i < columns; ++i) Cell(o, i < row.size() ? row[i] : "");
    o << "</tr>\n";
  }
  // A table without rows still gets one empty row spanning all columns, so the heading row never
  // stands over an empty body.
  if (b.rows.empty()) o << "<tr><td colspan=\"" << columns << "\"></td></tr>\n";
  o << "</tbody>\n</table>\n";
}

void WriteValues(std::ostream& o, const TDocumentBlock& b) {
  // An empty list writes nothing. Otherwise each value becomes a four-cell row whose label, symbol
  // and unit widths come from table.values in the style sheet, and the value cell is right-aligned
  // when it looks numeric.
  if (b.values.empty()) return;
  o << "<table class=\"values\">\n<tbody>\n";
  for (const TKeyValue& kv : b.values) {
    o << "<tr><td class=\"label\">" << HtmlText(kv.label) << "</td><td class=\"symbol\">"
      << HtmlText(kv.symbol) << "</td><td" << (LooksNumeric(kv.value) ? " class=\"n\"" : "") << ">"
      << HtmlText(kv.value) << "</td><td class=\"unit\">" << HtmlText(kv.unit) << "</td></tr>\n";
  }
  o << "</tbody>\n</table>\n";
}

// The value of an attribute of the root element, which is taken out of it.
std::string TakeRootAttribute(std::string& svg, size_t open, const std::string& name) {
  // The search is bounded by the first > after the root's opening tag, so an attribute of the same
  // name in a child element is never taken. The erased span includes the leading blank and both
  // quotes: <svg width="80mm" height="40mm"> gives 80mm and becomes <svg height="40mm">. A missing
  // attribute gives an empty string and leaves the text unchanged.
  const size_t end = svg.find('>', open);
  const std::string key = " " + name + "=\"";
  const size_t at = svg.find(key, open);
  if (at == std::string::npos || at > end) return {};
  const size_t close = svg.find('"', at + key.size());
  if (close == std::string::npos || close > end) return {};
  std::string value = svg.substr(at + key.size(), close - at - key.size());
  svg.erase(at, close + 1 - at);
  return value;
}

// The height of a diagram on paper, two with their captions to a page.
constexpr double kDiagramHeightMm = 105;

// The picture at its own size in mm, narrowed to the text width when it is
// wider; its viewBox keeps the proportions. In HTML the size, the font and
// the kept blanks of the texts go into the style, where an HTML reader
// expects them.
std::string SizedSvg(const TDocumentBlock& b) {
  std::string svg = b.svg;
  const size_t open = svg.find("<svg");
  // Without a root svg tag the picture is passed on unchanged.
  if (open == std::string::npos) return svg;
  // The fixed width and height are dropped so the style below sizes the picture, and height:auto
  // takes the proportions from the viewBox.
  TakeRootAttribute(svg, open, "width");
  TakeRootAttribute(svg, open, "height");
  const std::string font = TakeRootAttribute(svg, open, "font-family");
  const bool keepBlanks = TakeRootAttribute(svg, open, "xml:space") == "preserve";
  // Diagrams two to a printed page: no taller than half of it.
  double width = static_cast<double>(b.widthMm);
  // A diagram is recognised as index 0 with a caption. Its width is scaled so its height stays
  // within 105 mm: a diagram 170 mm wide by 140 mm high gives 105 × 170 / 140 = 127.5 mm.
  const bool diagram = b.drawing.index == 0 && !b.text.empty();
  if (diagram && b.heightMm > 0) {
    width = std::min(width, kDiagramHeightMm * width / static_cast<double>(b.heightMm));
  }
  std::ostringstream style;
  // The classic locale keeps a decimal point in the CSS number whatever the global locale would
  // print.
  style.imbue(std::locale::classic());
  style << " style=\"width:" << width << "mm;max-width:100%;height:auto";
  if (!font.empty()) style << ";font-family:" << font;
  if (keepBlanks) style << ";white-space:pre";
  style << "\"";
  // The style attribute goes right after the four characters of <svg, before any attribute that
  // remains.
  svg.insert(open + 4, style.str());
  return svg;
}

void WriteMessages(std::ostream& o, const TDocumentBlock& b) {
  // The heading row is written even when the block holds no messages.
  o << "<table class=\"grid messages\">\n<thead><tr>";
  Cell(o, Tr("Message"), "th");
  Cell(o, Tr("document", "Cause"), "th");
  Cell(o, Tr("document", "Remède"), "th");
  o << "</tr></thead>\n<tbody>\n";
  for (const TMessageEntry& m : b.messages) {
    o << "<tr><td>" << HtmlText(m.message) << "</td><td>" << HtmlText(m.cause) << "</td><td>"
      << HtmlText(m.remedy) << "</td></tr>\n";
  }
  o << "</tbody>\n</table>\n";
}

}  // namespace

void WriteHtmlDocument(std::ostream& o, const TCalculationDocument& doc) {
  // The lang value is itself a translated text, so it follows the language of the labels.
  o << "<!DOCTYPE html>\n<html lang=\"" << MarkupEscaped(Tr("document", "fr"), true)
    << "\">\n<head>\n"
    << "<meta charset=\"utf-8\">\n"
    << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    << "<title>" << HtmlText(doc.title) << "</title>\n"
    << "<style>\n@page {\n  size: A4 portrait;\n  margin: 20mm 15mm 18mm 15mm;\n"
    << "  @top-left { content: " << CssString(doc.fileName) << "; font: 8pt sans-serif; }\n"
    << "  @top-right { content: " << CssString(doc.date) << "; font: 8pt sans-serif; }\n"
    << "  @bottom-center { content: counter(page) \" / \" counter(pages); font: 8pt sans-serif; }\n"
    << "}\n"
    << kStyle << "</style>\n</head>\n<body>\n";
  // This header and the footer below show on screen only; the print media rule hides them and the
  // @page margin boxes take their place.
  o << "<header class=\"running\"><span>" << HtmlText(doc.fileName) << "</span><span>"
    << HtmlText(doc.date) << "</span></header>\n";
  for (const TDocumentBlock& b : doc.blocks) {
    switch (b.kind) {
      case TBlockKind::Heading:
        // Level 1 and anything below it becomes h1, every higher level h2.
        o << (b.level <= 1 ? "<h1>" : "<h2>") << HtmlText(b.text)
          << (b.level <= 1 ? "</h1>\n" : "</h2>\n");
        break;
      case TBlockKind::Paragraph:
        o << "<p>" << HtmlText(b.text) << "</p>\n";
        break;
      case TBlockKind::KeyValues:
        WriteValues(o, b);
        break;
      case TBlockKind::Table:
        WriteTable(o, b);
        break;
      case TBlockKind::Drawing:
        o << "<figure>\n" << SizedSvg(b);
        if (!b.text.empty()) o << "<figcaption>" << HtmlText(b.text) << "</figcaption>\n";
        o << "</figure>\n";
        break;
      case TBlockKind::Messages:
        WriteMessages(o, b);
        break;
    }
  }
  o << "<footer class=\"running\"><span>" << HtmlText(doc.fileName) << "</span><span>"
    << HtmlText(doc.date) << "</span></footer>\n";
  o << "</body>\n</html>\n";
}

}  // namespace zod9
