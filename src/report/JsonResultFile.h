#pragma once
// The machine-readable result file: the model as read and the results of
// its calculation as one JSON document, for scripts and other programs.
// Keys are English snake case; every quantity carries its unit in the key
// (mm, N, N·mm, N/mm², kg, kg·m², kg/dm³, Hz, rad or deg as named).

#include <functional>
#include <memory>
#include <string>

#include "calc/DutyCycleRun.h"
#include "calc/ShaftResults.h"
#include "calc/TorsionalVibration.h"
#include "model/ShaftModel.h"
#include "platform/UserIo.h"

namespace zod9 {

// What the document shows: the model with its results (when there are
// any), the messages of the run, and the torsional frequencies, worked out
// when the document reaches them.
struct TJsonResultInput {
  const TShaftModel& model;
  const TShaftResults& results;
  const TMessages& messages;
  std::function<TTorsionTable()> torsion;
  // The load cases of the model's duty cycle, calculated when the document
  // reaches them (none: the section is null).
  std::function<TDutyCycleResult()> dutyCycle = {};
};

// The version of the document's layout; it changes whenever a key is added,
// removed or renamed, together with data/zod9-results.schema.json.
inline constexpr int kJsonResultVersion = 4;
inline constexpr const char* kJsonSchemaFile = "zod9-results.schema.json";

// The whole document as text (UTF-8, numbers with full double precision).
// asRead is the model as the file held it, before the calculation appended
// derived loads; the results come from input (null when there are none).
std::string JsonResultText(const TJsonResultInput& input, const TShaftModel& asRead,
                           const std::string& fileName, bool withResults);

// The model as the data file held it: a copy with the loads the last
// calculation derived taken out again. Taken before the calculation.
std::unique_ptr<TShaftModel> ModelAsRead(const TShaftModel& model);

// The unattended "/JSON" mode: writes FILE.json (FILE the data file's name,
// dataFileName) into the current directory, replacing an older one only
// when the new one is complete. The caller has calculated (calculated:
// there are results and the run was not stopped). A fatal calculation
// still writes the model and the messages (without results) and gives
// false, as does a file that cannot be written. fileName is the path of the
// data file as the file system has it.
bool WriteBatchJson(const TUserIo& io, const TJsonResultInput& input, const TShaftModel& asRead,
                    const std::string& dataFileName, const std::string& fileName, bool calculated);

}  // namespace zod9
