#include "config/ConfigImport.h"

#include "base/Paths.h"
#include "config/ConfigFile.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {
constexpr size_t kConfigNameLength = 25;
}

bool ImportConfiguration(Workspace& ws) {
  TFileDialogRequest request;
  request.caption = "Import..";
  request.directory = ws.settings.ConfigDir;
  request.filter = "*.cfg|*.cfg";
  const auto chosen = ws.ui.OpenFileDialog(request);
  if (!chosen || chosen->empty()) {
    ws.messages.AbortFlag = true;
    return false;
  }
  ws.settings.ConfigDir = DirectoryOf(*chosen).empty() ? CurrentDirectory() : DirectoryOf(*chosen);
  ws.settings.ConfigName = BaseNameOf(*chosen).substr(0, kConfigNameLength);
  return ReadConfiguration(ws);
}

}  // namespace zod9
