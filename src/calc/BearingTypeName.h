#pragma once
// The names of the eight rolling-bearing types, as the type list, the
// catalogue browse and the report show them (22 characters, code page 850).

#include <string>

namespace zod9 {

inline constexpr int kBearingTypeCount = 8;

// Empty for a type outside 1..8.
std::string BearingTypeName(int type);

}  // namespace zod9
