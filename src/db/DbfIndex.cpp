/*
 * Keeps an in-memory index of one field as a vector of entries, each a key and a record number.
 * Entries are ordered by key, then by record number. N and F keys compare by value, others by
 * bytes. Either Add builds the vector unordered and Sort orders it once, or Insert places entries
 * into an already sorted vector; LowerBound relies on that order. Serialise writes a prolog and
 * fixed-length entries, and Parse accepts them back only when every check holds, leaving the index
 * closed otherwise.
 */
#include "db/DbfIndex.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace zod9 {

namespace {
constexpr std::string_view kMagic("ZOD9NDX\x1A", 8);
constexpr size_t kNameBytes = 11;
// 8 magic bytes, type, key length, 11 name bytes and a 4-byte entry count: 25 bytes.
constexpr size_t kPrologLength = kMagic.size() + 2 + kNameBytes + 4;
// A number key is written as to_chars text, padded with blanks to this slot size.
constexpr int kNumberKeyLength = 48;

// Writes the value low byte first. GetU32 reads it back in the same order.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t GetU32(std::string_view in, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<size_t>(i)]);
  return v;
}

bool IsNumberType(char type) {
  return type == 'N' || type == 'F';
}
}  // namespace

void TDbfIndex::Reset(char type, std::string_view fieldName, int keyLength) {
  type_ = type;
  // The name is cut to 10 bytes, so its 11-byte slot keeps a closing zero.
  fieldName_ = fieldName.substr(0, kNameBytes - 1);
  keyLength_ = IsNumberType(type) ? kNumberKeyLength : keyLength;
  entries_.clear();
}

void TDbfIndex::Close() {
  type_ = 0;
  fieldName_.clear();
  entries_.clear();
}

bool TDbfIndex::Less(const TDbfKey& a, const TDbfKey& b) const {
  if (IsNumberType(type_)) return a.number < b.number;
  return a.text < b.text;  // std::string compares bytes as unsigned char
}

void TDbfIndex::Add(TDbfKey key, int recNo) {
  entries_.push_back({std::move(key), recNo});
}

void TDbfIndex::Sort() {
  // The record-number tie-break gives every pair of entries an order, matching the one Insert and
  // Parse expect.
  std::stable_sort(entries_.begin(), entries_.end(), [this](const TEntry& a, const TEntry& b) {
    if (Less(a.key, b.key)) return true;
    if (Less(b.key, a.key)) return false;
    return a.recNo < b.recNo;
  });
}

void TDbfIndex::Insert(TDbfKey key, int recNo) {
  // Equal keys stay in record order, as Sort leaves them: an edited record
  // goes back to its place among its equals, an appended one after them.
  const auto pos = std::upper_bound(entries_.begin(), entries_.end(), TEntry{key, recNo},
                                    [this](const TEntry& a, const TEntry& e) {
                                      if (Less(a.key, e.key)) return true;
                                      if (Less(e.key, a.key)) return false;
                                      return a.recNo < e.recNo;
                                    });
  entries_.insert(pos, {std::move(key), recNo});
}

int TDbfIndex::LowerBound(const TDbfKey& key) const {
  const auto pos =
      std::lower_bound(entries_.begin(), entries_.end(), key,
                       [this](const TEntry& e, const TDbfKey& k) { return Less(e.key, k); });
  // Gives the size of the vector when every key is less than key.
  return static_cast<int>(pos - entries_.begin());
}

int TDbfIndex::PositionOf(int recNo) const {
  // A linear scan. It returns -1 when the record is not in the index.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].recNo == recNo) return static_cast<int>(i);
  }
  return -1;
}

std::string TDbfIndex::Serialise() const {
  std::string out(kMagic);
  out += type_;
  out += static_cast<char>(keyLength_);
  std::string name = fieldName_;
  name.resize(kNameBytes, '\0');
  out += name;
  PutU32(out, static_cast<uint32_t>(entries_.size()));
  for (const TEntry& e : entries_) {
    PutU32(out, static_cast<uint32_t>(e.recNo));
    std::string key;
    if (IsNumberType(type_)) {
      char buffer[kNumberKeyLength];
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, e.key.number);
      key.assign(buffer, r.ec == std::errc() ? r.ptr : buffer);
    } else {
      key = e.key.text;
    }
    // Text keys longer than the key length are cut, shorter ones padded with blanks.
    key.resize(static_cast<size_t>(keyLength_), ' ');
    out += key;
  }
  return out;
}

bool TDbfIndex::Parse(std::string_view bytes, int recordCount) {
  Close();
  if (bytes.size() < kPrologLength || bytes.substr(0, kMagic.size()) != kMagic) return false;
  const char type = bytes[kMagic.size()];
  const int keyLength = static_cast<unsigned char>(bytes[kMagic.size() + 1]);
  if (type != 'C' && type != 'D' && !IsNumberType(type)) return false;
  if (keyLength < 1 || keyLength > std::max(kMaxKeyLength, kNumberKeyLength)) return false;
  if (IsNumberType(type) && keyLength != kNumberKeyLength) return false;
  std::string_view name = bytes.substr(kMagic.size() + 2, kNameBytes);
  name = name.substr(0, name.find('\0'));
  const uint64_t count = GetU32(bytes, kPrologLength - 4);
  const uint64_t entryLength = 4 + static_cast<uint64_t>(keyLength);
  // The count must equal the table's record count, and the size must match exactly. Three records
  // with key length 10 need 25 + 3 × 14 = 67 bytes.
  if (count != static_cast<uint64_t>(recordCount) ||
      bytes.size() != kPrologLength + count * entryLength) {
    return false;
  }
  Reset(type, name, keyLength);
  // seen lets each record number appear once. With the count check, every record of the table is
  // covered exactly once.
  std::vector<bool> seen(static_cast<size_t>(recordCount) + 1, false);
  for (uint64_t i = 0; i < count; ++i) {
    const size_t at = kPrologLength + static_cast<size_t>(i * entryLength);
    const uint32_t recNo = GetU32(bytes, at);
    if (recNo < 1 || recNo > static_cast<uint32_t>(recordCount) || seen[recNo]) {
      Close();
      return false;
    }
    seen[recNo] = true;
    std::string_view keyText = bytes.substr(at + 4, static_cast<size_t>(keyLength));
    TDbfKey key;
    if (IsNumberType(type)) {
      // The number ends at the first blank of its padding, and the text before it must parse
      // completely.
      const size_t end = keyText.find(' ');
      keyText = keyText.substr(0, end);
      const auto r = std::from_chars(keyText.data(), keyText.data() + keyText.size(), key.number);
      if (r.ec != std::errc() || r.ptr != keyText.data() + keyText.size()) {
        Close();
        return false;
      }
    } else {
      key.text = keyText;
    }
    // Entries must already be in Sort's order. One out-of-order entry rejects the whole file.
    if (!entries_.empty()) {
      const TEntry& last = entries_.back();
      if (Less(key, last.key) ||
          (!Less(last.key, key) && recNo < static_cast<uint32_t>(last.recNo))) {
        Close();
        return false;
      }
    }
    entries_.push_back({std::move(key), static_cast<int>(recNo)});
  }
  return true;
}

}  // namespace zod9
