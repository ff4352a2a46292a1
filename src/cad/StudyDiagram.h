#pragma once
// The diagram of a parameter study: each chosen result over the varied
// value in a frame of its own, one above the other; with a second varied
// value, one curve for each of its values. A DIN 743 safety shows the
// smallest safety the calculation accepts as a line, and a dashed line
// marks the value the model has now.

#include <string>
#include <vector>

#include "base/NumberFormat.h"

namespace zod9 {

struct TCadTarget;

struct TStudyCurve {
  std::string label;    // the second value's text; empty with one varied value
  std::vector<Real> x;  // ascending or not: drawn in the order given
  std::vector<Real> y;  // NaN where the variant has no value (a gap)
};

struct TStudyPanel {
  std::string title;  // the result's name and unit (code page 850)
  std::vector<TStudyCurve> curves;
  bool requiredSafety = false;  // the line of the smallest accepted safety
};

struct TStudyDiagram {
  std::string header;  // the line above the frames (code page 850)
  std::string xLabel;  // the varied value's name and unit (code page 850)
  Real current = 0;    // the model's value now
  bool currentShown = false;
  std::vector<TStudyPanel> panels;  // at most kStudyDiagramPanels are drawn
};

inline constexpr int kStudyDiagramPanels = 4;

// The diagram on the device (3 the screen, 1 DXF, 0 asks). A panel
// without a single number is drawn as an empty frame with its title.
void DrawStudyDiagram(const TCadTarget& tg, int device, const TStudyDiagram& diagram);

}  // namespace zod9
