#include "shell/Workspace.h"

namespace zod9 {

Workspace::Workspace(Ui& ui_) : ui(ui_) {
  // The help buttons of every dialog clear the abort state; the help texts
  // themselves are shown by the help facility once it is wired in.
  ui.onHelpRequested = [this](int, bool) { messages.AbortFlag = false; };
}

}  // namespace zod9
