#include "cad/CadOutputFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "base/Paths.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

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
    createError = errno == 0 ? EACCES : errno;
    scratch_.Discard();
    return false;
  }
  return true;
}

bool TCadOutputFile::Commit(int& errorNumber) {
  errorNumber = 0;
  if (scratch_.ScratchName().empty()) return false;
  errno = 0;
  out_.flush();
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

bool OpenCadOutput(Workspace& ws, const std::string& path) {
  auto file = std::make_unique<TCadOutputFile>();
  if (!file->Create(path)) {
    ShowError(ws, FileErrorText(CreateErrorText(file->createError), path, file->createError));
    ws.messages.AbortFlag = true;
    return false;
  }
  ws.cad.file = std::move(file);
  return true;
}

bool CloseCadOutput(Workspace& ws) {
  if (!ws.cad.file) return true;
  int error = 0;
  const bool ok = ws.cad.file->Commit(error);
  ws.cad.file.reset();
  if (!ok) {
    ShowError(ws, FileErrorText(WriteErrorText(error), ws.cad.OutFileName, error));
    ws.messages.AbortFlag = true;
  }
  return ok;
}

}  // namespace zod9
