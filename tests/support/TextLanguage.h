#pragma once
// The language of the texts in a test, and a check that a text shown in one
// language holds no text of another.

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Language.h"
#include "base/MessageCatalogue.h"
#include "base/Translation.h"
#include "support/ExampleRun.h"

namespace zod9::test {

inline const std::string kLocaleDir = kBuiltData + "locale/";

// The texts are in language for the lifetime of the object, French again
// afterwards (the language is process-wide, the tests' texts are French).
class TTextLanguage {
 public:
  explicit TTextLanguage(TLanguage language) {
    std::string message;
    if (!SetTextLanguage(language, kLocaleDir, message))
      throw std::runtime_error("no catalogue for the language: " + message);
  }
  ~TTextLanguage() {
    std::string message;
    SetTextLanguage(TLanguage::French, "", message);
  }
  TTextLanguage(const TTextLanguage&) = delete;
  TTextLanguage& operator=(const TTextLanguage&) = delete;
};

namespace detail {

inline bool IsWordByte(unsigned char c) {
  return std::isalpha(c) || c >= 0x80;
}

// Whether needle stands in text as whole words (no letter right before or
// after it).
inline bool ContainsWords(std::string_view text, std::string_view needle) {
  if (needle.empty()) return false;
  for (size_t at = text.find(needle); at != std::string_view::npos;
       at = text.find(needle, at + 1)) {
    const bool openBefore = at == 0 || !IsWordByte(text[at - 1]) || !IsWordByte(needle.front());
    const size_t end = at + needle.size();
    const bool openAfter =
        end >= text.size() || !IsWordByte(text[end]) || !IsWordByte(needle.back());
    if (openBefore && openAfter) return true;
  }
  return false;
}

// Worth looking for: a word of four letters or more (symbols, units and
// abbreviations are alike in every language).
inline bool HasLongWord(std::string_view text) {
  size_t run = 0;
  for (unsigned char c : text) {
    run = IsWordByte(c) ? run + 1 : 0;
    if (run >= 4) return true;
  }
  return false;
}

inline std::string Trimmed(std::string_view text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace detail

// The texts of each language as the shipped catalogues hold them: the
// French keys and the English and German translations (UTF-8, trimmed).
inline const std::map<TLanguage, std::set<std::string>>& CatalogueTexts() {
  static const std::map<TLanguage, std::set<std::string>> texts = [] {
    std::map<TLanguage, std::set<std::string>> all;
    for (TLanguage language : {TLanguage::English, TLanguage::German}) {
      TMessageCatalogue catalogue;
      std::string error;
      if (!catalogue.Load(CatalogueFile(kLocaleDir, language), error))
        throw std::runtime_error(error);
      for (const auto& [key, text] : catalogue.Entries()) {
        const size_t separator = key.find('\x04');
        all[TLanguage::French].insert(
            detail::Trimmed(separator == std::string::npos ? key : key.substr(separator + 1)));
        all[language].insert(detail::Trimmed(text));
      }
    }
    return all;
  }();
  return texts;
}

// The texts of another language's catalogue that stand in shown (UTF-8)
// although the catalogue of language holds them nowhere, not even inside
// one of its own texts. Korean counts as English (only its menus differ).
// Empty when shown is all in language.
inline std::vector<std::string> ForeignTexts(std::string_view shown, TLanguage language) {
  if (language == TLanguage::Korean) language = TLanguage::English;
  const auto& all = CatalogueTexts();
  const std::set<std::string>& own = all.at(language);
  std::vector<std::string> found;
  for (const auto& [other, texts] : all) {
    if (other == language) continue;
    for (const std::string& text : texts) {
      if (own.count(text) || !detail::HasLongWord(text)) continue;
      if (!detail::ContainsWords(shown, text)) continue;
      const bool insideOwn = std::any_of(own.begin(), own.end(), [&](const std::string& mine) {
        return detail::ContainsWords(mine, text);
      });
      if (!insideOwn) found.push_back(std::string(LanguageCode(other)) + ": \"" + text + "\"");
    }
  }
  // A text that is part of a longer one found is reported with it
  // ("Résultats" with "Résultats à jour"): the shown text fails either way.
  std::vector<std::string> longest;
  for (const std::string& f : found) {
    const std::string text = f.substr(f.find('"'));
    const bool part = std::any_of(found.begin(), found.end(), [&](const std::string& g) {
      return g != f &&
             detail::ContainsWords(g.substr(g.find('"')), text.substr(1, text.size() - 2));
    });
    if (!part) longest.push_back(f);
  }
  return longest;
}

}  // namespace zod9::test
