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
  scratch_ = DirectoryOf(target) + "." + FileNameOf(target) + ".part";
  errno = 0;
  out_.open(scratch_, std::ios::binary | std::ios::trunc);
  if (!out_.is_open()) {
    createError = errno == 0 ? EACCES : errno;
    scratch_.clear();
    return false;
  }
  return true;
}

bool TCadOutputFile::Commit(int& errorNumber) {
  errorNumber = 0;
  if (scratch_.empty()) return false;
  errno = 0;
  out_.flush();
  const bool written = out_.good();
  out_.close();
  if (!written || out_.fail()) {
    errorNumber = errno == 0 ? EIO : errno;
    Discard();
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(scratch_, target_, ec);
  if (ec) {
    errorNumber = ec.value();
    Discard();
    return false;
  }
  scratch_.clear();
  return true;
}

void TCadOutputFile::Discard() {
  if (scratch_.empty()) return;
  if (out_.is_open()) out_.close();
  std::remove(scratch_.c_str());
  scratch_.clear();
}

bool OpenCadOutput(Workspace& ws, const std::string& path) {
  auto file = std::make_unique<TCadOutputFile>();
  if (!file->Create(path)) {
    ShowError(ws, CreateErrorText(file->createError) + " " + path);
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
    ShowError(ws, WriteErrorText(error) + " " + ws.cad.OutFileName);
    ws.messages.AbortFlag = true;
  }
  return ok;
}

}  // namespace zod9
