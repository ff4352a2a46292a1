#pragma once
// The device-independent drawing operations. Coordinates are drawing units
// (mm for shafts), angles degrees unless stated. Line, circle, arc, solid,
// text and vertex add the offset; the pen holds un-offset coordinates.
// A primitive with a coordinate that is not a finite number is skipped.

#include <string>

#include "base/NumberFormat.h"

namespace zod9 {

struct Workspace;

void CadLine(Workspace& ws, Real x1, Real y1, Real x2, Real y2);
void CadCircle(Workspace& ws, Real cx, Real cy, Real r);
// Counter-clockwise; nothing for radius 0.
void CadArc(Workspace& ws, Real cx, Real cy, Real startAngle, Real endAngle, Real r);
void CadSolid(Workspace& ws, Real x1, Real y1, Real x2, Real y2, Real x3, Real y3, Real x4,
              Real y4);
// Nothing for an empty text.
void CadText(Workspace& ws, const std::string& text, Real x, Real y);
void CadTextLine(Workspace& ws, const std::string& text);
void CadSetTextStyle(Workspace& ws, int fontKind, Real angle, Real height, Real width);
void CadSetTextAlign(Workspace& ws, int h, int v);
void CadSetLineSpacing(Workspace& ws, Real factor);
void CadSetLayer(Workspace& ws, int n);
void CadSetScreenLineStyle(Workspace& ws, int style);
void CadMoveTo(Workspace& ws, Real x, Real y);
void CadLineTo(Workspace& ws, Real x, Real y);
void CadRectangle(Workspace& ws, Real x1, Real y1, Real x2, Real y2);
void CadSetDirection(Workspace& ws, Real degrees);
void CadPolarLineTo(Workspace& ws, Real length, Real angleRad);
void CadPolarMoveTo(Workspace& ws, Real length, Real angleRad);
void CadBeginPolyline(Workspace& ws, int flags);
// arcAngle (radians): included angle of the segment that starts here.
void CadVertex(Workspace& ws, Real x, Real y, Real arcAngle);
void CadEndPolyline(Workspace& ws);
// Not offset.
void CadInsert(Workspace& ws, const std::string& block, Real x, Real y, Real rotation, Real xScale,
               Real yScale);
// Tip at (x, y); direction points from the tip into the body.
void CadArrow(Workspace& ws, Real x, Real y, Real direction, Real halfAngle, Real headLength,
              Real tailLength);
void CadArrowHead(Workspace& ws, Real x, Real y, Real direction);
void CadSetOffset(Workspace& ws, Real x, Real y);
void CadSetDimScale(Workspace& ws, Real f);
void CadMoveTo3D(Workspace& ws, Real x, Real y, Real z);
void CadLineTo3D(Workspace& ws, Real x, Real y, Real z);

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
bool ArcThroughPoints(Workspace& ws, Real x1, Real y1, Real x2, Real y2, Real phi,
                      TArcThroughPoints& arc);

}  // namespace zod9
