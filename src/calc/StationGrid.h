#pragma once
// The grid of n + 1 equally spaced stations along the shaft.

#include "calc/ShaftResults.h"
#include "model/ShaftModel.h"

namespace zod9 {

struct TCalcRun;

// Number of segments of a run: the model's SegmentCount held to 50..10000.
int SegmentsOf(const TShaftModel& model);

// Station of a position: (x - x0)·n/L rounded to the nearest whole number
// (ties to even), held to 0..n.
int StationOf(const TStationGeometry& grid, Real x);

// Direction of the pair (xy, xz) in degrees, -90 <= angle < 270.
Real Direction(Real xy, Real xz);
Real Resultant(Real xy, Real xz);

// Prepares the station positions, diameters and second moments of area.
// A station exactly at a section boundary belongs to the section that ends
// there. A section with no area (I = 0) is reported and the grid is left
// invalid.
bool PrepareStationGeometry(TCalcRun& run);

}  // namespace zod9
