/*
 * Hatches closed polygons held in the shared 1-based point list of tg.cad.hatch. Points come in
 * singly, on arcs, or from the contour builder: HatchBeginContour, one HatchVertex per corner and
 * HatchEndContour draw a polyline and collect the same outline as hatch points, with bulged
 * segments turned into chords. HatchPolygon closes the outline and draws it as a polyline unless
 * contourMode is 2. It then cuts the outline with parallel lines, sorts each line's crossings and
 * draws every second span. Overflows of the point or crossing capacity are reported through the
 * messages, and the crossing ones also set the abort flag.
 */
#include "cad/Hatch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/MathConstants.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

// Guards the hatch loop against a contour of runaway size.
constexpr int kMaxHatchLines = 5000;

struct TCut {
  Real x = 0;
  Real y = 0;
};

// Orders at most ten cuts by their distance from the leftmost one.
bool SortCuts(const TCadTarget& tg, std::vector<TCut>& cuts) {
  // More than kHatchIntersectionCapacity cuts stops the drawing; a line with no cuts is valid and
  // draws nothing.
  if (cuts.size() > static_cast<size_t>(kHatchIntersectionCapacity)) {
    AddError(tg.io.messages, "Fatal  : QSORT2 error");
    tg.io.messages.AbortFlag = true;
    return false;
  }
  if (cuts.empty()) return true;
  // All cuts of one hatch line lie on a straight line, so their distance from the leftmost cut
  // orders them along it, and consecutive pairs become the inside spans.
  const TCut left = *std::min_element(cuts.begin(), cuts.end(),
                                      [](const TCut& a, const TCut& b) { return a.x < b.x; });
  std::sort(cuts.begin(), cuts.end(), [&left](const TCut& a, const TCut& b) {
    return std::hypot(a.x - left.x, a.y - left.y) < std::hypot(b.x - left.x, b.y - left.y);
  });
  return true;
}

}  // namespace

void HatchReset(const TCadTarget& tg) {
  // Only the count is cleared; old coordinates stay in the arrays and are overwritten as points
  // are added.
  tg.cad.hatch.count = 0;
}

void SetHatchContourMode(const TCadTarget& tg, int mode) {
  tg.cad.hatch.contourMode = mode;
}

void HatchAddPoint(const TCadTarget& tg, Real x, Real y) {
  THatchState& h = tg.cad.hatch;
  if (h.count >= kHatchPointCapacity) {
    AddError(tg.io.messages, "Schraffurfehler");
    return;
  }
  // Points are stored from index 1: the count is raised first, so count is also the index of the
  // last point. A full list drops the point after the message, without aborting.
  ++h.count;
  h.x[static_cast<size_t>(h.count)] = x;
  h.y[static_cast<size_t>(h.count)] = y;
}

void HatchAddPolarPoint(const TCadTarget& tg, Real angleRad, Real r, Real cx, Real cy) {
  HatchAddPoint(tg, cx + r * std::cos(angleRad), cy + r * std::sin(angleRad));
}

void HatchAddArcPoints(const TCadTarget& tg, int n, Real startRad, Real endRad, Real r, Real cx,
                       Real cy) {
  // n below 1 becomes 1. For example, n = 4 from 0 to pi adds 5 points pi/4 apart, with both ends
  // included.
  if (n < 1) n = 1;
  const Real step = (endRad - startRad) / n;
  for (int k = 0; k <= n; ++k) HatchAddPolarPoint(tg, startRad + k * step, r, cx, cy);
}

void HatchPolygon(const TCadTarget& tg, int n, Real angle, Real spacing) {
  THatchState& h = tg.cad.hatch;
  // A request larger than the list can ever hold is reported, and nothing is drawn.
  if (n > kHatchPointCapacity) {
    AddError(tg.io.messages, "Fatal  : n schraff !");
    return;
  }
  n = std::min(n, h.count);
  // With fewer than two stored points there is no contour.
  if (n < 2) return;
  auto px = [&h](int k) { return h.x[static_cast<size_t>(k)]; };
  auto py = [&h](int k) { return h.y[static_cast<size_t>(k)]; };
  // An open outline gets its first point repeated at n + 1, which the spare slot of the arrays
  // holds even at 50 points.
  if (px(n) != px(1) || py(n) != py(1)) {
    ++n;
    h.x[static_cast<size_t>(n)] = px(1);
    h.y[static_cast<size_t>(n)] = py(1);
  }

  if (h.contourMode == 1) CadSetLayer(tg, 5);
  if (h.contourMode != 2) {
    CadBeginPolyline(tg, 0);
    for (int k = 1; k <= n; ++k) CadVertex(tg, px(k), py(k), 0);
    CadEndPolyline(tg);
  }

  // Angle 0 draws the contour only.
  if (angle == 0) return;
  const Real rad = angle * kPi / 180;
  const Real m = std::tan(rad);
  // Every hatch line is y = m x + t. The intercepts c = y - m x of the corners bound the range of
  // t that crosses the polygon.
  Real cmin = py(1) - m * px(1);
  Real cmax = cmin;
  for (int k = 2; k <= n; ++k) {
    const Real c = py(k) - m * px(k);
    cmin = std::min(cmin, c);
    cmax = std::max(cmax, c);
  }
  // The spacing is measured across the lines, so it is divided by cos to give the intercept step:
  // at 45° a spacing of 5 gives a step of about 7.07. Spacing 0 takes a tenth of the range, which
  // gives about nine lines.
  Real step = spacing != 0 ? spacing / std::cos(rad) : (cmax - cmin) * 0.1L;
  // A negative spacing or an angle past 90° only turns the step around.
  step = std::fabs(step);
  // A non-finite or zero step, or more than kMaxHatchLines lines, draws no hatch.
  if (!std::isfinite(step) || !std::isfinite(cmin) || !std::isfinite(cmax) || step == 0 ||
      (cmax - cmin) / step > kMaxHatchLines) {
    return;
  }
  if (h.contourMode == 1 || h.contourMode == 2) CadSetLayer(tg, 3);

  std::vector<TCut> cuts;
  // The lines at cmin and cmax only touch the outline, so t starts one step in and stops before
  // cmax.
  for (Real t = cmin + step; t < cmax; t += step) {
    cuts.clear();
    for (int k = 2; k <= n; ++k) {
      const Real x1 = px(k - 1), y1 = py(k - 1), x2 = px(k), y2 = py(k);
      TCut cut;
      // Near-vertical edges are taken as x = x1, and the hit must lie strictly between the edge's
      // y ends.
      if (std::fabs(x2 - x1) < 1e-6L) {
        cut = {x1, m * x1 + t};
        if (!(cut.y > std::min(y1, y2) && cut.y < std::max(y1, y2))) continue;
      } else {
        const Real s = (y2 - y1) / (x2 - x1);
        // An edge parallel to the hatch lines has no single crossing.
        if (s == m) continue;
        const Real b = y1 - s * x1;
        cut.x = (b - t) / (m - s);
        cut.y = s * cut.x + b;
        // The limits are strict, so a hatch line through a corner gets a cut on neither of the two
        // edges that meet there.
        if (!(cut.x > std::min(x1, x2) && cut.x < std::max(x1, x2))) continue;
      }
      if (cuts.size() >= static_cast<size_t>(kHatchIntersectionCapacity)) {
        AddError(tg.io.messages, "Fatal  : schraff schnittp");
        tg.io.messages.AbortFlag = true;
        return;
      }
      cuts.push_back(cut);
    }
    if (!SortCuts(tg, cuts)) return;
    // Pairs 0-1, 2-3 and so on are drawn; an unpaired last cut is dropped.
    for (size_t k = 0; k + 1 < cuts.size(); k += 2) {
      CadLine(tg, cuts[k].x, cuts[k].y, cuts[k + 1].x, cuts[k + 1].y);
    }
  }
}

void HatchCurrent(const TCadTarget& tg, int n, Real angle, Real spacing) {
  HatchPolygon(tg, n == 0 ? tg.cad.hatch.count : n, angle, spacing);
}

void HatchRectangle(const TCadTarget& tg, Real angle, Real spacing, Real x1, Real y1, Real x2,
                    Real y2) {
  HatchReset(tg);
  HatchAddPoint(tg, x1, y1);
  HatchAddPoint(tg, x2, y1);
  HatchAddPoint(tg, x2, y2);
  HatchAddPoint(tg, x1, y2);
  // The default spacing is a fifth of the longer side, rounded: 40 by 25 gives 8. Sides under 2.5
  // round to 0, and HatchPolygon then uses a tenth of the intercept range.
  if (spacing == 0) spacing = std::round(0.2L * std::max(std::fabs(x2 - x1), std::fabs(y2 - y1)));
  HatchPolygon(tg, 4, angle, spacing);
}

void HatchBeginContour(const TCadTarget& tg, int flags) {
  CadBeginPolyline(tg, flags);
  // prevAngle 0 makes the first vertex a plain point.
  tg.cad.hatch.prevAngle = 0;
  HatchReset(tg);
}

void HatchVertex(const TCadTarget& tg, Real x, Real y, Real angle) {
  CadVertex(tg, x, y, angle);
  THatchState& h = tg.cad.hatch;
  const Real phi = h.prevAngle;
  TArcThroughPoints arc;
  // The segment ending here bends by the previous vertex's angle. A straight segment, or the first
  // vertex, adds just this point.
  if (h.count > 0 && phi != 0) {
    const Real x0 = h.x[static_cast<size_t>(h.count)];
    const Real y0 = h.y[static_cast<size_t>(h.count)];
    if (ArcThroughPoints(tg, x0, y0, x, y, phi, arc)) {
      // There is one step per 15° of the included angle, and at least 3. A quarter turn gives 6
      // steps and 7 points, the first repeating the previous point, so arcs use up the 50-point
      // capacity quickly.
      const int steps = std::max(3, static_cast<int>(std::lround(std::fabs(phi) * 180 / kPi / 15)));
      const Real start = std::atan2(y0 - arc.cy, x0 - arc.cx);
      for (int k = 0; k <= steps; ++k) {
        HatchAddPolarPoint(tg, start + k * phi / steps, arc.r, arc.cx, arc.cy);
      }
    } else {
      HatchAddPoint(tg, x, y);
    }
  } else {
    HatchAddPoint(tg, x, y);
  }
  // The angle is kept for the next segment, which starts at this vertex.
  h.prevAngle = angle;
}

void HatchEndContour(const TCadTarget& tg, int n, Real angle, Real spacing) {
  // The builder's polyline is ended before HatchCurrent, which may start a polyline of its own for
  // the contour.
  CadEndPolyline(tg);
  HatchCurrent(tg, n, angle, spacing);
}

}  // namespace zod9
