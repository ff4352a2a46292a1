/*
 * TCadOutputFile writes through an ofstream into the scratch file of a TScratchBeside. Create
 * opens both, and Commit flushes, closes and has the scratch replace the target. Discard drops the
 * scratch, as the destructor also does. OpenCadOutput and CloseCadOutput hold the file in
 * tg.cad.file.
 */
#include "cad/CadOutputFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "base/Paths.h"
#include "cad/CadTarget.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"

namespace zod9 {

bool TCadOutputFile::Create(const std::string& target) {
  target_ = target;
  if (!scratch_.Open(target)) {
    createError = scratch_.errorNumber;
    return false;
  }
  errno = 0;
  out_.open(scratch_.ScratchName(), std::ios::binary | std::ios::trunc);
  if (!out_.is_open()) {
    // errno is cleared before the open, so a failure that leaves it at 0 is reported as EACCES
    // rather than as a stale number.
    createError = errno == 0 ? EACCES : errno;
    scratch_.Discard();
    return false;
  }
  return true;
}

bool TCadOutputFile::Commit(int& errorNumber) {
  errorNumber = 0;
  // Without a successful Create there is nothing to commit, so this returns false with error 0.
  if (scratch_.ScratchName().empty()) return false;
  errno = 0;
  out_.flush();
  // good() is read before close so that any earlier failed write counts.
  const bool written = out_.good();
  out_.close();
  if (!written || out_.fail()) {
    errorNumber = errno == 0 ? EIO : errno;
    Discard();
    return false;
  }
  if (!scratch_.Commit()) {
    errorNumber = scratch_.errorNumber;
    return false;
  }
  return true;
}

void TCadOutputFile::Discard() {
  if (out_.is_open()) out_.close();
  scratch_.Discard();
}

bool OpenCadOutput(const TCadTarget& tg, const std::string& path) {
  auto file = std::make_unique<TCadOutputFile>();
  if (!file->Create(path)) {
    ShowError(tg.io, FileErrorText(CreateErrorText(file->createError), path, file->createError));
    tg.io.messages.AbortFlag = true;
    return false;
  }
  tg.cad.file = std::move(file);
  return true;
}

bool CloseCadOutput(const TCadTarget& tg) {
  if (!tg.cad.file) return true;
  int error = 0;
  const bool ok = tg.cad.file->Commit(error);
  tg.cad.file.reset();
  if (!ok) {
    ShowError(tg.io, FileErrorText(WriteErrorText(error), tg.cad.OutFileName, error));
    tg.io.messages.AbortFlag = true;
  }
  return ok;
}

}  // namespace zod9
