#pragma once
// The device-independent drawing operations. Coordinates are drawing units
// (mm for shafts), angles degrees unless stated. Line, circle, arc, solid,
// text and vertex add the offset; the pen holds un-offset coordinates.
// A primitive with a coordinate that is not a finite number is skipped.

#include <string>

#include "base/NumberFormat.h"

namespace zod9 {

struct TCadState;
struct TCadTarget;

void CadLine(const TCadTarget& tg, Real x1, Real y1, Real x2, Real y2);
void CadCircle(const TCadTarget& tg, Real cx, Real cy, Real r);
// Counter-clockwise; nothing for radius 0.
void CadArc(const TCadTarget& tg, Real cx, Real cy, Real startAngle, Real endAngle, Real r);
void CadSolid(const TCadTarget& tg, Real x1, Real y1, Real x2, Real y2, Real x3, Real y3, Real x4,
              Real y4);
// The width a text is reckoned to take: each character as wide as the
// text height times the width factor. Alignment is placed by it.
Real CadTextWidth(const TCadState& c, const std::string& text);
// Nothing for an empty text.
void CadText(const TCadTarget& tg, const std::string& text, Real x, Real y);
void CadTextLine(const TCadTarget& tg, const std::string& text);
void CadSetTextStyle(const TCadTarget& tg, int fontKind, Real angle, Real height, Real width);
void CadSetTextAlign(const TCadTarget& tg, int h, int v);
void CadSetLineSpacing(const TCadTarget& tg, Real factor);
void CadSetLayer(const TCadTarget& tg, int n);
void CadSetScreenLineStyle(const TCadTarget& tg, int style);
void CadMoveTo(const TCadTarget& tg, Real x, Real y);
void CadLineTo(const TCadTarget& tg, Real x, Real y);
void CadRectangle(const TCadTarget& tg, Real x1, Real y1, Real x2, Real y2);
void CadSetDirection(const TCadTarget& tg, Real degrees);
void CadPolarLineTo(const TCadTarget& tg, Real length, Real angleRad);
void CadPolarMoveTo(const TCadTarget& tg, Real length, Real angleRad);
void CadBeginPolyline(const TCadTarget& tg, int flags);
// arcAngle (radians): included angle of the segment that starts here.
void CadVertex(const TCadTarget& tg, Real x, Real y, Real arcAngle);
void CadEndPolyline(const TCadTarget& tg);
// Not offset.
void CadInsert(const TCadTarget& tg, const std::string& block, Real x, Real y, Real rotation,
               Real xScale, Real yScale);
// Tip at (x, y); direction points from the tip into the body.
void CadArrow(const TCadTarget& tg, Real x, Real y, Real direction, Real halfAngle, Real headLength,
              Real tailLength);
void CadArrowHead(const TCadTarget& tg, Real x, Real y, Real direction);
void CadSetOffset(const TCadTarget& tg, Real x, Real y);
void CadSetDimScale(const TCadTarget& tg, Real f);
void CadMoveTo3D(const TCadTarget& tg, Real x, Real y, Real z);
void CadLineTo3D(const TCadTarget& tg, Real x, Real y, Real z);

// The arc from p1 to p2 with the included angle phi (radians, positive
// counter-clockwise). False (with a message in the error list) when there
// is no such arc.
struct TArcThroughPoints {
  Real cx = 0;
  Real cy = 0;
  Real r = 0;
  Real startAngle = 0;  // degrees
  Real endAngle = 0;
};
bool ArcThroughPoints(const TCadTarget& tg, Real x1, Real y1, Real x2, Real y2, Real phi,
                      TArcThroughPoints& arc);

}  // namespace zod9
