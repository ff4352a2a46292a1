/*
 * Builds the text records of the drawing window's display list and reads them back. Every drawing
 * call goes through Append, which writes the numeric code followed by each number formatted by
 * FormatDisplayNumber, all joined by ";". A text record adds its text unformatted after the two
 * coordinates, which is why ParseDisplayRecord stops splitting once it has them. Colour, line
 * style and line width are remembered and appended only when they change. Clear sets them back to
 * -1, so the first setting after a clear is always written, and it increments the generation
 * counter.
 */
#include "cad/DisplayList.h"

#include <charconv>
#include <cmath>

namespace zod9 {

std::string FormatDisplayNumber(Real value) {
  // Infinities and NaN are written as "0", so every written field parses back as a number.
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  // Uses the general format with 8 significant digits. The longest possible result, with sign,
  // point, exponent sign and three exponent digits, fits well within the 64-byte buffer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                    std::chars_format::general, 8);
  std::string text(buffer, result.ptr);
  // to_chars writes a lower-case "e" followed by a sign and at least two digits, for example
  // "1.5e+20". The list spells it "E".
  const size_t e = text.find('e');
  if (e != std::string::npos) {
    text[e] = 'E';
    // Exponents of a double fit in three digits; the list keeps two.
    const size_t digits = text.size() - e - 2;
    // A three-digit exponent is never written. Negative values give "-1E+99", positive values
    // above 1 give "1E+99", and all others give "0".
    if (digits > 2) return value < 0 ? "-1E+99" : (std::fabs(value) > 1 ? "1E+99" : "0");
  }
  return text;
}

bool ParseDisplayRecord(const std::string& line, TDisplayRecord& record) {
  // The record is reset first, so nothing from an earlier call carries over. On a false return it
  // may still hold the numbers read before the failing field.
  record = {};
  size_t pos = line.find(';');
  long long code = 0;
  if (pos == std::string::npos || !TryParseInt(line.substr(0, pos), code)) return false;
  // Only the codes of TDisplayCode, 3 to 13, are accepted.
  if (code < 3 || code > 13) return false;
  record.code = static_cast<TDisplayCode>(code);
  const bool isText = record.code == TDisplayCode::Text;
  while (pos != std::string::npos) {
    const size_t start = pos + 1;
    // For a text record, everything after the second number is the text. For example,
    // "6;10;20;a;b" gives the numbers 10 and 20 and the text "a;b".
    if (isText && record.numbers.size() == 2) {
      record.text = line.substr(start);  // the text may hold ";" itself
      return true;
    }
    pos = line.find(';', start);
    Real value = 0;
    const std::string field = line.substr(start, pos == std::string::npos ? pos : pos - start);
    if (!TryParseReal(field, value)) return false;
    record.numbers.push_back(value);
  }
  // This point is reached only after the last field parsed as a number. A text record that gets
  // here never reached its text field, as in "6;10;20", so it is rejected. "6;10;20;" parses, with
  // an empty text.
  return !isText;
}

void TDisplayList::Clear() {
  records_.clear();
  // -1 matches no index or value a caller is expected to pass, so the next SetColor, SetLineStyle
  // or SetLineWidth appends its record.
  colour_ = lineStyle_ = lineWidth_ = -1;
  ++generation_;
}

void TDisplayList::Append(TDisplayCode code, std::initializer_list<Real> numbers) {
  std::string record = std::to_string(static_cast<int>(code));
  for (Real n : numbers) record += ";" + FormatDisplayNumber(n);
  records_.push_back(std::move(record));
}

void TDisplayList::Circle(Real cx, Real cy, Real r) {
  Append(TDisplayCode::Circle, {cx, cy, r});
}

void TDisplayList::Line(Real x1, Real y1, Real x2, Real y2) {
  Append(TDisplayCode::Line, {x1, y1, x2, y2});
}

void TDisplayList::Arc(Real cx, Real cy, Real r, Real startAngle, Real endAngle) {
  Append(TDisplayCode::Arc, {cx, cy, r, startAngle, endAngle});
}

void TDisplayList::OutTextXY(Real x, Real y, const std::string& utf8Text) {
  Append(TDisplayCode::Text, {x, y});
  // The text is appended as it stands, ";" included. The parser takes the rest of the line as
  // text.
  records_.back() += ";" + utf8Text;
}

void TDisplayList::Solid(const Real (&xy)[8]) {
  Append(TDisplayCode::Solid, {xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7]});
}

void TDisplayList::SetColor(int index) {
  // An index equal to the current colour appends nothing. This relies on colour_ being reset by
  // Clear.
  if (index < 0 || index >= kPaletteSize || index == colour_) return;
  colour_ = index;
  Append(TDisplayCode::Color, {static_cast<Real>(index)});
}

void TDisplayList::SetTextStyle(int fontKind, Real width, Real height, Real angle) {
  Append(TDisplayCode::TextStyle, {static_cast<Real>(fontKind), width, height, angle});
}

void TDisplayList::SetWindow(int left, int top, int right, int bottom, Real xmin, Real ymin,
                             Real xmax, Real ymax) {
  Append(TDisplayCode::Window,
         {static_cast<Real>(left), static_cast<Real>(top), static_cast<Real>(right),
          static_cast<Real>(bottom), xmin, ymin, xmax, ymax});
}

void TDisplayList::SetLineStyle(int style) {
  // Any int is accepted here, with no range check, unlike SetColor.
  if (style == lineStyle_) return;
  lineStyle_ = style;
  Append(TDisplayCode::LineStyle, {static_cast<Real>(style)});
}

void TDisplayList::SetLineWidth(int width) {
  if (width == lineWidth_) return;
  lineWidth_ = width;
  Append(TDisplayCode::LineWidth, {static_cast<Real>(width)});
}

void TDisplayList::SleepMs(int milliseconds) {
  Append(TDisplayCode::Sleep, {static_cast<Real>(milliseconds)});
}

}  // namespace zod9
