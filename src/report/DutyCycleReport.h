#pragma once
// The block "Duty cycle" of the calculation report: the load cases with
// their shares, speeds and smallest safeties, the case that governs the
// shaft and the bearing lives over the cycle.

#include "calc/DutyCycleRun.h"
#include "model/ShaftModel.h"
#include "report/ReportOutput.h"

namespace zod9 {

// Nothing for a model without a duty cycle.
void DutyCycleReport(const TReportChannel& ch, const TShaftModel& model,
                     const TDutyCycleResult& cycle);

}  // namespace zod9
