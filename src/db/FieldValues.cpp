#include "db/FieldValues.h"

#include "base/NumberFormat.h"
#include "db/TableAccess.h"

namespace zod9 {

Real FieldReal(const TOpenTable& table, int k) {
  return ParseReal(FieldText(table, k));
}

std::string FieldCut(const TOpenTable& table, int k, size_t length) {
  std::string text = FieldText(table, k).substr(0, length);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace zod9
