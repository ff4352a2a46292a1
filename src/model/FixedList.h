#pragma once
// 1-based lists of fixed capacity. Storage is allocated once at full
// capacity; entries beyond the count keep whatever they last held.

#include <array>
#include <cassert>

namespace zod9 {

// An array addressed 1..N.
template <typename T, int N>
class TRecordArray {
 public:
  static constexpr int kSize = N;
  T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return items_[static_cast<size_t>(i - 1)];
  }
  const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return items_[static_cast<size_t>(i - 1)];
  }
  void Fill(const T& value) { items_.fill(value); }

 private:
  std::array<T, N> items_{};
};

// A list of at most Capacity entries with its own count.
template <typename T, int Capacity>
class TFixedList {
 public:
  static constexpr int kCapacity = Capacity;

  int count = 0;

  T& operator[](int i) { return items_[i]; }
  const T& operator[](int i) const { return items_[i]; }

  bool Full() const { return count >= Capacity; }
  // Appends at the end; false (and nothing stored) when the list is full.
  bool Append(const T& item) {
    if (Full()) return false;
    ++count;
    items_[count] = item;
    return true;
  }
  // Lowers the count by n, never below zero.
  void DropLast(int n) { count = n >= count ? 0 : count - n; }
  // Sets every entry, used or not, to value.
  void FillAll(const T& value) { items_.Fill(value); }

  T* begin() { return count > 0 ? &items_[1] : nullptr; }
  T* end() { return count > 0 ? &items_[1] + count : nullptr; }
  const T* begin() const { return count > 0 ? &items_[1] : nullptr; }
  const T* end() const { return count > 0 ? &items_[1] + count : nullptr; }

 private:
  TRecordArray<T, Capacity> items_;
};

}  // namespace zod9
