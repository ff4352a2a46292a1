/*
 * Runs the duty-cycle calculation on the workspace's model and calculation inputs.
 */
#include "shell/DutyCycleCommand.h"

#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {

TDutyCycleResult DutyCycleOf(const Workspace& ws) {
  return CalculateDutyCycle(ws.model, CalcInputs(ws));
}

}  // namespace zod9
