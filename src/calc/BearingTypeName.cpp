/*
 * Maps the bearing type codes 1..8 to their names through Oem; the heading form cuts each name to
 * kHeadingLength characters.
 */
#include "calc/BearingTypeName.h"

#include "base/CodePage.h"

namespace zod9 {

namespace {
constexpr size_t kHeadingLength = 22;
}  // namespace

std::string BearingTypeName(int type) {
  static const char* const names[] = {
      "Roulement rainuré à billes",
      "Roulement de billes articulé",
      "Douille d'aiguille",
      "Roulement à aiguilles sans bague intérieure",
      "Roulement à rouleaux cylindriques",
      "Roulement à rouleaux coniques",
      "Roulement à rouleaux articulé",
      "Roulement à billes à contact oblique",
  };
  if (type < 1 || type > kBearingTypeCount) return {};
  return Oem(names[type - 1]);
}

std::string BearingTypeHeading(int type) {
  // substr returns a shorter name whole, and the empty name of an unknown type stays empty.
  return BearingTypeName(type).substr(0, kHeadingLength);
}

}  // namespace zod9
