// Any bytes as the error text file: cause and remedy of a listed message
// are looked up without a crash or a sanitizer report.

#include <cstdint>

#include "FuzzScratch.h"
#include "messages/ErrorTexts.h"
#include "messages/Messages.h"
#include "platform/ScriptedUi.h"
#include "shell/Workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zod9;
  const std::string dir = fuzz::ScratchDirectory();
  if (!fuzz::WriteInput(dir + "ax9.err", data, size)) return 0;
  ScriptedUi ui;
  Workspace ws(ui);
  ws.settings.PltDir = dir;
  AddError(ws, "Fatal  : De = 0 !  (1)");
  AddError(ws, "longitude totale invalide !");
  for (int entry = 1; entry <= ws.messages.ErrorCount; ++entry) {
    ErrorCause(ws.messages, ws.settings, entry);
    ErrorRemedy(ws.messages, ws.settings, entry);
  }
  return 0;
}
