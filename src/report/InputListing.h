#pragma once
// The input listing "ax9input.txt": what the model holds, counted, and its
// support arrangement.

#include "report/ReportOutput.h"

namespace zod9 {

void WriteInputListing(const TReportChannel& ch, const TShaftModel& model);

}  // namespace zod9
