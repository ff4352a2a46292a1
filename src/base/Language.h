#pragma once
// The language of the program's texts: the one configured, or the desktop
// session's when the configuration says "system".

#include <string>
#include <string_view>

namespace zod9 {

// French is the program's own text; Korean has its menus translated, the
// rest in English.
enum class TLanguage { French, English, German, Korean };

// The session's locale variables, in the order POSIX gives them precedence.
struct TLocaleEnvironment {
  std::string lcAll;
  std::string lcMessages;
  std::string lang;
};

TLocaleEnvironment LocaleEnvironmentOfProcess();

struct TLanguageChoice {
  TLanguage language = TLanguage::English;
  // Why the choice is not what was configured ("" when it is).
  std::string note;
};

// The language a locale name such as "de_DE.UTF-8", "fr_CH@euro", "C" or
// "en" names; English for "C", "POSIX", "" and every language without
// translations.
TLanguage LanguageOfLocale(std::string_view locale);

// The language of the session: the first of LC_ALL, LC_MESSAGES, LANG that
// is set. Only the variables are read, so a locale the system does not have
// installed still counts.
TLanguage SessionLanguage(const TLocaleEnvironment& environment);

// The configured setting: "system", or a language as its code ("en", "fr",
// "de", "ko") or its name ("English", "Français", "Deutsch", "Korean"), in
// any letter case. An unknown setting gives English and a note.
TLanguageChoice ChooseLanguage(std::string_view setting, const TLocaleEnvironment& environment);

// "en", "fr", "de", "ko": the name of the language's catalogue.
const char* LanguageCode(TLanguage language);

}  // namespace zod9
