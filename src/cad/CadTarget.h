#pragma once
// What the drawing code takes from its caller. The primitives and the
// devices draw into the drawing state with the settings and may tell the
// user of a fault; a drawing of the shaft reads the model, its results and
// the drawing information besides.

#include <functional>
#include <string>

#include "cad/CadState.h"
#include "calc/DutyCycleRun.h"
#include "calc/ShaftResults.h"
#include "config/Settings.h"
#include "model/ShaftModel.h"
#include "platform/UserIo.h"

namespace zod9 {

struct TDocumentation;

struct TCadTarget {
  TCadState& cad;
  TSettings& settings;
  TUserIo io;
  std::string currentFile;  // the shaft file's path, for the footers and the file names
  bool batchMode = false;   // drawings of a command-line run: nothing is asked
};

struct TDrawingJob : TCadTarget {
  TShaftModel& model;
  const TShaftResults& results;
  const TDocumentation& documentation;
  // The caller's calculation: results for an output (false: there are none
  // to show), results made sure of, the model checked again.
  std::function<bool()> resultsForOutput;
  std::function<bool()> ensureResults;
  std::function<void()> checkModel;
  // The message list of a refused drawing: the list dialog, or in a
  // command-line run every message where nobody has to answer it.
  std::function<void()> showErrorList;
  // The load cases of the model's duty cycle, calculated when asked.
  std::function<TDutyCycleResult()> dutyCycle = {};

  // A model the calculation refuses has no drawing either: the model is
  // checked as the calculation checks it; false (AbortFlag set) with the
  // list shown when it is refused.
  bool ModelAccepted() const {
    checkModel();
    if (!io.messages.FatalFlag && !io.messages.AbortFlag) return true;
    showErrorList();
    io.messages.AbortFlag = true;
    return false;
  }
};

}  // namespace zod9
