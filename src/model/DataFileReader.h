#pragma once
// Reading the shaft data file.

#include <cstdint>
#include <string>
#include <vector>

namespace zod9 {

// Far above the largest model (a few thousand short lines); anything bigger is not ours.
inline constexpr std::uintmax_t kMaxDataFileSize = 4 * 1024 * 1024;

struct TDocumentation;
struct TShaftModel;

struct TDataFileError {
  int line = 0;  // 1-based line where reading stopped
  std::string reason;
  bool notDataFile = false;  // it went wrong before the first block heading
};

// The lines of a data file as code page 850 texts. Data files are written in
// code page 850; one an editor saved as UTF-8 (recognised as such, with or
// without a byte order mark) is converted, characters missing from the code
// page becoming '?'.
std::vector<std::string> DataFileTextLines(const std::vector<std::string>& lines);

// Reads the lines of a data file (code page 850 or UTF-8) over model and doc, which hold what a
// file that ends early leaves untouched. On failure model and doc are
// partly filled and must be thrown away.
bool ReadDataFileLines(const std::vector<std::string>& lines, TShaftModel& model,
                       TDocumentation& doc, TDataFileError& error);

// What a model read from a file is set to: the first bearing's minimum
// load of older files for every bearing, no derived loads, no results.
void FinishReadModel(TShaftModel& model);

}  // namespace zod9
