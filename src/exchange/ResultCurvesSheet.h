#pragma once
// The table of all result curves for the spreadsheet ("Diagram -> Excel"):
// 26 headings in row 1, then points + 1 rows from the start to the end of
// the shaft, each with the values of the station nearest its position.
// The values keep the metric units of the headings in every unit mode.

#include "calc/ShaftResults.h"
#include "config/Settings.h"
#include "exchange/Sheet.h"
#include "model/ShaftModel.h"

namespace zod9 {

inline constexpr int kResultCurveColumns = 26;

// The results must be valid.
TSheet ResultCurvesSheet(const TSettings& settings, const TShaftModel& model,
                         const TShaftResults& results, int points);

}  // namespace zod9
