#pragma once
// The shaft from the DXF drawing of its contour. An ASCII DXF file (LINE,
// ARC, LWPOLYLINE and POLYLINE with bulges, INSERT expanded; CIRCLE and
// everything else left out and listed) is read on its chosen layers; the
// axis is a drawn centre line, else the line of symmetry of the outline,
// else (an upper half) the outline's long straight side. Across the axis the
// outline becomes a profile: the topmost line at each x is the outer
// contour, a second one the bore. Concave arcs tangent to a step are the
// step's fillet (Rn of the section that ends there), other arcs their
// chords. The outline may be drawn anywhere and turned by any angle.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/ShaftModel.h"

namespace zod9 {

// Caps of the reading: a larger file is refused before it is read, and the
// contour work stays quadratic in at most this many pieces.
inline constexpr std::size_t kMaxDxfContourBytes = 32u << 20;
inline constexpr std::size_t kMaxDxfContourPieces = 5000;
inline constexpr int kMaxDxfInsertLevel = 4;
inline constexpr Real kDxfDefaultTolerance = 0.01L;

struct TDxfContourOptions {
  // Layers read when layersGiven; otherwise every visible layer except
  // those holding dimensions (dimension entities, arrowheads drawn as
  // solids, hatches) or nothing but texts.
  bool layersGiven = false;
  std::vector<std::string> layers;
  Real tolerance = kDxfDefaultTolerance;  // mm
};

struct TDxfLayerInfo {
  std::string name;
  bool visible = true;    // neither off nor frozen
  bool byDefault = true;  // read when no layers are given
  bool read = false;      // read this time
};

// A line (bulge 0) or an arc of the drawing in shaft coordinates: x along
// the axis from the shaft's start, y across it.
struct TDxfPiece {
  Real x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Real bulge = 0;  // tan(included angle / 4), positive counter-clockwise
};

// Something of the drawing the sections do not hold, with its x range in
// shaft coordinates (code page 850).
struct TDxfIgnored {
  std::string what;
  Real x1 = 0;
  Real x2 = 0;
};

struct TDxfContour {
  bool ok = false;
  std::string refusal;  // why there are no sections (code page 850)
  // Sections 1..n as the model holds them (index 0 is section 1); x0 of
  // the first is 0.
  std::vector<TShaftSection> sections;
  Real totalLength = 0;
  std::vector<TDxfIgnored> ignored;
  std::vector<std::string> notes;  // decisions the user should know (code page 850)
  std::vector<TDxfLayerInfo> layers;
  std::vector<TDxfPiece> drawing;  // every line and arc read, shaft coordinates
  bool centreLineDrawn = false;
  bool fullOutline = false;
};

// Reads a regular file of at most kMaxDxfContourBytes.
TDxfContour ReadDxfContour(const std::string& path, const TDxfContourOptions& options = {});
// The same from the bytes of a file.
TDxfContour ParseDxfContour(std::string_view bytes, const TDxfContourOptions& options = {});

// The sections of a profile already in shaft coordinates: the pieces (lines
// and arcs, y >= 0 the radius, the shaft starting at x = 0) of the upper
// half across the axis, as the drawing's outline becomes them. Fills the
// sections, totalLength, ignored and notes of out and sets out.ok; false
// with out.refusal.
bool SectionsFromProfile(const std::vector<TDxfPiece>& profile, Real tolerance, TDxfContour& out);

// Replaces the geometry of the model by the sections (count, sections with
// the end marker, total length); loads, supports and the rest stay. False
// (model unchanged) when there are none or too many.
bool ApplyDxfContour(TShaftModel& m, const TDxfContour& contour);

// The loads, masses, notch zones and supports of the model that lie outside
// 0..TotalLength, one text each (code page 850).
std::vector<std::string> PositionsOutsideShaft(const TShaftModel& m);

}  // namespace zod9
