#pragma once
// Writing a file without losing the previous one: the content goes to a
// scratch file in the same directory, which replaces the target only after
// everything was written, flushed to disk and closed. A file the user may
// not write is not replaced, and a symbolic link keeps pointing at the file
// it names, which receives the new content.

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

// A scratch file beside a target, created exclusively. Open checks that
// the target may be replaced; Commit flushes the scratch file to disk and
// renames it over the target; anything not committed is removed.
class TScratchBeside {
 public:
  TScratchBeside() = default;
  ~TScratchBeside() { Discard(); }
  TScratchBeside(const TScratchBeside&) = delete;
  TScratchBeside& operator=(const TScratchBeside&) = delete;

  // False with errorNumber set: EACCES for a file the user may not write,
  // EISDIR for a directory, EINVAL for anything else that is not a regular
  // file, or the error of creating the scratch file. On success the scratch
  // file exists, is empty and closed.
  bool Open(const std::string& target);
  // Closes nothing itself: the caller has written and closed the scratch
  // file by its name. False with errorNumber; the scratch file is removed.
  bool Commit();
  void Discard();

  const std::string& ScratchName() const { return scratch_; }
  // The file that is replaced: the target, or the file its link names.
  const std::string& FinalName() const { return final_; }
  int errorNumber = 0;

 private:
  std::string final_;
  std::string scratch_;
};

// The file a symbolic link names (links followed up to a limit); the path
// itself when it is no link.
std::string ResolveLinks(const std::string& path);

// A new empty file of a unique name in dir, created exclusively, readable
// only by its owner: dir + stem + the scratch tag + six random characters +
// extension. Empty with errorNumber set when it cannot be created.
std::string CreateScratchFile(const std::string& dir, const std::string& stem,
                              const std::string& extension, int& errorNumber);
// A new directory of a unique name in dir, as CreateScratchFile names files
// (no extension), with a trailing separator; empty when it cannot be made.
std::string CreateScratchDirectory(const std::string& dir, const std::string& stem);

// Every scratch name carries "zs" + the id of the process that made it +
// "-" before its six random characters, so that a later run can tell the
// leftovers of a run that was killed from the files of one still running.
std::string ScratchTag();
// Removes from dir the scratch files and directories of this user whose
// process no longer exists; with a prefix only names that start with it.
// The number of entries removed.
int RemoveStaleScratchFiles(const std::string& dir, const std::string& prefix = "");

// True for an existing regular file (links followed). FIFOs, devices and
// directories are no data files: reading one could block or never end.
bool IsRegularFile(const std::string& path);

// The lines of a text file, without their line ends (LF or CR LF). A final
// line end does not start another line. False when the file cannot be read
// or is no regular file.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace zod9
