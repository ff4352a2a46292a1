#pragma once
// The calculation of a duty cycle: the whole calculation once per load case
// on the model scaled for it, then the bearing lives over the cycle by
// Miner's rule and the case that governs the strength of the shaft.

#include <array>
#include <string>
#include <vector>

#include "calc/Calculate.h"
#include "model/ShaftModel.h"

namespace zod9 {

// What one load case gave one bearing. Lives in million revolutions and
// hours; the modified life is that of the bearing's method (a23 or aISO).
struct TDutyCaseBearing {
  bool present = false;
  Real P = 0;
  Real Kappa = 0;
  Real LifeFactor = 0;  // a23 or aISO
  Real L10 = 0;
  Real Lna = 0;
  Real L10h = 0;
  Real Lnah = 0;
};

struct TDutyCaseResult {
  std::string name;
  Real share = 0;  // %
  Real speed = 0;  // 1/s
  // False when the run stopped or its results are fatal; fault says why.
  bool calculated = false;
  std::string fault;
  Real minSD = 0;  // DIN 743 endurance
  Real minSF = 0;  // DIN 743 yield
  Real ratioComparison = 0;
  std::array<TDutyCaseBearing, kSupportCount + 1> bearings{};  // 1..5
};

// A bearing over the cycle: Miner's rule over the cases with a share; the
// equivalent load and speed give the same nominal life at one load.
struct TDutyCycleBearing {
  bool present = false;
  std::string designation;
  Real L10h = 0;
  Real Lnah = 0;
  Real equivalentLoad = 0;   // N
  Real equivalentSpeed = 0;  // 1/min
};

struct TDutyCycleResult {
  // False when the cycle could not be calculated: fault names the case.
  bool valid = false;
  std::string fault;
  std::vector<TDutyCaseResult> cases;
  std::array<TDutyCycleBearing, kSupportCount + 1> bearings{};  // 1..5
  bool din743 = false;  // safeties after DIN 743, else the comparison ratio
  // The cases (1-based) with the smallest endurance and yield safety (or
  // comparison ratio); 0 when there is none.
  int governing = 0;
  int governingYield = 0;
};

// Whether the cases need a speed: the model has bearings whose life is found.
bool DutyCycleNeedsSpeed(const TShaftModel& model);

// The model of load case i (1-based): the user's entries of model, its
// speed and its loads scaled for the case.
TShaftModel DutyCaseModel(const TShaftModel& model, int i);

// Calculates every case of model's duty cycle (model may hold the loads a
// calculation derived). An empty cycle gives an invalid result without fault.
TDutyCycleResult CalculateDutyCycle(const TShaftModel& model, const TCalcInputs& inputs);

// Miner's rule: 1 / Σ(q_i / L_i) with the shares q_i taken as parts of
// their sum; 0 when a life is not positive.
Real MinerLife(const std::vector<Real>& shares, const std::vector<Real>& lives);

}  // namespace zod9
