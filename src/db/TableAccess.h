#pragma once
// The program's operations on its one open table. An error inside the
// engine does not end the program: it shows the "Program halted." box,
// closes the table and sets AbortFlag, so the user keeps the model.

#include <memory>
#include <string>

#include "db/TzDbf.h"

namespace zod9 {

struct TSettings;
struct TUserIo;

// What the table dialog keeps from one use to the next.
struct TTableDialogMemory {
  std::string searchText;  // code page 850
  int savedColumn = 0;     // the grid column at OK, made current again with "CLOSE"
  int chosenRecord = 0;    // the current record at OK or at a click on a column title
  int lastKey = 0;         // 13 after OK, 27 after cancel
  int lastMode = 0;
};

// An installed program's shipped catalogue is never written: it is opened
// as a private scratch copy, which becomes the user's copy when the table
// is closed changed; the user's copy is preferred from then on.
struct TUserCatalogue {
  std::string name;        // the catalogue's file name ("ax9wst.dbf"), empty for other tables
  std::string userCopy;    // where the user's copy lives or goes, empty: none
  std::string shipped;     // the shipped table the scratch copy was made of
  std::string scratchDir;  // the private folder of the scratch copy
};

// Edits held until they are kept: the open table is set aside untouched
// and a private copy of it is worked on in its place.
struct THeldEdits {
  std::unique_ptr<TTzDbf> table;  // the table set aside, null when nothing is held
  std::string dir;                // the private folder of the copy
};

// The open table of the program (at most one).
struct TOpenTable {
  std::unique_ptr<TTzDbf> tzdbf;  // null when no table is open
  bool keyFound = false;
  TTableDialogMemory dialog;
  TUserCatalogue catalogue;
  THeldEdits held;
};

// Said when the append lock of a table is refused (another program appends).
inline constexpr const char* kAppendLockRefused =
    "Table verrouill\x82"
    "e par un autre programme : article non ajout\x82.";

// The configured temporary directory, with its separator.
std::string TableTempDirectory(const TSettings& settings);

// The operations that step the engine take the user's side of the run: an
// engine error shows its box there, sets its AbortFlag and closes the table.

// name without a point gets ".dbf"; the table comes from the database
// directory, or from a copy in the temporary directory when that directory
// or the table cannot be written. Installed, a catalogue of the shipped
// data comes from the user's copy when there is a sound one (a damaged copy
// is set aside with a message), otherwise from a scratch copy of the
// shipped table (TUserCatalogue).
void OpenCatalogue(TOpenTable& table, const TUserIo& io, const TSettings& settings,
                   const std::string& name);
// Whether the open table is a shipped catalogue that has, or may get, a
// user's copy.
bool HasUserCopy(const TOpenTable& table);
// Drops the user's copy of the open catalogue (and the edits not yet kept)
// and opens the shipped table again. False when nothing could be restored.
bool RestoreShippedCatalogue(TOpenTable& table, const TUserIo& io, const TSettings& settings);
// Numbers are read and written with the decimal separator of io.format.
void OpenTableFile(TOpenTable& table, const TUserIo& io, const std::string& path);
bool TableOpen(const TOpenTable& table);

void GoToRecord(TOpenTable& table, const TUserIo& io, int n);
void GoToRecordChecked(TOpenTable& table, const TUserIo& io, int n);
void GoToFirstRecord(TOpenTable& table, const TUserIo& io);
int CurrentRecordNumber(const TOpenTable& table);
int RecordCount(const TOpenTable& table);

std::string FieldText(const TOpenTable& table, int k);
std::string FieldName(const TOpenTable& table, int k);
bool FieldFlag(TOpenTable& table, const TUserIo& io, const std::string& name);

void SetFieldText(TOpenTable& table, const TUserIo& io, const std::string& name,
                  const std::string& s);
void SetFieldReal(TOpenTable& table, const TUserIo& io, const std::string& name, long double x);
void SetFieldInt(TOpenTable& table, const TUserIo& io, const std::string& name, int n);
void SetFieldFlag(TOpenTable& table, const TUserIo& io, const std::string& name, bool b);
// Appends the record buffer under the append lock; a refused lock is said
// and nothing is appended.
void AppendCurrentRecord(TOpenTable& table, const TUserIo& io);

// A new key index on the field in the temporary directory, made the order.
void BuildKeyIndex(TOpenTable& table, const TUserIo& io, const TSettings& settings,
                   const std::string& fieldName, const std::string& tableName);
// Seeks the key; when that fails, once more with every "." written ",".
void FindKey(TOpenTable& table, const TUserIo& io, const std::string& key);
bool KeyFound(const TOpenTable& table);
// Closes the table (held edits are dropped); the scratch copy of a shipped catalogue that was
// changed is kept as the user's copy (through the safe write), a failure said.
void CloseTable(TOpenTable& table, const TUserIo& io);

// Holds the edits of the open table: from here on they go to a private copy
// (same file name, same record, same order), and the table's own files are
// not written until KeepHeldEdits. False, after saying why, when no copy
// could be made; the table then stays open as it was.
bool HoldEdits(TOpenTable& table, const TUserIo& io, const TSettings& settings);
bool EditsHeld(const TOpenTable& table);
// Whether the copy differs from the table set aside (a pending edit posted).
bool HeldEditsChanged(TOpenTable& table, const TUserIo& io);
// Writes the copy over the table in one go, each file through the safe
// write (a shipped catalogue's copy becomes the user's copy), and opens the
// table again on the same record and order. Nothing is written when nothing
// changed. False when it could not be written: that is said, the table keeps
// its previous files and the edits stay held.
bool KeepHeldEdits(TOpenTable& table, const TUserIo& io, const TSettings& settings);
// Drops the copy; the table set aside is the open table again, unchanged.
void DropHeldEdits(TOpenTable& table);
// The file the open table is, also while its edits are held.
std::string TableFileName(const TOpenTable& table);

// The steps of the table dialog.
bool Search(TOpenTable& table, const TUserIo& io, const std::string& text, bool fromStart);
void Pack(TOpenTable& table, const TUserIo& io);
void AppendFrom(TOpenTable& table, const TUserIo& io, const std::string& path);
void AppendFromDelimited(TOpenTable& table, const TUserIo& io, const std::string& path);
void CopyToDelimited(TOpenTable& table, const TUserIo& io, const std::string& path);
std::string Peek(TOpenTable& table, const TUserIo& io, int k, int n);

// The text of the box of an engine error: "Error # " + code + " (" + text + ")", a line break, the
// detail.
std::string HaltText(const TDbfError& error);

}  // namespace zod9
