// zod9: strength and vibration calculation of rotating shafts.

#include <string>
#include <vector>

#include "app/DesktopMain.h"
#include "platform/BatchUi.h"
#include "shell/CommandLine.h"
#include "shell/StartUp.h"
#include "shell/Workspace.h"

namespace {
// The unattended modes run without any window; they never create the
// application object, so they work on a machine without a display.
bool Unattended(const std::vector<std::string>& params) {
  switch (zod9::ParseCommandLine(params).mode) {
    case zod9::TStartMode::Help:
    case zod9::TStartMode::Report:
    case zod9::TStartMode::Cad:
    case zod9::TStartMode::Table:
      return true;
    default:
      return false;
  }
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> params(argv + 1, argv + argc);
  if (!Unattended(params)) return zod9::RunDesktop(argc, argv, params);
  zod9::BatchUi ui;
  zod9::Workspace ws(ui);
  const zod9::TStartResult start = zod9::StartProgram(ws, params);
  if (start.endProgram) return start.exitCode;
  zod9::FinishProgram(ws);
  return 0;
}
