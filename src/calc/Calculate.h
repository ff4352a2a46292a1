#pragma once
// The calculation as a function of its inputs: the model check, the derived
// loads, the solvers in their fixed order, the overall ratios and the
// closing messages. It never asks, shows or waits and holds no state between
// runs, so several runs may go on at once in different threads.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/FormatSettings.h"
#include "calc/ClearanceTable.h"
#include "calc/ShaftResults.h"
#include "messages/Messages.h"
#include "model/ShaftModel.h"

namespace zod9 {

// What a run needs besides the model, read before it.
struct TCalcInputs {
  TFormatSettings format;  // numbers in the run's messages
  // The clearance files of deep groove ball bearings, by clearance choice.
  std::array<TClearanceTable, kLastClearance + 1> clearanceTables;
  // Why a catalogue the model's material came from could not be read ("" when it could).
  std::string catalogueFault;
};

// The inputs of a model: the clearance files its bearings name, read from
// the catalogue directory.
TCalcInputs CalcInputsFor(const TShaftModel& model, const TFormatSettings& format,
                          const std::string& catalogueDir, const std::string& catalogueFault);

struct TCalculation {
  TCalculation() = default;
  // A run in result storage of the caller's, which it takes over.
  explicit TCalculation(TShaftResults&& storage) : results(std::move(storage)) {}

  // The model as calculated: the loads the run derived are appended and
  // ResultsValid is set when results were produced.
  TShaftModel model;
  TShaftResults results;
  // The run's messages (the error list) and its FatalFlag and AbortFlag.
  TMessages messages;
  // Error boxes the run would have shown, in order (a clearance file that
  // could not be opened); the caller shows them.
  std::vector<std::string> errorBoxes;
  // False when the run stopped before it produced results.
  bool completed = false;
};

// The run's messages with what each is.
struct TRunMessage {
  std::string severity;  // "fatal", "error", "warning" or "note"
  std::string text;      // code page 850, whole
};
std::vector<TRunMessage> RunMessages(const TCalculation& calculation);

// Checks the model as the calculation does first; true when it would go on
// (no fatal finding). into receives the model as checked and the messages.
bool CheckBeforeCalculation(const TShaftModel& model, const TCalcInputs& inputs,
                            TCalculation& into);

// Calculates model. The storage of into.results is reused: a caller that
// calculates many variants keeps one TCalculation per thread.
void Calculate(const TShaftModel& model, const TCalcInputs& inputs, TCalculation& into);
TCalculation Calculate(const TShaftModel& model, const TCalcInputs& inputs);

}  // namespace zod9
