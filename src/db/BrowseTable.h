#pragma once
// Shows the open table in the browse dialog of the Ui.

#include <string>

namespace zod9 {

struct Workspace;

// Captions in code page 850. On a choice the table stands on the chosen
// record and true is returned; Esc or cancel sets AbortFlag.
bool BrowseTable(Workspace& ws, const std::string& title, const std::string& caption,
                 int helpNumber);

}  // namespace zod9
