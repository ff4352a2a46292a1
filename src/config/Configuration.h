#pragma once
// The configuration file and its defaults.

#include <string>

#include "base/Language.h"

namespace zod9 {

struct TSettings;

// The start values of the location settings: the configuration is looked for
// in the start directory, and the directories the program reads its own
// files from point at the shipped data folder beside the program.
void InitialiseLocations(TSettings& settings);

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
