#pragma once
// The frequency-response curve Az/(Fz/c) of the shaft over the speed, with
// the resonance, damped and operating speeds marked.

#include <vector>

#include "base/NumberFormat.h"

namespace zod9 {

struct TDrawingJob;

struct TFrequencyCurve {
  Real f0 = 0;             // resonance frequency, Hz
  Real fd = 0;             // damped resonance frequency, Hz
  Real fz = 0;             // shaft speed, 1/s
  Real theta = 0;          // damping degree
  Real nMax = 0;           // end of the speed axis, 1/min
  std::vector<Real> n, y;  // the curve points, speeds in 1/min
  Real yTop = 0;           // the upper end of the y axis
};

// The curve for the resonance frequency f0 (Hz); empty when f0 is not
// above 0.
TFrequencyCurve FrequencyCurve(const TDrawingJob& job, Real f0);

// The command: resonance frequency chosen when Dunkerley's is known too,
// then the diagram on the device (0 asks, 3 screen).
void DrawFrequencyResponse(const TDrawingJob& job, int device);

}  // namespace zod9
