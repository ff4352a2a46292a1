#pragma once
// The life of the rolling bearings at the supports: equivalent loads,
// safeties, minimum and permissible loads, operating viscosity, the life
// factor a23, the nominal life L10 and the modified life Lna.

#include <string>
#include <vector>

#include "model/ShaftModel.h"

namespace zod9 {

struct TCalcInputs;
struct TCalcRun;
struct TMessages;

// What the life of one bearing reads and writes: the bearing in the model,
// the findings, the clearance files read before; error boxes go to
// errorBoxes for the caller to show.
struct TBearingRun {
  TShaftModel& model;
  TMessages& messages;
  const TCalcInputs& inputs;
  std::vector<std::string>& errorBoxes;
};

// The life factor a1 of a reliability index 1..6 (failure probability 10, 5,
// 4, 3, 2, 1 %) and that probability in percent; index 1 outside the range.
Real ReliabilityFactor(int reliability);
int FailureProbability(int reliability);

// Minimum-load factor kr and static axial factor at from the designation.
Real MinimumLoadFactor(int type, const std::string& designation);
Real AxialLoadFactor(const std::string& designation, Real d);

// Life factor a23 from the viscosity ratio kappa (lubrication after the
// bearing maker's diagram, without EP additives).
Real LifeFactorA23(Real kappa);

// Operating viscosity at theta from the nominal viscosity at 40 degrees C.
Real OperatingViscosity(Real nu40, Real theta);

// Evaluates bearing k (1..5) for the speed n in 1/min and the loads Fa, Fr.
// A bearing without designation is left alone. False when it was refused
// with a listed reason (its life could not be found) and AbortFlag set;
// FatalFlag too for a speed of 0 and for a bearing without equivalent load.
bool BearingLife(const TBearingRun& run, int k, int supportCode, int arrangement, Real n, Real Fa,
                 Real Fr);

// The driver's step: every defined bearing with its support's reactions. A
// bearing whose life could not be found makes the run's results fatal.
void EvaluateBearings(TCalcRun& run);

}  // namespace zod9
