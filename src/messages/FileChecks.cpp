/*
 * Runs the checks made before a file is read or written and builds the French messages they show.
 * A check that fails shows its message through ShowError and sets AbortFlag in io.messages, so the
 * caller stops. TCheckedTextFile does the same at each create, line write and close, mapping errno
 * to a message through CreateErrorText, WriteErrorText and CloseErrorText.
 */
#include "messages/FileChecks.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"

namespace zod9 {

bool CheckFileReadable(const TUserIo& io, const std::string& name) {
  // Only regular files: a FIFO or a device could block the open or never end.
  std::FILE* file = IsRegularFile(name) ? std::fopen(name.c_str(), "rb") : nullptr;
  if (file) {
    std::fclose(file);
    return true;
  }
  ShowError(io, UnreadableFileText(name));
  io.messages.AbortFlag = true;
  return false;
}

std::string UnreadableFileText(const std::string& name) {
  return Placed(TrCp850(Oem("fichier %1 introuvable ou accès impossible !")), {TrimBlanks(name)});
}

bool CheckNewFileName(const TUserIo& io, const std::string& name, bool askOverwrite) {
  const std::string invalid = Placed(TrCp850("Nom de fichier non valide \"%1\" !"), {name});
  const bool exists = FileExists(name);
  // The question is asked only with askOverwrite, for an existing file whose name lacks "actuel".
  // Any answer other than yes sets AbortFlag.
  if (askOverwrite && exists && name.find("actuel") == std::string::npos) {
    io.messages.HelpNumber = help::FileExists;
    if (!AskYesNoCancel(io, Placed(TrCp850(Oem("%1 Existe déjà.   Titre ?")), {name}))) {
      io.messages.AbortFlag = true;
    }
  }
  // An AbortFlag already set by an earlier step also ends the check here, with no message.
  if (io.messages.AbortFlag) return false;
  if (exists) {
    // The file stays untouched until the new content is complete; test only
    // that it may be replaced.
    const std::string dir = DirectoryOf(name).empty() ? "." : DirectoryOf(name);
    if (access(name.c_str(), W_OK) == 0 && access(dir.c_str(), W_OK) == 0) return true;
  } else {
    std::error_code ec;
    // A new name is tested by creating an empty file and removing it again. A directory name fails
    // without the attempt.
    if (!std::filesystem::is_directory(name, ec)) {
      std::FILE* probe = std::fopen(name.c_str(), "wb");
      if (probe) {
        std::fclose(probe);
        if (std::remove(name.c_str()) == 0) return true;
      }
    }
  }
  ShowError(io, invalid);
  io.messages.AbortFlag = true;
  return false;
}

std::string WriteErrorText(int errorNumber) {
  switch (errorNumber) {
    case EIO:
      return TrCp850("erreur de lecture");
    case ENOSPC:
    case EDQUOT:
      return TrCp850("disquette pleine");
    case EILSEQ:
      return Oem(Tr("code numérique non valide"));
    default:
      return Oem(Tr("erreur d'accès au fichier"));
  }
}

std::string CloseErrorText(int errorNumber) {
  if (errorNumber == ENOSPC || errorNumber == EDQUOT) return TrCp850("disquette pleine");
  return TrCp850("erreur de fermeture du fichier");
}

std::string CreateErrorText(int errorNumber) {
  if (errorNumber == ENOSPC || errorNumber == EDQUOT) return TrCp850("disquette pleine");
  return Oem(Tr("erreur d'écriture"));
}

std::string FileErrorText(const std::string& text, const std::string& name, int errorNumber) {
  // An error number of 0 reports the reason for EIO instead. The name and the system text are
  // converted from UTF-8 to code page 850.
  return Placed(
      TrCp850("fichier %1 : %2 (%3)"),
      {Utf8ToCp850(name), text, Utf8ToCp850(std::strerror(errorNumber != 0 ? errorNumber : EIO))});
}

TCheckedTextFile::~TCheckedTextFile() {
  if (file_) std::fclose(file_);
}

bool TCheckedTextFile::Create(const std::string& name) {
  // Create can reopen: any file still open is closed first.
  if (file_) std::fclose(file_);
  // errno is cleared so that a directory, refused without calling fopen and so leaving errno at 0,
  // reports EISDIR.
  errno = 0;
  std::error_code ec;
  file_ = std::filesystem::is_directory(name, ec) ? nullptr : std::fopen(name.c_str(), "wb");
  if (!file_) {
    ShowError(io_, CreateErrorText(errno == 0 ? EISDIR : errno));
    io_.messages.AbortFlag = true;
    return false;
  }
  return true;
}

void TCheckedTextFile::WriteLine(const std::string& line, const char* lineEnd) {
  if (io_.messages.AbortFlag || !file_) return;
  errno = 0;
  // Flushing after each line makes a full disk fail at that line rather than at Close.
  const bool ok = std::fputs(line.c_str(), file_) >= 0 && std::fputs(lineEnd, file_) >= 0 &&
                  std::fflush(file_) == 0;
  if (!ok) {
    ShowError(io_, WriteErrorText(errno));
    io_.messages.AbortFlag = true;
  }
}

bool TCheckedTextFile::Close() {
  if (!file_) return false;
  errno = 0;
  const bool ok = std::fclose(file_) == 0;
  // The handle is dropped even when fclose fails, so the destructor never closes it a second time.
  file_ = nullptr;
  if (!ok) {
    ShowError(io_, CloseErrorText(errno));
    io_.messages.AbortFlag = true;
  }
  return ok;
}

std::string RewriteErrorText(int errorNumber) {
  switch (errorNumber) {
    case EROFS:
    case EACCES:
    case EPERM:
      return TrCp850("supp. la protection !");
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return TrCp850("placer le disque de programm dans A !");
    default:
      return TrCp850("I/O-Error ") + std::to_string(errorNumber);
  }
}

bool RewriteWithRetry(const TUserIo& io, const std::string& name,
                      const std::function<bool(std::ostream&)>& writer) {
  // WriteFileReplacing is called afresh on each attempt with the same writer, so the writer must
  // be able to produce its output more than once.
  for (int attempt = 1; attempt <= kRewriteAttempts; ++attempt) {
    const TSaveResult result = WriteFileReplacing(name, writer);
    if (result.ok) return true;
    ShowError(io, RewriteErrorText(result.errorNumber));
  }
  io.messages.AbortFlag = true;
  return false;
}

}  // namespace zod9
