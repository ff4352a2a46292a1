#pragma once
// The identification dialog: drawing names, drawing number and the two
// information lines of the title block.

#include <memory>

namespace zod9 {

struct Workspace;
struct TTitleBlock;
struct TEntryForm;

// False for "Annuler" (AbortFlag set, the title block unchanged).
bool EditTitleBlock(Workspace& ws);
// The dialog as a form with its state.
std::unique_ptr<TEntryForm> TitleForm(Workspace& ws);

// The composed header line: drawing name, "\tno.Dessin", drawing number,
// cut to its 65 characters (code page 850).
void RebuildHeaderLine(TTitleBlock& title);

}  // namespace zod9
