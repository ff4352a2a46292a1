/*
 * Chooses the language of the program's texts from a configured setting or from the locale
 * variables, and maps a language to its catalogue code. ChooseLanguage falls back to
 * SessionLanguage for "system", which parses the first set variable with LanguageOfLocale.
 */
#include "base/Language.h"

#include <cstdlib>

#include "base/Paths.h"

namespace zod9 {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable reads as empty, the same as one set to nothing.
  return value ? value : "";
}

}  // namespace

TLocaleEnvironment LocaleEnvironmentOfProcess() {
  return {Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

TLanguage LanguageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const size_t end = locale.find_first_of("_.@");
  // Only the part before the first '_', '.' or '@' counts; without any, the whole name, so "C"
  // gives English.
  const std::string language = LowerCase(locale.substr(0, end));
  if (language == "fr") return TLanguage::French;
  if (language == "de") return TLanguage::German;
  if (language == "ko") return TLanguage::Korean;
  return TLanguage::English;
}

TLanguage SessionLanguage(const TLocaleEnvironment& environment) {
  for (const std::string* value :
       {&environment.lcAll, &environment.lcMessages, &environment.lang}) {
    // An empty variable is skipped, so precedence passes to the next one.
    if (!value->empty()) return LanguageOfLocale(*value);
  }
  return TLanguage::English;
}

TLanguageChoice ChooseLanguage(std::string_view setting, const TLocaleEnvironment& environment) {
  const std::string name = LowerCase(TrimBlanks(setting));
  if (name == "system") return {SessionLanguage(environment), ""};
  struct TName {
    const char* name;
    TLanguage language;
  };
  static constexpr TName kNames[] = {
      {"en", TLanguage::English},
      {"english", TLanguage::English},
      {"fr", TLanguage::French},
      {"french", TLanguage::French},
      {"francais", TLanguage::French},
      {"fran\xc3\xa7"
       "ais",
       TLanguage::French},
      {"de", TLanguage::German},
      {"german", TLanguage::German},
      {"deutsch", TLanguage::German},
      {"ko", TLanguage::Korean},
      {"korean", TLanguage::Korean},
      {"korea", TLanguage::Korean},
  };
  for (const TName& known : kNames) {
    if (name == known.name) return {known.language, ""};
  }
  // The note quotes the setting as given, before trimming and lower-casing.
  return {TLanguage::English, "Unknown language \"" + std::string(setting) +
                                  "\" in the configuration: English is used."};
}

const char* LanguageCode(TLanguage language) {
  switch (language) {
    case TLanguage::French:
      return "fr";
    case TLanguage::English:
      return "en";
    case TLanguage::German:
      return "de";
    case TLanguage::Korean:
      return "ko";
  }
  // Reached only for a value outside the enumerators.
  return "en";
}

}  // namespace zod9
