#pragma once
// The file a report is written to. Every write is checked at once: a
// failure shows its message and sets AbortFlag, and later writes are
// skipped, so one failure gives one message and the report stops at its
// next test. A report goes to a scratch file beside its target, which
// replaces the target only when the report was closed complete; a printer
// port (a device) is written directly.

#include <cstdio>
#include <string>
#include <string_view>

#include "base/SafeFile.h"

namespace zod9 {

struct TUserIo;

class TReportFile {
 public:
  TReportFile() = default;
  ~TReportFile();
  TReportFile(const TReportFile&) = delete;
  TReportFile& operator=(const TReportFile&) = delete;

  bool Create(const TUserIo& io, const std::string& name);
  // Bytes as they are (printer set-up codes may hold any byte).
  void Write(const TUserIo& io, std::string_view bytes);
  // Completes the file; after a failure (AbortFlag) the target is left as
  // it was.
  bool Close(const TUserIo& io);
  bool IsOpen() const { return file_ != nullptr; }
  // The file the bytes go to while the report is open.
  std::string WritingName() const { return direct_ ? name_ : scratch_.ScratchName(); }

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
  TScratchBeside scratch_;
  bool direct_ = false;
};

}  // namespace zod9
