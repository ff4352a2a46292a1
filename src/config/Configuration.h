#pragma once
// The configuration file and its defaults.

#include <string>

#include "base/Language.h"
#include "base/UserDirectories.h"

namespace zod9 {

struct TSettings;
struct TUserIo;

// What the locations are chosen from.
struct TLocationInputs {
  std::string programDir;  // the running program's folder, with its separator
  std::string startDir;    // the current directory at start
  TUserDirectoryEnvironment environment;
};

// The start values of the location settings: the directories the program
// reads its own files from point at the shipped data. From the build tree
// the configuration is looked for in the start directory; installed, in the
// user's configuration folder, and edited catalogues go to the user's data
// folder. The second form takes the running process's values.
void InitialiseLocations(TSettings& settings, const TLocationInputs& inputs);
void InitialiseLocations(TSettings& settings);

// The folder of the shipped data (error texts, catalogues, templates,
// message catalogues), with its separator.
std::string ShippedDataDir(const TSettings& settings);

// A language the configuration names that the program does not know.
inline constexpr int kUnknownLanguage = -2;

// The language of the texts the settings ask for: the session's for
// kSystemLanguage, French for the built-in texts (0); an unknown language
// gives English and a note.
TLanguageChoice LanguageOfSettings(const TSettings& settings,
                                   const TLocaleEnvironment& environment);

// The setting's code of a language (1 German, 2 English, 3 French, 8 Korean),
// also the code of its menu captions.
int LanguageSettingCode(TLanguage language);

// The setting's code read from a configuration line: a number, "system",
// or a language's code or name ("en", "Deutsch", ...); otherwise
// kUnknownLanguage.
int LanguageSettingOfText(const std::string& text);

}  // namespace zod9
