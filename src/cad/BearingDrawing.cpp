/*
 * Draws the axial half-section of a rolling bearing from its catalogue record, above and below the
 * axis, choosing a drawing routine by bearing type. Each routine derives the size and position of
 * the rolling elements from d, D and B, and from catalogue values where they are valid. It draws
 * the rolling elements with lines, arcs and circles. Each ring is built as a closed list of
 * vertices with included angles, written for the upper half and mirrored by Sided. After each ring
 * is hatched, the job's abort flag stops the drawing. Finally the designation is written so that
 * it reads in the inserted block.
 */
#include "cad/BearingDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/MathConstants.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "cad/Hatch.h"

namespace zod9 {

namespace {

// The outer and inner rings are hatched in opposite directions, so the two rings of one section
// can be told apart.
constexpr Real kHalfPi = kPi / 2;
constexpr Real kOuterHatch = 45;
constexpr Real kInnerHatch = -45;
// Vertices closer than this are one point: a zero corner radius must not
// leave an arc between coincident points.
constexpr Real kSamePoint = 1e-9L;

struct TVertex {
  Real x = 0;
  Real y = 0;
  Real phi = 0;  // included angle of the segment that starts here, radians
};
using TContour = std::vector<TVertex>;

// Holds the sizes one drawing needs, copied from the record; "value n" means CatalogueValue(n). A
// purpose of 1 adds the face lines across the bore, as used in a stand-alone drawing.
struct TFrame {
  Real D = 0;
  Real d = 0;
  Real B = 0;
  Real r = 0;      // value 2, ring corner radius
  Real d1 = 0;     // value 6, inner ring shoulder
  Real D1 = 0;     // value 7, outer ring shoulder
  Real r2 = 0;     // value 11
  Real alpha = 0;  // value 14, degrees
  int purpose = 1;
};

bool Same(const TVertex& a, const TVertex& b) {
  return std::fabs(a.x - b.x) < kSamePoint && std::fabs(a.y - b.y) < kSamePoint;
}

// The contour mirrored to side s (+1 above, -1 below the axis), without
// empty segments.
TContour Sided(const TContour& c, int s) {
  TContour out;
  for (size_t k = 0; k < c.size(); ++k) {
    // Mirroring negates y and the included angle, since reflection reverses the turning direction
    // of every arc.
    const TVertex v{c[k].x, s * c[k].y, s * c[k].phi};
    // Of two coinciding neighbours the first is dropped and the later one's angle is kept. With r
    // = 0, for example, {0, D/2, -pi/2} and {0, D/2, 0} coincide and only the straight one stays.
    if (k + 1 < c.size() && Same(c[k], c[k + 1])) continue;
    out.push_back(v);
  }
  return out;
}

// A plain polyline on layer 5.
void Polyline(const TDrawingJob& job, const TContour& c, int s) {
  CadSetLayer(job, 5);
  CadBeginPolyline(job, 0);
  for (const TVertex& v : Sided(c, s)) CadVertex(job, v.x, v.y, v.phi);
  CadEndPolyline(job);
}

// Hatches the point list: the exact outline is drawn already, so only the
// hatch lines are added.
void HatchInside(const TDrawingJob& job, Real angle, Real spacing) {
  // The current contour mode is saved and restored, so mode 2 applies to this one hatching only.
  const int mode = job.cad.hatch.contourMode;
  SetHatchContourMode(job, 2);
  HatchCurrent(job, 0, angle, spacing);
  SetHatchContourMode(job, mode);
}

// A ring section through the contour builder: outline and hatching.
void Ring(const TDrawingJob& job, const TContour& c, int s, Real angle, Real spacing,
          bool hatch = true) {
  CadSetLayer(job, 5);
  HatchBeginContour(job, 0);
  for (const TVertex& v : Sided(c, s)) HatchVertex(job, v.x, v.y, v.phi);
  CadEndPolyline(job);
  // With hatch false the outline is still drawn but left unhatched, as for a ring whose groove the
  // ball cannot reach.
  if (hatch) HatchInside(job, angle, spacing);
}

void Line(const TDrawingJob& job, Real x1, Real y1, Real x2, Real y2, int s = 1) {
  CadLine(job, x1, s * y1, x2, s * y2);
}

Real Normalised(Real degrees) {
  // std::fmod keeps the sign of its argument, so -90 stays -90 and is then moved to 270.
  Real a = std::fmod(degrees, 360);
  if (a < 0) a += 360;
  return a;
}

// A counter-clockwise arc of the upper half, mirrored to side s.
void Arc(const TDrawingJob& job, Real cx, Real cy, Real a1, Real a2, Real r, int s) {
  if (s > 0) {
    CadArc(job, cx, cy, a1, a2, r);
  } else {
    // Mirroring the upper arc from a1 to a2 gives the arc from -a2 to -a1, which still runs
    // counter-clockwise. For example, 0..90 on side -1 becomes 270..0, the same as 270..360.
    CadArc(job, cx, -cy, Normalised(-a2), Normalised(-a1), r);
  }
}

void CentreMark(const TDrawingJob& job, Real x, Real y, Real size) {
  CadSetLayer(job, 1);
  CadLine(job, x - size, y, x + size, y);
  CadLine(job, x, y + size, x, y - size);
}

// Face lines across the bore of a stand-alone drawing.
void BoreFaces(const TDrawingJob& job, const TFrame& f) {
  CadSetLayer(job, 5);
  CadLine(job, 0, -(f.d / 2 + f.r), 0, f.d / 2 + f.r);
  CadLine(job, f.B, -(f.d / 2 + f.r), f.B, f.d / 2 + f.r);
}

// The rolling element's corner arcs: each the quarter towards its corner.
void ElementCorners(const TDrawingJob& job, Real x1, Real x2, Real yLow, Real yHigh, Real g,
                    int s) {
  // With g = 0.5, the top-left arc is centred at (x1 + 0.5, yHigh - 0.5), and each straight edge
  // stops g short of the corners. The arcs use the layer the caller has set.
  Arc(job, x1 + g, yHigh - g, 90, 180, g, s);
  Arc(job, x2 - g, yHigh - g, 0, 90, g, s);
  Arc(job, x2 - g, yLow + g, 270, 360, g, s);
  Arc(job, x1 + g, yLow + g, 180, 270, g, s);
  CadSetLayer(job, 5);
  Line(job, x1 + g, yHigh, x2 - g, yHigh, s);
  Line(job, x1 + g, yLow, x2 - g, yLow, s);
  Line(job, x1, yLow + g, x1, yHigh - g, s);
  Line(job, x2, yLow + g, x2, yHigh - g, s);
}

// Shoulder diameters of a record without them (entered by hand): the balls
// sink a quarter into the outer and about half into the inner ring.
void ShoulderDiameters(TFrame& f, Real rho) {
  // A shoulder outside the open range d..D, NaN included, counts as missing. For example, d 20, D
  // 47 and rho 4.4 give P 16.75, d1 = 2(16.75 - 2.42) = 28.66 and D1 = 2(16.75 + 3.3) = 40.1.
  const Real P = (f.D + f.d) / 4;
  if (!(f.d1 > f.d && f.d1 < f.D)) f.d1 = 2 * (P - 0.55L * rho);
  if (!(f.D1 > f.d && f.D1 < f.D)) f.D1 = 2 * (P + 0.75L * rho);
}

// The corner radius that fits a ring of thickness t and width B.
Real FittingRadius(Real r, Real t, Real B) {
  // The radius is clamped to the range 0..min(t, B)/2, and to 0 when t is negative. For example, r
  // 1.1 on a ring 1.5 thick gives 0.75.
  return std::clamp<Real>(r, 0, std::max<Real>(0, std::min(t, B) / 2));
}

// The balls of a single-row ball bearing: their radius and pitch radius,
// the depth of the groove they reach into each ring, and their circles.
struct TBallRow {
  // rho is the ball radius and P the pitch radius. cO and cI are how far the ball reaches past the
  // outer and the inner ring's shoulder line, for example cO = P + rho - D1/2.
  Real rho, P, cO, cI;
};
TBallRow DrawBalls(const TDrawingJob& job, TFrame& f) {
  const Real rho = BallRadius(f.d, f.D, f.B);
  ShoulderDiameters(f, rho);
  const Real P = (f.D + f.d) / 4;
  CadSetLayer(job, 5);
  if (f.purpose == 1) BoreFaces(job, f);
  CadCircle(job, f.B / 2, P, rho);
  CadCircle(job, f.B / 2, -P, rho);
  return {rho, P, rho - (f.D1 / 2 - P), rho - (P - f.d1 / 2)};
}

void DeepGrooveBallBearing(const TDrawingJob& job, TFrame f) {
  // f is a copy, so the shoulder diameters that DrawBalls fills in stay local to this drawing.
  const auto [rho, P, cO, cI] = DrawBalls(job, f);
  const Real B = f.B;
  // These face lines run only from the bore to the outer shoulder. The corners of the rings beyond
  // are drawn by the groove routines.
  CadLine(job, 0, f.d / 2, 0, f.D1 / 2);
  CadLine(job, B, f.d / 2, B, f.D1 / 2);
  CadLine(job, 0, -f.d / 2, 0, -f.D1 / 2);
  CadLine(job, B, -f.d / 2, B, -f.D1 / 2);
  CentreMark(job, B / 2, P, rho / 2);
  CentreMark(job, B / 2, -P, rho / 2);
  const Real tO = f.D / 2 - f.D1 / 2;
  const Real tI = f.d1 / 2 - f.d / 2;
  const Real rO = FittingRadius(f.r, tO, B);
  const Real rI = FittingRadius(f.r, tI, B);
  // The outer ring stands on its shoulder D1/2 and is tO thick, while the inner ring hangs below
  // d1/2 and is tI thick. The lower half repeats both through the sign of y0.
  RingGrooveBelow(job, 0, f.D1 / 2, rho, rO, tO, B, cO);
  if (job.io.messages.AbortFlag) return;
  RingGrooveAbove(job, 0, f.d1 / 2, rho, rI, tI, B, cI);
  if (job.io.messages.AbortFlag) return;
  RingGrooveBelow(job, 0, -f.d1 / 2, rho, rI, tI, B, cI);
  if (job.io.messages.AbortFlag) return;
  RingGrooveAbove(job, 0, -f.D1 / 2, rho, rO, tO, B, cO);
}

void AngularContactBallBearing(const TDrawingJob& job, TFrame f) {
  const auto [rho, P, cO, cI] = DrawBalls(job, f);
  const Real B = f.B;
  for (int s : {1, -1}) {
    Line(job, 0, f.d / 2, 0, f.D1 / 2, s);
    // The right face line stops at the ball's top P + rho, where the outer ring's low shoulder
    // begins.
    Line(job, B, f.d / 2, B, P + rho, s);
  }
  CentreMark(job, B / 2, P, rho / 2);
  CentreMark(job, B / 2, -P, rho / 2);

  const Real r = FittingRadius(f.r, f.D / 2 - f.D1 / 2, B);
  const Real r2 = FittingRadius(f.r2, f.D / 2 - (P + rho), B);
  const Real rI = FittingRadius(f.r, f.d1 / 2 - f.d / 2, B);
  // aO and aI are the cosines used for each groove's included angle. Outside -1..1 acos has no
  // value, so that groove is left out.
  const Real aO = (rho - cO) / rho;
  const Real aI = (rho - cI) / rho;
  const bool grooveO = aO >= -1 && aO <= 1;
  const bool grooveI = aI >= -1 && aI <= 1;
  // A groove the ball cannot reach ends the outline before it, unhatched.
  TContour outer{{0, f.D1 / 2, 0},     {0, f.D / 2 - r, -kHalfPi},
                 {r, f.D / 2, 0},      {B - r2, f.D / 2, -kHalfPi},
                 {B, f.D / 2 - r2, 0}, {B, P + rho, 0}};
  if (grooveO) {
    // h is half the chord where the ball circle crosses the shoulder line. For example, rho 4.4
    // and cO 1.1 give h = sqrt(19.36 - 10.89) ≈ 2.91.
    const Real h = std::sqrt(rho * rho - (rho - cO) * (rho - cO));
    outer.push_back({B / 2, P + rho, std::acos(aO)});
    outer.push_back({B / 2 - h, f.D1 / 2, 0});
  }
  outer.push_back({0, f.D1 / 2, 0});
  TContour inner{{B, f.d1 / 2, 0},        {B, f.d / 2 + rI, -kHalfPi}, {B - rI, f.d / 2, 0},
                 {rI, f.d / 2, -kHalfPi}, {0, f.d / 2 + rI, 0},        {0, P - rho, 0}};
  if (grooveI) {
    const Real h = std::sqrt(rho * rho - (rho - cI) * (rho - cI));
    inner.push_back({B / 2, P - rho, std::acos(aI)});
    inner.push_back({B / 2 + h, f.d1 / 2, 0});
  }
  inner.push_back({B, f.d1 / 2, 0});
  for (int s : {1, -1}) {
    Ring(job, outer, s, kOuterHatch, 0, grooveO);
    if (job.io.messages.AbortFlag) return;
  }
  for (int s : {1, -1}) {
    Ring(job, inner, s, kInnerHatch, 0, grooveI);
    if (job.io.messages.AbortFlag) return;
  }
}

void CylindricalRollerBearing(const TDrawingJob& job, const TFrame& f,
                              const std::string& designation) {
  const Real B = f.B;
  // w is the rib width, one sixth of B, and L is the roller length between the ribs: B 18 gives w
  // 3 and L 12.
  const Real w = B / 6;
  const Real L = B - 2 * w;
  const Real yI = f.d / 2 + 1.2L * w;
  const Real yO = f.D / 2 - 1.2L * w;
  // g is the corner radius of the rollers and raceways. e is how far the ribs reach beyond the
  // raceway. Both grow with the ring section height (D - d)/2.
  const Real g = 0.02L * (f.D - f.d) / 2 + 0.4L;
  const Real e = 0.11L * (f.D - f.d) / 2;
  const Real r = f.r;
  const Real r2 = f.r2 > 0 ? f.r2 : f.r;
  // A raceway without ribs drops 12 degrees over the rib width; w 3 gives a drop of about 0.64.
  const Real fall = std::tan(12 * kPi / 180) * w;
  // Only the prefix of the designation picks the variant. NUP is tested before NU because "NUP..."
  // also starts with "NU". Any other prefix is drawn as N.
  enum { kN, kNU, kNJ, kNUP } variant = kN;
  if (designation.rfind("NUP", 0) == 0) {
    variant = kNUP;
  } else if (designation.rfind("NU", 0) == 0) {
    variant = kNU;
  } else if (designation.rfind("NJ", 0) == 0) {
    variant = kNJ;
  }
  if (!(yI + e < yO - e)) return;  // no room for a roller between the rings

  CadSetLayer(job, 5);
  if (f.purpose == 1) {
    BoreFaces(job, f);
  } else {
    for (int s : {1, -1}) {
      Line(job, 0, f.d / 2, 0, f.d / 2 + r, s);
      Line(job, B, f.d / 2, B, f.d / 2 + r, s);
    }
  }
  const TContour outerRibbed{{0, yO - e, 0},      {0, f.D / 2 - r, -kHalfPi},
                             {r, f.D / 2, 0},     {B - r, f.D / 2, -kHalfPi},
                             {B, f.D / 2 - r, 0}, {B, yO - e, 0},
                             {B - w, yO - e, 0},  {B - w, yO - g, kHalfPi},
                             {B - w - g, yO, 0},  {w + g, yO, kHalfPi},
                             {w, yO - g, 0},      {w, yO - e, 0},
                             {0, yO - e, 0}};
  const TContour outerPlain{
      {0, yO + fall, 0},   {0, f.D / 2 - r, -kHalfPi}, {r, f.D / 2, 0}, {B - r, f.D / 2, -kHalfPi},
      {B, f.D / 2 - r, 0}, {B, yO + fall, 0},          {B - w, yO, 0},  {w, yO, 0},
      {0, yO + fall, 0}};
  const TContour innerRibbed{{0, yI + e, 0},       {0, f.d / 2 + r2, kHalfPi},
                             {r2, f.d / 2, 0},     {B - r2, f.d / 2, kHalfPi},
                             {B, f.d / 2 + r2, 0}, {B, yI + e, 0},
                             {B - w, yI + e, 0},   {B - w, yI + g, -kHalfPi},
                             {B - w - g, yI, 0},   {w + g, yI, -kHalfPi},
                             {w, yI + g, 0},       {w, yI + e, 0},
                             {0, yI + e, 0}};
  const TContour innerPlain{{0, yI - fall, 0},    {0, f.d / 2 + r2, kHalfPi},
                            {r2, f.d / 2, 0},     {B - r2, f.d / 2, kHalfPi},
                            {B, f.d / 2 + r2, 0}, {B, yI - fall, 0},
                            {B - w, yI, 0},       {w, yI, 0},
                            {0, yI - fall, 0}};
  // One rib on the left; the right edge of the raceway falls away.
  const TContour innerOneRib{{0, yI + e, 0},       {0, f.d / 2 + r2, kHalfPi},
                             {r2, f.d / 2, 0},     {B - r2, f.d / 2, kHalfPi},
                             {B, f.d / 2 + r2, 0}, {B, yI - fall, 0},
                             {B - w, yI, 0},       {w + g, yI, -kHalfPi},
                             {w, yI + g, 0},       {w, yI + e, 0},
                             {0, yI + e, 0}};
  // N has a plain outer ring and all other variants a ribbed one. The inner ring is plain for NU,
  // has one rib for NJ, and has two ribs for N and NUP.
  const TContour* outer = variant == kN ? &outerPlain : &outerRibbed;
  const TContour* inner = variant == kNU   ? &innerPlain
                          : variant == kNJ ? &innerOneRib
                                           : &innerRibbed;
  for (int s : {1, -1}) {
    CadSetLayer(job, 1);
    // The roller's axis goes on layer 1 and reaches a tenth of L past each end.
    Line(job, w - 0.1L * L, (yI + yO) / 2, B - w + 0.1L * L, (yI + yO) / 2, s);
    CadSetLayer(job, 5);
    Line(job, 0, f.d / 2, 0, f.D / 2 - r, s);
    Line(job, B, f.d / 2, B, f.D / 2 - r, s);
    ElementCorners(job, w, B - w, yI, yO, g, s);
    Ring(job, *outer, s, kOuterHatch, B / 10);
    if (job.io.messages.AbortFlag) return;
    Ring(job, *inner, s, kInnerHatch, B / 10);
    if (job.io.messages.AbortFlag) return;
  }
}

void NeedleRollerBearing(const TDrawingJob& job, const TFrame& f) {
  const Real B = f.B;
  const Real r = f.r;
  const Real rn = f.r2;
  // The needles are 0.8 B long and centred, leaving w = 0.1 B at each side, and their diameter is
  // k = 0.17 L. They run directly at d/2, with no inner ring. The outer ring's faces end at yN,
  // three quarters of k above the bore.
  const Real L = 0.8L * B;
  const Real k = 0.17L * L;
  const Real w = (B - L) / 2;
  const Real yN = f.d / 2 + 0.75L * k;
  CadSetLayer(job, 5);
  if (f.purpose == 1) {
    CadLine(job, 0, yN, 0, -yN);
    CadLine(job, B, yN, B, -yN);
  }
  const TContour outer{{0, yN, 0},
                       {0, f.D / 2 - r, -kHalfPi},
                       {r, f.D / 2, 0},
                       {B - r, f.D / 2, -kHalfPi},
                       {B, f.D / 2 - r, 0},
                       {B, yN, 0},
                       {B - w, yN, 0},
                       {B - w, f.d / 2 + k - rn, kHalfPi},
                       {B - w - rn, f.d / 2 + k, 0},
                       {w + rn, f.d / 2 + k, kHalfPi},
                       {w, f.d / 2 + k - rn, 0},
                       {w, yN, 0},
                       {0, yN, 0}};
  for (int s : {1, -1}) {
    CadSetLayer(job, 1);
    Line(job, w - 0.05L * L, f.d / 2 + k / 2, B - w + 0.05L * L, f.d / 2 + k / 2, s);
    CadSetLayer(job, 5);
    Line(job, 0, f.d / 2, 0, yN, s);
    Line(job, B, f.d / 2, B, yN, s);
    ElementCorners(job, w, B - w, f.d / 2, f.d / 2 + k, rn, s);
    Ring(job, outer, s, kOuterHatch, B / 10);
    if (job.io.messages.AbortFlag) return;
  }
}

void NeedleBush(const TDrawingJob& job, const TFrame& f) {
  const Real B = f.B;
  const Real t = f.r;
  // Here the record's corner radius is used as the wall thickness t. c, 0.1 less, is the thickness
  // of the drawn cup wall and its flanges.
  const Real c = t - 0.1L;
  const Real L = 0.72L * B;
  const Real sN = f.D / 2 - c - f.d / 2;  // needle diameter
  const Real yC = f.d / 2 + 0.25L * sN;
  const Real w = (B - L) / 2;
  const Real e = 0.05L * sN;
  const Real G = B - 2 * c - L;
  if (!(c > 0) || !(sN > 0)) return;  // a cup needs a wall
  CadSetLayer(job, 5);
  if (f.purpose == 1) {
    for (Real x : {Real{0}, B, c, B - c}) CadLine(job, x, -yC, x, yC);
  }
  const TContour cup{{0, yC, 0},
                     {0, f.D / 2 - t, -kHalfPi},
                     {t, f.D / 2, 0},
                     {B - t, f.D / 2, -kHalfPi},
                     {B, f.D / 2 - t, 0},
                     {B, yC, 0},
                     {B - c, yC, 0},
                     {B - c, f.d / 2 + sN - 0.1L, kHalfPi},
                     {B - c - 0.1L, f.d / 2 + sN, 0},
                     {c + 0.1L, f.d / 2 + sN, kHalfPi},
                     {c, f.d / 2 + sN - 0.1L, 0},
                     {c, yC, 0},
                     {0, yC, 0}};
  for (int s : {1, -1}) {
    CadSetLayer(job, 1);
    Line(job, w - 0.05L * L, f.d / 2 + sN / 2, w + 1.05L * L, f.d / 2 + sN / 2, s);
    CadSetLayer(job, 5);
    for (Real x : {Real{0}, B, c, B - c}) Line(job, x, f.d / 2, x, yC, s);
    ElementCorners(job, w, B - w, f.d / 2, f.d / 2 + sN, e, s);
    Polyline(job, cup, s);
    // A short hatched strip is drawn beside each needle end, from 5 % to 45 % of the gap G away
    // from the needle and half a needle diameter high.
    for (Real x0 : {B / 2 + L / 2, B / 2 - L / 2}) {
      const Real sign = x0 > B / 2 ? 1 : -1;
      HatchRectangle(job, -45, 0, x0 + sign * 0.05L * G, s * yC, x0 + sign * 0.45L * G,
                     s * (yC + sN / 2));
      if (job.io.messages.AbortFlag) return;
    }
    // The cup was drawn as a plain polyline, so its hatch boundary is built here point by point,
    // with the corner arcs sampled by HatchAddArcPoints.
    HatchReset(job);
    HatchAddPoint(job, 0, s * yC);
    HatchAddArcPoints(job, 3, s * kPi, s * kHalfPi, t, t, s * (f.D / 2 - t));
    HatchAddArcPoints(job, 3, s * kHalfPi, 0, t, B - t, s * (f.D / 2 - t));
    HatchAddPoint(job, B, s * yC);
    HatchAddPoint(job, B - c, s * yC);
    HatchAddArcPoints(job, 1, 0, s * kHalfPi, e, B - c - 0.1L, s * (f.d / 2 + sN - 0.1L));
    HatchAddArcPoints(job, 1, s * kHalfPi, s * kPi, e, c + e, s * (f.d / 2 + sN - e));
    HatchAddPoint(job, c, s * yC);
    HatchInside(job, -45, 0.04L * B);
    if (job.io.messages.AbortFlag) return;
  }
}

// The outer ring with a spherical raceway about (B/2, 0) of radius R,
// ending a little inside both faces. False when it does not fit.
bool SphericalOuterRing(const TDrawingJob& job, const TFrame& f, Real R) {
  const Real B = f.B;
  // a, 2.5 % of B, keeps the raceway short of the faces, and ys is where the sphere meets x = a.
  // For example, B 20 and R 30 give a 0.5 and ys = sqrt(900 - 90.25) ≈ 28.46.
  const Real a = 0.025L * B;
  const Real ys2 = R * R - (B / 2 - a) * (B / 2 - a);
  const Real r = FittingRadius(f.r, f.D / 2 - R, B);
  // The sphere must cross both face lines, and it must stay below the outer corner radius.
  if (!(ys2 > 0) || !(R < f.D / 2 - r)) return false;
  const Real ys = std::sqrt(ys2);
  // The raceway arc runs from angle theta to pi - theta about the centre, so its included angle is
  // pi - 2 theta.
  const Real phi = kPi - 2 * std::atan2(ys, B / 2 - a);
  const TContour outer{{0, ys, 0},          {0, f.D / 2 - r, -kHalfPi},
                       {r, f.D / 2, 0},     {B - r, f.D / 2, -kHalfPi},
                       {B, f.D / 2 - r, 0}, {B, ys, 0},
                       {B - a, ys, phi},    {a, ys, 0},
                       {0, ys, 0}};
  for (int s : {1, -1}) {
    Ring(job, outer, s, kOuterHatch, B / 10);
    if (job.io.messages.AbortFlag) return false;
  }
  return true;
}

void SelfAligningBallBearing(const TDrawingJob& job, TFrame f) {
  const Real B = f.B;
  Real alpha = f.alpha;
  const Real cosAlpha = std::cos(alpha * kPi / 180);
  // The sphere radius below divides by cos(alpha), so a contact angle of 90 or 270 degrees draws
  // nothing.
  if (std::fabs(alpha) == 90 || std::fabs(alpha) == 270 || cosAlpha == 0) return;
  const Real Pm = (f.D + f.d) / 4;
  // A record without contact angle gets the rows a quarter width apart.
  if (alpha == 0) alpha = std::atan(B / (4 * Pm)) * 180 / kPi;
  const Real e = B / 2 - Pm * std::tan(alpha * kPi / 180);
  Real rho = (f.D - f.d) / 8;
  // A ball radius that would reach the face is cut to 95 % of e.
  if (rho >= e) rho = 0.95L * e;
  if (!(rho > 0) || !(e < B)) return;
  if (!(f.d1 > f.d && f.d1 < f.D)) f.d1 = 2 * (Pm - 0.6L * rho);
  CadSetLayer(job, 5);
  if (f.purpose == 1) BoreFaces(job, f);
  for (int s : {1, -1}) {
    for (Real x : {e, B - e}) {
      CadSetLayer(job, 5);
      CadCircle(job, x, s * Pm, rho);
      CentreMark(job, x, s * Pm, rho / 2);
    }
  }
  CadSetLayer(job, 5);
  // Each ball centre (e, Pm) lies Pm / cos(alpha) from (B/2, 0), so adding rho makes the raceway
  // sphere touch the balls' outer sides.
  if (!SphericalOuterRing(job, f, Pm / std::cos(alpha * kPi / 180) + rho)) return;

  const Real rI = FittingRadius(f.r, f.d1 / 2 - f.d / 2, B);
  // Each ball cuts its own groove into the inner shoulder line. The grooves are added only when
  // the ball reaches the line and the two grooves neither overlap nor reach the faces.
  const Real k = Pm - f.d1 / 2;  // groove depth |rho - k|
  TContour inner{{0, f.d1 / 2, 0},           {0, f.d / 2 + rI, kHalfPi}, {rI, f.d / 2, 0},
                 {B - rI, f.d / 2, kHalfPi}, {B, f.d / 2 + rI, 0},       {B, f.d1 / 2, 0}};
  if (k >= 0 && k < rho) {
    const Real h = std::sqrt(rho * rho - k * k);
    if (e - h > 0 && e + h < B - e - h) {
      const Real phi = -2 * std::acos(k / rho);
      inner.push_back({B - e + h, f.d1 / 2, phi});
      inner.push_back({B - e - h, f.d1 / 2, 0});
      inner.push_back({e + h, f.d1 / 2, phi});
      inner.push_back({e - h, f.d1 / 2, 0});
    }
  }
  inner.push_back({0, f.d1 / 2, 0});
  for (int s : {1, -1}) {
    Ring(job, inner, s, kInnerHatch, B / 10);
    if (job.io.messages.AbortFlag) return;
  }
}

void TaperedRollerBearing(const TDrawingJob& job, const TFrame& f) {
  const Real B = f.B;
  // A contact angle outside 5..35 degrees, zero included, is drawn as 15 degrees.
  const Real alpha = (f.alpha >= 5 && f.alpha <= 35 ? f.alpha : 15) * kPi / 180;
  const Real P = (f.D + f.d) / 4;
  const Real k = 0.3L * (f.D - f.d) / 2;  // mean roller diameter
  const Real w = 0.12L * B;
  const Real x1 = w;
  const Real x2 = B - w;
  const Real tanO = std::tan(alpha);
  const Real tanI = std::tan(alpha / 2);
  // The outer raceway slopes at alpha and the inner at alpha/2, each half the mean roller diameter
  // from the pitch radius at mid-width.
  auto yO = [&](Real x) { return P + k / 2 + (x - B / 2) * tanO; };
  auto yI = [&](Real x) { return P - k / 2 + (x - B / 2) * tanI; };
  const Real r = FittingRadius(f.r, (f.D - f.d) / 8, B);
  // Nothing is drawn when either raceway would reach into its ring's corner radius at the faces.
  if (!(yO(B) < f.D / 2 - r) || !(yI(0) > f.d / 2 + r)) return;
  CadSetLayer(job, 5);
  if (f.purpose == 1) BoreFaces(job, f);
  // The cone's rib at x2 rises 0.45 k above the raceway and the rib at x1 only 0.25 k.
  const Real smallRib = yI(x1) + 0.25L * k;
  const Real largeRib = yI(x2) + 0.45L * k;
  const TContour cup{{0, yO(0), 0},       {0, f.D / 2 - r, -kHalfPi},
                     {r, f.D / 2, 0},     {B - r, f.D / 2, -kHalfPi},
                     {B, f.D / 2 - r, 0}, {B, yO(B), 0},
                     {0, yO(0), 0}};
  const TContour cone{{0, smallRib, 0},          {0, f.d / 2 + r, kHalfPi}, {r, f.d / 2, 0},
                      {B - r, f.d / 2, kHalfPi}, {B, f.d / 2 + r, 0},       {B, largeRib, 0},
                      {x2, largeRib, 0},         {x2, yI(x2), 0},           {x1, yI(x1), 0},
                      {x1, smallRib, 0},         {0, smallRib, 0}};
  for (int s : {1, -1}) {
    CadSetLayer(job, 1);
    const Real over = 0.05L * (x2 - x1);
    // The roller axis runs midway between the raceways and reaches 5 % past each roller end.
    Line(job, x1 - over, (yI(x1 - over) + yO(x1 - over)) / 2, x2 + over,
         (yI(x2 + over) + yO(x2 + over)) / 2, s);
    CadSetLayer(job, 5);
    Line(job, x1, yI(x1), x2, yI(x2), s);
    Line(job, x2, yI(x2), x2, yO(x2), s);
    Line(job, x2, yO(x2), x1, yO(x1), s);
    Line(job, x1, yO(x1), x1, yI(x1), s);
    Ring(job, cup, s, kOuterHatch, B / 10);
    if (job.io.messages.AbortFlag) return;
    Ring(job, cone, s, kInnerHatch, B / 10);
    if (job.io.messages.AbortFlag) return;
  }
}

void SphericalRollerBearing(const TDrawingJob& job, const TFrame& f) {
  const Real B = f.B;
  const Real P = (f.D + f.d) / 4;
  const Real k = 0.28L * (f.D - f.d) / 2;  // roller diameter
  const Real Lr = 0.36L * B;               // roller length
  // The roller axes are tangent to the outer raceway's sphere.
  const Real gamma = std::atan2(B / 4, P);
  const Real ux = std::cos(gamma), uy = std::sin(gamma);
  const Real nx = -uy, ny = ux;
  const Real cx = B / 4, cy = P;
  // The inner edge of the left roller, from its left to its right end.
  const Real p1x = cx - nx * k / 2 - ux * Lr / 2, p1y = cy - ny * k / 2 - uy * Lr / 2;
  const Real q1x = cx - nx * k / 2 + ux * Lr / 2, q1y = cy - ny * k / 2 + uy * Lr / 2;
  // yFace continues the left roller's inner edge back to x = 0, where the inner ring's shoulder
  // starts.
  const Real yFace = p1y - p1x * std::tan(gamma);
  const Real r = FittingRadius(f.r, (f.D - f.d) / 8, B);
  // The inner shoulder must stay above the bore corner, and the left roller must end left of the
  // middle; otherwise nothing is drawn.
  if (!(yFace > f.d / 2 + r) || !(q1x < B / 2)) return;
  CadSetLayer(job, 5);
  if (f.purpose == 1) BoreFaces(job, f);
  for (int s : {1, -1}) {
    for (int side : {1, -1}) {
      // side -1 is the right roller, the mirror image about x = B/2.
      auto X = [&](Real x) { return side > 0 ? x : B - x; };
      // X mirrors x for the right roller, so the x part of the axis direction changes sign with
      // it.
      const Real ax = side * ux;
      const Real corners[4][2] = {{cx - ux * Lr / 2 - nx * k / 2, cy - uy * Lr / 2 - ny * k / 2},
                                  {cx + ux * Lr / 2 - nx * k / 2, cy + uy * Lr / 2 - ny * k / 2},
                                  {cx + ux * Lr / 2 + nx * k / 2, cy + uy * Lr / 2 + ny * k / 2},
                                  {cx - ux * Lr / 2 + nx * k / 2, cy - uy * Lr / 2 + ny * k / 2}};
      CadSetLayer(job, 5);
      for (int c = 0; c < 4; ++c) {
        const int n = (c + 1) % 4;
        Line(job, X(corners[c][0]), corners[c][1], X(corners[n][0]), corners[n][1], s);
      }
      CadSetLayer(job, 1);
      const Real half = 0.6L * Lr;
      Line(job, X(cx) - ax * half, cy - uy * half, X(cx) + ax * half, cy + uy * half, s);
    }
  }
  CadSetLayer(job, 5);
  // The roller centre (B/4, P) lies hypot(B/4, P) from (B/2, 0), so adding k/2 makes the sphere
  // touch the rollers' outer edges.
  if (!SphericalOuterRing(job, f, std::hypot(B / 4, P) + k / 2)) return;
  // The middle rib of the inner ring spans from q1x to B - q1x and rises 0.3 k above the inner
  // ends of the rollers.
  const Real rib = q1y + 0.3L * k;
  const TContour inner{{0, yFace, 0},       {0, f.d / 2 + r, kHalfPi},
                       {r, f.d / 2, 0},     {B - r, f.d / 2, kHalfPi},
                       {B, f.d / 2 + r, 0}, {B, yFace, 0},
                       {B - q1x, q1y, 0},   {B - q1x, rib, 0},
                       {q1x, rib, 0},       {q1x, q1y, 0},
                       {0, yFace, 0}};
  for (int s : {1, -1}) {
    Ring(job, inner, s, kInnerHatch, B / 10);
    if (job.io.messages.AbortFlag) return;
  }
}

// Groove vertices of the deep groove rings, or the outline closed without
// them when the ball does not reach the ring or passes through it.
bool GrooveValid(Real rho, Real c) {
  // For example, rho 4.4 allows c from 0 to 8.8. A NaN or infinite c fails the isfinite test.
  return std::isfinite(c) && c >= 0 && c <= 2 * rho;
}

}  // namespace

// The result is half the smaller of 0.85 B and 0.65 times the section height, rounded to 0.1. For
// example, d 20, D 47 and B 14 give min(11.9, 8.775) = 8.775, and half of that, 4.3875, rounds to
// 4.4.
Real BallRadius(Real d, Real D, Real B) {
  return std::round(5 * std::min(0.85L * B, 0.65L * (D - d) / 2)) * 0.1L;
}

void RingGrooveBelow(const TDrawingJob& job, Real x0, Real y0, Real rho, Real r, Real t, Real B,
                     Real c) {
  // A ball radius of 0 draws nothing, not even the ring.
  if (rho == 0) return;
  const bool groove = GrooveValid(rho, c);
  const Real e = rho - c;
  TContour outline{{x0, y0, 0},
                   {x0, y0 + t - r, -kHalfPi},
                   {x0 + r, y0 + t, 0},
                   {x0 + B - r, y0 + t, -kHalfPi},
                   {x0 + B, y0 + t - r, 0},
                   {x0 + B, y0, 0}};
  if (groove) {
    const Real h = std::sqrt(rho * rho - e * e);
    // The ball centre lies e below the shoulder line, and the groove's included angle is 2
    // acos(e/rho). With e = 0 the groove is a half circle with an angle of pi.
    outline.push_back({x0 + B / 2 + h, y0, 2 * std::acos(e / rho)});
    outline.push_back({x0 + B / 2 - h, y0, 0});
  }
  outline.push_back({x0, y0, 0});
  // The outline is drawn in every case, but only a valid groove is hatched.
  Polyline(job, outline, 1);
  if (!groove) return;
  HatchReset(job);
  HatchAddPoint(job, x0, y0);
  HatchAddArcPoints(job, 3, kPi, kHalfPi, r, x0 + r, y0 + t - r);
  HatchAddArcPoints(job, 3, kHalfPi, 0, r, x0 + B - r, y0 + t - r);
  HatchAddPoint(job, x0 + B, y0);
  // The boundary samples the groove from a to pi - a about the ball centre. a = asin(e/rho) is the
  // angle at which the circle meets the shoulder line.
  const Real a = std::asin(e / rho);
  HatchAddArcPoints(job, 5, a, kPi - a, rho, x0 + B / 2, y0 - e);
  // The hatch runs at 45 above the axis and -45 below it. RingGrooveAbove uses the opposite pair,
  // so the outer and inner rings differ.
  HatchInside(job, y0 >= 0 ? 45 : -45, B * 0.1L);
}

void RingGrooveAbove(const TDrawingJob& job, Real x0, Real y0, Real rho, Real r, Real t, Real B,
                     Real c) {
  if (rho == 0) return;
  const bool groove = GrooveValid(rho, c);
  // Here e is rho - c but never below 0, so a ball that reaches deeper than its radius still gives
  // a half-circle groove.
  const Real e = rho - std::min(c, rho);
  TContour outline{{x0, y0, 0},
                   {x0, y0 - t + r, kHalfPi},
                   {x0 + r, y0 - t, 0},
                   {x0 + B - r, y0 - t, kHalfPi},
                   {x0 + B, y0 - t + r, 0},
                   {x0 + B, y0, 0}};
  if (groove) {
    const Real h = std::sqrt(rho * rho - e * e);
    outline.push_back({x0 + B / 2 + h, y0, -2 * std::acos(e / rho)});
    outline.push_back({x0 + B / 2 - h, y0, 0});
  }
  outline.push_back({x0, y0, 0});
  Polyline(job, outline, 1);
  if (!groove) return;
  HatchReset(job);
  HatchAddPoint(job, x0, y0);
  HatchAddArcPoints(job, 3, kPi, 1.5L * kPi, r, x0 + r, y0 - t + r);
  HatchAddArcPoints(job, 3, 1.5L * kPi, 2 * kPi, r, x0 + B - r, y0 - t + r);
  HatchAddPoint(job, x0 + B, y0);
  const Real a = std::asin(e / rho);
  // The groove is sampled from 2 pi - a back to pi + a about a centre e above the shoulder line,
  // which is the ball's lower side.
  HatchAddArcPoints(job, 5, 2 * kPi - a, kPi + a, rho, x0 + B / 2, y0 + e);
  HatchInside(job, y0 >= 0 ? -45 : 45, B * 0.1L);
}

void DrawBearing(const TDrawingJob& job, int bearing, int purpose, Real insertRotation) {
  // Bearings are numbered 1 to kSupportCount; any other number draws nothing.
  if (bearing < 1 || bearing > kSupportCount) return;
  const TRollingBearing& b = job.model.Supports.Bearings[bearing];
  TFrame f;
  f.D = b.D;
  f.d = b.d;
  f.B = b.B;
  f.r = b.CatalogueValue(2);
  f.d1 = b.CatalogueValue(6);
  f.D1 = b.CatalogueValue(7);
  f.r2 = b.CatalogueValue(11);
  f.alpha = b.CatalogueValue(14);
  f.purpose = purpose;
  for (Real* v : {&f.r, &f.r2}) {
    // A missing or negative radius becomes 0. Sided and FittingRadius turn a 0 radius into a sharp
    // corner.
    if (!std::isfinite(*v) || *v < 0) *v = 0;
  }
  // The section needs finite sizes with D > d >= 0 and B > 0. Otherwise only the designation is
  // written.
  const bool frame = std::isfinite(f.D) && std::isfinite(f.d) && std::isfinite(f.B) && f.B > 0 &&
                     f.d >= 0 && f.D > f.d;
  if (frame) {
    switch (b.BearingType) {
      case 1:
        DeepGrooveBallBearing(job, f);
        break;
      case 2:
        SelfAligningBallBearing(job, f);
        break;
      case 3:
        NeedleBush(job, f);
        break;
      case 4:
        NeedleRollerBearing(job, f);
        break;
      case 5:
        CylindricalRollerBearing(job, f, b.Designation);
        break;
      case 6:
        TaperedRollerBearing(job, f);
        break;
      case 7:
        SphericalRollerBearing(job, f);
        break;
      case 8:
        AngularContactBallBearing(job, f);
        break;
      // An unknown type draws no section, but its designation is still written.
      default:
        break;
    }
  }
  // Contour mode 1 is left set for whatever is drawn next, whichever type was drawn.
  SetHatchContourMode(job, 1);
  CadSetLayer(job, 19);
  // The text is D/35 high and stands 0.51 D above the axis, just outside the outer ring. For D 47
  // the height is about 1.34.
  CadSetTextStyle(job, 2, 0, b.D / 35, 0.8L * b.D / 35);
  const Real y = 0.51L * b.D;
  if (std::cos(insertRotation * kPi / 180) >= 0) {
    CadText(job, b.Designation, 0, y);
    return;
  }
  // A block inserted upside down would turn its designation upside down
  // too. The text is turned half round inside its own box instead, so that
  // once inserted it reads from left to right where the turned text stood.
  const TCadState& cad = job.cad;
  // The box width is estimated as characters times text height times width factor: 6 characters at
  // height 2 with factor 0.8 give 9.6.
  const Real width = static_cast<Real>(b.Designation.size()) * cad.TextHeight * cad.TextWidthFactor;
  CadSetTextStyle(job, 2, 180, b.D / 35, 0.8L * b.D / 35);
  // Turned by 180 degrees, the text starts at the right end of the box and one text height higher,
  // so it covers the same box as the unturned text.
  CadText(job, b.Designation, width, y + cad.TextHeight);
}

}  // namespace zod9
