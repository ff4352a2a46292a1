#include "shell/Workspace.h"

namespace zod9 {

Workspace::Workspace(Ui& ui_) : ui(ui_) {
  // The help buttons of every dialog clear the abort state. Until the help
  // texts and images are part of the program, the button says so instead
  // of doing nothing.
  ui.onHelpRequested = [this](int number, bool image) {
    messages.AbortFlag = false;
    this->ui.ShowBox(TBoxKind::Help, {},
                     std::string(image ? "Help image " : "Help text ") + std::to_string(number) +
                         ": not available yet in this version");
  };
  InitDocumentation(documentation, settings);
}

}  // namespace zod9
