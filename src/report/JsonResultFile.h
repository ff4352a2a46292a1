#pragma once
// The machine-readable result file: the model as read and the results of
// its calculation as one JSON document, for scripts and other programs.
// Keys are English snake case; every quantity carries its unit in the key
// (mm, N, N·mm, N/mm², kg, kg·m², kg/dm³, Hz, rad or deg as named).

#include <string>

#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;

// The version of the document's layout; it changes whenever a key is added,
// removed or renamed, together with data/zod9-results.schema.json.
inline constexpr int kJsonResultVersion = 2;
inline constexpr const char* kJsonSchemaFile = "zod9-results.schema.json";

// The whole document as text (UTF-8, numbers with full double precision).
// asRead is the model as the file held it, before the calculation appended
// derived loads; the results come from ws (null when there are none).
std::string JsonResultText(Workspace& ws, const TShaftModel& asRead, const std::string& fileName,
                           bool withResults);

// The unattended "/JSON" mode: calculates and writes FILE.json into the
// current directory, replacing an older one only when the new one is
// complete. A fatal calculation still writes the model and the messages
// (without results) and gives false, as does a file that cannot be written.
// fileName is the data file as the command line named it.
bool WriteBatchJson(Workspace& ws, const std::string& fileName);

}  // namespace zod9
