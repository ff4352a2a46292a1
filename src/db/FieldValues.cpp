#include "db/FieldValues.h"

#include "base/NumberFormat.h"
#include "db/TableAccess.h"
#include "shell/Workspace.h"

namespace zod9 {

Real FieldReal(const Workspace& ws, int k) {
  return ParseReal(FieldText(ws, k));
}

std::string FieldCut(const Workspace& ws, int k, size_t length) {
  std::string text = FieldText(ws, k).substr(0, length);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace zod9
