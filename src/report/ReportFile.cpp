#include "report/ReportFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "messages/FileChecks.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {
bool IsDevice(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}
}  // namespace

TReportFile::~TReportFile() {
  if (file_) std::fclose(file_);
}

bool TReportFile::Create(const TUserIo& io, const std::string& name) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  scratch_.Discard();
  name_ = name;
  direct_ = IsDevice(name);
  errno = 0;
  int error = 0;
  if (direct_) {
    file_ = std::fopen(name.c_str(), "wb");
    error = errno;
  } else if (scratch_.Open(name)) {
    file_ = std::fopen(scratch_.ScratchName().c_str(), "wb");
    error = errno;
  } else {
    error = scratch_.errorNumber;
  }
  if (!file_) {
    scratch_.Discard();
    ShowError(io, FileErrorText(CreateErrorText(error), name, error));
    io.messages.AbortFlag = true;
    return false;
  }
  return true;
}

void TReportFile::Write(const TUserIo& io, std::string_view bytes) {
  if (io.messages.AbortFlag || !file_) return;
  errno = 0;
  // Flushed at once so that a full disk shows at this write, not at the close.
  const bool ok =
      std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() && std::fflush(file_) == 0;
  if (!ok) {
    const int error = errno;
    ShowError(io, FileErrorText(WriteErrorText(error), name_, error));
    io.messages.AbortFlag = true;
    // What was written is incomplete: it never replaces the target.
    scratch_.Discard();
  }
}

bool TReportFile::Close(const TUserIo& io) {
  if (!file_) return false;
  errno = 0;
  bool ok = std::fclose(file_) == 0;
  int error = errno;
  file_ = nullptr;
  // A report the user stopped (no paper, cancel) is kept as far as it
  // came, as it would be on paper; one that failed to be written is not.
  if (!direct_) {
    if (!ok || scratch_.ScratchName().empty()) {
      scratch_.Discard();
      ok = false;
    } else if (!scratch_.Commit()) {
      ok = false;
      error = scratch_.errorNumber;
    }
  }
  if (!ok && !io.messages.AbortFlag) {
    ShowError(io, FileErrorText(CloseErrorText(error), name_, error));
    io.messages.AbortFlag = true;
  }
  return ok;
}

}  // namespace zod9
