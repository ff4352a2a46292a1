#pragma once
// The language of the program's texts, as the configuration asks for it.

#include <string>

#include "base/Language.h"

namespace zod9 {

struct Workspace;
struct TSettings;

// The folder of the compiled message catalogues shipped with the program
// in programDir (beside it, or in share/zod9/ when it is installed).
std::string LocaleDirectory(const std::string& programDir);

// Puts every text in the language the settings ask for ("system": the
// session's locale variables). An unknown language gives English, a
// catalogue that cannot be read the French texts; either way a note goes
// into the message list, and is returned ("" when all went well).
std::string ApplyLanguage(Workspace& ws);
std::string ApplyLanguage(Workspace& ws, const TLocaleEnvironment& environment,
                          const std::string& localeDir);

}  // namespace zod9
