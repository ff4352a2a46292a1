#include "calc/BearingTypeName.h"

#include "base/CodePage.h"

namespace zod9 {

std::string BearingTypeName(int type) {
  // Held in 22 characters, so the longer names are cut.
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
  return Oem(names[type - 1]).substr(0, 22);
}

}  // namespace zod9
