#include "config/ConfigDirectories.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "messages/Messages.h"
#include "platform/ValuePrompts.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

// A probe file is created and deleted again; a file of that name that
// already exists is left alone.
bool Writable(const std::string& dir) {
  const std::string probe = DirWithSlash(dir) + "x.$$$";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    ::close(fd);
    std::remove(probe.c_str());
    return true;
  }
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

void CheckDirectories(Workspace& ws) {
  TSettings& s = ws.settings;
  const std::string start = DirWithSlash(s.StartDir);
  FillIfEmpty(s.TempDir, TemporaryDirectory());
  FillIfEmpty(s.DbfDir, start);
  FillIfEmpty(s.PltDir, start);
  FillIfEmpty(s.EdiDir, start);
  FillIfEmpty(s.DataDir, start);

  if (!Writable(s.CadDir)) ShowError(ws, Oem("non valide CAD Annuaire configuré"));
  if (!Present(s.DbfDir)) ShowError(ws, Oem("non valide DBF Annuaire configuré"));
  if (!Present(s.PltDir)) ShowError(ws, Oem("non valide PLT Annuaire configuré"));
  if (!Writable(s.TempDir)) {
    ShowError(ws, Oem("non valide Annuaire provisoire configuré"));
    // Directories are held as the file system names them, prompts in code page 850.
    std::string answer = Utf8ToCp850(s.TempDir);
    ReadText(ws, "Annuaire provisoire", answer, 60);
    if (!ws.messages.AbortFlag) s.TempDir = Cp850ToUtf8(answer);
  }
  if (!Writable(s.EdiDir)) ShowError(ws, Oem("non valide EDI Annuaire configuré"));
  if (!Writable(s.DataDir)) ShowError(ws, Oem("non valide Data Annuaire configuré"));
}

}  // namespace zod9
