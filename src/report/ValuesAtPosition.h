#pragma once
// "Calcul additionel": every result at one position along the shaft.

#include <functional>

#include "calc/ShaftResults.h"
#include "calc/Stresses.h"
#include "model/ShaftModel.h"
#include "report/ReportOutput.h"

namespace zod9 {

// The model and its results, which the caller has made sure of, and the
// DIN 743 values of a station, worked out when the report shows them.
struct TValuesAtPositionInput {
  const TShaftModel& model;
  const TShaftResults& results;
  std::function<TDinStationValues(int station)> dinValues;
};

// Asks for the position and writes the values of the station nearest to it.
void WriteValuesAtPosition(const TReportChannel& ch, const TValuesAtPositionInput& input);

}  // namespace zod9
