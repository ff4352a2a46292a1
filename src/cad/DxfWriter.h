#pragma once
// The ASCII DXF file, one method per construct. Group codes are padded to
// three columns, every line ends with CR LF; coordinates use the configured
// decimals and always ".".

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>

#include "base/NumberFormat.h"

namespace zod9 {

struct TSettings;
struct TCadLimits;

struct TDxfPoint {
  Real x = 0;
  Real y = 0;
};

// Text style of one TEXT entity; the text is written as given.
struct TDxfTextStyle {
  Real height = 0;
  Real widthFactor = 1;
  Real angle = 0;
  Real oblique = 0;
};

// The code page of a DXF file's strings. Drawing files for CAD programs
// declare Windows-1252 in their header ($DWGCODEPAGE ANSI_1252), the code
// page every reader of this DXF version decodes, and hold their strings so;
// the screen's block files are read back by the program only and keep its
// code page 850.
enum class TDxfCodePage { Cp850, Windows1252 };

// The colour number the layer table of the drawing layers gives a layer:
// 1 for layer 0, the configured colour for 1..5 and 16..31. The table
// leaves out 6..15, which readers then draw in 7.
int DxfLayerColour(const TSettings& s, int layer);

class TDxfWriter {
 public:
  // Strings are handed over in code page 850 and written in codePage.
  TDxfWriter(std::ostream& out, const TSettings& settings,
             TDxfCodePage codePage = TDxfCodePage::Cp850);

  // One group: code line and value line (a string in code page 850).
  void Group(int code, std::string_view value);
  void Coordinate(int code, Real value);
  void Integer(int code, long long value);

  void Header(const TCadLimits& limits);
  // Layer set 0 (drawing layers), 1 (numbered layers 0..15), 2 (drawing and colour layers).
  void Tables(int layerSet);
  void BeginSection(std::string_view name);
  void EndSection();
  void Block(std::string_view layer, std::string_view name);
  void EndBlock();

  void Line(std::string_view layer, Real x1, Real y1, Real x2, Real y2);
  void Line3D(std::string_view layer, Real x1, Real y1, Real z1, Real x2, Real y2, Real z2);
  void Circle(std::string_view layer, Real cx, Real cy, Real r);
  // A full turn is written as a circle.
  void Arc(std::string_view layer, Real cx, Real cy, Real r, Real startAngle, Real endAngle);
  void Text(std::string_view layer, Real x, Real y, const TDxfTextStyle& style,
            std::string_view text);
  void Solid(std::string_view layer, const std::array<TDxfPoint, 4>& corners);
  void Insert(std::string_view layer, std::string_view block, Real x, Real y, Real rotation,
              Real xScale, Real yScale);
  void Polyline(std::string_view layer, int flags);
  void Vertex(std::string_view layer, Real x, Real y, Real bulge);
  void SeqEnd(std::string_view layer);
  void Eof();

 private:
  void LineType(std::string_view name, std::string_view description, int dashCount,
                std::string_view length, std::initializer_list<std::string_view> dashes);
  void Layer(std::string_view name, int colour, std::string_view lineType);

  std::ostream& out_;
  const TSettings& settings_;
  TDxfCodePage codePage_;
  int decimals_;
};

}  // namespace zod9
