/*
 * Writes ASCII DXF as group pairs, a code line then a value line, each ending in CR LF. Group is
 * the single way out. Coordinate formats reals with the CAD decimals fixed at construction,
 * Integer writes whole numbers, and each entity method emits one record through them. With the
 * Windows-1252 code page every value is converted from code page 850 on the way, and the header
 * names that code page. Header and Tables each write a complete section, while entities go between
 * BeginSection and EndSection calls that the caller makes.
 */
#include "cad/DxfWriter.h"

#include <ostream>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/Translation.h"
#include "cad/CadFormat.h"
#include "cad/CadState.h"
#include "config/Settings.h"

namespace zod9 {

namespace {
constexpr const char* kEol = "\r\n";
}

// Layer 0 is always colour 1, and layers 1 to 5 and 16 up to kLayerCount take their colour from
// the settings. Any other number, such as 6 to 15, a negative one or kLayerCount and above, falls
// back to 7.
int DxfLayerColour(const TSettings& s, int layer) {
  if (layer == 0) return 1;
  if ((layer >= 1 && layer <= 5) || (layer >= 16 && layer < kLayerCount)) {
    return s.LayerColours[static_cast<size_t>(layer)];
  }
  return 7;
}

TDxfWriter::TDxfWriter(std::ostream& out, const TSettings& settings, TDxfCodePage codePage)
    : out_(out), settings_(settings), codePage_(codePage), decimals_(CadDecimals(settings)) {}

void TDxfWriter::Group(int code, std::string_view value) {
  std::string codeText = std::to_string(code);
  // Right-aligns the code in three columns: 8 becomes two blanks then 8, 40 becomes a blank then
  // 40, and codes of three or more characters stay as they are.
  if (codeText.size() < 3) codeText.insert(0, 3 - codeText.size(), ' ');
  out_ << codeText << kEol;
  if (codePage_ == TDxfCodePage::Windows1252) {
    out_ << Cp850ToWindows1252(value) << kEol;
  } else {
    out_ << value << kEol;
  }
}

// Decimals were taken from the settings at construction, so later changes to them do not reach
// this writer.
void TDxfWriter::Coordinate(int code, Real value) {
  Group(code, FormatCadFixed(value, decimals_));
}

void TDxfWriter::Integer(int code, long long value) {
  Group(code, std::to_string(value));
}

void TDxfWriter::Header(const TCadLimits& l) {
  BeginSection("HEADER");
  // The code page variable is written only when values are actually converted to Windows-1252.
  if (codePage_ == TDxfCodePage::Windows1252) {
    Group(9, "$DWGCODEPAGE");
    Group(3, "ANSI_1252");
  }
  // The one box is written as both the extents and the limits.
  for (const auto& [name, x, y] :
       {std::tuple{"$EXTMIN", l.xmin, l.ymin}, std::tuple{"$EXTMAX", l.xmax, l.ymax},
        std::tuple{"$LIMMIN", l.xmin, l.ymin}, std::tuple{"$LIMMAX", l.xmax, l.ymax}}) {
    Group(9, name);
    Coordinate(10, x);
    Coordinate(20, y);
  }
  Group(9, "$LTSCALE");
  Group(40, "15");
  EndSection();
}

// The caller keeps dashCount equal to the number of dashes and length equal to their sum of
// absolute values, as in DASHDOT: 0.5 + 0.25 + 0.0 + 0.25 = 1.0, negative entries being gaps.
void TDxfWriter::LineType(std::string_view name, std::string_view description, int dashCount,
                          std::string_view length, std::initializer_list<std::string_view> dashes) {
  Group(0, "LTYPE");
  Group(2, name);
  Group(70, "64");
  Group(3, description);
  Group(72, "65");
  Integer(73, dashCount);
  Group(40, length);
  for (std::string_view dash : dashes) Group(49, dash);
}

void TDxfWriter::Layer(std::string_view name, int colour, std::string_view lineType) {
  Group(0, "LAYER");
  Group(2, name);
  Group(70, "0");
  // Monochrome output puts every layer on colour 1; otherwise only the low byte is kept, so 257
  // becomes 1.
  Integer(62, settings_.LayerMonochrome ? 1 : (colour & 0xFF));
  Group(6, lineType);
}

void TDxfWriter::Tables(int layerSet) {
  BeginSection("TABLES");
  Group(0, "TABLE");
  Group(2, "LTYPE");
  Group(70, layerSet == 1 ? "17" : layerSet == 2 ? "23" : "6");
  // The description is for the reader of the line type table; the name is the key.
  LineType("CONTINUOUS", Cp850ToWindows1252(Oem(Tr("Ausgezogene Linie"))), 0, "0.0", {});
  LineType("DASHDOT", "--. --. --.-", 4, "1.0", {"0.5", "-0.25", "0.0", "-0.25"});
  LineType("DASHED", "- - - - - - ", 2, "0.375", {"0.25", "-0.125"});
  Group(0, "ENDTAB");

  Group(0, "TABLE");
  Group(2, "LAYER");
  Integer(70, 24);
  // Layer set 1 writes layers named 0 to 15 with colours 1 to 16, all continuous. Any other set
  // writes layer 0 and the five named layers from the settings, and set 2 adds layers 16 to 31.
  if (layerSet == 1) {
    for (int n = 0; n <= 15; ++n) Layer(std::to_string(n), n + 1, "CONTINUOUS");
  } else {
    // Indexed by layer number: layer 1 is dash-dot, layer 2 dashed and the rest continuous.
    static constexpr const char* kLineTypes[6] = {"CONTINUOUS", "DASHDOT",    "DASHED",
                                                  "CONTINUOUS", "CONTINUOUS", "CONTINUOUS"};
    for (size_t n = 0; n <= 5; ++n) {
      // Layer 0 keeps the name "0" whatever the settings call their first entry.
      Layer(n == 0 ? std::string("0") : settings_.LayerNames[n],
            DxfLayerColour(settings_, static_cast<int>(n)), kLineTypes[n]);
    }
    if (layerSet == 2) {
      for (int n = 16; n <= 31; ++n) {
        Layer(std::to_string(n), DxfLayerColour(settings_, n), "CONTINUOUS");
      }
    }
  }
  Group(0, "ENDTAB");

  Group(0, "TABLE");
  Group(2, "STYLE");
  Group(70, "1");
  Group(0, "STYLE");
  Group(2, "STANDARD");
  Group(70, "0");
  Group(40, "0.0");
  Group(41, "1.0");
  Group(50, "0.0");
  Group(71, "0");
  Group(42, "3.5");
  // The STANDARD style's font comes from the settings in upper case, with an empty big-font name.
  Group(3, UpperCase(settings_.CadTextStyle));
  Group(4, "");
  // The table ends with an unpadded code line, as readers of this file expect.
  out_ << "0" << kEol << "ENDTAB" << kEol;
  EndSection();
}

void TDxfWriter::BeginSection(std::string_view name) {
  Group(0, "SECTION");
  Group(2, name);
}

void TDxfWriter::EndSection() {
  Group(0, "ENDSEC");
}

void TDxfWriter::Block(std::string_view layer, std::string_view name) {
  Group(0, "BLOCK");
  Group(8, layer);
  Group(2, name);
  Group(70, "0");
  Group(10, "0.0");
  Group(20, "0.0");
}

void TDxfWriter::EndBlock() {
  Group(0, "ENDBLK");
}

void TDxfWriter::Line(std::string_view layer, Real x1, Real y1, Real x2, Real y2) {
  Group(0, "LINE");
  Group(8, layer);
  Coordinate(10, x1);
  Coordinate(20, y1);
  Coordinate(11, x2);
  Coordinate(21, y2);
}

void TDxfWriter::Line3D(std::string_view layer, Real x1, Real y1, Real z1, Real x2, Real y2,
                        Real z2) {
  Group(0, "LINE");
  Group(8, layer);
  Coordinate(10, x1);
  Coordinate(20, y1);
  Coordinate(30, z1);
  Coordinate(11, x2);
  Coordinate(21, y2);
  Coordinate(31, z2);
}

void TDxfWriter::Circle(std::string_view layer, Real cx, Real cy, Real r) {
  Group(0, "CIRCLE");
  Group(8, layer);
  Coordinate(10, cx);
  Coordinate(20, cy);
  Coordinate(40, r);
}

void TDxfWriter::Arc(std::string_view layer, Real cx, Real cy, Real r, Real startAngle,
                     Real endAngle) {
  // A span that IsFullTurn takes as a whole turn is written as a CIRCLE with the same centre and
  // radius.
  if (IsFullTurn(startAngle, endAngle)) {
    Circle(layer, cx, cy, r);
    return;
  }
  Group(0, "ARC");
  Group(8, layer);
  Coordinate(10, cx);
  Coordinate(20, cy);
  Coordinate(40, r);
  Coordinate(50, startAngle);
  Coordinate(51, endAngle);
}

void TDxfWriter::Text(std::string_view layer, Real x, Real y, const TDxfTextStyle& style,
                      std::string_view text) {
  Group(0, "TEXT");
  Group(8, layer);
  Coordinate(10, x);
  Coordinate(20, y);
  // Position and height use the fixed coordinate decimals, while width factor, angle and oblique
  // use the settings' compact form. The style is always STANDARD, the one Tables defines.
  Coordinate(40, style.height);
  Group(1, text);
  Group(7, "STANDARD");
  Group(41, FormatCadCompact(settings_, style.widthFactor));
  Group(50, FormatCadCompact(settings_, style.angle));
  Group(51, FormatCadCompact(settings_, style.oblique));
}

void TDxfWriter::Solid(std::string_view layer, const std::array<TDxfPoint, 4>& c) {
  Group(0, "SOLID");
  Group(8, layer);
  // Corner i goes out as codes 10+i and 20+i, so the four corners fill 10 to 13 and 20 to 23 in
  // the order given.
  for (int i = 0; i < 4; ++i) {
    Coordinate(10 + i, c[static_cast<size_t>(i)].x);
    Coordinate(20 + i, c[static_cast<size_t>(i)].y);
  }
}

void TDxfWriter::Insert(std::string_view layer, std::string_view block, Real x, Real y,
                        Real rotation, Real xScale, Real yScale) {
  Group(0, "INSERT");
  Group(8, layer);
  Group(2, block);
  Coordinate(10, x);
  Coordinate(20, y);
  Coordinate(41, xScale);
  Coordinate(42, yScale);
  Coordinate(50, rotation);
}

void TDxfWriter::Polyline(std::string_view layer, int flags) {
  Group(0, "POLYLINE");
  Group(8, layer);
  // The 66 flag announces that VERTEX records follow until SEQEND; flags are written only when
  // non-zero.
  Group(66, "1");
  if (flags != 0) Integer(70, flags);
}

void TDxfWriter::Vertex(std::string_view layer, Real x, Real y, Real bulge) {
  Group(0, "VERTEX");
  Group(8, layer);
  Coordinate(10, x);
  Coordinate(20, y);
  // A straight segment, with bulge 0, writes no 42 group.
  if (bulge != 0) Coordinate(42, bulge);
}

void TDxfWriter::SeqEnd(std::string_view layer) {
  Group(0, "SEQEND");
  Group(8, layer);
}

void TDxfWriter::Eof() {
  Group(0, "EOF");
}

}  // namespace zod9
