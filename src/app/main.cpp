// zod9: strength and vibration calculation of rotating shafts.

#include <iostream>
#include <string>
#include <vector>

#include "platform/BatchUi.h"
#include "shell/StartUp.h"
#include "shell/Workspace.h"

int main(int argc, char** argv) {
  const std::vector<std::string> params(argv + 1, argv + argc);
  zod9::BatchUi ui;
  zod9::Workspace ws(ui);
  const zod9::TStartResult start = zod9::StartProgram(ws, params);
  if (start.endProgram) return start.exitCode;
  // The interactive phase needs the desktop window, which this build does not contain.
  std::cerr << "zod9: this build has no desktop window; use /I or /CADi:j (zod9 /? for help)\n";
  zod9::FinishProgram(ws);
  return 1;
}
