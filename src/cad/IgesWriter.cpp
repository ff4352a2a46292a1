/*
 * Collects IGES entities in memory and writes them as a fixed-column file with start, global,
 * directory, parameter and terminate sections. Each drawing call builds a TEntity whose parameter
 * list begins with its type number and which takes the current colour and line font. Add appends
 * the entity and returns its directory pointer. Calls made between BeginBlock and EndBlock also
 * record that pointer as a member of the subfigure definition that EndBlock writes. Insert looks
 * definitions up by name, so a block must be ended before it is inserted. Write lays out the
 * parameters, numbers every line, and builds the directory entries and the terminate counts.
 */
#include "cad/IgesWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/Translation.h"
#include "cad/CadFormat.h"

namespace zod9 {

namespace {

constexpr size_t kLineText = 72;    // columns 1..72 of every line
constexpr size_t kParamText = 64;   // columns 1..64 of a parameter line
constexpr size_t kFieldWidth = 8;   // directory entry fields
constexpr size_t kLabelLength = 8;  // entity label of a directory entry
// Every line, including the terminate line, ends with CR LF.
constexpr const char* kEol = "\r\n";

std::string Sequence(size_t number) {
  std::string digits = std::to_string(number);
  // Sequence numbers are zero-padded to seven digits, so 42 gives 0000042.
  if (digits.size() < 7) digits.insert(0, 7 - digits.size(), '0');
  return digits;
}

std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string PadLeft(const std::string& text, size_t width) {
  // Longer text is returned whole, never cut.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// One line of a section: the text in columns 1..72, the section letter in
// column 73 and the sequence number in columns 74..80.
std::string SectionLine(char letter, const std::string& text, size_t number) {
  return PadRight(text, kLineText) + letter + Sequence(number);
}

// Wraps plain text (the start section) into lines of at most 72 characters.
std::vector<std::string> WrapText(const std::string& text) {
  std::vector<std::string> lines;
  // Text is cut into chunks of 72 characters, and an empty text still yields one blank line.
  for (size_t i = 0; i < text.size(); i += kLineText) lines.push_back(text.substr(i, kLineText));
  if (lines.empty()) lines.emplace_back();
  return lines;
}

TIgesParameter Value(std::string text) {
  return {std::move(text), false};
}

// An empty text is a defaulted parameter: "0H" is no string.
TIgesParameter String(std::string_view text) {
  if (text.empty()) return {};
  return {IgesHollerith(text), true};
}

std::string Integer(long long value) {
  return std::to_string(value);
}

// A real with the given decimals; values far too large for fixed
// notation on a parameter line get an exponent.
std::string RealText(Real value, int decimals) {
  // Non-finite values are written as 0.
  if (!std::isfinite(value)) value = 0;
  if (std::fabs(value) < 1e15L) return FormatCadFixed(value, decimals);
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 15);
  std::string text(buffer, result.ptr);
  std::replace(text.begin(), text.end(), 'e', 'D');
  return text;
}

// Matrix elements and angles: six decimals.
std::string Fraction(Real value) {
  return RealText(value, 6);
}

std::string Blanks(std::string text) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes become blanks, so a CR, LF or tab inside a string or label cannot shift the
    // fixed columns.
    if (byte < 0x20) c = ' ';
  }
  return text;
}

}  // namespace

std::string IgesHollerith(std::string_view text) {
  // The result is the byte count, H, then the text, so "AB" gives 2HAB. Blanking replaces bytes
  // one for one, so the count still matches.
  return std::to_string(text.size()) + "H" + Blanks(std::string(text));
}

std::vector<std::string> LayoutIgesParameters(const std::vector<TIgesParameter>& parameters,
                                              size_t width, bool closeRecord) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const bool last = i + 1 == parameters.size();
    // Each parameter carries its delimiter: a comma, or a semicolon after the last one when
    // closeRecord ends the record.
    std::string piece = parameters[i].text + (last && closeRecord ? ";" : ",");
    if (line.size() + piece.size() <= width) {
      line += piece;
      continue;
    }
    // A piece that fits on a line of its own, and any non-string, moves whole to the next line.
    if (piece.size() <= width || !parameters[i].isString) {
      // Starts the next line; a value is never split.
      if (!line.empty()) lines.push_back(line);
      line = piece;
      continue;
    }
    // A string longer than a line fills this one and continues; its
    // length and "H" stay on the line of its first character.
    const size_t head = piece.find('H') + 2;
    if (line.size() + head > width) {
      lines.push_back(line);
      line.clear();
    }
    size_t at = 0;
    while (at < piece.size()) {
      const size_t room = width - line.size();
      line += piece.substr(at, room);
      at += room;
      if (at < piece.size()) {
        lines.push_back(line);
        line.clear();
      }
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Decimals outside 3..32 are clamped.
TIgesWriter::TIgesWriter(int decimals) : decimals_(std::clamp(decimals, 3, 32)) {}

void TIgesWriter::SetAttributes(int colour, int lineFont) {
  colour_ = colour;
  lineFont_ = lineFont;
}

std::string TIgesWriter::Number(Real value) const {
  return RealText(value, decimals_);
}

TIgesWriter::TEntity TIgesWriter::Entity(int type) const {
  TEntity e;
  e.type = type;
  e.colour = colour_;
  e.lineFont = lineFont_;
  // Entities made inside a block definition are marked dependent.
  e.dependent = inBlock_;
  // Every parameter record starts with the entity type number.
  e.parameters.push_back(Value(Integer(type)));
  return e;
}

int TIgesWriter::Add(TEntity entity) {
  entities_.push_back(std::move(entity));
  // Each entity takes two directory lines, so the pointer is the odd number of its first line: 1
  // for the first entity, 3 for the second, matching 2k + 1 in Write.
  return static_cast<int>(entities_.size()) * 2 - 1;
}

void TIgesWriter::Line(Real x1, Real y1, Real x2, Real y2) {
  TEntity e = Entity(110);
  for (const std::string& v :
       {Number(x1), Number(y1), std::string("0.0"), Number(x2), Number(y2), std::string("0.0")}) {
    e.parameters.push_back(Value(v));
  }
  const int pointer = Add(std::move(e));
  if (inBlock_) members_.push_back(pointer);
}

void TIgesWriter::Line3D(Real x1, Real y1, Real z1, Real x2, Real y2, Real z2) {
  TEntity e = Entity(110);
  for (Real v : {x1, y1, z1, x2, y2, z2}) e.parameters.push_back(Value(Number(v)));
  const int pointer = Add(std::move(e));
  if (inBlock_) members_.push_back(pointer);
}

void TIgesWriter::Arc(Real cx, Real cy, Real sx, Real sy, Real ex, Real ey) {
  TEntity e = Entity(100);
  e.hasMatrixField = true;
  // The leading 0.0 is the arc's z level, followed by the centre, the start point and the end
  // point.
  e.parameters.push_back(Value("0.0"));
  for (Real v : {cx, cy, sx, sy, ex, ey}) e.parameters.push_back(Value(Number(v)));
  const int pointer = Add(std::move(e));
  if (inBlock_) members_.push_back(pointer);
}

void TIgesWriter::Circle(Real cx, Real cy, Real r) {
  // Start and end both lie at angle 0 on the circle, which makes the arc a closed one.
  Arc(cx, cy, cx + r, cy, cx + r, cy);
}

void TIgesWriter::Solid(const std::array<TIgesPoint, 4>& c) {
  TEntity e = Entity(106);
  e.form = 11;
  e.hasForm = true;
  e.hasMatrixField = true;
  // 5 is the number of points that follow: the four corners, then the first corner again to close
  // the outline.
  for (const char* v : {"1", "5", "0.0"}) e.parameters.push_back(Value(v));
  // The DXF corner order 1-2-4-3 runs round the quadrilateral as 1, 2, 4, 3.
  for (size_t i : {0, 1, 3, 2, 0}) {
    e.parameters.push_back(Value(Number(c[i].x)));
    e.parameters.push_back(Value(Number(c[i].y)));
  }
  const int pointer = Add(std::move(e));
  if (inBlock_) members_.push_back(pointer);
}

void TIgesWriter::Text(std::string_view text, Real x, Real y, Real height, Real widthFactor,
                       Real angle) {
  // Empty texts add no entity.
  if (text.empty()) return;
  TEntity e = Entity(212);
  e.hasMatrixField = true;
  const auto count = static_cast<Real>(text.size());
  e.parameters.push_back(Value("1"));
  e.parameters.push_back(Value(Integer(static_cast<long long>(text.size()))));
  // The box width takes every character as height times widthFactor wide: 10 characters at height
  // 2.5 and factor 0.8 give 20.
  e.parameters.push_back(Value(Number(count * height * widthFactor)));
  e.parameters.push_back(Value(Number(height)));
  e.parameters.push_back(Value("1"));
  e.parameters.push_back(Value(""));
  // The angle goes from degrees to radians with six decimals.
  e.parameters.push_back(Value(Fraction(angle * kPi / 180)));
  e.parameters.push_back(Value("0"));
  e.parameters.push_back(Value("0"));
  e.parameters.push_back(Value(Number(x)));
  e.parameters.push_back(Value(Number(y)));
  e.parameters.push_back(Value("0.0"));
  e.parameters.push_back(String(text));
  const int pointer = Add(std::move(e));
  if (inBlock_) members_.push_back(pointer);
}

void TIgesWriter::BeginBlock(std::string_view name) {
  // An open block is closed first, so definitions never nest.
  if (inBlock_) EndBlock();
  inBlock_ = true;
  blockName_ = std::string(name);
  blockDepth_ = 0;
  members_.clear();
}

void TIgesWriter::EndBlock() {
  if (!inBlock_) return;
  // inBlock_ is cleared before the definition entity is made, so the definition is neither
  // dependent nor its own member.
  inBlock_ = false;
  TEntity e = Entity(308);
  e.label = Blanks(blockName_.substr(0, kLabelLength));
  e.parameters.push_back(Value(Integer(blockDepth_)));
  e.parameters.push_back(String(blockName_));
  e.parameters.push_back(Value(Integer(static_cast<long long>(members_.size()))));
  for (int member : members_) e.parameters.push_back(Value(Integer(member)));
  const int pointer = Add(std::move(e));
  // Registering replaces any earlier block of the same name for later inserts; the earlier
  // definition stays in the file.
  blocks_[blockName_] = {pointer, blockDepth_};
  members_.clear();
}

TIgesWriter::TInsertResult TIgesWriter::Insert(std::string_view name, Real x, Real y, Real rotation,
                                               Real xScale, Real yScale) {
  const auto found = blocks_.find(name);
  if (found == blocks_.end()) return TInsertResult::UnknownBlock;
  // Only the x scale is written, and the y scale must match it within a relative 1e-9. So 2 and
  // 2.0000001 are refused, as are a zero or non-finite scale.
  const Real scale = xScale;
  if (!std::isfinite(scale) || scale == 0 ||
      std::fabs(xScale - yScale) > 1e-9L * std::max<Real>(1, std::fabs(xScale))) {
    return TInsertResult::NonUniformScale;
  }
  const TBlock block = found->second;
  int matrix = 0;
  if (rotation != 0) {
    // The rotation about z and the insertion point go into a transformation matrix entity that is
    // added before the instance.
    const Real r = rotation * kPi / 180;
    const Real c = std::cos(r);
    const Real s = std::sin(r);
    TEntity m = Entity(124);
    m.hasForm = true;
    m.dependent = true;
    for (const std::string& v :
         {Fraction(c), Fraction(-s), std::string("0.0"), Number(x), Fraction(s), Fraction(c),
          std::string("0.0"), Number(y), std::string("0.0"), std::string("0.0"), std::string("1.0"),
          std::string("0.0")}) {
      m.parameters.push_back(Value(v));
    }
    // The matrix belongs to its instance, not to the block being defined.
    matrix = Add(std::move(m));
  }
  // With a matrix the translation lives there, so the instance's own offsets are 0.0.
  TEntity e = Entity(408);
  e.matrix = matrix;
  e.parameters.push_back(Value(Integer(block.pointer)));
  for (const std::string& v : {matrix ? std::string("0.0") : Number(x),
                               matrix ? std::string("0.0") : Number(y), std::string("0.0")}) {
    e.parameters.push_back(Value(v));
  }
  e.parameters.push_back(Value(Number(scale)));
  const int pointer = Add(std::move(e));
  if (inBlock_) {
    members_.push_back(pointer);
    // An enclosing definition is one level deeper than the deepest block it inserts.
    blockDepth_ = std::max(blockDepth_, block.depth + 1);
  }
  return TInsertResult::Written;
}

void TIgesWriter::Write(std::ostream& out) const {
  std::vector<std::string> start;
  std::vector<std::string> global;
  std::vector<std::string> directory;
  std::vector<std::string> parameter;

  for (const std::string& text :
       {Cp850ToWindows1252(Oem(Tr("IGES-Datei generiert von "))) +
            header_.programName.substr(0, 50),
        Cp850ToWindows1252(Oem(Tr("Uebersetzer von KORVANT GMBH, Uebersetzerversion 3.1")))}) {
    // Both start texts are blanked, wrapped at 72 columns and numbered on from 1 across the
    // section.
    for (const std::string& line : WrapText(Blanks(text))) {
      start.push_back(SectionLine('S', line, start.size() + 1));
    }
  }

  // The global parameters in their customary groups, each group on lines of its own.
  const std::string organisation =
      Blanks(header_.organisation).find_first_not_of(' ') == std::string::npos
          ? std::string()
          : header_.organisation;
  // An organisation of blanks only is written as a defaulted parameter, and only the last group
  // closes the record with a semicolon.
  const std::vector<std::vector<TIgesParameter>> groups{
      {Value(""), Value(""), String("FILE"), String(header_.fileName),
       String(header_.programName + " V" + header_.programVersion), String("3.1")},
      {Value("16"), Value("38"), Value("6"), Value("99"), Value("15")},
      {String(header_.fileName), Value("1.0"), Value("2"), String("MM"), Value("32767"),
       Value("3.2767D1")},
      {String(header_.timeStamp), Value("1.0D-8"), Value(Number(header_.maxCoordinate))},
      {String(header_.author), String(organisation), Value("4"), Value("0")},
  };
  for (size_t g = 0; g < groups.size(); ++g) {
    for (const std::string& line :
         LayoutIgesParameters(groups[g], kLineText, g + 1 == groups.size())) {
      global.push_back(SectionLine('G', line, global.size() + 1));
    }
  }

  for (size_t k = 0; k < entities_.size(); ++k) {
    const TEntity& e = entities_[k];
    const size_t pointer = 2 * k + 1;
    // first is the sequence number of the entity's first parameter line, which the directory entry
    // points to.
    const size_t first = parameter.size() + 1;
    const std::vector<std::string> lines = LayoutIgesParameters(e.parameters, kParamText);
    for (const std::string& line : lines) {
      // A parameter line holds 64 columns of text, a blank, the directory pointer right-aligned in
      // 7 columns, then P and the sequence number.
      parameter.push_back(PadRight(line, kParamText) + " " + PadLeft(Integer(pointer), 7) + "P" +
                          Sequence(parameter.size() + 1));
    }
    const auto field = [](const std::string& v) { return PadLeft(v, kFieldWidth); };
    // Colour numbers above 8 are no IGES colours: such entities keep their
    // level but get no colour.
    const std::string colour = Integer(e.colour >= 0 && e.colour <= 8 ? e.colour : 0);
    // The first directory line holds the type, parameter pointer, structure, line font, level,
    // view, matrix field (a pointer, 0 or blank), label display and status, with dependent
    // entities flagged in the status.
    directory.push_back(field(Integer(e.type)) + field(Integer(first)) + field("0") +
                        field(Integer(e.lineFont)) + field(Integer(e.colour)) + field("") +
                        field(e.matrix           ? Integer(e.matrix)
                              : e.hasMatrixField ? "0"
                                                 : "") +
                        field("") + (e.dependent ? "00010000" : "00000000") + "D" +
                        Sequence(directory.size() + 1));
    // The second directory line holds the type, line weight, colour, the number of parameter
    // lines, the form, two reserved fields, the 8-character label and the subscript.
    directory.push_back(field(Integer(e.type)) + field("") + field(colour) +
                        field(Integer(static_cast<long long>(lines.size()))) +
                        field(e.hasForm ? Integer(e.form) : "") + field("") + field("") +
                        field(e.label) + field("") + "D" + Sequence(directory.size() + 1));
  }

  // The terminate line holds the line count of each section, taken after every section is built.
  const std::string terminate = "S" + Sequence(start.size()) + "G" + Sequence(global.size()) + "D" +
                                Sequence(directory.size()) + "P" + Sequence(parameter.size());
  for (const auto* section : {&start, &global, &directory, &parameter}) {
    for (const std::string& line : *section) out << line << kEol;
  }
  out << SectionLine('T', terminate, 1) << kEol;
}

std::string TIgesWriter::Text() const {
  // Writes the file into a string, for callers that need the text rather than a stream.
  std::ostringstream out;
  Write(out);
  return out.str();
}

}  // namespace zod9
