#pragma once
// The standard checks and messages of file operations.

#include <cstdio>
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/UserIo.h"

namespace zod9 {

// Opens the file for reading and closes it again. On failure:
// "fichier <name> introuvable ou accès impossible !" and AbortFlag.
bool CheckFileReadable(const TUserIo& io, const std::string& name);
// That message.
std::string UnreadableFileText(const std::string& name);

// Before a file is written: confirms the overwrite of an existing file
// (unless its name contains "actuel") and tests that the name can be
// written. An existing file is never truncated or deleted by the test.
bool CheckNewFileName(const TUserIo& io, const std::string& name, bool askOverwrite = true);

// A text file written line by line, each step followed by an I/O check that
// shows its message and sets AbortFlag. While AbortFlag is set, line writes
// are skipped, so one failure gives one message.
class TCheckedTextFile {
 public:
  explicit TCheckedTextFile(const TUserIo& io) : io_(io) {}
  ~TCheckedTextFile();
  TCheckedTextFile(const TCheckedTextFile&) = delete;
  TCheckedTextFile& operator=(const TCheckedTextFile&) = delete;

  bool Create(const std::string& name);
  // Writes the line and the line end (CR LF unless given).
  void WriteLine(const std::string& line, const char* lineEnd = "\r\n");
  bool Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  TUserIo io_;
  std::FILE* file_ = nullptr;
};

// The message for an I/O error number of a failed line write, close or create.
std::string WriteErrorText(int errorNumber);
std::string CloseErrorText(int errorNumber);
std::string CreateErrorText(int errorNumber);
// One of those messages with the file it concerns and the system's reason:
// "fichier <name> : <text> (<reason>)".
std::string FileErrorText(const std::string& text, const std::string& name, int errorNumber);

inline constexpr int kRewriteAttempts = 3;

// Writes the file through writer (beside the target, then renamed over it),
// showing a message after each failure and trying again, at most
// kRewriteAttempts times; then AbortFlag is set, the previous file is left
// as it was and false returned.
bool RewriteWithRetry(const TUserIo& io, const std::string& name,
                      const std::function<bool(std::ostream&)>& writer);
// The message shown after a failed creation in RewriteWithRetry.
std::string RewriteErrorText(int errorNumber);

}  // namespace zod9
