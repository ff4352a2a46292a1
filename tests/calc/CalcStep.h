#pragma once
// A single step of the calculation on a workspace's model and results, with
// the inputs a run of that model would get, for the tests of one step.

#include <string>
#include <vector>

#include "calc/CalcRun.h"
#include "calc/Calculate.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9::test {

struct TStepRun {
  explicit TStepRun(Workspace& ws)
      : inputs(CalcInputs(ws)),
        run{ws.model, ws.results, ws.messages, ws.settings, inputs, boxes} {}
  operator TCalcRun&() { return run; }

  TCalcInputs inputs;
  std::vector<std::string> boxes;
  TCalcRun run;
};

}  // namespace zod9::test
