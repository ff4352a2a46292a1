#pragma once
// Shows the open table in the table dialog.

#include <string>

namespace zod9 {

struct Workspace;
struct TExtraColumn;

// Pick mode: captions in code page 850 (title, then the second caption).
// On a choice the table stands on the chosen record and true is returned;
// Esc or cancel sets AbortFlag.
bool BrowseTable(Workspace& ws, const std::string& title, const std::string& caption,
                 int helpNumber);

// The same in the given mode (1 pick, any other edit); closeWord "CLOSE"
// makes a click, cursor up or down and a found search act as OK. An extra
// column, when given, follows the table's fields.
bool BrowseTableMode(Workspace& ws, const std::string& title, const std::string& caption,
                     int helpNumber, const std::string& closeWord, int mode,
                     const TExtraColumn* extra = nullptr);

}  // namespace zod9
