#pragma once
// The result curves sampled at equally spaced positions, as one of three
// column tables written through the report channel.

#include <vector>

#include "calc/ShaftResults.h"
#include "model/ShaftModel.h"
#include "report/ReportOutput.h"

namespace zod9 {

inline constexpr int kResultTableKinds = 3;

// Row positions: points + 1 of them from the start to the end of the shaft.
std::vector<Real> ResultTablePositions(const TShaftModel& model, int points);

// Writes table kind 1..3 with the given number of points on a device (0 =
// configured). False when nothing was written completely.
bool WriteResultTable(const TReportChannel& ch, const TShaftModel& model,
                      const TShaftResults& results, int device, int kind, int points);

// The menu command: asks for the kind and the number of points. The caller
// has made sure of the results.
void WriteResultTables(const TReportChannel& ch, const TShaftModel& model,
                       const TShaftResults& results);

// The unattended "/TABk[:points]" mode: the table as tab-separated text in
// the current directory, named after the data file with ".tab". points 0
// takes the model's segment count. CheckBatchTable comes first: it shows
// what is wrong with kind or points (false), and resolves points 0; then
// the caller makes sure of the results and WriteBatchTable writes.
bool CheckBatchTable(const TUserIo& io, const TShaftModel& model, int kind, int& points);
bool WriteBatchTable(const TReportChannel& ch, const TShaftModel& model,
                     const TShaftResults& results, int kind, int points);

}  // namespace zod9
