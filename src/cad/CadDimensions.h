#pragma once
// Dimension lines with arrows, the nominal text and tolerance texts. Short
// dimensions (10 text units or less) get their arrows outside.

#include <optional>
#include <string>

#include "base/NumberFormat.h"

namespace zod9 {

struct TCadTarget;

void CadDimLineH(const TCadTarget& tg, const std::string& text, const std::string& upper,
                 const std::string& lower, Real a1, Real a2, Real y);
// The text of a vertical dimension is centred on the line; textFrom puts
// its start (the text reads upwards) at that height instead, so that it can
// be kept clear of other lines.
void CadDimLineV(const TCadTarget& tg, const std::string& text, const std::string& upper,
                 const std::string& lower, Real a1, Real a2, Real x,
                 std::optional<Real> textFrom = std::nullopt);
// Extension lines on layer 3, then the dimension line at y (resp. x).
void CadDimH(const TCadTarget& tg, const std::string& text, const std::string& upper,
             const std::string& lower, Real x1, Real y1, Real x2, Real y2, Real y);
void CadDimV(const TCadTarget& tg, const std::string& text, const std::string& upper,
             const std::string& lower, Real x1, Real y1, Real x2, Real y2, Real x,
             std::optional<Real> textFrom = std::nullopt);

}  // namespace zod9
