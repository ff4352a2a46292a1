/*
 * Derives the directories a run starts from and translates the numeric MenuLanguage setting to
 * languages and back. InitialiseLocations sets the start, program and shipped directories and
 * chooses ConfigDir. It fills PltDir, DbfDir, TempDir and DataDir only when they are empty.
 */
#include "config/Configuration.h"

#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "config/Settings.h"

namespace zod9 {

void InitialiseLocations(TSettings& s, const TLocationInputs& inputs) {
  s.StartDir = inputs.startDir;
  s.ProgramDir = inputs.programDir;
  s.ShippedDir = ShippedDataDirectory(inputs.programDir);
  s.Installed = RunsInstalled(inputs.programDir);
  s.ConfigDir = s.StartDir;
  // An installed program moves ConfigDir to the user's configuration folder, or to the shipped
  // folder when ChooseUserDirectories gives none, where WriteConfiguration then refuses to write.
  if (s.Installed) {
    const TUserDirectories user = ChooseUserDirectories(inputs.environment);
    // Without a folder of the user's the shipped configuration is read and
    // nothing is kept.
    s.UserConfigDir = user.config;
    s.ConfigDir = user.config.empty() ? s.ShippedDir : user.config;
    s.UserDataDir = user.data;
  }
  if (s.PltDir.empty()) s.PltDir = s.ShippedDir;
  if (s.DbfDir.empty()) s.DbfDir = s.ShippedDir;
  if (s.TempDir.empty()) s.TempDir = TemporaryDirectory();
  if (s.DataDir.empty()) s.DataDir = s.StartDir;
}

void InitialiseLocations(TSettings& s) {
  InitialiseLocations(
      s, {ProgramDirectory(), CurrentDirectory(), UserDirectoryEnvironmentOfProcess()});
}

std::string ShippedDataDir(const TSettings& s) {
  // Without ShippedDir, the "data/" folder below ProgramDir is used.
  return s.ShippedDir.empty() ? DirWithSlash(s.ProgramDir) + "data/" : DirWithSlash(s.ShippedDir);
}

TLanguageChoice LanguageOfSettings(const TSettings& settings,
                                   const TLocaleEnvironment& environment) {
  switch (settings.MenuLanguage) {
    case kSystemLanguage:
      return {SessionLanguage(environment), ""};
    // Codes 0 and 3 both give French; a code with no case here, such as 5, goes to ChooseLanguage
    // as text.
    case 0:
    case 3:
      return {TLanguage::French, ""};
    case 1:
      return {TLanguage::German, ""};
    case 2:
      return {TLanguage::English, ""};
    case 8:
      return {TLanguage::Korean, ""};
    case kUnknownLanguage:
      return {TLanguage::English,
              "Unknown language in the configuration (language line): English is used."};
    default:
      return ChooseLanguage(std::to_string(settings.MenuLanguage), environment);
  }
}

int LanguageSettingCode(TLanguage language) {
  switch (language) {
    case TLanguage::German:
      return 1;
    case TLanguage::English:
      return 2;
    case TLanguage::French:
      return 3;
    case TLanguage::Korean:
      return 8;
  }
  // Reached only for a value outside the enumerators, which gives the English code.
  return 2;
}

int LanguageSettingOfText(const std::string& text) {
  const std::string trimmed = TrimBlanks(text);
  // Example traces: "" gives kSystemLanguage and " 2 " gives 2, while "150" gives
  // kUnknownLanguage, since numbers are kept only from -1 to 99. A name goes through
  // ChooseLanguage to its code, and one answered with a note gives kUnknownLanguage before
  // "system" is compared.
  if (trimmed.empty()) return kSystemLanguage;
  long long number = 0;
  if (TryParseInt(trimmed, number)) {
    return number >= -1 && number <= 99 ? static_cast<int>(number) : kUnknownLanguage;
  }
  const TLanguageChoice choice = ChooseLanguage(trimmed, {});
  if (!choice.note.empty()) return kUnknownLanguage;
  if (LowerCase(trimmed) == "system") return kSystemLanguage;
  return LanguageSettingCode(choice.language);
}

}  // namespace zod9
