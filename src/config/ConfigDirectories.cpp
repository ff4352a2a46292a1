/*
 * Gives each empty directory setting a default, then checks the directories in a fixed order and
 * reports each failure through ShowError. Only the temporary directory is then asked for again.
 * Write access is tested by creating a probe file; the DBF and PLT directories are only tested for
 * being present as directories.
 */
#include "config/ConfigDirectories.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/Translation.h"
#include "config/Settings.h"
#include "messages/Messages.h"
#include "platform/ValuePrompts.h"

namespace zod9 {

namespace {

// A probe file is created and deleted again; a file of that name that
// already exists is left alone.
bool Writable(const std::string& dir) {
  const std::string probe = DirWithSlash(dir) + "x.$$$";
  // O_EXCL makes the open fail on an existing probe file instead of truncating it, so a file of
  // that name is never overwritten or deleted.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    ::close(fd);
    std::remove(probe.c_str());
    return true;
  }
  // Only when the probe already exists does access() decide; any other open error counts as not
  // writable.
  if (errno != EEXIST) return false;
  const std::string path = DirWithSlash(dir).empty() ? "." : DirWithSlash(dir);
  return ::access(path.c_str(), W_OK) == 0;
}

bool Present(const std::string& dir) {
  std::error_code ec;
  const std::string path = DirWithSlash(dir).empty() ? "." : DirWithSlash(dir);
  return std::filesystem::is_directory(path, ec);
}

void FillIfEmpty(std::string& dir, const std::string& value) {
  if (TrimBlanks(dir).empty()) dir = value;
}

}  // namespace

void CheckDirectories(TSettings& s, const TUserIo& io) {
  const std::string start = DirWithSlash(s.StartDir);
  FillIfEmpty(s.TempDir, TemporaryDirectory());
  FillIfEmpty(s.DbfDir, start);
  FillIfEmpty(s.PltDir, start);
  FillIfEmpty(s.EdiDir, start);
  FillIfEmpty(s.DataDir, start);

  // CadDir gets no default above, so an empty CadDir is probed in the current directory.
  if (!Writable(s.CadDir)) ShowError(io, Oem(Tr("non valide CAD Annuaire configuré")));
  if (!Present(s.DbfDir)) ShowError(io, Oem(Tr("non valide DBF Annuaire configuré")));
  if (!Present(s.PltDir)) ShowError(io, Oem(Tr("non valide PLT Annuaire configuré")));
  if (!Writable(s.TempDir)) {
    ShowError(io, Oem(Tr("non valide Annuaire provisoire configuré")));
    // Directories are held as the file system names them, prompts in code page 850.
    std::string answer = Utf8ToCp850(s.TempDir);
    ReadText(io, Oem(Tr("Annuaire provisoire")), answer, 60);
    // A cancelled prompt leaves TempDir unchanged; a new answer is not checked again.
    if (!io.messages.AbortFlag) s.TempDir = Cp850ToUtf8(answer);
  }
  if (!Writable(s.EdiDir)) ShowError(io, Oem(Tr("non valide EDI Annuaire configuré")));
  if (!Writable(s.DataDir)) ShowError(io, Oem(Tr("non valide Data Annuaire configuré")));
}

}  // namespace zod9
