#pragma once
// Natural frequencies of the real shaft by finite elements: the lowest
// bending frequencies (distributed mass and stiffness of the sections, the
// attached masses with their transverse inertia, rigid or elastic supports)
// and the lowest torsional frequency of the shaft with its masses.
//
// Beam theory: Euler–Bernoulli elements (cubic Hermite shape functions,
// consistent mass matrix of the translational mass); the rotary inertia
// and shear deformation of the shaft itself are neglected, the transverse
// inertia J/2 of every attached mass is kept. The analysis is of the
// standing shaft: no gyroscopic coupling, so both bending planes share the
// same frequencies.

#include <vector>

#include "model/ShaftModel.h"

namespace zod9 {

inline constexpr int kFiniteElementModes = 3;

struct TBendingMode {
  Real f = 0;     // Hz
  Real xMax = 0;  // position of the largest deflection of the mode, mm
};

struct TFiniteElementModes {
  bool computed = false;
  std::vector<TBendingMode> bending;  // the lowest ones, ascending
  Real torsionF = 0;                  // lowest torsional frequency, Hz; 0 when none
  int elements = 0;                   // elements of the converged mesh
};

// Whether the outputs show the bending frequencies (beside the estimates,
// or on their own where the estimates are not reported) and the torsional
// one (after the torsion table).
bool FiniteElementBendingWanted(const TShaftModel& model);
bool FiniteElementTorsionWanted(const TShaftModel& model);

// Solves the model as it stands; attached masses need their m and J. Only
// the first massCount masses count (the user's, not those a calculation
// appended); -1 takes them all. Not computed when the shaft has no
// sections or the system cannot be solved.
TFiniteElementModes SolveFiniteElementModes(const TShaftModel& model, int massCount = -1);

// The frequencies of the calculated model: the masses a calculation
// appended (the sections taken as masses) stand for the shaft's own mass,
// which the elements carry already, and are left out.
TFiniteElementModes FiniteElementModesOfRun(const TShaftModel& model);

}  // namespace zod9
