#pragma once
// Writing the shaft data file.

#include <iosfwd>
#include <string>

namespace zod9 {

struct TDocumentation;
struct TSettings;
struct TShaftModel;

// The file's lines, each ended by CR LF; the model must hold the user's
// entries only (no derived loads).
void WriteDataFile(std::ostream& out, const TShaftModel& model, const TDocumentation& doc,
                   const TSettings& settings);

}  // namespace zod9
