#pragma once
// x-y diagrams on top of the drawing operations: a frame on the sheet, a
// world window mapped into it, axes with ticks on multiples of 1, 2 or 5
// times a power of ten, an optional logarithmic y axis, and curve segments
// clipped at the frame.

#include <array>
#include <string>

#include "base/NumberFormat.h"

namespace zod9 {

struct TCadTarget;

struct TDiagramLimits {
  Real xmin = 0;
  Real ymin = 0;
  Real xmax = 0;
  Real ymax = 0;
};

struct TDiagramMapping {
  Real FrameWidth = 100;
  Real FrameHeight = 100;
  Real OriginX = 0;
  Real OriginY = 0;
  Real WxMin = 0;
  Real WxMax = 1;
  Real WyMin = 0;
  Real WyMax = 1;
  Real WxRange = 1;
  Real WyRange = 1;
  Real XStep = 0;
  Real LastX = 0;
  Real LastY = 0;
  int LogMode = 0;               // 0 linear; 2 logarithmic y; 3 both; 4 logarithmic x
  TDiagramLimits DiagramLimits;  // last typed by the user, kept for the run
  bool LimitsTyped = false;      // DiagramLimits hold typed values
};

struct TAxisScale {
  Real lo = 0;
  Real hi = 0;
  Real step = 0;
};

// Axis limits on multiples of a step of 1, 2 or 5 times a power of ten.
TAxisScale NiceAxisScale(Real a, Real b, int intervals);
// Typed limits (xmin, ymin, xmax, ymax) a diagram can use: finite, each
// minimum below its maximum, and a positive lower safety on a logarithmic
// y axis.
bool DiagramLimitsValid(const std::array<Real, 4>& limits, bool logY);
// Position of a tick value on a logarithmic axis (ticks every 0.2 read
// 0.1, 0.8, 0.6, ... 1, 2, 4, ...).
Real LogTickPosition(Real t);

Real DiagX(const TDiagramMapping& m, Real x);
Real DiagY(const TDiagramMapping& m, Real y);
Real DiagDY(const TDiagramMapping& m, Real d);

void DiagSetFrameSize(const TCadTarget& tg, Real width, Real height);
void DiagSetOrigin(const TCadTarget& tg, Real x, Real y);
void DiagSetWindow(const TCadTarget& tg, Real xmin, Real ymin, Real xmax, Real ymax);
void DiagScaleWindow(const TCadTarget& tg, Real fx, Real fy);
void DiagMoveTo(const TCadTarget& tg, Real x, Real y);
void DiagLineTo(const TCadTarget& tg, Real x, Real y);
void DiagLineToUnclipped(const TCadTarget& tg, Real x, Real y);
void DiagClippedLine(const TCadTarget& tg, Real x1, Real y1, Real x2, Real y2);
void DiagLine(const TCadTarget& tg, Real x1, Real y1, Real x2, Real y2);
void DiagCircle(const TCadTarget& tg, Real x, Real y, Real r);
void DiagText(const TCadTarget& tg, const std::string& text, Real x, Real y);
void DiagTextStyle(const TCadTarget& tg, int font, Real angle, Real height, Real width);
// Filled head with its tip at the sheet point: kind 0/1 +x, 2 +y, 3 -x, 4 -y.
void DiagArrowHead(const TCadTarget& tg, int kind, Real x, Real y, Real size);
// Axes, ticks, labels, title and grid for the data range; sets the window.
void DrawDiagramAxes(const TCadTarget& tg, const std::string& xLabel, const std::string& yLabel,
                     const std::string& title, Real xmin, Real ymin, Real xmax, Real ymax,
                     int labelMode);

}  // namespace zod9
