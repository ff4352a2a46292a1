#pragma once
// The file a drawing is written to. The writers write to its stream; the
// content goes to a scratch file beside the target, which replaces the
// target only when the drawing was closed without an I/O error, so a failed
// or abandoned drawing never damages an existing file.

#include <fstream>
#include <string>

#include "base/SafeFile.h"

namespace zod9 {

struct TCadTarget;

class TCadOutputFile {
 public:
  ~TCadOutputFile() { Discard(); }
  bool Create(const std::string& target);
  std::ostream& Stream() { return out_; }
  // Closes and renames over the target; false with the error number.
  bool Commit(int& errorNumber);
  void Discard();
  int createError = 0;

 private:
  std::string target_;
  TScratchBeside scratch_;
  std::ofstream out_;
};

// Opens tg.cad.file for path; a failure shows one message and sets AbortFlag.
bool OpenCadOutput(const TCadTarget& tg, const std::string& path);
// Commits tg.cad.file; a failure shows one message and sets AbortFlag.
bool CloseCadOutput(const TCadTarget& tg);

}  // namespace zod9
