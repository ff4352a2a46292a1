#include "shell/LanguageSwitch.h"

#include "base/Translation.h"
#include "base/UserDirectories.h"
#include "config/Configuration.h"
#include "config/Settings.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

std::string LocaleDirectory(const std::string& programDir) {
  return ShippedDataDirectory(programDir) + "locale/";
}

std::string ApplyLanguage(Workspace& ws) {
  return ApplyLanguage(ws, LocaleEnvironmentOfProcess(), ShippedDataDir(ws.settings) + "locale/");
}

std::string ApplyLanguage(Workspace& ws, const TLocaleEnvironment& environment,
                          const std::string& localeDir) {
  const TLanguageChoice choice = LanguageOfSettings(ws.settings, environment);
  std::string failure;
  SetTextLanguage(choice.language, localeDir, failure);
  std::string notes;
  for (const std::string& note : {choice.note, failure}) {
    if (note.empty()) continue;
    AddError(ws.messages, note);
    notes += (notes.empty() ? "" : "\n") + note;
  }
  return notes;
}

}  // namespace zod9
