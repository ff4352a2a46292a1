// zod9: strength and vibration calculation of rotating shafts.

#include <QGuiApplication>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/DesktopMain.h"
#include "app/PdfDocument.h"
#include "base/Translation.h"
#include "config/ConfigFile.h"
#include "platform/BatchUi.h"
#include "shell/CommandLine.h"
#include "shell/DocumentFile.h"
#include "shell/StartUp.h"
#include "shell/Workspace.h"

namespace {
bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}
}  // namespace

// The build names the project's version; the configuration file and the
// reports carry the program's own, which must be the same.
static_assert(std::string_view(ZOD9_VERSION) == zod9::kProgramVersion);

int main(int argc, char** argv) {
  const std::vector<std::string> params(argv + 1, argv + argc);
  if (params.size() == 1 && params[0] == "--version") {
    std::cout << "zod9 " << ZOD9_VERSION << "\n";
    return std::cout.flush() ? 0 : 1;
  }
  // The unattended modes run without any window, display or not: they never
  // create the window's application object. The command line's own table
  // decides.
  const zod9::TStartMode mode = zod9::ParseCommandLine(params).mode;
  if (!zod9::RunsUnattended(mode) && HasDisplay()) return zod9::RunDesktop(argc, argv, params);
  // Without a display the start runs as far as it can with messages on
  // standard error; a start that would need the window ends with 1. The
  // PDF document is painted with Qt, in an application without a window
  // made for it alone (the window registers its own writer).
  zod9::SetPdfDocumentWriter(zod9::WritePdfDocument);
  const std::unique_ptr<QGuiApplication> painting =
      mode == zod9::TStartMode::Pdf ? zod9::PaintingApplication() : nullptr;
  zod9::BatchUi ui;
  zod9::Workspace ws(ui);
  const zod9::TStartResult start = zod9::StartProgram(ws, params);
  const std::string noDisplay =
      zod9::Tr("zod9: no display for the window; use /I or /CADi:j (zod9 /? for help)\n");
  if (start.endProgram) {
    // A run that ends with 1 says why on standard error.
    if (start.exitCode == 1 && ui.MessagesWritten() == 0) zod9::SayWhyTheStartFailed(ws, start);
    return start.exitCode;
  }
  // No window was shown: the session leaves the recent-files list as it was.
  std::cerr << noDisplay;
  return 1;
}
