#pragma once
// Translations of the program's texts, read from a compiled message
// catalogue (the .mo files msgfmt writes from the .po files a translator
// edits). The reader is the program's own so that a language works whether
// or not the system has its locale installed.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zod9 {

class TMessageCatalogue {
 public:
  // Reads a .mo file of either byte order. A file that is not one, or whose
  // tables point outside it, is refused with a reason in error; the catalogue
  // is then empty.
  bool Load(const std::string& path, std::string& error);
  bool LoadBytes(std::string_view bytes, std::string& error);

  // The translation of text (in the context, if any), or nullptr. An entry
  // with an empty translation counts as untranslated.
  const std::string* Find(std::string_view text, std::string_view context = {}) const;
  // The translation, or text itself.
  std::string Translate(std::string_view text, std::string_view context = {}) const;

  size_t Size() const { return entries_.size(); }
  // Every translated entry: key ("context\x04text" or "text") and translation.
  const std::unordered_map<std::string, std::string>& Entries() const { return entries_; }
  // The catalogue's header (msgid ""), e.g. its "Language:" line.
  const std::string& Header() const { return header_; }

 private:
  std::unordered_map<std::string, std::string> entries_;
  std::string header_;
};

}  // namespace zod9
