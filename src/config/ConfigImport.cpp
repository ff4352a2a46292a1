/*
 * Lets the user pick a .cfg file, points ConfigDir and ConfigName at it and reads it with
 * ReadConfiguration, so a later WriteConfiguration saves to the chosen file.
 */
#include "config/ConfigImport.h"

#include "base/Paths.h"
#include "base/Translation.h"
#include "config/ConfigFile.h"
#include "config/Settings.h"
#include "platform/UserIo.h"

namespace zod9 {

namespace {
constexpr size_t kConfigNameLength = 25;
}

bool ImportConfiguration(TSettings& settings, const TUserIo& io) {
  TFileDialogRequest request;
  request.caption = Tr("Import..");
  request.directory = settings.ConfigDir;
  request.filter = "*.cfg|*.cfg";
  const auto chosen = io.ui.OpenFileDialog(request);
  if (!chosen || chosen->empty()) {
    io.messages.AbortFlag = true;
    return false;
  }
  // A bare file name takes the current directory; the base name is cut to 25 characters.
  settings.ConfigDir = DirectoryOf(*chosen).empty() ? CurrentDirectory() : DirectoryOf(*chosen);
  settings.ConfigName = BaseNameOf(*chosen).substr(0, kConfigNameLength);
  return ReadConfiguration(settings, io);
}

}  // namespace zod9
