#include "base/Translation.h"

#include <atomic>
#include <memory>

#include "base/MessageCatalogue.h"

namespace zod9 {

namespace {

struct TTexts {
  TLanguage language = TLanguage::French;
  TMessageCatalogue catalogue;
};

// Read by every thread, replaced whole by a switch of the language.
std::atomic<std::shared_ptr<const TTexts>>& Current() {
  static std::atomic<std::shared_ptr<const TTexts>> current{std::make_shared<const TTexts>()};
  return current;
}

}  // namespace

std::string Tr(std::string_view french) {
  return Current().load()->catalogue.Translate(french);
}

std::string Tr(std::string_view context, std::string_view french) {
  return Current().load()->catalogue.Translate(french, context);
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
  auto texts = std::make_shared<TTexts>();
  if (language != TLanguage::French) {
    std::string error;
    if (!texts->catalogue.Load(CatalogueFile(localeDir, language), error)) {
      Current().store(std::make_shared<const TTexts>());
      message = "Message catalogue " + error + ": the French texts are used.";
      return false;
    }
  }
  texts->language = language;
  Current().store(std::move(texts));
  return true;
}

}  // namespace zod9
