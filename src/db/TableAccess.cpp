#include "db/TableAccess.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <new>

#include "base/Paths.h"
#include "base/SafeFile.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {
std::string TempDirectoryOf(const Workspace& ws) {
  return ws.settings.TempDir.empty() ? TemporaryDirectory() : DirWithSlash(ws.settings.TempDir);
}

void Halt(Workspace& ws, const TDbfError& error) {
  ws.ui.SetWaitCursor(false);
  ShowCaptionedMessage(ws, "Program halted.", HaltText(error));
  if (ws.table.tzdbf) ws.table.tzdbf->Abandon();
  ws.table.tzdbf.reset();
  ws.table.keyFound = false;
  ws.messages.AbortFlag = true;
}

// Runs an engine step on the open table; an engine error halts the
// command instead of the program.
template <typename Step>
bool Guard(Workspace& ws, Step&& step) {
  TTzDbf* table = ws.table.tzdbf.get();
  if (!table) return false;
  try {
    step(*table);
    return true;
  } catch (const TDbfError& error) {
    Halt(ws, error);
  } catch (const std::bad_alloc&) {
    Halt(ws, {kDbfNoMemory, "Not enough memory to open " + table->DbfFileName});
  }
  return false;
}

int FieldNoOrFail(const TTzDbf& table, const std::string& name) {
  const int k = table.FieldNo(name);
  if (k == 0)
    throw TDbfError{kDbfInvalidParameter, "Field " + name + " not found in " + table.DbfFileName};
  return k;
}

// Copies the table (and its memo file) into the temporary directory; the
// copy is writable. Empty when the copy failed.
std::string CopyToTemporary(const Workspace& ws, const std::string& path) {
  namespace fs = std::filesystem;
  const std::string copy = TempDirectoryOf(ws) + FileNameOf(path);
  std::error_code ec;
  fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) return {};
  fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add, ec);
  const std::string base = DirectoryOf(path) + BaseNameOf(path);
  for (const char* ext : {".dbt", ".DBT", ".fpt", ".FPT"}) {
    if (!FileExists(base + ext)) continue;
    const std::string memoCopy = TempDirectoryOf(ws) + BaseNameOf(path) + ext;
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
  return "Error # " + std::to_string(error.code) + " (" + DbfErrorText(error.code) + ")\n" +
         error.detail;
}

void OpenCatalogue(Workspace& ws, const std::string& name) {
  std::string file = name;
  if (file.find('.') == std::string::npos) file += ".dbf";
  const std::string dir = DirWithSlash(ws.settings.DbfDir);
  std::string path = dir + file;
  if (!CheckFileReadable(ws, path)) {
    ws.messages.AbortFlag = true;
    return;
  }
  if (!DirectoryWritable(dir) || ReadOnlyFile(path)) {
    // Changes then go to the copy; the table dialog tells the user.
    const std::string copy = CopyToTemporary(ws, path);
    if (!copy.empty()) path = copy;
  }
  OpenTableFile(ws, path);
}

void OpenTableFile(Workspace& ws, const std::string& path) {
  CloseTable(ws);
  auto table = std::make_unique<TTzDbf>();
  table->DbfFileName = path;
  table->TableLanguage = TTableLanguage::tlOem;
  table->Exclusive = false;
  table->ReadOnly = false;
  table->DecimalSeparator = ws.settings.DecimalSeparator == 2 ? ',' : '.';
  ws.table.tzdbf = std::move(table);
  ws.table.keyFound = false;
  ws.ui.SetWaitCursor(true);
  Guard(ws, [](TTzDbf& t) { t.Use(); });
  ws.ui.SetWaitCursor(false);
}

bool TableOpen(const Workspace& ws) {
  return ws.table.tzdbf != nullptr;
}

void GoToRecord(Workspace& ws, int n) {
  Guard(ws, [n](TTzDbf& t) {
    if (t.RecCount() == 0) return;
    t.Go(n < 1 || n > t.RecCount() ? 1 : n);
  });
}

void GoToRecordChecked(Workspace& ws, int n) {
  if (!TableOpen(ws)) return;
  if (n > RecordCount(ws)) {
    AddError(ws, "DBF #" + std::to_string(n) + " not found.");
    n = RecordCount(ws);
  }
  GoToRecord(ws, n);
}

void GoToFirstRecord(Workspace& ws) {
  Guard(ws, [](TTzDbf& t) { t.First(); });
}

int CurrentRecordNumber(const Workspace& ws) {
  return ws.table.tzdbf ? ws.table.tzdbf->RecNo() : 0;
}

int RecordCount(const Workspace& ws) {
  return ws.table.tzdbf ? ws.table.tzdbf->RecCount() : 0;
}

std::string FieldText(const Workspace& ws, int k) {
  return ws.table.tzdbf ? ws.table.tzdbf->SField(k) : std::string();
}

std::string FieldName(const Workspace& ws, int k) {
  const TTzDbf* t = ws.table.tzdbf.get();
  if (!t || k < 1 || k > t->FieldCount()) return {};
  return t->Field(k).name.substr(0, kFieldNameLength);
}

bool FieldFlag(Workspace& ws, const std::string& name) {
  bool flag = false;
  Guard(ws, [&](TTzDbf& t) {
    const int k = FieldNoOrFail(t, name);
    flag = t.Field(k).type == 'L' ? t.Value(k).flag : ReadDbfFlag(t.StoredText(k));
  });
  return flag;
}

void SetFieldText(Workspace& ws, const std::string& name, const std::string& s) {
  Guard(ws, [&](TTzDbf& t) { t.Replace(FieldNoOrFail(t, name), s); });
}

void SetFieldReal(Workspace& ws, const std::string& name, long double x) {
  Guard(ws, [&](TTzDbf& t) { t.ReplaceReal(FieldNoOrFail(t, name), x); });
}

void SetFieldInt(Workspace& ws, const std::string& name, int n) {
  Guard(ws, [&](TTzDbf& t) { t.ReplaceInt(FieldNoOrFail(t, name), n); });
}

void SetFieldFlag(Workspace& ws, const std::string& name, bool b) {
  Guard(ws, [&](TTzDbf& t) { t.ReplaceFlag(FieldNoOrFail(t, name), b); });
}

void AppendCurrentRecord(Workspace& ws) {
  bool locked = true;
  const bool done = Guard(ws, [&locked](TTzDbf& t) {
    locked = t.ALock();
    if (!locked) return;
    TLockScopeGuard unlock(t);
    t.AppendRec();
  });
  if (done && !locked) ShowError(ws, kAppendLockRefused);
}

std::string TableTempDirectory(const Workspace& ws) {
  return TempDirectoryOf(ws);
}

void BuildKeyIndex(Workspace& ws, const std::string& fieldName, const std::string& tableName) {
  ws.ui.SetWaitCursor(true);
  // An index of this run's own: another run at once may index a table of
  // the same name from another folder. The index is held in memory once set.
  int error = 0;
  const std::string scratch = CreateScratchFile(TempDirectoryOf(ws), tableName + "-", ".ndx", error);
  const std::string index =
      scratch.empty() ? TempDirectoryOf(ws) + tableName : scratch.substr(0, scratch.size() - 4);
  Guard(ws, [&](TTzDbf& t) {
    t.IndexOn(fieldName, index);
    t.SetIndexTo(index + ".ndx");
  });
  if (!scratch.empty()) std::remove(scratch.c_str());
  ws.ui.SetWaitCursor(false);
}

void FindKey(Workspace& ws, const std::string& key) {
  bool found = false;
  Guard(ws, [&](TTzDbf& t) {
    std::string wanted = key.substr(0, kMaxKeyLength);
    found = t.Find(wanted);
    if (found) return;
    for (char& c : wanted) {
      if (c == '.') c = ',';
    }
    found = t.Find(wanted);
  });
  ws.table.keyFound = found;
}

bool KeyFound(const Workspace& ws) {
  return ws.table.keyFound;
}

void CloseTable(Workspace& ws) {
  Guard(ws, [](TTzDbf& t) { t.Close(); });
  ws.table.tzdbf.reset();
  ws.table.keyFound = false;
  ws.ui.SetWaitCursor(false);
}

bool Search(Workspace& ws, const std::string& text, bool fromStart) {
  bool found = false;
  Guard(ws, [&](TTzDbf& t) { found = t.Search(text, fromStart); });
  return found;
}

void Pack(Workspace& ws) {
  ws.ui.SetWaitCursor(true);
  Guard(ws, [](TTzDbf& t) { t.Pack(); });
  ws.ui.SetWaitCursor(false);
}

void AppendFrom(Workspace& ws, const std::string& path) {
  Guard(ws, [&](TTzDbf& t) { t.AppendFrom(path); });
}

void AppendFromDelimited(Workspace& ws, const std::string& path) {
  Guard(ws, [&](TTzDbf& t) { t.AppendFromDelimited(path); });
}

void CopyToDelimited(Workspace& ws, const std::string& path) {
  Guard(ws, [&](TTzDbf& t) { t.CopyToDelimited(path); });
}

std::string Peek(Workspace& ws, int k, int n) {
  std::string text;
  Guard(ws, [&](TTzDbf& t) { text = t.Peek(k, n); });
  return text;
}

}  // namespace zod9
