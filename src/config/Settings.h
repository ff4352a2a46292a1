#pragma once
// Process-wide settings, each known by the key text of its line in the
// configuration file. They live for the whole run and are read by every
// operation at the moment it works.

#include <cstdint>
#include <string>

namespace zod9 {

struct TSettings {
  // Where the configuration file lives, and its name (also names the recent-files list).
  std::string ConfigDir;
  std::string ConfigName = "ax9";

  std::string CadDir;      // "CAD Annuaire"
  std::string DbfDir;      // "DBF Annuaire"
  std::string TempDir;     // "Annuaire provisoire"
  std::string EdiDir;      // "EDI Annuaire"
  std::string PltDir;      // "PLT Annuaire": help images, help texts, error texts
  std::string DataDir;     // "Default Data Directory"
  std::string ProgramDir;  // "Annuaire KORVANT "
  std::string StartDir;    // current directory at program start, not stored

  int HelpLevel = 1;           // "Niveau d'aide"
  bool EnterPassword = false;  // "Enter Password ?": ask for the user directory at start
  bool ArchiveMode = false;    // "Archive Flag ?"
  int MenuLanguage = 0;
  int ResultView = 0;

  int UnitSystem = 0;        // "Metric Units=0,  English units=1"
  int DecimalsSetting = 3;   // "Nombre de décimales"
  int DecimalSeparator = 1;  // "Dot=1 Komma=2"
  int TabTextSeparator = 2;
  int AsciiTexts = 0;
  int DateCode = 1;  // "Date Code"
};

}  // namespace zod9
