#pragma once
// What the report writers read, taken from the workspace. The results must
// have been made sure of (ResultsForOutput) before.

#include "calc/Stresses.h"
#include "calc/TorsionalVibration.h"
#include "report/CalculationReport.h"
#include "report/JsonResultFile.h"
#include "report/ValuesAtPosition.h"
#include "shell/DutyCycleCommand.h"
#include "shell/Workspace.h"

namespace zod9 {

inline TCalculationReportInput CalculationReportInput(Workspace& ws) {
  return {ws.model, ws.results,
          [&ws] { return TorsionalFrequencies(ws.model, ws.results, ws.messages); },
          [&ws] { return DutyCycleOf(ws); }};
}

inline TJsonResultInput JsonResultInput(Workspace& ws) {
  return {ws.model, ws.results, ws.messages,
          [&ws] { return TorsionalFrequencies(ws.model, ws.results, ws.messages); },
          [&ws] { return DutyCycleOf(ws); }};
}

inline TValuesAtPositionInput ValuesAtPositionInput(Workspace& ws) {
  return {ws.model, ws.results, [&ws](int station) {
            return DinStationValues({ws.model, ws.messages, ws.settings}, ws.results, station);
          }};
}

}  // namespace zod9
