/*
 * Wraps the table engine for the program. Every engine call runs through Guard, which turns an
 * engine error or lack of memory into a halt message, drops the table, its held edits and any
 * scratch copy, and sets AbortFlag; callers then test TableOpen instead of catching. A TOpenTable
 * holds the open cursor, the last FindKey result, a catalogue record for shipped tables, and the
 * original while edits go to a scratch copy. A shipped catalogue opens from the user's copy when
 * the engine accepts it, otherwise from a scratch copy that CloseTable or KeepHeldEdits saves as
 * the user's copy once it differs. HoldEdits starts held edits, KeepHeldEdits or DropHeldEdits
 * ends them, and CloseTable drops any still held.
 */
#include "db/TableAccess.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <vector>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "base/UserDirectories.h"
#include "config/Configuration.h"
#include "config/Settings.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {
std::string TempDirectoryOf(const TSettings& settings) {
  // A TempDir from the settings is used with a trailing slash; an empty one falls back to the
  // system's temporary directory.
  return settings.TempDir.empty() ? TemporaryDirectory() : DirWithSlash(settings.TempDir);
}

void ForgetHeldEdits(TOpenTable& open) {
  // The held original is abandoned, not closed, and the scratch folder of the edited copy is
  // removed; a removal error is swallowed by the error_code overload.
  if (open.held.table) open.held.table->Abandon();
  open.held.table.reset();
  if (!open.held.dir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(open.held.dir, ec);
  }
  open.held = {};
}

void Halt(TOpenTable& open, const TUserIo& io, const TDbfError& error) {
  // The wait cursor is reset first so the halt message is not shown under a busy cursor.
  io.ui.SetWaitCursor(false);
  ShowCaptionedMessage(io, Oem(Tr("Program halted.")), HaltText(error));
  if (open.tzdbf) open.tzdbf->Abandon();
  // With tzdbf reset TableOpen turns false, which is how every caller of a guarded step learns of
  // the halt.
  open.tzdbf.reset();
  open.keyFound = false;
  // Held edits go with the table; the table's own files were never written.
  ForgetHeldEdits(open);
  // The scratch copy of a table that failed is not kept as the user's.
  if (!open.catalogue.scratchDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(open.catalogue.scratchDir, ec);
  }
  open.catalogue = {};
  io.messages.AbortFlag = true;
}

// Runs an engine step on the open table; an engine error halts the
// command instead of the program.
template <typename Step>
bool Guard(TOpenTable& open, const TUserIo& io, Step&& step) {
  TTzDbf* table = open.tzdbf.get();
  // No open table: nothing runs, no message is shown and false is returned.
  if (!table) return false;
  try {
    step(*table);
    // True only when the step finished; after a halt the table is gone, so false also means
    // TableOpen is now false.
    return true;
  } catch (const TDbfError& error) {
    Halt(open, io, error);
  } catch (const std::bad_alloc&) {
    // Lack of memory is reported like an engine error, naming the table file.
    Halt(open, io, {kDbfNoMemory, DbfText("Not enough memory to open %1", {table->DbfFileName})});
  }
  return false;
}

int FieldNoOrFail(const TTzDbf& table, const std::string& name) {
  // FieldNo gives 0 for an unknown name; throwing inside a guarded step makes such a name halt the
  // command like any engine error.
  const int k = table.FieldNo(name);
  if (k == 0)
    throw TDbfError{kDbfInvalidParameter,
                    DbfText("Field %1 not found in %2", {name, table.DbfFileName})};
  return k;
}

void OpenUserCatalogue(TOpenTable& open, const TUserIo& io, const TSettings& settings,
                       const std::string& file);
void KeepUserCopy(const TUserCatalogue& catalogue, const TUserIo& io);
void RemoveScratch(TUserCatalogue& catalogue);
std::vector<std::string> TableFiles(const std::string& dbf);

// Copies the table (and its memo file) into the temporary directory; the
// copy is writable. Empty when the copy failed.
std::string CopyToTemporary(const TSettings& settings, const std::string& path) {
  namespace fs = std::filesystem;
  // The copy keeps the table's file name, so an earlier copy of the same name in the temporary
  // directory is overwritten.
  const std::string copy = TempDirectoryOf(settings) + FileNameOf(path);
  std::error_code ec;
  fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) return {};
  // Owner write permission is added because the source may be read-only.
  fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add, ec);
  const std::string base = DirectoryOf(path) + BaseNameOf(path);
  // Each of the four memo names that exists beside the table is copied beside the copy under the
  // same base name.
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
  // A file that stat cannot read is not counted as read-only.
  return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

// A probe of a name of its own: a file the user keeps there is never touched.
bool DirectoryWritable(const std::string& dir) {
  int error = 0;
  // An empty dir stands for the current directory; it counts as writable only when a file can
  // actually be created there, and that file is removed again.
  const std::string probe = CreateScratchFile(dir.empty() ? "./" : dir, ".ax9probe", "", error);
  if (probe.empty()) return false;
  std::remove(probe.c_str());
  return true;
}
}  // namespace

std::string HaltText(const TDbfError& error) {
  // The error code, its engine text in parentheses, then on a new line the detail.
  return DbfText("Error # %1", {std::to_string(error.code)}) + " (" + DbfErrorText(error.code) +
         ")\n" + error.detail;
}

void OpenCatalogue(TOpenTable& open, const TUserIo& io, const TSettings& settings,
                   const std::string& name) {
  std::string file = name;
  // A name without any dot gets ".dbf": "din471" becomes "din471.dbf", while "mat.old" is kept as
  // given.
  if (file.find('.') == std::string::npos) file += ".dbf";
  const std::string dir = DirWithSlash(settings.DbfDir);
  std::string path = dir + file;
  // Shipped: an installed program whose table folder is the shipped data folder; with a user data
  // folder set, such a table goes through the user's copy or a scratch copy instead.
  const bool shipped = settings.Installed && dir == ShippedDataDir(settings);
  if (shipped && !settings.UserDataDir.empty()) {
    OpenUserCatalogue(open, io, settings, file);
    return;
  }
  // An unreadable file sets AbortFlag before anything is opened, so the table open before stays as
  // it was.
  if (!CheckFileReadable(io, path)) {
    io.messages.AbortFlag = true;
    return;
  }
  if (shipped || !DirectoryWritable(dir) || ReadOnlyFile(path)) {
    // Changes then go to the copy; the table dialog tells the user.
    const std::string copy = CopyToTemporary(settings, path);
    // If the copy fails, the original path is opened after all.
    if (!copy.empty()) path = copy;
  }
  OpenTableFile(open, io, path);
}

namespace {

// The table and its memo file, when there is one.
std::vector<std::string> TableFiles(const std::string& dbf) {
  // The table file comes first, so walking the list in reverse handles the memo files before it.
  std::vector<std::string> files{dbf};
  const std::string base = DirectoryOf(dbf) + BaseNameOf(dbf);
  for (const char* ext : {".dbt", ".DBT", ".fpt", ".FPT"}) {
    if (FileExists(base + ext)) files.push_back(base + ext);
  }
  return files;
}

bool SameContent(const std::string& a, const std::string& b) {
  std::ifstream x(a, std::ios::binary);
  std::ifstream y(b, std::ios::binary);
  if (!x || !y) return false;
  // The four-iterator std::equal also compares lengths, so a file that is a prefix of the other
  // counts as different; a file that cannot be opened does too.
  return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

TSaveResult CopyReplacing(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  // The callback copies the whole input stream and reports success only when the output is still
  // good and the input had no hard read error.
  if (!in) return {false, errno, std::strerror(errno)};
  return WriteFileReplacing(to, [&in](std::ostream& out) {
    out << in.rdbuf();
    return static_cast<bool>(out) && !in.bad();
  });
}

// A user's copy that the table engine cannot open is set aside under a name
// of its own, so that nothing the user made is lost.
bool SoundTable(const std::string& path) {
  try {
    // A throwaway cursor with the same language as real tables: the file is opened and let go
    // again, so only whether the engine accepts it is tested.
    TTzDbf probe;
    probe.DbfFileName = path;
    probe.TableLanguage = TTableLanguage::tlOem;
    probe.Use();
    probe.Abandon();
    return true;
  } catch (const TDbfError&) {
  } catch (const std::bad_alloc&) {
  }
  return false;
}

void SetAside(const std::string& copy, const TUserIo& io) {
  std::string aside = copy + ".damaged";
  // Names are tried in turn, copy.damaged, then copy.damaged2, copy.damaged3 and so on, until one
  // is free.
  for (int n = 2; FileExists(aside); ++n) aside = copy + ".damaged" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(copy, aside, ec);
  // When the rename fails the damaged copy is deleted instead, and the message shows "-" for its
  // new name.
  if (ec) std::filesystem::remove(copy, ec);
  ShowError(io, Oem(Placed(Tr("La copie du catalogue %1 est endommagée : elle est mise de côté "
                              "sous %2 et le catalogue livré est utilisé."),
                           {copy, ec ? std::string("-") : aside})));
}

void RemoveScratch(TUserCatalogue& catalogue) {
  // An empty scratchDir means nothing to delete; clearing it makes a second call do nothing.
  if (catalogue.scratchDir.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(catalogue.scratchDir, ec);
  catalogue.scratchDir.clear();
}

// The scratch copy becomes the user's copy when it differs from the
// shipped table.
void KeepUserCopy(const TUserCatalogue& catalogue, const TUserIo& io) {
  const std::string scratch = catalogue.scratchDir + catalogue.name;
  const std::vector<std::string> files = TableFiles(scratch);
  bool changed = false;
  for (const std::string& file : files) {
    // A file missing from the shipped folder also counts as a change, since SameContent then gives
    // false.
    if (!SameContent(file, DirectoryOf(catalogue.shipped) + FileNameOf(file))) changed = true;
  }
  if (!changed) return;
  // An empty result means the folder is there; any text stops the copying and is shown to the
  // user.
  std::string failure = MakeUserDirectory(DirectoryOf(catalogue.userCopy));
  // The memo file first: a table is never kept without its memo.
  for (auto file = files.rbegin(); failure.empty() && file != files.rend(); ++file) {
    const TSaveResult saved =
        CopyReplacing(*file, DirectoryOf(catalogue.userCopy) + FileNameOf(*file));
    // The first failed file stops the loop; files already copied stay in the user's folder.
    if (!saved.ok) failure = saved.error;
  }
  if (!failure.empty()) {
    ShowError(io, Oem(Placed(Tr("Le catalogue modifié ne peut être enregistré dans %1 (%2) : "
                                "les modifications sont perdues."),
                             {catalogue.userCopy, failure})));
  }
}

void OpenUserCatalogue(TOpenTable& open, const TUserIo& io, const TSettings& settings,
                       const std::string& file) {
  const std::string shipped = DirWithSlash(settings.DbfDir) + file;
  const std::string copy = DirWithSlash(settings.UserDataDir) + file;
  // A user copy the engine accepts is opened in place with no scratch folder, so closing it copies
  // nothing; a damaged one is set aside and the shipped table is used.
  if (FileExists(copy)) {
    if (SoundTable(copy)) {
      OpenTableFile(open, io, copy);
      open.catalogue = {file, copy, {}, {}};
      return;
    }
    SetAside(copy, io);
  }
  if (!CheckFileReadable(io, shipped)) {
    io.messages.AbortFlag = true;
    return;
  }
  // Under its own name in a private folder: the column titles follow the name.
  const std::string scratchDir = CreateScratchDirectory(TempDirectoryOf(settings), "catalogue-");
  std::error_code ec;
  // copied turns false at the first file that fails, which also stops the loop; an empty
  // scratchDir means no folder could be made.
  bool copied = !scratchDir.empty();
  for (const std::string& from : TableFiles(shipped)) {
    if (!copied) break;
    const std::string to = scratchDir + FileNameOf(from);
    copied = std::filesystem::copy_file(from, to, ec) && !ec;
    // Permissions are replaced by owner read and write so that a read-only shipped file can be
    // edited in the copy.
    std::filesystem::permissions(
        to, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace, ec);
  }
  if (!copied) {
    if (!scratchDir.empty()) std::filesystem::remove_all(scratchDir, ec);
    ShowError(io, Oem(Placed(Tr("Impossible de copier %1 dans %2."),
                             {shipped, TempDirectoryOf(settings)})));
    io.messages.AbortFlag = true;
    return;
  }
  // The catalogue record names the user copy to be made, the shipped table to compare against and
  // the scratch folder that CloseTable or KeepHeldEdits clears.
  OpenTableFile(open, io, scratchDir + file);
  open.catalogue = {file, copy, shipped, scratchDir};
  // The catalogue was set only after OpenTableFile, so a halt there could not know the scratch
  // folder; it is removed here.
  if (!TableOpen(open)) {
    RemoveScratch(open.catalogue);
    open.catalogue = {};
  }
}

}  // namespace

void OpenTableFile(TOpenTable& open, const TUserIo& io, const std::string& path) {
  // Any table already open is closed first, with its held edits dropped and a changed scratch
  // catalogue kept, so one TOpenTable holds one table at a time.
  CloseTable(open, io);
  auto table = std::make_unique<TTzDbf>();
  table->DbfFileName = path;
  table->TableLanguage = TTableLanguage::tlOem;
  table->Exclusive = false;
  table->ReadOnly = false;
  // Decimal separator setting 2 selects a comma; any other value selects a point.
  table->DecimalSeparator = io.format.DecimalSeparator == 2 ? ',' : '.';
  open.tzdbf = std::move(table);
  open.keyFound = false;
  io.ui.SetWaitCursor(true);
  // A failed Use leaves tzdbf empty through Guard, so TableOpen tells the caller whether the open
  // worked.
  Guard(open, io, [](TTzDbf& t) { t.Use(); });
  io.ui.SetWaitCursor(false);
}

bool TableOpen(const TOpenTable& open) {
  return open.tzdbf != nullptr;
}

void GoToRecord(TOpenTable& open, const TUserIo& io, int n) {
  Guard(open, io, [n](TTzDbf& t) {
    // An empty table has no record to go to and is left as it is.
    if (t.RecCount() == 0) return;
    // A number outside 1..RecCount goes to record 1: with 10 records, both 0 and 11 give record 1.
    t.Go(n < 1 || n > t.RecCount() ? 1 : n);
  });
}

void GoToRecordChecked(TOpenTable& open, const TUserIo& io, int n) {
  if (!TableOpen(open)) return;
  // Only numbers past the end are reported and clamped to the last record; numbers below 1 reach
  // record 1 through GoToRecord.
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
  // 0 when no table is open; likewise RecordCount gives 0 and FieldText gives an empty string.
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
  // A column out of range gives an empty name; names are cut to kFieldNameLength characters.
  return t->Field(k).name.substr(0, kFieldNameLength);
}

bool FieldFlag(TOpenTable& open, const TUserIo& io, const std::string& name) {
  bool flag = false;
  Guard(open, io, [&](TTzDbf& t) {
    const int k = FieldNoOrFail(t, name);
    // Logical columns use the engine's value; other types are read from their stored text by
    // ReadDbfFlag. An unknown field halts and leaves false.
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
    // The append runs only while the table lock is held; the scope guard releases it even if
    // AppendRec throws.
    locked = t.ALock();
    if (!locked) return;
    TLockScopeGuard unlock(t);
    t.AppendRec();
  });
  // A refused lock is shown only when the guarded step itself did not halt.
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
  // IndexOn is given the base name, as SetIndexTo's argument shows, so the reserved "x.ndx"
  // becomes "x"; without a scratch file the base is the table name in the temporary directory.
  const std::string index = scratch.empty() ? TempDirectoryOf(settings) + tableName
                                            : scratch.substr(0, scratch.size() - 4);
  Guard(open, io, [&](TTzDbf& t) {
    t.IndexOn(fieldName, index);
    t.SetIndexTo(index + ".ndx");
  });
  // Only a reserved scratch file is deleted here; the fallback index named after the table is not
  // removed.
  if (!scratch.empty()) std::remove(scratch.c_str());
  io.ui.SetWaitCursor(false);
}

void FindKey(TOpenTable& open, const TUserIo& io, const std::string& key) {
  bool found = false;
  Guard(open, io, [&](TTzDbf& t) {
    // Keys longer than kMaxKeyLength (100) are cut; a miss is retried with every '.' made ',', so
    // "12.5" also finds "12,5".
    std::string wanted = key.substr(0, kMaxKeyLength);
    found = t.Find(wanted);
    if (found) return;
    for (char& c : wanted) {
      if (c == '.') c = ',';
    }
    found = t.Find(wanted);
  });
  // Stored even after a halt, where found stays false.
  open.keyFound = found;
}

bool KeyFound(const TOpenTable& open) {
  return open.keyFound;
}

void CloseTable(TOpenTable& open, const TUserIo& io) {
  // Held edits are dropped before the close, so the original table is the one closed and edits not
  // yet kept are lost.
  DropHeldEdits(open);
  const bool closed = Guard(open, io, [](TTzDbf& t) { t.Close(); });
  open.tzdbf.reset();
  open.keyFound = false;
  io.ui.SetWaitCursor(false);
  // When the close halted, Halt has already deleted the scratch folder and cleared the catalogue;
  // otherwise the folder is removed here, after keeping its content only on a clean close.
  if (!open.catalogue.scratchDir.empty()) {
    // A table that failed to close may be half written: it is not kept.
    if (closed) KeepUserCopy(open.catalogue, io);
    RemoveScratch(open.catalogue);
  }
  open.catalogue = {};
}

bool HasUserCopy(const TOpenTable& open) {
  // Also true for a shipped catalogue opened through a scratch copy, since userCopy then names the
  // copy still to be made.
  return open.tzdbf && !open.catalogue.userCopy.empty();
}

bool RestoreShippedCatalogue(TOpenTable& open, const TUserIo& io, const TSettings& settings) {
  if (!HasUserCopy(open)) return false;
  DropHeldEdits(open);
  // The catalogue is copied because the record is cleared before its name and user copy path are
  // used.
  const TUserCatalogue catalogue = open.catalogue;
  // The edits of this session are dropped with the table, not kept.
  if (open.tzdbf) open.tzdbf->Abandon();
  open.tzdbf.reset();
  open.keyFound = false;
  // RemoveScratch rather than CloseTable: the scratch copy is deleted without KeepUserCopy first
  // saving it as the user's copy.
  RemoveScratch(open.catalogue);
  open.catalogue = {};
  std::error_code ec;
  for (const std::string& file : TableFiles(catalogue.userCopy)) {
    // A user copy that does not exist yet is no error, since std::filesystem::remove returns false
    // for a missing file without setting an error code; a real failure leaves no table open.
    if (std::filesystem::remove(file, ec); ec) {
      ShowError(io, Oem(Placed(Tr("Impossible de supprimer %1 (%2)."), {file, ec.message()})));
      io.messages.AbortFlag = true;
      return false;
    }
  }
  // With the user copy gone, OpenCatalogue opens a fresh scratch copy of the shipped table.
  OpenCatalogue(open, io, settings, catalogue.name);
  return TableOpen(open);
}

bool Search(TOpenTable& open, const TUserIo& io, const std::string& text, bool fromStart) {
  bool found = false;
  Guard(open, io, [&](TTzDbf& t) { found = t.Search(text, fromStart); });
  return found;
}

void Pack(TOpenTable& open, const TUserIo& io) {
  io.ui.SetWaitCursor(true);
  // Like every engine call, packing and the append and copy steps below show a failure only
  // through TableOpen and AbortFlag.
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

namespace {

// Orders the table by the field through an index of this run's own in the
// temporary directory; the index is held in memory once set.
void OrderBy(TTzDbf& table, const TSettings& settings, const std::string& field) {
  int error = 0;
  // Unlike BuildKeyIndex there is no fallback name: without a scratch file the step throws to
  // whichever Guard or catch surrounds the caller.
  const std::string scratch = CreateScratchFile(TempDirectoryOf(settings), "order-", ".ndx", error);
  if (scratch.empty()) {
    throw TDbfError{kDbfDiskWrite,
                    DbfText("Error writing %1", {TempDirectoryOf(settings) + "order-*.ndx"})};
  }
  const std::string index = scratch.substr(0, scratch.size() - 4);
  try {
    table.IndexOn(field, index);
    table.SetIndexTo(scratch);
  } catch (...) {
    std::remove(scratch.c_str());
    throw;
  }
  std::remove(scratch.c_str());
}

// Opens a cursor like the program's tables on path, on the record and in
// the order of like.
std::unique_ptr<TTzDbf> ReopenLike(const TTzDbf& like, const std::string& path,
                                   const TSettings& settings, const std::string& order,
                                   int record) {
  auto table = std::make_unique<TTzDbf>();
  table->DbfFileName = path;
  table->TableLanguage = like.TableLanguage;
  table->Exclusive = false;
  table->ReadOnly = false;
  table->DecimalSeparator = like.DecimalSeparator;
  table->HideDeletedRecs = like.HideDeletedRecs;
  // No Guard here: an engine error propagates to HoldEdits, which catches it, and the half-opened
  // cursor is freed by the unique_ptr.
  table->Use();
  if (!order.empty()) OrderBy(*table, settings, order);
  // A record number beyond the copy's count leaves the cursor where Use and OrderBy put it.
  if (record >= 1 && record <= table->RecCount()) table->Go(record);
  return table;
}

// The files of the copy that differ from those of the table.
bool CopyDiffers(const std::string& copy, const std::string& table) {
  for (const std::string& file : TableFiles(copy)) {
    if (!SameContent(file, DirectoryOf(table) + FileNameOf(file))) return true;
  }
  // The count check catches a memo file that the table has and the copy lacks.
  return TableFiles(copy).size() != TableFiles(table).size();
}

}  // namespace

bool EditsHeld(const TOpenTable& open) {
  return open.held.table != nullptr;
}

std::string TableFileName(const TOpenTable& open) {
  // While edits are held, the name shown is the real table's, not the scratch copy's.
  if (open.held.table) return open.held.table->DbfFileName;
  return open.tzdbf ? open.tzdbf->DbfFileName : std::string();
}

bool HoldEdits(TOpenTable& open, const TUserIo& io, const TSettings& settings) {
  if (!TableOpen(open)) return false;
  // A second call while edits are held changes nothing.
  if (EditsHeld(open)) return true;
  TTzDbf& table = *open.tzdbf;
  // A change the caller left in the record buffer belongs to the table.
  if (!Guard(open, io, [](TTzDbf& t) { t.Post(); })) return false;
  const std::string path = table.DbfFileName;
  const std::string dir = CreateScratchDirectory(TempDirectoryOf(settings), "table-");
  std::error_code ec;
  // Copied as for a shipped catalogue: stop at the first failed file and give each copy owner read
  // and write.
  bool copied = !dir.empty();
  for (const std::string& from : TableFiles(path)) {
    if (!copied) break;
    const std::string to = dir + FileNameOf(from);
    copied = std::filesystem::copy_file(from, to, ec) && !ec;
    std::filesystem::permissions(
        to, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace, ec);
  }
  std::unique_ptr<TTzDbf> copy;
  std::string failure;
  if (copied) {
    try {
      // The copy opens on the same index field and record, so the user stays where they were.
      copy = ReopenLike(table, dir + FileNameOf(path), settings, table.IndexFieldName(),
                        table.RecNo());
    } catch (const TDbfError& error) {
      failure = HaltText(error);
    } catch (const std::bad_alloc&) {
      failure = DbfText("Not enough memory to open %1", {path});
    }
  }
  // On any failure the scratch folder goes and the original stays open and unchanged; an engine
  // error is shown with its halt text instead of the copy message.
  if (!copy) {
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    ShowError(io, failure.empty() ? Oem(Placed(Tr("Impossible de copier %1 dans %2."),
                                               {path, TempDirectoryOf(settings)}))
                                  : failure);
    return false;
  }
  // From here on the original waits in held.table and every guarded step works on the copy.
  open.held.table = std::move(open.tzdbf);
  open.held.dir = dir;
  open.tzdbf = std::move(copy);
  return true;
}

bool HeldEditsChanged(TOpenTable& open, const TUserIo& io) {
  if (!EditsHeld(open) || !TableOpen(open)) return false;
  // Posting first puts a pending record change into the copy's file before the files are compared.
  Guard(open, io, [](TTzDbf& t) { t.Post(); });
  if (!TableOpen(open)) return false;
  return CopyDiffers(open.tzdbf->DbfFileName, open.held.table->DbfFileName);
}

void DropHeldEdits(TOpenTable& open) {
  if (!EditsHeld(open)) return;
  if (open.tzdbf) open.tzdbf->Abandon();
  // The original becomes the open table again; held.table is now empty, so ForgetHeldEdits only
  // deletes the scratch folder.
  open.tzdbf = std::move(open.held.table);
  open.keyFound = false;
  ForgetHeldEdits(open);
}

bool KeepHeldEdits(TOpenTable& open, const TUserIo& io, const TSettings& settings) {
  if (!EditsHeld(open)) return true;
  if (!TableOpen(open)) {
    DropHeldEdits(open);
    return false;
  }
  if (!Guard(open, io, [](TTzDbf& t) { t.Post(); })) return false;
  TTzDbf& copy = *open.tzdbf;
  TTzDbf& table = *open.held.table;
  // Record and order are taken before both cursors are let go, so the kept table reopens at the
  // same place.
  const int record = copy.RecNo();
  const std::string order = copy.IndexFieldName();
  const bool changed = CopyDiffers(copy.DbfFileName, table.DbfFileName);
  // A shipped catalogue's edits go to the user's copy, made at the first change.
  const bool toUserCopy = !open.catalogue.scratchDir.empty();
  // For a scratch catalogue the target is the user's copy, not the scratch original; otherwise the
  // copy replaces the table's own files.
  const std::string target = toUserCopy ? open.catalogue.userCopy : table.DbfFileName;
  if (changed) {
    std::string failure;
    if (toUserCopy) failure = MakeUserDirectory(DirectoryOf(target));
    // Another program appending at this moment would lose its record.
    bool locked = false;
    if (failure.empty()) {
      try {
        // The lock is taken on the original table; an engine error while locking counts as a
        // refused lock.
        locked = table.FLock();
      } catch (const TDbfError&) {
      }
      if (!locked) failure = Tr("table verrouillée par un autre programme");
    }
    const std::vector<std::string> files = TableFiles(copy.DbfFileName);
    // The memo file first: a table is never kept without its memo.
    for (auto file = files.rbegin(); failure.empty() && file != files.rend(); ++file) {
      const TSaveResult saved = CopyReplacing(*file, DirectoryOf(target) + FileNameOf(*file));
      if (!saved.ok) failure = saved.error;
    }
    if (locked) {
      try {
        // Unlock errors are ignored, so a failed copy still reaches the message below.
        table.UnLock();
      } catch (const TDbfError&) {
      }
    }
    if (!failure.empty()) {
      ShowError(io, Oem(Placed(Tr("La table ne peut être enregistrée dans %1 (%2) : le fichier "
                                  "précédent est conservé."),
                               {target, failure})));
      // Nothing is abandoned on failure: the edits stay held on the copy, so the caller may try
      // again or drop them.
      return false;
    }
  }
  const std::unique_ptr<TTzDbf> held = std::move(open.held.table);
  held->Abandon();
  copy.Abandon();
  ForgetHeldEdits(open);
  if (changed && toUserCopy) {
    RemoveScratch(open.catalogue);
    // The catalogue now names the user copy with no scratch folder, so a later CloseTable does not
    // compare or copy again.
    open.catalogue = {open.catalogue.name, target, {}, {}};
  }
  // An unchanged table reopens the held original's file; for a scratch catalogue that is still the
  // scratch copy, whose folder stays.
  const std::string path = changed ? target : held->DbfFileName;
  open.tzdbf = std::make_unique<TTzDbf>();
  open.tzdbf->DbfFileName = path;
  open.keyFound = false;
  // The new cursor takes the original's language, decimal separator and deleted-record setting,
  // then the same order and record; a failure here shows only through TableOpen.
  Guard(open, io, [&](TTzDbf& t) {
    t.TableLanguage = held->TableLanguage;
    t.DecimalSeparator = held->DecimalSeparator;
    t.HideDeletedRecs = held->HideDeletedRecs;
    t.Use();
    if (!order.empty()) OrderBy(t, settings, order);
    if (record >= 1 && record <= t.RecCount()) t.Go(record);
  });
  return true;
}

}  // namespace zod9
