#pragma once
// The vibration stages solve the shaft under loads of their own: the user's
// lists are put aside for that time and always come back unchanged.

#include "model/ShaftModel.h"

namespace zod9 {

struct TCalcRun;

// Keeps a copy of the load lists and empties them; the copy is put back
// when the guard ends, whatever happened in between (an early return, a
// solve that stopped, forces a support iteration left beyond the count).
class TClearedLoads {
 public:
  explicit TClearedLoads(TShaftModel& model);
  ~TClearedLoads();
  TClearedLoads(const TClearedLoads&) = delete;
  TClearedLoads& operator=(const TClearedLoads&) = delete;

 private:
  TShaftModel& model_;
  decltype(TShaftModel::PointForces) pointForces_;
  decltype(TShaftModel::LineLoads) lineLoads_;
  decltype(TShaftModel::BendingMoments) bendingMoments_;
  decltype(TShaftModel::Torques) torques_;
  decltype(TShaftModel::AxialForces) axialForces_;
  int gearLoads_ = 0;
};

// The statics of the model's support code as ReSolveStatics does it, where
// only the deflection curves are read afterwards (the directions and
// extremes are left out). False when the solve stopped.
bool SolveDeflection(TCalcRun& run, Real phi);

}  // namespace zod9
