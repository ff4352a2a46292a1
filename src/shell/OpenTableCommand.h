#pragma once
// File "Opentable": every data file of the file directory as one row of a
// table; the row picked becomes the current model, until the table is left.

namespace zod9 {

struct Workspace;

void OpenModelFromTable(Workspace& ws);

}  // namespace zod9
