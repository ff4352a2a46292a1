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

// Creates a new empty file of its own, readable by the owner only, as
// dir + stem + six random characters + suffix; never opens an existing file
// or follows a link planted at the name. The path, or empty on failure
// (errno tells why).
std::string CreatePrivateFile(const std::string& dir, const std::string& stem,
                              const std::string& suffix);

// The lines of a text file, without their line ends (LF or CR LF). A final
// line end does not start another line. False when the file cannot be read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace zod9
