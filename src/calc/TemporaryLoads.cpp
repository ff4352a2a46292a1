/*
 * Puts the model's load lists aside while a guard object lives, and solves the statics for
 * deflection only. The constructor copies five lists whole but keeps only the gear-load count. The
 * gear entries therefore stay in the model, and they reappear when the destructor sets that count
 * back.
 */
#include "calc/TemporaryLoads.h"

#include "calc/CalcRun.h"
#include "calc/Statics.h"

namespace zod9 {

TClearedLoads::TClearedLoads(TShaftModel& model)
    : model_(model),
      pointForces_(model.PointForces),
      lineLoads_(model.LineLoads),
      bendingMoments_(model.BendingMoments),
      torques_(model.Torques),
      axialForces_(model.AxialForces),
      gearLoads_(model.GearLoads.count) {
  model.PointForces.count = 0;
  model.LineLoads.count = 0;
  model.BendingMoments.count = 0;
  model.Torques.count = 0;
  model.AxialForces.count = 0;
  model.GearLoads.count = 0;
}

TClearedLoads::~TClearedLoads() {
  model_.PointForces = pointForces_;
  model_.LineLoads = lineLoads_;
  model_.BendingMoments = bendingMoments_;
  model_.Torques = torques_;
  model_.AxialForces = axialForces_;
  model_.GearLoads.count = gearLoads_;
}

bool SolveDeflection(TCalcRun& run, Real phi) {
  return ReSolveStatics(run, phi, TSolveDetail::DeflectionOnly);
}

}  // namespace zod9
