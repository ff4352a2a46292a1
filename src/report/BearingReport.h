#pragma once
// The bearing block of the calculation report.

#include <string>

#include "model/ShaftModel.h"
#include "report/ReportOutput.h"

namespace zod9 {

// Writes bearing k (1..5) through the report channel; nothing for a bearing
// without designation or bore. n is the speed in 1/min.
void BearingReport(const TReportChannel& ch, const TShaftModel& model, int k,
                   const std::string& prefix, Real n);

}  // namespace zod9
