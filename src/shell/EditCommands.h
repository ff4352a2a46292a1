#pragma once
// The Edit menu's input editors: the section editor, the geometry table,
// the load lists, the attached masses and the notch zones; the
// identification, material, supports and calculation settings dialogs.

#include <functional>

namespace zod9 {

struct Workspace;
struct TMenuItem;

void RunInputEditor(Workspace& ws, const TMenuItem& item);

// Runs one input step with the message list set aside: what the step adds
// (a table record that was not found, ...) is shown when it ends, and the
// list of the last calculation comes back as it was.
void RunWithInputMessages(Workspace& ws, const std::function<void()>& step);

// The gear-load definition of "komplexe last", also offered by the guided
// input of a new model.
void EditGearLoadsCommand(Workspace& ws);

}  // namespace zod9
