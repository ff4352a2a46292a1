#pragma once
// A cell typed in the table dialog, checked against its field before it
// reaches the table: numbers in the configured decimal separator, no value
// wider than its field.

#include <string>
#include <string_view>

#include "db/DbfField.h"

namespace zod9 {

struct TCellEdit {
  bool ok = false;
  std::string text;     // the value for Replace: a number with a point, "T"/"F", 8 date digits
  std::string refusal;  // why the text was refused (code page 850)
};

// typed is in code page 850. A number may use the point or the given
// decimal separator; a logical field takes T, Y, F or N in either case.
TCellEdit CheckCellText(const TDbfField& field, std::string_view typed, char decimalSeparator);

}  // namespace zod9
