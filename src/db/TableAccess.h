#pragma once
// The program's operations on its one open table. An error inside the
// engine does not end the program: it shows the "Program halted." box,
// closes the table and sets AbortFlag, so the user keeps the model.

#include <memory>
#include <string>

#include "db/TzDbf.h"

namespace zod9 {

struct Workspace;

// What the table dialog keeps from one use to the next.
struct TTableDialogMemory {
  std::string searchText;  // code page 850
  int savedColumn = 0;     // the grid column at OK, made current again with "CLOSE"
  int chosenRecord = 0;    // the current record at OK or at a click on a column title
  int lastKey = 0;         // 13 after OK, 27 after cancel
  int lastMode = 0;
};

// The open table of the workspace (at most one).
struct TOpenTable {
  std::unique_ptr<TTzDbf> tzdbf;  // null when no table is open
  bool keyFound = false;
  TTableDialogMemory dialog;
};

// Said when the append lock of a table is refused (another program appends).
inline constexpr const char* kAppendLockRefused =
    "Table verrouill\x82" "e par un autre programme : article non ajout\x82.";

// The configured temporary directory, with its separator.
std::string TableTempDirectory(const Workspace& ws);

// name without a point gets ".dbf"; the table comes from the database
// directory, or from a copy in the temporary directory when that directory
// or the table cannot be written.
void OpenCatalogue(Workspace& ws, const std::string& name);
void OpenTableFile(Workspace& ws, const std::string& path);
bool TableOpen(const Workspace& ws);

void GoToRecord(Workspace& ws, int n);
void GoToRecordChecked(Workspace& ws, int n);
void GoToFirstRecord(Workspace& ws);
int CurrentRecordNumber(const Workspace& ws);
int RecordCount(const Workspace& ws);

std::string FieldText(const Workspace& ws, int k);
std::string FieldName(const Workspace& ws, int k);
bool FieldFlag(Workspace& ws, const std::string& name);

void SetFieldText(Workspace& ws, const std::string& name, const std::string& s);
void SetFieldReal(Workspace& ws, const std::string& name, long double x);
void SetFieldInt(Workspace& ws, const std::string& name, int n);
void SetFieldFlag(Workspace& ws, const std::string& name, bool b);
// Appends the record buffer under the append lock; a refused lock is said
// and nothing is appended.
void AppendCurrentRecord(Workspace& ws);

// A new key index on the field in the temporary directory, made the order.
void BuildKeyIndex(Workspace& ws, const std::string& fieldName, const std::string& tableName);
// Seeks the key; when that fails, once more with every "." written ",".
void FindKey(Workspace& ws, const std::string& key);
bool KeyFound(const Workspace& ws);
void CloseTable(Workspace& ws);

// The steps of the table dialog.
bool Search(Workspace& ws, const std::string& text, bool fromStart);
void Pack(Workspace& ws);
void AppendFrom(Workspace& ws, const std::string& path);
void AppendFromDelimited(Workspace& ws, const std::string& path);
void CopyToDelimited(Workspace& ws, const std::string& path);
std::string Peek(Workspace& ws, int k, int n);

// The text of the box of an engine error: "Error # " + code + " (" + text + ")", a line break, the
// detail.
std::string HaltText(const TDbfError& error);

}  // namespace zod9
