#pragma once
// Hatching of closed contours with parallel lines, and the contour builder
// that feeds one polyline and the hatch point list at once.

#include <array>

#include "base/NumberFormat.h"

namespace zod9 {

struct TCadTarget;

inline constexpr int kHatchPointCapacity = 50;
inline constexpr int kHatchIntersectionCapacity = 10;

struct THatchState {
  std::array<Real, kHatchPointCapacity + 2> x{};  // 1..count; one spare for the closing point
  std::array<Real, kHatchPointCapacity + 2> y{};
  int count = 0;
  // 0 contour and hatch on the current layer; 1 contour on layer 5 and
  // hatch on layer 3; 2 no contour, hatch on layer 3.
  int contourMode = 1;
  Real prevAngle = 0;  // included angle of the builder's previous vertex, radians
};

// Hatches the closed contour of points 1..n; angle in degrees.
void HatchPolygon(const TCadTarget& tg, int n, Real angle, Real spacing);
// HatchPolygon of the whole list when n is 0.
void HatchCurrent(const TCadTarget& tg, int n, Real angle, Real spacing);
void HatchRectangle(const TCadTarget& tg, Real angle, Real spacing, Real x1, Real y1, Real x2,
                    Real y2);
void HatchReset(const TCadTarget& tg);
void HatchAddPoint(const TCadTarget& tg, Real x, Real y);
void HatchAddPolarPoint(const TCadTarget& tg, Real angleRad, Real r, Real cx, Real cy);
// n + 1 points from the start to the end angle (radians) in equal steps.
void HatchAddArcPoints(const TCadTarget& tg, int n, Real startRad, Real endRad, Real r, Real cx,
                       Real cy);
void HatchBeginContour(const TCadTarget& tg, int flags);
// The polyline vertex and the hatch points of the segment that ends here;
// angle (radians) is the included angle of the segment that starts here.
void HatchVertex(const TCadTarget& tg, Real x, Real y, Real angle);
void HatchEndContour(const TCadTarget& tg, int n, Real angle, Real spacing);
void SetHatchContourMode(const TCadTarget& tg, int mode);

}  // namespace zod9
