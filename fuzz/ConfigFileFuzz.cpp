// Any bytes as the configuration file: read, stored and read again without
// a crash or a sanitizer report.

#include <cstdint>

#include "FuzzScratch.h"
#include "config/ConfigFile.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zod9;
  const std::string dir = fuzz::ScratchDirectory();
  if (!fuzz::WriteInput(dir + "fuzz.cfg", data, size)) return 0;
  ScriptedUi ui;
  Workspace ws(ui);
  ws.settings.ConfigDir = dir;
  ws.settings.ConfigName = "fuzz";
  ws.settings.ProgramDir = dir;
  if (!ReadConfiguration(ws.settings, ws)) return 0;
  ws.messages.AbortFlag = false;
  if (WriteConfiguration(ws.settings, ws)) ReadConfiguration(ws.settings, ws);
  return 0;
}
