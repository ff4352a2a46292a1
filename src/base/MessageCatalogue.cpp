/*
 * Reads a compiled gettext message catalogue into a map from key to translation. Load reads the
 * file's bytes and hands them to LoadBytes, which checks the magic number to choose the byte
 * order, then walks the two string tables through TReader, checking every offset against the
 * buffer before use. Find and Translate look keys up in the map, with a context joined in front by
 * the separator byte.
 */
#include "base/MessageCatalogue.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace zod9 {

namespace {

// The magic number read little-endian; reading the swapped value instead means the file is
// big-endian.
constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kSwappedMagic = 0xde120495;
constexpr char kContextSeparator = '\x04';

class TReader {
 public:
  TReader(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}
  bool Word(size_t at, uint32_t& value) const {
    // Checking at before subtracting keeps the size arithmetic from wrapping for offsets past the
    // end.
    if (at > bytes_.size() || bytes_.size() - at < 4) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + at);
    value = swapped_ ? (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3])
                     : (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]);
    return true;
  }
  // String k of the table at offset: its length and offset, checked
  // against the file (the terminating NUL included).
  bool Text(size_t table, uint32_t k, std::string_view& text) const {
    uint32_t length = 0, offset = 0;
    const size_t at = table + size_t{k} * 8;
    if (!Word(at, length) || !Word(at + 4, offset)) return false;
    // Refuses unless offset + length < size, so the terminating NUL lies inside the file.
    if (offset > bytes_.size() || bytes_.size() - offset <= length) return false;
    text = bytes_.substr(offset, length);
    return true;
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

std::string Key(std::string_view text, std::string_view context) {
  // Without a context the key is the text itself, matching how context-free entries are stored.
  if (context.empty()) return std::string(text);
  std::string key(context);
  key += kContextSeparator;
  key += text;
  return key;
}

}  // namespace

bool TMessageCatalogue::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    entries_.clear();
    header_.clear();
    error = path + ": cannot be read";
    return false;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (!LoadBytes(bytes, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool TMessageCatalogue::LoadBytes(std::string_view bytes, std::string& error) {
  entries_.clear();
  header_.clear();
  auto refuse = [&](const char* why) {
    entries_.clear();
    header_.clear();
    error = why;
    return false;
  };
  uint32_t magic = 0;
  if (!TReader(bytes, false).Word(0, magic) || (magic != kMagic && magic != kSwappedMagic))
    return refuse("not a message catalogue");
  // From here every word is read in the byte order the magic number showed.
  const TReader reader(bytes, magic == kSwappedMagic);
  uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  if (!reader.Word(4, revision) || !reader.Word(8, count) || !reader.Word(12, originals) ||
      !reader.Word(16, translations))
    return refuse("truncated header");
  // Only major revisions 0 and 1 are accepted; the minor half is ignored.
  if (revision >> 16 > 1) return refuse("unknown catalogue revision");
  // Each entry takes 8 bytes in both tables: a count larger than the file
  // can hold is damage, not a reason to reserve memory.
  if (count > bytes.size() / 16) return refuse("damaged string tables");
  entries_.reserve(count);
  for (uint32_t k = 0; k < count; ++k) {
    std::string_view original, translation;
    if (!reader.Text(originals, k, original) || !reader.Text(translations, k, translation))
      return refuse("damaged string tables");
    // Plural entries hold "singular\0plural" and their forms NUL-separated:
    // the singular and its first form are what the program asks for.
    original = original.substr(0, original.find('\0'));
    translation = translation.substr(0, translation.find('\0'));
    // The empty original is the catalogue's header entry; it is kept apart and never found by
    // Find.
    if (original.empty()) {
      header_ = std::string(translation);
      continue;
    }
    // Empty translations stay out of the map, so Find reports them as missing; on duplicate keys
    // emplace keeps the first.
    if (!translation.empty()) entries_.emplace(original, translation);
  }
  error.clear();
  return true;
}

const std::string* TMessageCatalogue::Find(std::string_view text, std::string_view context) const {
  const auto it = entries_.find(Key(text, context));
  return it == entries_.end() ? nullptr : &it->second;
}

std::string TMessageCatalogue::Translate(std::string_view text, std::string_view context) const {
  const std::string* found = Find(text, context);
  return found ? *found : std::string(text);
}

}  // namespace zod9
