#pragma once
// The group pairs of an ASCII DXF file: a line with the group code, a line
// with its value. Shared by the screen's block files and the contour
// import, with the one cap both keep on the pairs they read.

#include <istream>
#include <string>

#include "base/NumberFormat.h"
#include "base/Paths.h"

namespace zod9 {

// Pairs one reading may take: a block file with many inserts of itself
// would otherwise multiply its records to the fourth power, and a huge
// drawing would hold the window for minutes.
inline constexpr long long kMaxDxfPairs = 4'000'000;

class TDxfPairReader {
 public:
  explicit TDxfPairReader(std::istream& in) : in_(in) {}

  // False at the end of the file or at a code line that is not a number.
  bool Next(int& code, std::string& value) {
    if (pending_) {
      pending_ = false;
      code = code_;
      value = value_;
      return true;
    }
    std::string line;
    if (!std::getline(in_, line)) return false;
    long long number = 0;
    if (!TryParseInt(TrimBlanks(StripCr(line)), number) || number < -32768 || number > 32767) {
      malformed_ = true;
      return false;
    }
    if (!std::getline(in_, value)) {
      malformed_ = true;
      return false;
    }
    value = StripCr(value);
    code = static_cast<int>(number);
    code_ = code;
    value_ = value;
    return true;
  }
  // The last pair is read again by the next call.
  void PutBack() { pending_ = true; }
  // The reading stopped at a code line that is no number or at a code
  // without its value (a truncated or damaged file), not at the end.
  bool Malformed() const { return malformed_; }

 private:
  static std::string StripCr(std::string s) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    return s;
  }

  std::istream& in_;
  bool pending_ = false;
  bool malformed_ = false;
  int code_ = 0;
  std::string value_;
};

}  // namespace zod9
