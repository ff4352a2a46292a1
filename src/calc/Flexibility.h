#pragma once
// Integrals of the flexibility 1/I of the stepped and conical shaft times
// the powers 0..3 of the position u = x − x0. With the bending moment a
// polynomial of degree two between loads, the slope and the deflection of
// the beam follow from them exactly (Euler–Bernoulli):
//   E·slope(u) = ∫ M/I,  E·w(u) = ∫ (u − s)·M(s)/I(s) ds.

#include <array>
#include <vector>

#include "model/ShaftModel.h"

namespace zod9 {

// ∫ u^j / I dx for j = 0..3 (mm^(j-3)).
using TMoments = std::array<Real, 4>;

TMoments operator-(const TMoments& a, const TMoments& b);

// A section from x1 to x2 with linear outer and inner diameters.
struct TFlexPiece {
  Real x1 = 0, x2 = 0;
  Real de1 = 0, de2 = 0, di1 = 0, di2 = 0;
};

struct TFlexibility {
  Real x0 = 0, length = 0;
  int n = 0;
  std::vector<TFlexPiece> pieces;
  std::vector<Real> X;             // the station positions
  std::vector<TMoments> interval;  // [i]: from station i − 1 to station i (i ≥ 1)
  std::vector<TMoments> prefix;    // [i]: from x0 to station i
};

// Takes the sections of the model and integrates over every interval of
// the stations X (n + 1 positions from x0 to x0 + L). False, with the
// number of the section, when a section has no positive area at one of
// its ends: its flexibility cannot be integrated.
bool PrepareFlexibility(TFlexibility& f, const TShaftModel& model, const std::vector<Real>& X,
                        int& badSection);

// From a to b (a ≤ b, both within the shaft).
TMoments FlexMoments(const TFlexibility& f, Real a, Real b);

// From x0 to x, x within the shaft.
TMoments FlexPrefix(const TFlexibility& f, Real x);

}  // namespace zod9
