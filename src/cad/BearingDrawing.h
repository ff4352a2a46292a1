#pragma once
// Half-section drawings of the rolling bearings in their own coordinates:
// x from 0 (left face) to B, y mirrored about the axis. Rings are hatched,
// outer rings at +45°, inner rings at -45°.

#include "base/NumberFormat.h"

namespace zod9 {

struct TDrawingJob;

// purpose 1 stand-alone drawing, 2 block of the shaft drawing. A block
// inserted turned by insertRotation degrees gets its designation turned
// back, so that it reads normally once inserted.
void DrawBearing(const TDrawingJob& job, int bearing, int purpose, Real insertRotation = 0);

// Ring sections of the deep groove ball bearing with the ball below
// (groove in the lower face y0, ring up to y0 + t) or above (ring down to
// y0 - t). A groove depth c outside 0..2ρ leaves the ring unhatched and
// without groove.
void RingGrooveBelow(const TDrawingJob& job, Real x0, Real y0, Real rho, Real r, Real t, Real B,
                     Real c);
void RingGrooveAbove(const TDrawingJob& job, Real x0, Real y0, Real rho, Real r, Real t, Real B,
                     Real c);

// The ball radius of the ball bearings, to 0.1 mm.
Real BallRadius(Real d, Real D, Real B);

}  // namespace zod9
