#pragma once
// Retaining-ring grooves after DIN 471, by shaft diameter.

#include <string>

#include "model/ShaftModel.h"

namespace zod9 {

struct TOpenTable;
struct TSettings;
struct TUserIo;

struct TGroove {
  Real shaftDiameter = 0;
  Real grooveDiameter = 0;
  Real width = 0;
};

// Seeks the key (the diameter with one decimal) in "din471"; false when the
// table or the row is missing.
bool LookupGroove(TOpenTable& table, const TUserIo& io, const TSettings& settings,
                  const std::string& key, TGroove& groove);

}  // namespace zod9
