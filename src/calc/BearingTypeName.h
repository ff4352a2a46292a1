#pragma once
// The names of the eight rolling-bearing types (code page 850).

#include <string>

namespace zod9 {

inline constexpr int kBearingTypeCount = 8;

// The whole name, as the type list and the catalogue browse show it.
// Empty for a type outside 1..8.
std::string BearingTypeName(int type);

// The name in the report's bearing heading, held in 22 characters, so
// that the longer names are cut there (the report keeps its columns).
std::string BearingTypeHeading(int type);

}  // namespace zod9
