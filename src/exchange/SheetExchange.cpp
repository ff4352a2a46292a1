/*
 * Writes a sheet to a new workbook file, records the file's modification time, size and inode in
 * the caller's link, and starts a spreadsheet program on it. Reading the workbook back is allowed
 * only once that stamp differs, which shows the user has saved it. The program is the configured
 * one, else the first known spreadsheet found on the path, else the desktop opener when the XDG
 * association files name a handler for the workbook type. Each failure is shown to the user and
 * sets AbortFlag.
 */
#include "exchange/SheetExchange.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "exchange/XlsxReader.h"
#include "exchange/XlsxWriter.h"
#include "messages/Messages.h"
#include "platform/ExternalProgram.h"

namespace zod9 {

namespace {

// Compared field by field with the values stored in a TWorkbookLink. A change in any field counts
// as a save.
struct TStamp {
  long long time = 0;
  long long size = 0;
  unsigned long long inode = 0;
  bool exists = false;
};

// A path that stat cannot reach gives exists false and all zeros.
TStamp StampOf(const std::string& path) {
  struct stat info {};
  TStamp stamp;
  if (stat(path.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  // Seconds and nanoseconds are combined into one count. Where the file system keeps nanoseconds,
  // a save in the same second as the write still differs.
  stamp.time = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
  stamp.size = static_cast<long long>(info.st_size);
  stamp.inode = static_cast<unsigned long long>(info.st_ino);
  return stamp;
}

// A blank TempDir falls back to the system's temporary directory.
std::string WorkbookDirectory(const TSettings& settings) {
  const std::string dir = DirWithSlash(settings.TempDir);
  return PrivateTemporaryDirectory(dir.empty() ? TemporaryDirectory() : dir);
}

}  // namespace

namespace {

constexpr const char* kWorkbookType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// The directories of a list like XDG_DATA_DIRS, or its default.
std::vector<std::string> SearchDirs(const char* variable, const std::string& fallback) {
  const char* value = std::getenv(variable);
  // An unset or empty variable takes the fallback, as the XDG base directory rules do.
  const std::string list = value && *value ? value : fallback;
  std::vector<std::string> dirs;
  size_t start = 0;
  // The <= takes the segment after the last colon. Empty segments, as in "a::b", are skipped.
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) dirs.push_back(DirWithSlash(list.substr(start, end - start)));
    start = end + 1;
  }
  return dirs;
}

// The variable's directory, else HOME followed by underHome. The result is empty when neither is
// set, and callers skip empty results.
std::string HomeDir(const char* variable, const std::string& underHome) {
  if (const char* value = std::getenv(variable); value && *value) return DirWithSlash(value);
  const char* home = std::getenv("HOME");
  return home && *home ? DirWithSlash(home) + underHome : std::string();
}

}  // namespace

bool WorkbookHandlerListed(const std::vector<std::string>& files) {
  const std::string key = std::string(kWorkbookType) + "=";
  for (const std::string& file : files) {
    std::ifstream in(file);
    std::string line;
    bool removed = false;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Each group header resets the flag, so only entries under [Removed Associations] are
      // ignored.
      if (line.starts_with("[")) removed = line == "[Removed Associations]";
      if (removed || !line.starts_with(key)) continue;
      std::string value = line.substr(key.size());
      // A value of only semicolons, such as "…=;", lists no program.
      std::erase(value, ';');
      if (!TrimBlanks(value).empty()) return true;
    }
  }
  return false;
}

std::vector<std::string> DesktopAssociationFiles() {
  std::vector<std::string> files;
  // The user's own directory comes first, then the system ones, so the most personal files lead
  // the list.
  std::vector<std::string> configDirs = {HomeDir("XDG_CONFIG_HOME", ".config/")};
  for (const std::string& dir : SearchDirs("XDG_CONFIG_DIRS", "/etc/xdg"))
    configDirs.push_back(dir);
  for (const std::string& dir : configDirs)
    if (!dir.empty()) files.push_back(dir + "mimeapps.list");
  std::vector<std::string> dataDirs = {HomeDir("XDG_DATA_HOME", ".local/share/")};
  for (const std::string& dir : SearchDirs("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
    dataDirs.push_back(dir);
  for (const std::string& dir : dataDirs) {
    if (dir.empty()) continue;
    for (const char* name : {"mimeapps.list", "defaults.list", "mimeinfo.cache"})
      files.push_back(dir + "applications/" + name);
  }
  return files;
}

std::string SpreadsheetProgram(const TSheetExchange& sheets) {
  // A configured name of only blanks counts as unset.
  if (!TrimBlanks(sheets.program).empty()) return TrimBlanks(sheets.program);
  for (const char* program : {"localc", "libreoffice", "soffice", "gnumeric"}) {
    if (!FindProgram(program).empty()) return program;
  }
  // The desktop's opener only where the desktop knows a program for
  // workbooks: without one it opens nothing, or a browser on the file.
  if (!FindProgram("xdg-open").empty() && WorkbookHandlerListed(DesktopAssociationFiles()))
    return "xdg-open";
  return {};
}

std::string NoSpreadsheetText(const std::string& program, const std::string& workbook) {
  std::string text = Oem(Tr("Could not start Excel")) + "\n";
  text += program.empty() ? Oem(Tr("Aucun tableur n'a été trouvé sur cet ordinateur."))
                          : Oem(Placed(Tr("Le tableur %1 n'a pas pu être démarré."), {program}));
  // The path is shown so the user can open or copy the workbook by hand.
  text += "\n" + Oem(Tr("Le classeur est enregistré ici :")) + "\n" + Utf8ToCp850(workbook);
  // Scratch files of ended runs go at the next start.
  text += "\n" +
          Oem(Tr("(fichier temporaire, effacé au prochain démarrage : copiez-le pour le garder)"));
  text += "\n" + Oem(Tr("Ouvrez-le avec un tableur, ou installez-en un "
                        "(par ex. LibreOffice Calc) et recommencez."));
  return text;
}

bool SendWorkbook(const TUserIo& io, const TSettings& settings, const TSheetExchange& sheets,
                  TWorkbookLink& link, const TSheet& sheet, const std::string& stem) {
  int errorNumber = 0;
  // When no file can be created, errorNumber holds the system error code, which names the cause in
  // the message.
  const std::string path =
      CreateScratchFile(WorkbookDirectory(settings), stem, ".xlsx", errorNumber);
  std::string error;
  if (path.empty()) {
    ShowError(io, Utf8ToCp850(WorkbookDirectory(settings) + stem +
                              "*.xlsx: " + std::generic_category().message(errorNumber)));
    io.messages.AbortFlag = true;
    return false;
  }
  // A partly written file is removed, and the link is left as it was.
  if (!WriteWorkbookFile(path, sheet, "zod9", error)) {
    std::remove(path.c_str());
    ShowError(io, Utf8ToCp850(path + ": " + error));
    io.messages.AbortFlag = true;
    return false;
  }
  // The stamp is taken right after writing, before any program can touch the file.
  // ReadSavedWorkbook compares against it.
  const TStamp stamp = StampOf(path);
  link.path = path;
  link.writtenTime = stamp.time;
  link.writtenSize = stamp.size;
  link.writtenInode = stamp.inode;

  // The link is already set, so the workbook stays linked and can be read back even when no
  // program starts.
  const std::string program = SpreadsheetProgram(sheets);
  if (program.empty()) {
    ShowError(io, NoSpreadsheetText(program, path));
    io.messages.AbortFlag = true;
    return false;
  }
  io.ui.SetWaitCursor(true);
  const Ui::TStartResult started = io.ui.StartProgram(program, {path}, {});
  io.ui.SetWaitCursor(false);
  // Any status other than Started is reported as a failure to start.
  if (started.status != Ui::TStartStatus::Started) {
    ShowError(io, NoSpreadsheetText(program, path));
    io.messages.AbortFlag = true;
    return false;
  }
  return true;
}

bool ReadSavedWorkbook(const TUserIo& io, const TWorkbookLink& link, TSheet& sheet) {
  if (!link.Linked()) {
    ShowMessageText(io, Oem(Tr("Start Excel first")));
    io.messages.AbortFlag = true;
    return false;
  }
  const TStamp now = StampOf(link.path);
  // An unchanged stamp means no save yet. A missing file does not match and falls through to
  // ReadWorkbookFile, which reports it.
  if (now.exists && now.time == link.writtenTime && now.size == link.writtenSize &&
      now.inode == link.writtenInode) {
    ShowMessageText(
        io, Oem(Tr("Save the workbook in the spreadsheet program first (File -> Save):")) + "\n" +
                Utf8ToCp850(link.path));
    io.messages.AbortFlag = true;
    return false;
  }
  std::string error;
  if (!ReadWorkbookFile(link.path, sheet, error)) {
    ShowError(io, Utf8ToCp850(error));
    io.messages.AbortFlag = true;
    return false;
  }
  return true;
}

void CloseWorkbook(TWorkbookLink& link) {
  // The file is removed only when a link exists. Then every field is reset, the exact values
  // included.
  if (link.Linked()) std::remove(link.path.c_str());
  link = TWorkbookLink{};
}

}  // namespace zod9
