/*
 * Keeps the current language and its message catalogue as one immutable record behind an atomic
 * shared pointer. Every translation call loads that record, and SetTextLanguage replaces it whole.
 * Lookups are done in UTF-8, so the code page 850 variants convert the text in and out around the
 * lookup. Placed then fills numbered markers in a translated pattern, so each language can order
 * the values as it needs.
 */
#include "base/Translation.h"

#include <atomic>
#include <memory>

#include "base/CodePage.h"
#include "base/MessageCatalogue.h"

namespace zod9 {

namespace {

// The language, the file and the catalogue are swapped as one unit, so a reader never sees one
// language paired with another language's catalogue. The file is kept so that a repeated request
// can be recognised.
struct TTexts {
  TLanguage language = TLanguage::French;
  std::string file;  // the catalogue read, "" for French
  TMessageCatalogue catalogue;
};

// Read by every thread, replaced whole by a switch of the language.
std::atomic<std::shared_ptr<const TTexts>>& Current() {
  // The first record is default-built: French, with no file.
  static std::atomic<std::shared_ptr<const TTexts>> current{std::make_shared<const TTexts>()};
  return current;
}

}  // namespace

std::string Tr(std::string_view french) {
  // Each call loads its own shared pointer, so the record it reads stays alive even if another
  // thread stores a new one while the lookup runs.
  return Current().load()->catalogue.Translate(french);
}

std::string Tr(std::string_view context, std::string_view french) {
  return Current().load()->catalogue.Translate(french, context);
}

std::string TrCp850(std::string_view frenchCp850) {
  // French is the key text itself, so it is returned without the two conversions.
  if (TextLanguage() == TLanguage::French) return std::string(frenchCp850);
  return Utf8ToCp850(Tr(Cp850ToUtf8(frenchCp850)));
}

std::string TrCp850(std::string_view context, std::string_view frenchCp850) {
  if (TextLanguage() == TLanguage::French) return std::string(frenchCp850);
  return Utf8ToCp850(Tr(context, Cp850ToUtf8(frenchCp850)));
}

std::string OemTr(std::string_view french) {
  return Utf8ToCp850(Tr(french));
}

std::string OemTr(std::string_view context, std::string_view french) {
  return Utf8ToCp850(Tr(context, french));
}

namespace {

template <typename Values>
std::string PlaceValues(std::string_view pattern, const Values& values) {
  std::string text;
  text.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size()) {
      const char next = pattern[i + 1];
      if (next == '%') {
        text += '%';
        ++i;
        continue;
      }
      // Only one digit is read, so "%12" becomes value 1 followed by "2". A digit beyond the
      // number of values leaves the marker as it is.
      if (next >= '1' && next <= '9' && static_cast<size_t>(next - '1') < values.size()) {
        text += *(values.begin() + (next - '1'));
        ++i;
        continue;
      }
    }
    text += c;
  }
  return text;
}

}  // namespace

std::string Placed(std::string_view pattern, std::initializer_list<std::string_view> values) {
  return PlaceValues(pattern, values);
}

std::string Placed(std::string_view pattern, const std::vector<std::string>& values) {
  return PlaceValues(pattern, values);
}

TLanguage TextLanguage() {
  return Current().load()->language;
}

std::string CatalogueFile(const std::string& localeDir, TLanguage language) {
  const TLanguage catalogue = language == TLanguage::Korean ? TLanguage::English : language;
  std::string dir = localeDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + LanguageCode(catalogue) + ".mo";
}

bool SetTextLanguage(TLanguage language, const std::string& localeDir, std::string& message) {
  message.clear();
  const std::string file = language == TLanguage::French ? "" : CatalogueFile(localeDir, language);
  // The same language again (the start-up chooses twice) is not read again.
  const std::shared_ptr<const TTexts> current = Current().load();
  // The file is compared as well as the language, so the same language under another localeDir is
  // read again.
  if (current->language == language && current->file == file) return true;
  auto texts = std::make_shared<TTexts>();
  texts->file = file;
  if (language != TLanguage::French) {
    std::string error;
    if (!texts->catalogue.Load(file, error)) {
      // On failure the default French record is stored, not the previous one. A failed switch away
      // from German therefore leaves French, not German.
      Current().store(std::make_shared<const TTexts>());
      message = "Message catalogue " + error + ": the French texts are used.";
      return false;
    }
  }
  // The language is set only after a successful load, and the finished record is then published in
  // one store.
  texts->language = language;
  Current().store(std::move(texts));
  return true;
}

}  // namespace zod9
