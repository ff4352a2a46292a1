#pragma once
// Columns of the current record of the open table as the catalogues read
// them: numbers by the program's number reading (0 when the text does not
// convert), texts cut to their length without the trailing blanks.

#include <string>

#include "model/ShaftModel.h"

namespace zod9 {

struct TOpenTable;

Real FieldReal(const TOpenTable& table, int k);
std::string FieldCut(const TOpenTable& table, int k, size_t length);

}  // namespace zod9
