/*
 * Reads the configuration and, for an installed program, makes the user's own configuration file
 * from the shipped one at the first start. ReadUserConfiguration sets ConfigDir before each call
 * to ReadConfiguration, which reads from that folder. Afterwards the code takes a ConfigDir that
 * no longer equals UserConfigDir to mean the user's file was not read. Every message goes through
 * Say, which turns the UTF-8 text into code page 850 before it is shown.
 */
#include "config/UserConfiguration.h"

#include <filesystem>
#include <system_error>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/Translation.h"
#include "base/UserDirectories.h"
#include "config/ConfigFile.h"
#include "config/Configuration.h"
#include "config/Settings.h"
#include "messages/Messages.h"
#include "platform/UserIo.h"

namespace zod9 {

namespace {

void Say(const TUserIo& io, const std::string& utf8) {
  ShowMessageText(io, Oem(utf8));
}

// symlink_status does not follow links, so a link counts as present even when it points nowhere,
// and the shipped copy is then not written over it. A status that cannot be read counts as absent.
bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

bool ReadUserConfiguration(TSettings& s, const TUserIo& io) {
  // Not installed: the folder the location setup chose is read as it is.
  if (!s.Installed) return ReadConfiguration(s, io);
  const std::string shipped = ShippedDataDir(s);
  // An empty user folder means there is nowhere to keep a copy, so the shipped file is read and
  // nothing is written.
  if (s.UserConfigDir.empty()) {
    s.ConfigDir = shipped;
    Say(io, Tr("HOME n'est pas défini (ni XDG_CONFIG_HOME) : la configuration livrée est "
               "utilisée et les réglages ne sont pas enregistrés."));
    return ReadConfiguration(s, io);
  }
  // The user's file is named after ConfigName, so with the default name it is "ax9.cfg" in the
  // user's configuration folder.
  const std::string own = DirWithSlash(s.UserConfigDir) + s.ConfigName + ".cfg";
  s.ConfigDir = s.UserConfigDir;
  if (Exists(own)) {
    const bool read = ReadConfiguration(s, io);
    // A file that is there but cannot be read is left as it is.
    if (s.ConfigDir != s.UserConfigDir) {
      Say(io, Placed(Tr("La configuration %1 ne peut être lue : la configuration livrée est "
                        "utilisée."),
                     {own}));
    }
    return read;
  }
  s.ConfigDir = shipped;
  // Reading the shipped file overwrites ProgramDir, so the value from the location setup is kept
  // here and put back after the read.
  const std::string programDir = s.ProgramDir;
  const bool read = ReadConfiguration(s, io);
  // If the shipped file cannot be read, no user copy is made.
  if (!read) return read;
  // The shipped file names the program's folder as seen from the build tree.
  s.ProgramDir = programDir;
  // MakeUserDirectory returns an empty text on success and an error text otherwise. The copy is
  // only attempted once the folder exists, and the message names whichever of the two steps
  // failed.
  const std::string made = MakeUserDirectory(s.UserConfigDir);
  TSaveResult saved;
  if (made.empty()) saved = WriteConfigurationCopy(s, io.ui.Screen(), own);
  if (!made.empty() || !saved.ok) {
    Say(io, Placed(Tr("La configuration ne peut être créée dans %1 (%2) : la configuration "
                      "livrée est utilisée et les réglages ne sont pas enregistrés."),
                   {s.UserConfigDir, made.empty() ? saved.error : made}));
    return read;
  }
  // ConfigDir names the user's folder only after the copy was written.
  s.ConfigDir = s.UserConfigDir;
  return read;
}

}  // namespace zod9
