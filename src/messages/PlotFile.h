#pragma once
// The reader of the help images: HP-GL plot files (".plt") drawn in
// millimetres (one plotter unit is 0.025 mm) onto a canvas. Pens, labels
// with their size and direction, circles, arcs and the encoded polylines
// of HP-GL/2 ("PE") are understood; every other command is skipped.
// Labels are drawn in the language of the texts: a label the message
// catalogue holds (context "help") is replaced by its translation, narrower
// when the translation is longer, so that it keeps the label's room.

#include <string>
#include <string_view>

#include "base/NumberFormat.h"

namespace zod9 {

inline constexpr Real kPlotUnitMm = 0.025L;

class TPlotCanvas {
 public:
  virtual ~TPlotCanvas() = default;
  virtual void SetColor(int palette) = 0;
  virtual void Line(Real x1, Real y1, Real x2, Real y2) = 0;
  virtual void Circle(Real cx, Real cy, Real r) = 0;
  // Counter-clockwise from start to end, degrees.
  virtual void Arc(Real cx, Real cy, Real r, Real startAngle, Real endAngle) = 0;
  virtual void SetTextStyle(int fontKind, Real width, Real height, Real angle) = 0;
  // The label in code page 850 at (x, y).
  virtual void Text(Real x, Real y, const std::string& text) = 0;
};

// The palette colour of a plotter pen: pens 1..7 take the bright colours,
// other numbers are palette numbers, held inside the palette.
int PlotPenColour(long long pen);

// Decodes one number of an encoded polyline from text[pos...]; false when
// the polyline or the text ends first. base32: the 7-bit mode.
bool DecodePlotNumber(std::string_view text, size_t& pos, bool base32, long long& value);

// Draws the plot commands of data onto canvas.
void ReadPlotFile(std::string_view data, TPlotCanvas& canvas);

}  // namespace zod9
