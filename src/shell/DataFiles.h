#pragma once
// The workspace's data file: opening one in place of the model, storing the
// model.

#include <string>
#include <vector>

namespace zod9 {

struct Workspace;

// Reads path (an empty path asks for one with the open dialog) into a
// scratch copy and puts it in place of the workspace's model and
// documentation only when the whole file read well. A file that cannot be
// read is refused with a message naming it and the line, and AbortFlag.
bool ReadDataFile(Workspace& ws, const std::string& path);
// The same from the file's lines, read elsewhere (path names the file in
// the messages).
bool ReadDataFileFromLines(Workspace& ws, const std::string& path,
                           const std::vector<std::string>& lines);

// Stores the workspace's model and documentation under path: the derived
// loads of a calculation are removed first, then the file is written
// beside the target and renamed over it once complete. On failure the
// previous file is left as it was, the reason is shown and AbortFlag set.
bool WriteDataFile(Workspace& ws, const std::string& path);

}  // namespace zod9
