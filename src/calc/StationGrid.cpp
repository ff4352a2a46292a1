/*
 * Builds the station grid of the shaft and maps positions and plane pairs onto it.
 * PrepareStationGeometry sizes the arrays of run.results.Geometry. It then fills each station's
 * position, interpolated diameters, owning section and second moment of area, and passes the
 * positions to PrepareFlexibility. valid is set only when both succeed. StationOf, Direction and
 * Resultant are pure helpers for later stages.
 */
#include "calc/StationGrid.h"

#include <algorithm>
#include <cmath>

#include "base/MathConstants.h"
#include "calc/CalcRun.h"
#include "messages/Messages.h"

namespace zod9 {

int SegmentsOf(const TShaftModel& model) {
  return std::clamp(static_cast<int>(model.Settings.SegmentCount), kMinSegments, kMaxSegments);
}

int StationOf(const TStationGeometry& grid, Real x) {
  if (grid.length <= 0 || grid.n <= 0) return 0;
  // Example: x0 = 0, L = 100, n = 50: x = 29 gives 14.5, which rounds to 14; x = 31 gives 15.5,
  // which rounds to 16.
  const Real exact = (x - grid.x0) * grid.n / grid.length;
  // A NaN also fails exact > 0 and lands on station 0.
  if (!std::isfinite(exact)) return exact > 0 ? grid.n : 0;
  if (exact <= 0) return 0;
  if (exact >= grid.n) return grid.n;
  return static_cast<int>(std::nearbyint(exact));
}

Real Direction(Real xy, Real xz) {
  if (xy == 0) return xz >= 0 ? 90 : -90;
  Real angle = std::atan(xz / xy) * 180 / kPi;
  // atan alone spans -90..90; the half turn moves points with negative xy to the far side, e.g.
  // (-1, -1) gives 45 + 180 = 225.
  if (xy < 0) angle += 180;
  return angle;
}

Real Resultant(Real xy, Real xz) {
  return std::sqrt(xy * xy + xz * xz);
}

bool PrepareStationGeometry(TCalcRun& run) {
  const TShaftModel& model = run.model;
  TStationGeometry& grid = run.results.Geometry;
  const int sections = std::clamp(static_cast<int>(model.SectionCount), 0, kMaxSections);
  grid.valid = false;
  grid.n = SegmentsOf(model);
  grid.x0 = model.Sections[1].x0;
  grid.length = model.TotalLength;
  grid.dx = grid.length / grid.n;
  const size_t count = static_cast<size_t>(grid.n) + 1;
  grid.X.assign(count, 0);
  grid.De.assign(count, 0);
  grid.Di.assign(count, 0);
  grid.I.assign(count, 0);
  grid.section.assign(count, 0);
  // The arrays are already sized, so readers see n + 1 zeros even when the model has no sections.
  if (sections == 0) return false;

  int k = 1;
  for (int i = 0; i <= grid.n; ++i) {
    // Each position from its index: a load at a whole multiple of L/n
    // sits exactly on its station.
    const Real x = grid.x0 + grid.length * i / grid.n;
    grid.X[static_cast<size_t>(i)] = x;
    // The last station belongs to the last section even where rounding puts
    // it a hair beyond the shaft's end.
    while (k < sections && model.Sections[k + 1].x0 < x) ++k;
    const TShaftSection& s = model.Sections[k];
    const Real length = model.Sections[k + 1].x0 - s.x0;
    const Real t = length > 0 ? (x - s.x0) / length : 0;
    const Real de = s.Den == s.De0 ? s.De0 : s.De0 + t * (s.Den - s.De0);
    const Real di = s.Din == s.Di0 ? s.Di0 : s.Di0 + t * (s.Din - s.Di0);
    grid.De[static_cast<size_t>(i)] = de;
    grid.Di[static_cast<size_t>(i)] = di;
    grid.section[static_cast<size_t>(i)] = k;
    const Real de2 = de * de;
    const Real di2 = di * di;
    const Real inertia = kPi / 64 * (de2 * de2 - di2 * di2);
    grid.I[static_cast<size_t>(i)] = inertia;
    // Station 0 is exempt; the negated test also catches a NaN second moment.
    if (i > 0 && !(inertia > 0)) {
      AddError(run.messages, "Fatal  : I (" + std::to_string(k) + ") = 0 !");
      run.messages.FatalFlag = true;
      return false;
    }
  }
  int bad = 0;
  if (!PrepareFlexibility(grid.flex, model, grid.X, bad)) {
    AddError(run.messages, "Fatal  : I (" + std::to_string(bad) + ") = 0 !");
    run.messages.FatalFlag = true;
    return false;
  }
  grid.valid = true;
  return true;
}

}  // namespace zod9
