#pragma once
// Writing a file without losing the previous one: the content goes to a
// temporary file in the same directory, which replaces the target only
// after everything was written and closed.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace zod9 {

struct TSaveResult {
  bool ok = false;
  int errorNumber = 0;  // errno of the failure
  std::string error;    // why it failed (system text), empty on success
};

// writer returns false to give up; the target is then left as it was.
TSaveResult WriteFileReplacing(const std::string& target,
                               const std::function<bool(std::ostream&)>& writer);

// The lines of a text file, without their line ends (LF or CR LF). A final
// line end does not start another line. False when the file cannot be read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace zod9
