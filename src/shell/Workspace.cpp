#include "shell/Workspace.h"

#include "messages/HelpTexts.h"

namespace zod9 {

Workspace::Workspace(Ui& ui_) : ui(ui_) {
  // The help buttons of every dialog show the help text or image and clear
  // the abort state.
  ui.onHelpRequested = [this](int number, bool image) { HelpRequested(*this, number, image); };
  InitDocumentation(documentation, settings);
}

}  // namespace zod9
