#pragma once
// The Edit menu's input editors: the section editor, the geometry table,
// the load lists, the attached masses and the notch zones.

namespace zod9 {

struct Workspace;
struct TMenuItem;

void RunInputEditor(Workspace& ws, const TMenuItem& item);

}  // namespace zod9
