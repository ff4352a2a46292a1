/*
 * Draws horizontal and vertical dimensions. CadDimH and CadDimV add extension lines on layer 3,
 * then call CadDimLineH or CadDimLineV, which draw the nominal text, up to two tolerance texts,
 * the line and two arrowheads. Every size is a multiple of s, which is the dimension scale, or 1
 * when that is zero. The text block is centred on the line using an estimated width of the nominal
 * text plus the tolerance column. The text style and layer set here stay in force after return.
 */
#include "cad/CadDimensions.h"

#include <algorithm>
#include <utility>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"

namespace zod9 {

namespace {

const std::string kPlusMinus = Oem("±");

Real Length(const std::string& text) {
  return static_cast<Real>(text.size());
}

bool Given(const std::string& text) {
  return !TrimBlanks(text).empty();
}

// Ends in ascending order, swapped again for a short dimension so that its
// arrows point inwards from outside.
void OrderEnds(Real s, Real& a1, Real& a2) {
  if (a1 > a2) std::swap(a1, a2);
  // Example with s = 1: ends 50 and 20 become 20 and 50 and stay so, since 30 > 10. Ends 20 and 25
  // come back as 25 and 20.
  if ((a2 - a1) / s <= 10) std::swap(a1, a2);
}

// A tolerance of a pair: "+" before a positive value, none for zero.
std::string SignedTolerance(const std::string& text) {
  const Real value = ParseReal(TrimBlanks(text));
  if (value == 0) return {};
  const std::string trimmed = TrimBlanks(text);
  // Example: " 0.1" gives "+0.1". "-0.05" and "+0.1" are returned as passed, blanks included. "0"
  // gives an empty text, which CadText does not draw.
  return value > 0 && trimmed.front() != '+' ? "+" + trimmed : text;
}

// The tolerance texts and their distance from the dimension line, in s units.
struct TToleranceText {
  std::string text;
  Real offset;
};

std::vector<TToleranceText> Tolerances(const std::string& upper, const std::string& lower) {
  const bool hasUpper = Given(upper);
  const bool hasLower = Given(lower);
  if (hasLower && !hasUpper) return {{lower, 0.5L}};
  if (hasUpper && !hasLower) return {{upper, 2.5L}};
  if (!hasUpper) return {};
  const Real up = ParseReal(TrimBlanks(upper));
  const Real low = ParseReal(TrimBlanks(lower));
  // Equal magnitudes with opposite signs merge into one centred text: upper "0.1" and lower "-0.1"
  // give "±0.1" at 1.25. Upper "0.2" and lower "-0.1" give "-0.1" at 0.5 and "+0.2" at 2.5.
  if (up != 0 && up == -low) return {{kPlusMinus + TrimBlanks(upper), 1.25L}};
  return {{SignedTolerance(lower), 0.5L}, {SignedTolerance(upper), 2.5L}};
}

Real SafeScale(const TCadTarget& tg) {
  // A zero scale would shrink every size to nothing and divide by zero in OrderEnds.
  return tg.cad.DimScale != 0 ? tg.cad.DimScale : 1;
}

}  // namespace

void CadDimLineH(const TCadTarget& tg, const std::string& text, const std::string& upper,
                 const std::string& lower, Real a1, Real a2, Real y) {
  const Real s = SafeScale(tg);
  const TCadState& c = tg.cad;
  OrderEnds(s, a1, a2);
  CadSetTextStyle(tg, 2, 0, 3.5L * s, 2.5L * s);
  const Real wt =
      (std::max(Length(upper), Length(lower)) + 1) * 1.8L * c.TextWidthFactor * s * 1.1L;
  // The nominal text width uses the settings factor of the current device, while the tolerance
  // start below uses the style's TextWidthFactor.
  const Real f =
      c.Device == cdScreen ? tg.settings.GraphicsTextWidthFactor : tg.settings.CadTextWidthFactor;
  const Real w = Length(text) * 2.5L * f * s * 1.2L + wt;
  // Example: ends 0 and 100 with w = 30 start the text at x = 35.
  const Real xt = (a1 + a2) / 2 - w / 2;
  CadText(tg, text, xt, y + s);
  CadSetTextStyle(tg, 2, 0, 2.5L * s, 1.8L * s);
  const Real xd = xt + (Length(text) + 1) * 2.5L * c.TextWidthFactor * s * 1.2L;
  for (const TToleranceText& t : Tolerances(upper, lower))
    CadText(tg, t.text, xd, y + t.offset * s);
  CadLine(tg, a1, y, a2, y);
  CadArrowHead(tg, a1, y, 0);
  CadArrowHead(tg, a2, y, 180);
}

void CadDimLineV(const TCadTarget& tg, const std::string& text, const std::string& upper,
                 const std::string& lower, Real a1, Real a2, Real x, std::optional<Real> textFrom) {
  const Real s = SafeScale(tg);
  const TCadState& c = tg.cad;
  OrderEnds(s, a1, a2);
  CadSetTextStyle(tg, 2, 90, 3.5L * s, 2.5L * s);
  const Real wt =
      (std::max(Length(upper), Length(lower)) + 1) * 1.8L * c.TextWidthFactor * s * 1.1L;
  const Real w = Length(text) * 2.5L * c.TextWidthFactor * s * 1.2L + wt;
  const Real yt = textFrom ? *textFrom : (a1 + a2) / 2 - w / 2;
  // The text reads upwards, one s left of the line; the tolerances sit further left by their
  // offsets.
  CadText(tg, text, x - s, yt);
  CadSetTextStyle(tg, 2, 90, 2.5L * s, 1.8L * s);
  const Real yd = yt + (Length(text) + 1) * 2.5L * c.TextWidthFactor * s * 1.2L;
  for (const TToleranceText& t : Tolerances(upper, lower))
    CadText(tg, t.text, x - t.offset * s, yd);
  CadLine(tg, x, a1, x, a2);
  CadArrowHead(tg, x, a1, 90);
  CadArrowHead(tg, x, a2, 270);
}

void CadDimH(const TCadTarget& tg, const std::string& text, const std::string& upper,
             const std::string& lower, Real x1, Real y1, Real x2, Real y2, Real y) {
  const Real s = SafeScale(tg);
  CadSetLayer(tg, 3);
  // Extension lines reach one s past the dimension line, on the side away from the measured point.
  const Real end = y < y1 ? y - s : y + s;
  CadLine(tg, x1, y1, x1, end);
  CadLine(tg, x2, y2, x2, end);
  CadDimLineH(tg, text, upper, lower, x1, x2, y);
}

void CadDimV(const TCadTarget& tg, const std::string& text, const std::string& upper,
             const std::string& lower, Real x1, Real y1, Real x2, Real y2, Real x,
             std::optional<Real> textFrom) {
  const Real s = SafeScale(tg);
  CadSetLayer(tg, 3);
  const Real end = x < x1 ? x - s : x + s;
  CadLine(tg, x1, y1, end, y1);
  CadLine(tg, x2, y2, end, y2);
  CadDimLineV(tg, text, upper, lower, y1, y2, x, textFrom);
}

}  // namespace zod9
