#include "shell/Workspace.h"

#include "calc/Validation.h"
#include "messages/HelpTexts.h"
#include "report/ErrorReport.h"
#include "shell/Calculation.h"
#include "shell/CurrentFile.h"
#include "shell/DutyCycleCommand.h"
#include "shell/HelpImages.h"

namespace zod9 {

Workspace::Workspace(Ui& ui_) : ui(ui_) {
  // The help buttons of every dialog show the help text or image and clear
  // the abort state.
  ui.onHelpRequested = [this](int number, bool image) { HelpRequested(*this, number, image); };
  InitDocumentation(documentation, settings);
}

Workspace::operator TDrawingJob() {
  return {{cad, settings, *this, CurrentFilePath(*this), shell.cadBatchMode},
          model,
          results,
          documentation,
          [this] { return ResultsForOutput(*this); },
          [this] { return EnsureResults(*this); },
          [this] { CheckModel(*this); },
          [this] {
            // A command-line run has no one to answer the list dialog.
            if (shell.cadBatchMode) {
              ListErrorsUnattended(*this);
            } else {
              ShowErrorList(*this);
            }
          },
          [this] { return DutyCycleOf(*this); }};
}

}  // namespace zod9
