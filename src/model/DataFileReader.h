#pragma once
// Reading the shaft data file.

#include <string>
#include <vector>

namespace zod9 {

struct TDocumentation;
struct TShaftModel;
struct Workspace;

struct TDataFileError {
  int line = 0;  // 1-based line where reading stopped
  std::string reason;
  bool notDataFile = false;  // it went wrong before the first block heading
};

// Reads the lines of a data file over model and doc, which hold what a
// file that ends early leaves untouched. On failure model and doc are
// partly filled and must be thrown away.
bool ReadDataFileLines(const std::vector<std::string>& lines, TShaftModel& model,
                       TDocumentation& doc, TDataFileError& error);

// Reads path (an empty path asks for one with the open dialog) into a
// scratch copy and puts it in place of the workspace's model and
// documentation only when the whole file read well. A file that cannot be
// read is refused with a message naming it and the line, and AbortFlag.
bool ReadDataFile(Workspace& ws, const std::string& path);

}  // namespace zod9
