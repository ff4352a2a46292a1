#include "db/TableAccess.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <new>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "config/Settings.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {
std::string TempDirectoryOf(const TSettings& settings) {
  return settings.TempDir.empty() ? TemporaryDirectory() : DirWithSlash(settings.TempDir);
}

void Halt(TOpenTable& open, const TUserIo& io, const TDbfError& error) {
  io.ui.SetWaitCursor(false);
  ShowCaptionedMessage(io, Oem(Tr("Program halted.")), HaltText(error));
  if (open.tzdbf) open.tzdbf->Abandon();
  open.tzdbf.reset();
  open.keyFound = false;
  io.messages.AbortFlag = true;
}

// Runs an engine step on the open table; an engine error halts the
// command instead of the program.
template <typename Step>
bool Guard(TOpenTable& open, const TUserIo& io, Step&& step) {
  TTzDbf* table = open.tzdbf.get();
  if (!table) return false;
  try {
    step(*table);
    return true;
  } catch (const TDbfError& error) {
    Halt(open, io, error);
  } catch (const std::bad_alloc&) {
    Halt(open, io, {kDbfNoMemory, DbfText("Not enough memory to open %1", {table->DbfFileName})});
  }
  return false;
}

int FieldNoOrFail(const TTzDbf& table, const std::string& name) {
  const int k = table.FieldNo(name);
  if (k == 0)
    throw TDbfError{kDbfInvalidParameter,
                    DbfText("Field %1 not found in %2", {name, table.DbfFileName})};
  return k;
}

// Copies the table (and its memo file) into the temporary directory; the
// copy is writable. Empty when the copy failed.
std::string CopyToTemporary(const TSettings& settings, const std::string& path) {
  namespace fs = std::filesystem;
  const std::string copy = TempDirectoryOf(settings) + FileNameOf(path);
  std::error_code ec;
  fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) return {};
  fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add, ec);
  const std::string base = DirectoryOf(path) + BaseNameOf(path);
  for (const char* ext : {".dbt", ".DBT", ".fpt", ".FPT"}) {
    if (!FileExists(base + ext)) continue;
    const std::string memoCopy = TempDirectoryOf(settings) + BaseNameOf(path) + ext;
    fs::copy_file(base + ext, memoCopy, fs::copy_options::overwrite_existing, ec);
    fs::permissions(memoCopy, fs::perms::owner_write, fs::perm_options::add, ec);
  }
  return copy;
}

// The read-only attribute: no write permission for the owner (also for
// a user who could write anyway).
bool ReadOnlyFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

// A probe of a name of its own: a file the user keeps there is never touched.
bool DirectoryWritable(const std::string& dir) {
  int error = 0;
  const std::string probe = CreateScratchFile(dir.empty() ? "./" : dir, ".ax9probe", "", error);
  if (probe.empty()) return false;
  std::remove(probe.c_str());
  return true;
}
}  // namespace

std::string HaltText(const TDbfError& error) {
  return DbfText("Error # %1", {std::to_string(error.code)}) + " (" + DbfErrorText(error.code) +
         ")\n" + error.detail;
}

void OpenCatalogue(TOpenTable& open, const TUserIo& io, const TSettings& settings,
                   const std::string& name) {
  std::string file = name;
  if (file.find('.') == std::string::npos) file += ".dbf";
  const std::string dir = DirWithSlash(settings.DbfDir);
  std::string path = dir + file;
  if (!CheckFileReadable(io, path)) {
    io.messages.AbortFlag = true;
    return;
  }
  if (!DirectoryWritable(dir) || ReadOnlyFile(path)) {
    // Changes then go to the copy; the table dialog tells the user.
    const std::string copy = CopyToTemporary(settings, path);
    if (!copy.empty()) path = copy;
  }
  OpenTableFile(open, io, path);
}

void OpenTableFile(TOpenTable& open, const TUserIo& io, const std::string& path) {
  CloseTable(open, io);
  auto table = std::make_unique<TTzDbf>();
  table->DbfFileName = path;
  table->TableLanguage = TTableLanguage::tlOem;
  table->Exclusive = false;
  table->ReadOnly = false;
  table->DecimalSeparator = io.format.DecimalSeparator == 2 ? ',' : '.';
  open.tzdbf = std::move(table);
  open.keyFound = false;
  io.ui.SetWaitCursor(true);
  Guard(open, io, [](TTzDbf& t) { t.Use(); });
  io.ui.SetWaitCursor(false);
}

bool TableOpen(const TOpenTable& open) {
  return open.tzdbf != nullptr;
}

void GoToRecord(TOpenTable& open, const TUserIo& io, int n) {
  Guard(open, io, [n](TTzDbf& t) {
    if (t.RecCount() == 0) return;
    t.Go(n < 1 || n > t.RecCount() ? 1 : n);
  });
}

void GoToRecordChecked(TOpenTable& open, const TUserIo& io, int n) {
  if (!TableOpen(open)) return;
  if (n > RecordCount(open)) {
    AddError(io.messages, "DBF #" + std::to_string(n) + " not found.");
    n = RecordCount(open);
  }
  GoToRecord(open, io, n);
}

void GoToFirstRecord(TOpenTable& open, const TUserIo& io) {
  Guard(open, io, [](TTzDbf& t) { t.First(); });
}

int CurrentRecordNumber(const TOpenTable& open) {
  return open.tzdbf ? open.tzdbf->RecNo() : 0;
}

int RecordCount(const TOpenTable& open) {
  return open.tzdbf ? open.tzdbf->RecCount() : 0;
}

std::string FieldText(const TOpenTable& open, int k) {
  return open.tzdbf ? open.tzdbf->SField(k) : std::string();
}

std::string FieldName(const TOpenTable& open, int k) {
  const TTzDbf* t = open.tzdbf.get();
  if (!t || k < 1 || k > t->FieldCount()) return {};
  return t->Field(k).name.substr(0, kFieldNameLength);
}

bool FieldFlag(TOpenTable& open, const TUserIo& io, const std::string& name) {
  bool flag = false;
  Guard(open, io, [&](TTzDbf& t) {
    const int k = FieldNoOrFail(t, name);
    flag = t.Field(k).type == 'L' ? t.Value(k).flag : ReadDbfFlag(t.StoredText(k));
  });
  return flag;
}

void SetFieldText(TOpenTable& open, const TUserIo& io, const std::string& name,
                  const std::string& s) {
  Guard(open, io, [&](TTzDbf& t) { t.Replace(FieldNoOrFail(t, name), s); });
}

void SetFieldReal(TOpenTable& open, const TUserIo& io, const std::string& name, long double x) {
  Guard(open, io, [&](TTzDbf& t) { t.ReplaceReal(FieldNoOrFail(t, name), x); });
}

void SetFieldInt(TOpenTable& open, const TUserIo& io, const std::string& name, int n) {
  Guard(open, io, [&](TTzDbf& t) { t.ReplaceInt(FieldNoOrFail(t, name), n); });
}

void SetFieldFlag(TOpenTable& open, const TUserIo& io, const std::string& name, bool b) {
  Guard(open, io, [&](TTzDbf& t) { t.ReplaceFlag(FieldNoOrFail(t, name), b); });
}

void AppendCurrentRecord(TOpenTable& open, const TUserIo& io) {
  bool locked = true;
  const bool done = Guard(open, io, [&locked](TTzDbf& t) {
    locked = t.ALock();
    if (!locked) return;
    TLockScopeGuard unlock(t);
    t.AppendRec();
  });
  if (done && !locked) ShowError(io, TrCp850(kAppendLockRefused));
}

std::string TableTempDirectory(const TSettings& settings) {
  return TempDirectoryOf(settings);
}

void BuildKeyIndex(TOpenTable& open, const TUserIo& io, const TSettings& settings,
                   const std::string& fieldName, const std::string& tableName) {
  io.ui.SetWaitCursor(true);
  // An index of this run's own: another run at once may index a table of
  // the same name from another folder. The index is held in memory once set.
  int error = 0;
  const std::string scratch =
      CreateScratchFile(TempDirectoryOf(settings), tableName + "-", ".ndx", error);
  const std::string index = scratch.empty() ? TempDirectoryOf(settings) + tableName
                                            : scratch.substr(0, scratch.size() - 4);
  Guard(open, io, [&](TTzDbf& t) {
    t.IndexOn(fieldName, index);
    t.SetIndexTo(index + ".ndx");
  });
  if (!scratch.empty()) std::remove(scratch.c_str());
  io.ui.SetWaitCursor(false);
}

void FindKey(TOpenTable& open, const TUserIo& io, const std::string& key) {
  bool found = false;
  Guard(open, io, [&](TTzDbf& t) {
    std::string wanted = key.substr(0, kMaxKeyLength);
    found = t.Find(wanted);
    if (found) return;
    for (char& c : wanted) {
      if (c == '.') c = ',';
    }
    found = t.Find(wanted);
  });
  open.keyFound = found;
}

bool KeyFound(const TOpenTable& open) {
  return open.keyFound;
}

void CloseTable(TOpenTable& open, const TUserIo& io) {
  Guard(open, io, [](TTzDbf& t) { t.Close(); });
  open.tzdbf.reset();
  open.keyFound = false;
  io.ui.SetWaitCursor(false);
}

bool Search(TOpenTable& open, const TUserIo& io, const std::string& text, bool fromStart) {
  bool found = false;
  Guard(open, io, [&](TTzDbf& t) { found = t.Search(text, fromStart); });
  return found;
}

void Pack(TOpenTable& open, const TUserIo& io) {
  io.ui.SetWaitCursor(true);
  Guard(open, io, [](TTzDbf& t) { t.Pack(); });
  io.ui.SetWaitCursor(false);
}

void AppendFrom(TOpenTable& open, const TUserIo& io, const std::string& path) {
  Guard(open, io, [&](TTzDbf& t) { t.AppendFrom(path); });
}

void AppendFromDelimited(TOpenTable& open, const TUserIo& io, const std::string& path) {
  Guard(open, io, [&](TTzDbf& t) { t.AppendFromDelimited(path); });
}

void CopyToDelimited(TOpenTable& open, const TUserIo& io, const std::string& path) {
  Guard(open, io, [&](TTzDbf& t) { t.CopyToDelimited(path); });
}

std::string Peek(TOpenTable& open, const TUserIo& io, int k, int n) {
  std::string text;
  Guard(open, io, [&](TTzDbf& t) { text = t.Peek(k, n); });
  return text;
}

}  // namespace zod9
