#pragma once
// The file a report is written to. Every write is checked at once: a
// failure shows its message and sets AbortFlag, and later writes are
// skipped, so one failure gives one message and the report stops at its
// next test.

#include <cstdio>
#include <string>
#include <string_view>

namespace zod9 {

struct Workspace;

class TReportFile {
 public:
  TReportFile() = default;
  ~TReportFile();
  TReportFile(const TReportFile&) = delete;
  TReportFile& operator=(const TReportFile&) = delete;

  bool Create(Workspace& ws, const std::string& name);
  // Bytes as they are (printer set-up codes may hold any byte).
  void Write(Workspace& ws, std::string_view bytes);
  bool Close(Workspace& ws);
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace zod9
