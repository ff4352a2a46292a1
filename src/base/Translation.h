#pragma once
// The texts a user reads, in the chosen language. The program's own text is
// French; it is the key of every entry in the English and German message
// catalogues (po/<code>.po, compiled beside the program as
// data/locale/<code>.mo). Texts go in and out as UTF-8; where the engine
// keeps code page 850 the caller converts as before.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/Language.h"

namespace zod9 {

// The translation of the French text (in its context, when the same French
// text needs two translations), or the French text itself.
std::string Tr(std::string_view french);
std::string Tr(std::string_view context, std::string_view french);

// The same for a French text held in code page 850 (reports, data-file
// texts): the translation comes back in code page 850 too.
std::string TrCp850(std::string_view frenchCp850);
std::string TrCp850(std::string_view context, std::string_view frenchCp850);

// A French text written in UTF-8 where it is used, translated into code
// page 850, as reports, prompts and drawings hold their texts.
std::string OemTr(std::string_view french);
std::string OemTr(std::string_view context, std::string_view french);

// pattern with %1 .. %9 replaced by values[0] .. values[8], so that a
// translation may put the values where its language wants them; "%%" is one
// "%". Markers without a value stay as they are.
std::string Placed(std::string_view pattern, std::initializer_list<std::string_view> values);
std::string Placed(std::string_view pattern, const std::vector<std::string>& values);

TLanguage TextLanguage();

// Makes language the one of the texts from now on, for every thread. French
// needs no catalogue; Korean takes the English one (only its menus have
// their own texts). A catalogue that is missing or damaged leaves the
// French texts and returns false with the reason in message.
bool SetTextLanguage(TLanguage language, const std::string& localeDir, std::string& message);

// The catalogue file of a language: localeDir + code + ".mo".
std::string CatalogueFile(const std::string& localeDir, TLanguage language);

}  // namespace zod9
