#pragma once
// The drawing window draws nothing at once: every drawing call appends one
// text record ("code;param;param...") and the paint handler replays the
// list through the current mapping, so zooming never recomputes a drawing.

#include <string>
#include <vector>

#include "base/NumberFormat.h"

namespace zod9 {

enum class TDisplayCode : int {
  Circle = 3,
  Line = 4,
  Arc = 5,
  Text = 6,
  Solid = 7,
  Color = 8,
  TextStyle = 9,
  Window = 10,
  LineStyle = 11,
  LineWidth = 12,
  Sleep = 13,
};

inline constexpr int kPaletteSize = 16;

// One record read back: its numbers and, for text records, the text.
struct TDisplayRecord {
  TDisplayCode code = TDisplayCode::Line;
  std::vector<Real> numbers;
  std::string text;
};

// General format with 8 significant digits, "E" and at most two exponent digits.
std::string FormatDisplayNumber(Real value);
// False for a record that is not well formed.
bool ParseDisplayRecord(const std::string& line, TDisplayRecord& record);

class TDisplayList {
 public:
  void Clear();
  void Circle(Real cx, Real cy, Real r);
  void Line(Real x1, Real y1, Real x2, Real y2);
  void Arc(Real cx, Real cy, Real r, Real startAngle, Real endAngle);
  void OutTextXY(Real x, Real y, const std::string& utf8Text);
  void Solid(const Real (&xy)[8]);
  // Indices outside the palette are ignored; repeats append nothing.
  void SetColor(int index);
  void SetTextStyle(int fontKind, Real width, Real height, Real angle);
  void SetWindow(int left, int top, int right, int bottom, Real xmin, Real ymin, Real xmax,
                 Real ymax);
  void SetLineStyle(int style);
  void SetLineWidth(int width);
  void SleepMs(int milliseconds);

  const std::vector<std::string>& Records() const { return records_; }
  // Counts the clears: a drawing that remembers it knows whether the list
  // still holds its picture (zooming keeps the list, a new drawing clears it).
  int Generation() const { return generation_; }

 private:
  void Append(TDisplayCode code, std::initializer_list<Real> numbers);

  std::vector<std::string> records_;
  int colour_ = -1;
  int lineStyle_ = -1;
  int lineWidth_ = -1;
  int generation_ = 0;
};

}  // namespace zod9
