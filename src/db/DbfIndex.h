#pragma once
// The key index of a table: every record's key in ascending order, ties in
// record order. The index file is the program's own (read only by it):
// "ZOD9NDX" 0x1A, type letter, key length, field name (11 bytes), entry
// count (4 bytes), then per entry the record number (4 bytes) and the key.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zod9 {

inline constexpr int kMaxKeyLength = 100;

struct TDbfKey {
  std::string text;        // C: the stored text in the full width; D: eight digits
  long double number = 0;  // N and F
};

class TDbfIndex {
 public:
  struct TEntry {
    TDbfKey key;
    int recNo = 0;
  };

  bool Open() const { return type_ != 0; }
  char Type() const { return type_; }
  const std::string& FieldName() const { return fieldName_; }
  int Size() const { return static_cast<int>(entries_.size()); }
  int RecNoAt(int pos) const { return entries_[static_cast<size_t>(pos)].recNo; }
  const TDbfKey& KeyAt(int pos) const { return entries_[static_cast<size_t>(pos)].key; }
  // Position of record n, -1 when it has no entry.
  int PositionOf(int recNo) const;

  // A new, empty index; type is C, N, F or D.
  void Reset(char type, std::string_view fieldName, int keyLength);
  void Close();
  void Add(TDbfKey key, int recNo);  // entries added in any order
  void Sort();
  void Insert(TDbfKey key, int recNo);  // keeps the order

  // First position whose key is not less than the key; Size() when none.
  int LowerBound(const TDbfKey& key) const;
  bool Less(const TDbfKey& a, const TDbfKey& b) const;

  // The file content and its reading. Read gives false for anything that
  // is not a well-formed index of recordCount records.
  std::string Serialise() const;
  bool Parse(std::string_view bytes, int recordCount);

 private:
  char type_ = 0;
  std::string fieldName_;
  int keyLength_ = 0;
  std::vector<TEntry> entries_;
};

}  // namespace zod9
