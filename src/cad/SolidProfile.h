#pragma once
// The shaft from a solid of a STEP (AP203/AP214) or IGES file. The axis is
// the line most of the solid's cylindrical, conical and toroidal faces turn
// about. Every face of revolution about it gives its meridian exactly from
// its surface (a cylinder a line at its radius, a cone a sloped line, a
// torus or a sphere an arc, a plane across the axis a face of a step);
// that profile becomes sections as the outline of a DXF drawing does.
// Faces of no revolution about the axis are listed with their x range; a
// keyway among them is offered as a notch zone. This file pair is the only
// one that sees the CAD kernel.

#include <cstddef>
#include <string>
#include <vector>

#include "cad/DxfContour.h"

namespace zod9 {

// A larger file is refused before the kernel reads it.
inline constexpr std::size_t kMaxSolidFileBytes = 64u << 20;

// A slot of plane faces parallel to the axis, open to the outer contour.
struct TSolidKeyway {
  Real x1 = 0;
  Real x2 = 0;
  Real diameter = 0;  // of the outer contour in the middle of the slot
};

struct TSolidProfile {
  // Sections, refusal, what was left out with its x range, notes, and the
  // meridian of the faces of revolution (both halves) as the drawing.
  TDxfContour contour;
  std::vector<TSolidKeyway> keyways;
};

// Reads a regular file of at most kMaxSolidFileBytes, STEP or IGES by its
// content (by its extension when the content does not tell).
TSolidProfile ReadSolidProfile(const std::string& path, Real tolerance = kDxfDefaultTolerance);

// True for the extensions the solid import reads (.stp, .step, .igs, .iges
// in any case).
bool IsSolidFileName(const std::string& path);

}  // namespace zod9
