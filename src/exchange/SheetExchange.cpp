#include "exchange/SheetExchange.h"

#include <sys/stat.h>

#include <cstdio>
#include <system_error>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "exchange/XlsxReader.h"
#include "exchange/XlsxWriter.h"
#include "messages/Messages.h"
#include "platform/ExternalProgram.h"

namespace zod9 {

namespace {

struct TStamp {
  long long time = 0;
  long long size = 0;
  unsigned long long inode = 0;
  bool exists = false;
};

TStamp StampOf(const std::string& path) {
  struct stat info {};
  TStamp stamp;
  if (stat(path.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.time = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
  stamp.size = static_cast<long long>(info.st_size);
  stamp.inode = static_cast<unsigned long long>(info.st_ino);
  return stamp;
}

std::string WorkbookDirectory(const TSettings& settings) {
  const std::string dir = DirWithSlash(settings.TempDir);
  return PrivateTemporaryDirectory(dir.empty() ? TemporaryDirectory() : dir);
}

}  // namespace

std::string SpreadsheetProgram(const TSheetExchange& sheets) {
  if (!TrimBlanks(sheets.program).empty()) return TrimBlanks(sheets.program);
  return FindProgram("localc").empty() ? "xdg-open" : "localc";
}

bool SendWorkbook(const TUserIo& io, const TSettings& settings, const TSheetExchange& sheets,
                  TWorkbookLink& link, const TSheet& sheet, const std::string& stem) {
  int errorNumber = 0;
  const std::string path =
      CreateScratchFile(WorkbookDirectory(settings), stem, ".xlsx", errorNumber);
  std::string error;
  if (path.empty()) {
    ShowError(io, Utf8ToCp850(WorkbookDirectory(settings) + stem +
                              "*.xlsx: " + std::generic_category().message(errorNumber)));
    io.messages.AbortFlag = true;
    return false;
  }
  if (!WriteWorkbookFile(path, sheet, "zod9", error)) {
    std::remove(path.c_str());
    ShowError(io, Utf8ToCp850(path + ": " + error));
    io.messages.AbortFlag = true;
    return false;
  }
  const TStamp stamp = StampOf(path);
  link.path = path;
  link.writtenTime = stamp.time;
  link.writtenSize = stamp.size;
  link.writtenInode = stamp.inode;

  const std::string program = SpreadsheetProgram(sheets);
  io.ui.SetWaitCursor(true);
  const Ui::TStartResult started = io.ui.StartProgram(program, {path}, {});
  io.ui.SetWaitCursor(false);
  if (started.status != Ui::TStartStatus::Started) {
    ShowError(io, "Could not start Excel\n" + Utf8ToCp850(program + " " + path));
    io.messages.AbortFlag = true;
    return false;
  }
  return true;
}

bool ReadSavedWorkbook(const TUserIo& io, const TWorkbookLink& link, TSheet& sheet) {
  if (!link.Linked()) {
    ShowMessageText(io, "Start Excel first");
    io.messages.AbortFlag = true;
    return false;
  }
  const TStamp now = StampOf(link.path);
  if (now.exists && now.time == link.writtenTime && now.size == link.writtenSize &&
      now.inode == link.writtenInode) {
    ShowMessageText(io, "Save the workbook in the spreadsheet program first (File -> Save):\n" +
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
  if (link.Linked()) std::remove(link.path.c_str());
  link = TWorkbookLink{};
}

}  // namespace zod9
