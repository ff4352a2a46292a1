/*
 * Writes each drawing call as one tab-separated text line: a keyword, then numbers formatted
 * through the settings, and for texts and inserts a text field. Record builds most lines, while
 * section and block markers are written directly. An arc that IsFullTurn accepts becomes a CIRCLE
 * record, and Close ends the file with EOF.
 */
#include "cad/TxtDrawingWriter.h"

#include <ostream>

#include "base/CodePage.h"
#include "cad/CadFormat.h"
#include "cad/CadState.h"

namespace zod9 {

namespace {
// Every record ends in CR LF, whatever the platform's own line end is.
constexpr const char* kEol = "\r\n";
}

TTxtDrawingWriter::TTxtDrawingWriter(std::ostream& out, const TSettings& settings)
    : out_(out), settings_(settings) {}

// hasLastField lets an empty text still get its own trailing field.
void TTxtDrawingWriter::Record(const std::string& keyword, std::initializer_list<Real> numbers,
                               const std::string& lastField, bool hasLastField) {
  out_ << keyword;
  for (Real n : numbers) out_ << '\t' << FormatTxtNumber(settings_, n);
  if (hasLastField) out_ << '\t' << lastField;
  out_ << kEol;
}

void TTxtDrawingWriter::Limits(const TCadLimits& l) {
  Record("MINMAX", {l.xmin, l.ymin, l.xmax, l.ymax});
}

void TTxtDrawingWriter::BeginBlocks() {
  out_ << "SECTION BLOCKS" << kEol;
}

bool TTxtDrawingWriter::BeginBlock(const std::string& name) {
  out_ << "BLOCK\t" << name << kEol;
  return true;
}

void TTxtDrawingWriter::EndBlock() {
  out_ << "END OF BLOCK" << kEol;
}

void TTxtDrawingWriter::BeginEntities() {
  out_ << "SECTION ENTITIES" << kEol;
}

void TTxtDrawingWriter::Line(Real x1, Real y1, Real x2, Real y2) {
  Record("LINE", {x1, y1, x2, y2});
}

void TTxtDrawingWriter::Line3D(Real x1, Real y1, Real z1, Real x2, Real y2, Real z2) {
  Record("3D_LINE", {x1, y1, z1, x2, y2, z2});
}

void TTxtDrawingWriter::Circle(Real cx, Real cy, Real r) {
  Record("CIRCLE", {cx, cy, r});
}

void TTxtDrawingWriter::Arc(Real cx, Real cy, Real r, Real startAngle, Real endAngle) {
  // A full turn is written as a CIRCLE record, never as an ARC.
  if (IsFullTurn(startAngle, endAngle)) {
    Circle(cx, cy, r);
    return;
  }
  Record("ARC", {cx, cy, r, startAngle, endAngle});
}

void TTxtDrawingWriter::Solid(const std::array<TCadPoint, 4>& c) {
  Record("SOLID", {c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y});
}

void TTxtDrawingWriter::Text(const std::string& text, Real x, Real y) {
  // The text goes through ConvertCadText, then Cp850ToUtf8.
  Record("TEXT", {x, y}, Cp850ToUtf8(ConvertCadText(settings_, text)), true);
}

void TTxtDrawingWriter::Insert(const std::string& block, Real x, Real y, Real rotation, Real xScale,
                               Real yScale) {
  // The block name comes before the numbers here, which Record cannot do, so the line is built by
  // hand.
  out_ << "INSERT\t" << block;
  for (Real n : {x, y, rotation, xScale, yScale}) out_ << '\t' << FormatTxtNumber(settings_, n);
  out_ << kEol;
}

void TTxtDrawingWriter::Close() {
  out_ << "EOF" << kEol;
}

}  // namespace zod9
