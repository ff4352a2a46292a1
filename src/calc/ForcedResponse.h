#pragma once
// Forced response of a damped single-degree-of-freedom system, used for the
// frequency-response curve and as the amplification of the dynamic
// deflection.

#include "model/ShaftModel.h"

namespace zod9 {

// Amplitude ratio Az/(Fz/c) = 1 / √((1 − η²)² + 4θ²η²), η = fz/f0, of a
// system of natural frequency f0 and damping degree θ excited at fz.
// 0 when f0 is 0; 1e32 where the undamped system is excited at resonance.
Real ResponseAmplitude(Real theta, Real f0, Real fz);

// Damped natural frequency f0·√(1 − θ²); f0 when |θ| ≥ 1.
Real DampedNaturalFrequency(Real theta, Real f0);

}  // namespace zod9
