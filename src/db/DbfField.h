#pragma once
// Field descriptors of a table and the conversion of a field's stored text
// to its value and back. Stored texts are fixed-width byte strings.

#include <string>
#include <string_view>

namespace zod9 {

// Operations name a field by at most this many characters.
inline constexpr size_t kFieldNameLength = 10;

struct TDbfField {
  std::string name;  // upper-cased, up to the first zero byte
  char type = 'C';   // C, N, F, L, D or M ("B", "G" and "P" are held as M)
  int length = 0;
  int decimals = 0;
  int offset = 0;  // first byte in the record; byte 0 is the deletion mark

  bool IsNumber() const { return type == 'N' || type == 'F'; }
  bool IsWholeNumber() const { return IsNumber() && decimals <= 0; }
};

// The converted value of one field of the record buffer.
struct TDbfValue {
  long double number = 0;  // N, F and the block number of M
  bool flag = false;       // L
  std::string text;        // C and D: the text to be stored
};

// The type letter a descriptor letter stands for, or 0 when it is no valid type.
char NormalisedFieldType(char letter);

// Leading and trailing blanks removed, then sign, digits, "." with decimals
// and an exponent; reading stops at the first character that does not fit
// and keeps the value read so far. Empty or unreadable gives 0.
long double ReadDbfNumber(std::string_view text);
// Sign and digits only (a whole-number field stops at the point).
long double ReadDbfWholeNumber(std::string_view text);
// True when the stored text of a number field is blank or one finite number
// of the field's kind and nothing else: "abc", the "*" filling of a value
// that did not fit, "NaN", "1e9999" or "12x" are not. Character fields are
// taken as number columns with decimals; other types always read.
bool DbfNumberReadable(const TDbfField& field, std::string_view stored);

// The value right-aligned in width with the given decimals and a point;
// the width filled with "*" when it does not fit.
std::string FormatDbfNumber(long double value, int width, int decimals);
// True when value written into width with decimals fits without "*".
bool DbfNumberFits(long double value, int width, int decimals);

bool ReadDbfFlag(std::string_view text);

// The value of a stored text by the field's type.
TDbfValue ReadFieldValue(const TDbfField& field, std::string_view stored);
// The stored text of a value: exactly field.length bytes.
std::string StoredFieldText(const TDbfField& field, const TDbfValue& value);
// The value a text given to Replace stands for.
TDbfValue ValueFromText(const TDbfField& field, std::string_view text);
// The text shown for a field: right-aligned numbers with the given decimal
// separator, "Y"/"N", the date as YYYY-MM-DD, MEMO/BLOB/none.
std::string DisplayFieldText(const TDbfField& field, const TDbfValue& value, char decimalSeparator);

// Eight digits YYYYMMDD from "YYYYMMDD", "YYYY-MM-DD", "DD.MM.YYYY" or
// "DD/MM/YYYY"; eight blanks when the text is no date.
std::string DateDigits(std::string_view text);

}  // namespace zod9
