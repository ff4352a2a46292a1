#pragma once
// The calculation report: the model, the results and the messages of a run
// as one paginated document written through the report channel.

#include <string>

namespace zod9 {

struct Workspace;

// Stress mode titles 1..4 (code page 850).
std::string StressModeTitle(int mode);

// device 0: the configured or chosen device, else a TTextDevice. False when
// no report was written completely: fatal results, a stopped calculation, a
// refused device or a failed write.
bool WriteCalculationReport(Workspace& ws, int device);

// The report of the unattended "/I" mode. A fatal result writes no report
// and lists the messages on the batch channel (standard error).
bool WriteBatchReport(Workspace& ws);

}  // namespace zod9
