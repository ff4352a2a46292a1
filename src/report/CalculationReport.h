#pragma once
// The calculation report: the model, the results and the messages of a run
// as one paginated document written through the report channel.

#include <functional>
#include <string>

#include "calc/DutyCycleRun.h"
#include "calc/ShaftResults.h"
#include "calc/TorsionalVibration.h"
#include "model/ShaftModel.h"
#include "report/ReportOutput.h"

namespace zod9 {

// What the calculation report shows: the model and its results, which the
// caller has made sure of, and the torsional frequencies, worked out when
// the report reaches them.
struct TCalculationReportInput {
  const TShaftModel& model;
  const TShaftResults& results;
  std::function<TTorsionTable()> torsion;
  // The load cases of the model's duty cycle, calculated when the report
  // reaches them (none: no block).
  std::function<TDutyCycleResult()> dutyCycle = {};
};

// Stress mode titles 1..4 (code page 850).
std::string StressModeTitle(int mode);

// device 0: the configured or chosen device, else a TTextDevice. False when
// no report was written completely: a stopped run, a refused device or a
// failed write.
bool WriteCalculationReport(const TReportChannel& ch, const TCalculationReportInput& input,
                            int device);

// The report of the unattended "/I" mode, named after the data file. A
// report not written after a fatal result lists the messages on the batch
// channel (standard error).
bool WriteBatchReport(const TReportChannel& ch, const TCalculationReportInput& input);

}  // namespace zod9
