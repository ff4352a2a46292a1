#include "report/ReportFile.h"

#include <cerrno>
#include <filesystem>

#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

TReportFile::~TReportFile() {
  if (file_) std::fclose(file_);
}

bool TReportFile::Create(Workspace& ws, const std::string& name) {
  if (file_) std::fclose(file_);
  errno = 0;
  std::error_code ec;
  file_ = std::filesystem::is_directory(name, ec) ? nullptr : std::fopen(name.c_str(), "wb");
  if (!file_) {
    ShowError(ws, CreateErrorText(errno == 0 ? EISDIR : errno));
    ws.messages.AbortFlag = true;
    return false;
  }
  return true;
}

void TReportFile::Write(Workspace& ws, std::string_view bytes) {
  if (ws.messages.AbortFlag || !file_) return;
  errno = 0;
  // Flushed at once so that a full disk shows at this write, not at the close.
  const bool ok =
      std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() && std::fflush(file_) == 0;
  if (!ok) {
    ShowError(ws, WriteErrorText(errno));
    ws.messages.AbortFlag = true;
  }
}

bool TReportFile::Close(Workspace& ws) {
  if (!file_) return false;
  errno = 0;
  const bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!ok && !ws.messages.AbortFlag) {
    ShowError(ws, CloseErrorText(errno));
    ws.messages.AbortFlag = true;
  }
  return ok;
}

}  // namespace zod9
