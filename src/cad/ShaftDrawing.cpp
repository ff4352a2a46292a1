/*
 * Produces the shaft drawings. DrawShaft checks the model and the bearings, may ask for the
 * arrangement and the dimension mode, then opens the output, fits the sheet and defines bearing
 * blocks. It then draws the outline with its dimensions through DrawShaftOutline, or draws a
 * single bearing, and inserts the bearing blocks at their supports. The outline walks the sections
 * through Record, which adds a zeroed record before the first section and a closing record at the
 * shaft end; DrawSectionContour draws each step with its fillets. ProduceDrawing maps a menu index
 * to a drawing, and the CAD settings are converted between display and stored lengths.
 */
#include "cad/ShaftDrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/CodePage.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "cad/BearingDrawing.h"
#include "cad/CadDimensions.h"
#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "cad/Schema.h"
#include "cad/View3D.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

// A section whose larger diameter is within this tolerance of Dmax counts as the widest.
constexpr Real kDiameterTolerance = 0.00001L;

struct TContourRecord {
  Real x0 = 0;
  Real De0 = 0;
  Real Den = 0;
  Real Di0 = 0;
  Real Din = 0;
  Real Rn = 0;
};

int SectionCount(const TShaftModel& m) {
  // The clamp keeps section loops inside the Sections array.
  return std::clamp(static_cast<int>(m.SectionCount), 0, kMaxSections);
}

// Section i of the outline: 0 is the zeroed record before the shaft, n + 1
// the closing record at the shaft end (no diameters, whatever the stored
// end marker still holds).
TContourRecord Record(const TShaftModel& m, int i) {
  const int n = SectionCount(m);
  if (i < 1) return {};
  // The closing record lies at the start plus TotalLength: x0 10 with length 200 gives 210.
  if (i > n) return {m.Sections[1].x0 + m.TotalLength, 0, 0, 0, 0, 0};
  const TShaftSection& s = m.Sections[i];
  // A negative fillet radius is drawn as 0.
  return {s.x0, s.De0, s.Den, s.Di0, s.Din, std::max<Real>(s.Rn, 0)};
}

char Letter(int bearing) {
  // 1 gives 'A' and 3 gives 'C'.
  return static_cast<char>('A' + bearing - 1);
}

// Bearings C, D and E exist for support kinds 4..6, 5..6 and 6.
bool BearingRequired(const TShaftModel& m, int bearing) {
  return bearing <= 2 || m.Supports.Kind >= bearing + 1;
}

Real SupportPosition(const TSupportSet& s, int bearing) {
  switch (bearing) {
    case 1:
      return s.xA;
    case 2:
      return s.xB;
    case 3:
      return s.xC;
    case 4:
      return s.xD;
    default:
      return s.xE;
  }
}

bool BearingDataValid(const TRollingBearing& b) {
  // A bearing is usable only with a non-zero width B and a non-zero outer diameter D.
  return b.B != 0 && b.D != 0;
}

std::string LengthText(const TDrawingJob& job, Real mm) {
  return FormatLengthSig(job.settings, mm);
}

// The checks before anything is opened; false stops the command (with its
// message where there is one). May turn kind 11 into 1 and change the mode.
bool CheckBearings(const TDrawingJob& job, int& kind, int& mode) {
  const TShaftModel& m = job.model;
  for (int k = 1; k <= 2; ++k) {
    const TRollingBearing& b = m.Supports.Bearings[k];
    // Bearings A and B are checked when drawn with the shaft, or alone (kind k + 1).
    if (kind == kDrawShaftWithBearings || kind == k + 1) {
      if (b.Designation.empty()) {
        ShowError(job.io, Oem(Placed(Tr("Pas d'arbre à roulement %1 choisi !"),
                                     {std::string(1, Letter(k))})));
        return false;
      }
      if (!BearingDataValid(b)) {
        ShowError(job.io, Oem(Placed(Tr("données de paliers à roulement invalides %1 !"),
                                     {std::string(1, Letter(k))})));
        return false;
      }
    } else if (kind == kDrawShaftWithBearingsOnScreen &&
               (b.Designation.empty() || !BearingDataValid(b))) {
      // On screen, a missing or unusable A or B silently falls back to the plain shaft drawing.
      kind = kDrawShaft;
    }
  }
  if (kind == kDrawShaftWithBearingsOnScreen) {
    for (int k = 3; k <= kSupportCount; ++k) {
      if (BearingRequired(m, k) && m.Supports.Bearings[k].Designation.empty()) {
        // A missing C, D or E on screen also falls back to the plain shaft, with dimension mode 1.
        kind = kDrawShaft;
        mode = 1;
      }
    }
  }
  for (int k = 3; k <= kSupportCount; ++k) {
    const bool withShaft =
        (kind == kDrawShaftWithBearings || kind == kDrawShaftWithBearingsOnScreen) &&
        BearingRequired(m, k);
    // C..E are checked when drawn alone, or when drawn with the shaft and required by the support
    // kind.
    if (kind != k + 1 && !withShaft) continue;
    const TRollingBearing& b = m.Supports.Bearings[k];
    if (b.Designation.empty()) {
      ShowError(job.io, Oem(Placed(Tr("Pas de palier à roulement choisi (%1)"),
                                   {std::string(1, Letter(k))})));
      return false;
    }
    if (!BearingDataValid(b)) {
      ShowError(job.io, Oem(Placed(Tr("données de paliers à roulement invalides %1 !"),
                                   {std::string(1, Letter(k))})));
      return false;
    }
  }
  return true;
}

// The sheet of each drawing kind; a wide drawing gets a 4:3 sheet.
void SheetLimits(const TDrawingJob& job, int kind, const TShaftExtents& e) {
  const TShaftModel& m = job.model;
  const Real L = m.TotalLength;
  Real Mmax = 0;
  for (int i = 1; i <= m.AddedMasses.count; ++i) Mmax = std::max(Mmax, m.AddedMasses[i].De);
  Real Bmax = 0;
  for (int k = 1; k <= kSupportCount; ++k) Bmax = std::max(Bmax, m.Supports.Bearings[k].D);
  if (kind >= kDrawBearingA && kind <= kDrawBearingA + 4) {
    const TRollingBearing& b = m.Supports.Bearings[kind - 1];
    // One bearing gets a sheet from -0.1B to 1.1B and ±0.55D. B 20 and D 52 give x -2..22 and y
    // ±28.6.
    CadLimitsFit(job, -0.1L * b.B, -0.55L * b.D, 1.1L * b.B, 0.55L * b.D);
    return;
  }
  // The half height defaults to 0.7 Dmax. With bearings and no load values, Dmax 40 and Bmax 62
  // give 0.6 × 62 = 37.2. A 5 % margin of L is added at each end.
  Real y = 0.7L * e.Dmax;
  if (kind == kDrawShaftWithBearings) {
    y = m.ShowLoadValues ? 0.55L * std::max({Bmax, Mmax, e.Dmax}) : 0.6L * std::max(Bmax, e.Dmax);
  } else if (m.ShowLoadValues) {
    y = std::max(0.7L * e.Dmax, 0.55L * Mmax);
  }
  CadLimitsFit(job, e.xmin - 0.05L * L, -y, e.xmax + 0.05L * L, y);
}

// Rotation of bearings A and B in the shaft drawing: a type-6 bearing
// follows the arrangement, others face away from each other.
void BearingRotations(const TShaftModel& m, Real& rotA, Real& rotB) {
  const TSupportSet& s = m.Supports;
  if (s.Bearings[1].BearingType == 6 || s.Bearings[2].BearingType == 6) {
    // Arrangement 1 gives A 0 and B 180, 2 gives 180 and 0, 4 turns both to 180, and any other
    // value leaves both at 0.
    switch (s.BearingArrangement) {
      case 1:
        rotA = 0;
        rotB = 180;
        return;
      case 2:
        rotA = 180;
        rotB = 0;
        return;
      case 4:
        rotA = rotB = 180;
        return;
      default:
        rotA = rotB = 0;
        return;
    }
  }
  // Other bearing types are set by the order of xA and xB, so that each faces away from the other.
  if (s.xA < s.xB) {
    rotA = 0;
    rotB = 180;
  } else {
    rotA = 180;
    rotB = 0;
  }
}

bool AskArrangement(const TDrawingJob& job) {
  TSupportSet& s = job.model.Supports;
  SetChoice(job.io.messages, 1, "><  " + Oem(Tr("X - disposition")));
  SetChoice(job.io.messages, 2, "<>  " + Oem(Tr("O - disposition")));
  SetChoice(job.io.messages, 3, ">>  " + Oem(Tr("disposition de Garinchar")));
  SetChoice(job.io.messages, 4, "<<  " + Oem(Tr("disposition de Garinchar")));
  // The list starts at the stored arrangement, clamped to 1..4. A cancelled choice leaves the
  // model unchanged.
  int index = std::clamp(static_cast<int>(s.BearingArrangement), 1, 4);
  job.io.messages.HelpNumber = help::BearingLayout;
  SelectFromList(job.io, Oem(Tr("disposition des paliers")), 4, index);
  if (job.io.messages.AbortFlag) return false;
  // The chosen arrangement is stored in the model, so BearingRotations uses it for both the blocks
  // and the inserts.
  s.BearingArrangement = static_cast<Code>(index);
  return true;
}

}  // namespace

bool AskDimensionMode(const TDrawingJob& job, int& mode) {
  static const char* const kModes[kDimensionModeCount] = {
      "cotage des coordonnées",
      "dimensions incrémentales",
      "cotage des coordonnées et dimensions incrémentales",
      "cotage x min ...",
      "cotage ... x max",
      "cotage x min ... x max",
      "cotage des coordonnées, dimensions incrémentales, x min .. xmax"};
  for (int i = 1; i <= kDimensionModeCount; ++i)
    SetChoice(job.io.messages, i, Oem(Tr(kModes[i - 1])));
  TDrawingOptions& options = job.model.DrawingSettings;
  // The list starts at the last mode chosen, and a confirmed choice is stored back for the next
  // drawing.
  int index = std::clamp(static_cast<int>(options.LastDimensionMode), 1, kDimensionModeCount);
  job.io.messages.HelpNumber = 0;
  SelectFromList(job.io, Oem(Tr("cotage")), kDimensionModeCount, index);
  if (job.io.messages.AbortFlag) return false;
  mode = index;
  options.LastDimensionMode = static_cast<Code>(index);
  return true;
}

namespace {

// True when a bearing was stopped by its hatching.
bool DefineBearingBlocks(const TDrawingJob& job) {
  bool aborted = false;
  Real rotA = 0;
  Real rotB = 0;
  BearingRotations(job.model, rotA, rotB);
  for (int k = 1; k <= kSupportCount; ++k) {
    if (!BearingRequired(job.model, k)) continue;
    CadSetLayer(job, 0);
    // Each block is named LAGER_ plus the bearing letter. It uses the same rotations as
    // InsertBearingBlocks, so the outline drawn inside the block matches its insertion point.
    CadBeginBlock(job, std::string("LAGER_") + Letter(k));
    DrawBearing(job, k, 2, k == 1 ? rotA : k == 2 ? rotB : 0);
    // A bearing stopped by its hatching still closes its block, so the
    // file stays readable; the flag is raised again once it is closed.
    if (job.io.messages.AbortFlag && !job.cad.skippingBlock) {
      job.io.messages.AbortFlag = false;
      CadEndBlock(job);
      aborted = true;
      continue;
    }
    CadEndBlock(job);
  }
  return aborted;
}

void InsertBearingBlocks(const TDrawingJob& job) {
  const TShaftModel& m = job.model;
  Real rotA = 0;
  Real rotB = 0;
  BearingRotations(m, rotA, rotB);
  CadSetLayer(job, 0);
  for (int k = 1; k <= kSupportCount; ++k) {
    if (!BearingRequired(m, k)) continue;
    const Real rotation = k == 1 ? rotA : k == 2 ? rotB : 0;
    const Real B = m.Supports.Bearings[k].B;
    // The insertion point lies half a width back along the rotation: xA 100 and B 20 give 90 at
    // rotation 0 and 110 at 180.
    const Real x = SupportPosition(m.Supports, k) - std::cos(rotation * kPi / 180) * B / 2;
    CadInsert(job, std::string("LAGER_") + Letter(k), x, 0, rotation, 1, 1);
  }
}

}  // namespace

TShaftExtents ShaftExtents(const TDrawingJob& job) {
  const TShaftModel& m = job.model;
  TShaftExtents e;
  for (int i = 1; i <= SectionCount(m); ++i) {
    const TShaftSection& s = m.Sections[i];
    // Dmax is the largest start or end outer diameter, and xmax is xmin plus TotalLength.
    e.Dmax = std::max({e.Dmax, s.De0, s.Den});
    e.xmin = std::min(e.xmin, s.x0);
  }
  e.xmax = e.xmin + m.TotalLength;
  return e;
}

// The parameters are the previous section's start and end diameters (De0p, Denp), this section's
// (De0, Den) and the next start (De0q). rPrev and r are the fillets at this section's start and
// end.
void DrawSectionContour(const TDrawingJob& job, Real xs, Real xe, Real y0, Real De0p, Real Denp,
                        Real De0, Real Den, Real De0q, Real rPrev, Real r) {
  // With no step at an end, the fillet at that end is dropped.
  if (Denp == De0) rPrev = 0;
  if (Den == De0q) r = 0;
  // A step up, or no step at all, is drawn with this section's face.
  if (Denp <= De0) {
    // The face is left out only where a cylinder continues into a cylinder of the same diameter.
    // For example, 30→30 followed by 30→30 draws no face.
    if (Denp != De0 || De0p != Denp || De0 != Den) CadLine(job, xs, y0 - De0 / 2, xs, y0 + De0 / 2);
    if (rPrev != 0) {
      CadArc(job, xs - rPrev, y0 - Denp / 2 - rPrev, 0, 90, rPrev);
      CadArc(job, xs - rPrev, y0 + Denp / 2 + rPrev, 270, 0, rPrev);
    }
    // The sides stop r short of xe only where the next section is wider, leaving room for its
    // fillet.
    const Real xEnd = Den < De0q ? xe - r : xe;
    CadLine(job, xs, y0 + De0 / 2, xEnd, y0 + Den / 2);
    CadLine(job, xs, y0 - De0 / 2, xEnd, y0 - Den / 2);
  } else {
    // At a step down, the face spans the previous diameter, the fillets lie on this section's
    // side, and the sides start rPrev later.
    CadLine(job, xs, y0 - Denp / 2, xs, y0 + Denp / 2);
    if (rPrev != 0) {
      CadArc(job, xs + rPrev, y0 + De0 / 2 + rPrev, 180, 270, rPrev);
      CadArc(job, xs + rPrev, y0 - De0 / 2 - rPrev, 90, 180, rPrev);
    }
    const Real xStart = xs + rPrev;
    const Real xEnd = De0 < De0q ? xe - r : xe;
    CadLine(job, xStart, y0 + De0 / 2, xEnd, y0 + Den / 2);
    CadLine(job, xStart, y0 - De0 / 2, xEnd, y0 - Den / 2);
  }
}

namespace {

// Where the text of a diameter dimension starts (it reads upwards), so that
// it crosses no hidden bore line: centred as usual on a solid section;
// inside the bore, or else in the wall, where it fits; else below the
// drawing (below `bottom`). The length is taken generously: a wide font
// must not reach the line either.
struct TDiameterText {
  std::optional<Real> from;
  bool outside = false;  // below the drawing: the dimension line is led down to it
};

TDiameterText DiameterTextPlace(const TDrawingJob& job, const std::string& text, Real De0, Real Den,
                                Real Di0, Real Din, Real y0, Real bottom) {
  const Real boreMax = std::max(Di0, Din);
  // With no bore, from stays empty and CadDimV places the text as usual.
  if (!(boreMax > 0)) return {};
  const Real s = job.cad.DimScale != 0 ? job.cad.DimScale : 1;
  // The text is taken as characters × 2.5 × scale × the width factor (at least 1). Twelve
  // characters at scale 1 give 30; with a gap of 1 it fits in a bore of at least 32 and starts 15
  // below the axis.
  const Real length = static_cast<Real>(text.size()) * 2.5L * s *
                      std::max<Real>(1, job.settings.CadTextWidthFactor);
  const Real gap = s;
  const Real boreMin = std::min(Di0, Din);
  if (length + 2 * gap <= boreMin) return {y0 - length / 2, false};
  const Real wallLow = boreMax / 2;
  const Real wallHigh = std::min(De0, Den) / 2;
  // The wall runs from the largest bore radius to the smallest outer radius, and the text is
  // centred in it.
  if (wallHigh - wallLow >= length + 2 * gap)
    return {y0 + (wallLow + wallHigh) / 2 - length / 2, false};
  // Below the drawing, the text ends one gap under bottom.
  return {y0 - bottom - gap - length, true};
}

}  // namespace

void DrawShaftOutline(const TDrawingJob& job, int mode, Real Dmax, Real xmin, Real xmax, Real y0,
                      Real clearance) {
  TShaftModel& m = job.model;
  const int n = SectionCount(m);
  CadSetLayer(job, 1);
  CadLine(job, xmin - 5, y0, xmax + 5, y0);
  CadSetLayer(job, 5);

  // The standard sizes follow the shaft on each drawing; they are not
  // written into the model, whose stored settings a drawing must not change.
  const TDrawingOptions& options = m.DrawingSettings;
  Real h = options.textHeight;
  Real sp = options.spacing;
  // Custom sizes count only when custom is set and both are positive. Otherwise Dmax 30 gives h 2
  // and sp ≈ 2.86, and Dmax 60 gives h 3.5 and sp 5.
  if (!options.custom || !(h > 0) || !(sp > 0)) {
    h = std::min(Dmax / 15, 3.5L);
    sp = h * 5 * 2 / 7;
  }
  CadSetDimScale(job, h * 2 / 7);
  // Length and coordinate dimensions stay outside the shaft and whatever
  // is drawn on it (the bearings).
  const Real top = std::max(Dmax, clearance);

  const TContourRecord first = Record(m, 1);
  const TContourRecord closing = Record(m, n + 1);
  // These count the sections before the widest and those from it on. They set the stacking levels
  // of modes 6 and 7.
  int cBefore = 1;
  int cAfter = 1;
  bool before = true;
  auto coordinate = [&](Real x, Real De0) {
    CadSetLayer(job, 2);
    // The coordinate leader runs from the section's lower edge to below the shaft, and the upward
    // text stands 5h further down.
    CadLine(job, x, y0 - De0 / 2, x, y0 - top / 2 - sp);
    CadSetTextStyle(job, 2, 90, h, 0.85L * h);
    CadText(job, LengthText(job, x), x, y0 - top / 2 - sp - 5 * h);
  };
  auto lengthDim = [&](const TContourRecord& a, const TContourRecord& b, Real bDiameter, Real y) {
    CadSetLayer(job, 3);
    // The horizontal dimension goes from a's upper edge to b's at height y0 + y, and its text is
    // the distance between them.
    CadDimH(job, LengthText(job, b.x0 - a.x0), "", "", a.x0, y0 + a.De0 / 2, b.x0,
            y0 + bDiameter / 2, y0 + y);
  };

  for (int i = 1; i <= n; ++i) {
    const TContourRecord p = Record(m, i - 1);
    const TContourRecord s = Record(m, i);
    const TContourRecord q = Record(m, i + 1);
    if (s.Di0 > 0 || s.Din > 0) {
      CadSetLayer(job, 2);
      // The bore is drawn without fillets, and a bore followed by a solid section gets its end
      // line at q.x0.
      DrawSectionContour(job, s.x0, q.x0, y0, p.Di0, p.Din, s.Di0, s.Din, q.Di0, 0, 0);
      if (q.Di0 == 0) CadLine(job, q.x0, y0 - s.Din / 2, q.x0, y0 + s.Din / 2);
    }
    CadSetLayer(job, 5);
    DrawSectionContour(job, s.x0, q.x0, y0, p.De0, p.Den, s.De0, s.Den, q.De0, p.Rn, s.Rn);

    // From the first section at Dmax onwards, before stays false.
    if (std::fabs(std::max(s.De0, s.Den) - Dmax) <= kDiameterTolerance) before = false;
    if (before) {
      ++cBefore;
    } else {
      ++cAfter;
    }
    // Mode 0 draws the outline without dimensions.
    if (mode == 0) continue;

    CadSetLayer(job, 3);
    const std::string number = std::to_string(i);
    // Below the coordinate texts where those are drawn.
    const Real bottom = top / 2 + ((mode == 1 || mode == 3 || mode == 7) ? sp + 5 * h : 0);
    auto diameter = [&](const std::string& text, Real De, Real x, auto draw) {
      const TDiameterText place =
          DiameterTextPlace(job, text, s.De0, s.Den, s.Di0, s.Din, y0, bottom);
      draw(place.from);
      if (place.outside) CadLine(job, x, y0 - De / 2, x, *place.from);
    };
    // A tapered section gets two diameter dimensions, a quarter of its length in from each end.
    if (s.De0 != s.Den) {
      const Real quarter = (q.x0 - s.x0) / 4;
      const std::string start = "Deo" + number + "= " + LengthText(job, s.De0);
      diameter(start, s.De0, s.x0 + quarter, [&](std::optional<Real> from) {
        CadDimV(job, start, "", "", s.x0, y0 - s.De0 / 2, s.x0, y0 + s.De0 / 2, s.x0 + quarter,
                from);
      });
      const std::string end = "Den" + number + "= " + LengthText(job, s.Den);
      diameter(end, s.Den, q.x0 - quarter, [&](std::optional<Real> from) {
        CadDimV(job, end, "", "", q.x0, y0 - s.Den / 2, q.x0, y0 + s.Den / 2, q.x0 - quarter, from);
      });
    } else {
      const std::string text = "De" + number + "= " + LengthText(job, s.De0);
      const Real x = (s.x0 + q.x0) / 2;
      diameter(text, s.De0, x, [&](std::optional<Real> from) {
        CadDimLineV(job, text, "", "", y0 - s.De0 / 2, y0 + s.De0 / 2, x, from);
      });
    }

    // Mode 1 draws coordinates, 2 chained lengths and 3 both; 7 adds the split lengths of 6.
    if (mode == 1 || mode == 3 || mode == 7) coordinate(s.x0, s.De0);
    if (mode == 2 || mode == 3 || mode == 7) lengthDim(s, q, q.De0, top / 2 + sp);
    // Mode 4 measures from the shaft start to each section end, one level higher each time.
    if (mode == 4) lengthDim(first, q, q.De0, top / 2 + i * sp);
    // Mode 5 measures from section n + 1 - i to the shaft end: i = 1 gives the last section and i
    // = n the whole run from the first.
    if (mode == 5) lengthDim(Record(m, n + 1 - i), closing, closing.De0, top / 2 + i * sp);
    if (mode == 6 || mode == 7) {
      if (before) {
        lengthDim(first, q, q.De0, top / 2 + cBefore * sp);
      } else if (i < n) {
        // After the widest section, lengths run back from the shaft end. cAfter 2 starts at
        // section n, 3 at n - 1, and so on.
        lengthDim(Record(m, n + 2 - cAfter), closing, closing.De0, top / 2 + cAfter * sp);
      }
    }
  }

  if (mode == 1 || mode == 3 || mode == 7) coordinate(closing.x0, closing.De0);
  if (mode == 6 || mode == 7) {
    // The overall length stands one level above the higher of the two stacks.
    lengthDim(first, closing, closing.De0, top / 2 + std::max(cBefore + 1, cAfter) * sp);
  }
  if (n > 0) {
    const Real Den = Record(m, n).Den;
    CadSetLayer(job, 5);
    CadLine(job, closing.x0, y0 - Den / 2, closing.x0, y0 + Den / 2);
  }

  for (int i = 1; i <= m.AddedMasses.count; ++i) {
    const TAddedMass& a = m.AddedMasses[i];
    CadSetLayer(job, 1);
    // Hidden load values leave the masses out. Otherwise each mass is two rectangles of width b,
    // between its bore and outer diameter, one on each side of the axis.
    if (!m.ShowLoadValues) continue;
    CadRectangle(job, a.x - a.b / 2, y0 + a.Di / 2, a.x + a.b / 2, y0 + a.De / 2);
    CadRectangle(job, a.x - a.b / 2, y0 - a.Di / 2, a.x + a.b / 2, y0 - a.De / 2);
  }
}

void DrawShaft(const TDrawingJob& job, int device, int kind, int mode) {
  TShaftModel& m = job.model;
  // Every refusal stops the command (AbortFlag), with its message where there is one.
  const auto refuse = [&job]() { job.io.messages.AbortFlag = true; };
  // A zero length is refused without a message.
  if (m.TotalLength == 0) return refuse();
  const bool withShaft = kind == kDrawShaft || kind == kDrawShaftWithBearings ||
                         kind == kDrawShaftWithBearingsOnScreen;
  if (withShaft && SectionCount(m) == 0) {
    ShowError(job.io, Oem(Tr("Pas d'arbre défini !")));
    return refuse();
  }
  const int supportKind = m.Supports.Kind;
  // Kinds 4..6 draw bearings C..E alone and need a support kind that has them.
  if (kind == 4 && (supportKind < 4 || supportKind > 6)) {
    ShowError(job.io, Oem(Placed(Tr("arbre seulement pour un logement de n fois (%1)"), {"3"})));
    return refuse();
  }
  if (kind == 5 && (supportKind < 5 || supportKind > 6)) {
    ShowError(job.io, Oem(Placed(Tr("arbre seulement pour un logement de n fois (%1)"), {"4"})));
    return refuse();
  }
  if (kind == 6 && supportKind != 6) {
    ShowError(job.io, Oem(Placed(Tr("arbre seulement pour un logement de n fois (%1)"), {"5"})));
    return refuse();
  }
  if (!CheckBearings(job, kind, mode)) return refuse();
  // Once the checks pass, the screen variant is drawn like the shaft with bearings.
  if (kind == kDrawShaftWithBearingsOnScreen) kind = kDrawShaftWithBearings;
  // Any other kind is refused.
  if (kind != kDrawShaft && kind != kDrawShaftWithBearings &&
      (kind < kDrawBearingA || kind > kDrawBearingA + 4)) {
    return refuse();
  }

  // The unattended mode cannot ask: it draws the stored arrangement.
  if (kind == kDrawShaftWithBearings && device != cdScreen && !job.batchMode &&
      (m.Supports.Bearings[1].BearingType == 6 || m.Supports.Bearings[2].BearingType == 6) &&
      !AskArrangement(job)) {
    return;
  }
  // A cancelled dimension dialog returns with the AbortFlag it left.
  if (mode == kAskDimensionMode && !AskDimensionMode(job, mode)) return;

  CadOpen(job, device);
  if (job.io.messages.AbortFlag) return;
  const TShaftExtents e = ShaftExtents(job);
  SheetLimits(job, kind, e);
  CadTables(job, 0);
  CadBeginBlocks(job);
  bool bearingAborted = false;
  // Blocks are defined inside the blocks section before the entities, so that the inserts below
  // can find them.
  if (kind == kDrawShaftWithBearings) bearingAborted = DefineBearingBlocks(job);
  CadEndBlocks(job);
  CadBeginEntities(job);
  if (kind == kDrawShaft || kind == kDrawShaftWithBearings) {
    Real clearance = 0;
    if (kind == kDrawShaftWithBearings) {
      for (int k = 1; k <= kSupportCount; ++k)
        if (BearingRequired(m, k)) clearance = std::max(clearance, m.Supports.Bearings[k].D);
    }
    DrawShaftOutline(job, mode, e.Dmax, e.xmin, e.xmax, 0, clearance);
  } else {
    DrawBearing(job, kind - 1, 1);
    // The flag of a single bearing is held back until the output is closed.
    bearingAborted = job.io.messages.AbortFlag;
    job.io.messages.AbortFlag = false;
  }
  if (kind == kDrawShaftWithBearings) InsertBearingBlocks(job);
  CadEndBlocks(job);
  CadClose(job);
  // The display-list generation of this screen drawing is recorded in shaftScreenGeneration.
  if (device == cdScreen && (kind == kDrawShaft || kind == kDrawShaftWithBearings))
    job.cad.shaftScreenGeneration = job.cad.window.list.Generation();
  // The abort is raised again after CadClose, so the output is still ended properly.
  if (bearingAborted) job.io.messages.AbortFlag = true;
}

bool ProduceDrawing(const TDrawingJob& job, int device, int index) {
  // A device that is not a file device returns true without drawing.
  if (!DrawingFileDevice(device)) return true;
  job.io.messages.AbortFlag = false;
  if (!job.ModelAccepted()) return false;
  // Index 1 draws the shaft without dimensions, 2 with mode 1, 3..7 bearings A..E alone, 8 the
  // shaft with bearings, 10 the schema and 11 the 3D view. Other indices draw nothing and return
  // true, since AbortFlag was cleared.
  if (index == 1) {
    DrawShaft(job, device, kDrawShaft, 0);
  } else if (index == 2) {
    DrawShaft(job, device, kDrawShaft, 1);
  } else if (index >= 3 && index <= 7) {
    DrawShaft(job, device, index - 1, 0);
  } else if (index == 8) {
    DrawShaft(job, device, kDrawShaftWithBearings, 0);
  } else if (index == 10) {
    DrawSchema(job, device);
  } else if (index == 9) {
    // The summary sheet has a job of its own.
    // Said aloud, so that no one waits for a file.
    ShowError(job.io, Oem(Placed(Tr("CAD %1 : not available yet in this version"),
                                 {std::to_string(index)})));
    job.io.messages.AbortFlag = true;
  } else if (index == 11) {
    DrawShaft3D(job, device);
  }
  return !job.io.messages.AbortFlag;
}

TCadSettingsValues LoadCadSettings(const TDrawingJob& job) {
  const TShaftModel& m = job.model;
  // Text height and spacing are given in display length units.
  return {m.ShowLoadValues, m.DrawingSettings.custom,
          ToDisplayLength(job.settings, m.DrawingSettings.textHeight),
          ToDisplayLength(job.settings, m.DrawingSettings.spacing)};
}

void StoreCadSettings(const TDrawingJob& job, const TCadSettingsValues& values) {
  TShaftModel& m = job.model;
  m.ShowLoadValues = values.showLoadValues;
  m.Modified = true;
  m.DrawingSettings.custom = values.custom;
  const Real h = FromDisplayLength(job.settings, values.textHeight);
  const Real sp = FromDisplayLength(job.settings, values.spacing);
  // Non-finite or non-positive entries keep the stored value. The other fields and Modified are
  // set in every case.
  if (std::isfinite(h) && h > 0) m.DrawingSettings.textHeight = h;
  if (std::isfinite(sp) && sp > 0) m.DrawingSettings.spacing = sp;
}

}  // namespace zod9
