#pragma once
// Writing the shaft data file.

#include <iosfwd>
#include <string>

namespace zod9 {

struct TDocumentation;
struct TSettings;
struct TShaftModel;
struct Workspace;

// The file's lines, each ended by CR LF; the model must hold the user's
// entries only (no derived loads).
void WriteDataFile(std::ostream& out, const TShaftModel& model, const TDocumentation& doc,
                   const TSettings& settings);

// Stores the workspace's model and documentation under path: the derived
// loads of a calculation are removed first, then the file is written
// beside the target and renamed over it once complete. On failure the
// previous file is left as it was, the reason is shown and AbortFlag set.
bool WriteDataFile(Workspace& ws, const std::string& path);

}  // namespace zod9
