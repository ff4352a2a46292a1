#pragma once
// The working state of one calculation run, handed from step to step: the
// run's own copy of the model, which it completes with the loads it derives,
// the results, the run's messages and what it was given.

#include <string>
#include <vector>

#include "base/FormatSettings.h"
#include "calc/ShaftResults.h"
#include "messages/Messages.h"
#include "model/ShaftModel.h"

namespace zod9 {

struct TCalcInputs;

struct TCalcRun {
  TShaftModel& model;
  TShaftResults& results;
  TMessages& messages;
  const TFormatSettings& settings;  // the number format of the messages
  const TCalcInputs& inputs;
  std::vector<std::string>& errorBoxes;
};

}  // namespace zod9
