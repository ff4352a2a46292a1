#include "cad/CadPrimitives.h"

#include <cmath>

#include "base/MathConstants.h"
#include "cad/CadState.h"
#include "cad/DrawingDevice.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

constexpr size_t kLayerNameLength = 32;

// The device primitives go to, or none (no drawing open, or the entities
// of a block that could not be created). Non-finite coordinates are
// counted and skipped so that no file receives them.
TDrawingDevice* Target(Workspace& ws, std::initializer_list<Real> values) {
  TCadState& cad = ws.cad;
  if (!cad.device || cad.skippingBlock) return nullptr;
  for (Real v : values) {
    if (!std::isfinite(v)) {
      ++cad.skippedPrimitives;
      return nullptr;
    }
  }
  return cad.device.get();
}

Real Rad(Real degrees) {
  return degrees * kPi / 180;
}

}  // namespace

void CadLine(Workspace& ws, Real x1, Real y1, Real x2, Real y2) {
  const TCadState& c = ws.cad;
  if (auto* d = Target(ws, {x1, y1, x2, y2})) {
    d->Line(x1 + c.OffsetX, y1 + c.OffsetY, x2 + c.OffsetX, y2 + c.OffsetY);
  }
}

void CadCircle(Workspace& ws, Real cx, Real cy, Real r) {
  const TCadState& c = ws.cad;
  if (auto* d = Target(ws, {cx, cy, r})) d->Circle(cx + c.OffsetX, cy + c.OffsetY, r);
}

void CadArc(Workspace& ws, Real cx, Real cy, Real startAngle, Real endAngle, Real r) {
  if (r == 0) return;
  const TCadState& c = ws.cad;
  if (auto* d = Target(ws, {cx, cy, startAngle, endAngle, r})) {
    d->Arc(cx + c.OffsetX, cy + c.OffsetY, r, startAngle, endAngle);
  }
}

void CadSolid(Workspace& ws, Real x1, Real y1, Real x2, Real y2, Real x3, Real y3, Real x4,
              Real y4) {
  const TCadState& c = ws.cad;
  if (auto* d = Target(ws, {x1, y1, x2, y2, x3, y3, x4, y4})) {
    const Real ox = c.OffsetX;
    const Real oy = c.OffsetY;
    d->Solid(
        {TCadPoint{x1 + ox, y1 + oy}, {x2 + ox, y2 + oy}, {x3 + ox, y3 + oy}, {x4 + ox, y4 + oy}});
  }
}

void CadText(Workspace& ws, const std::string& text, Real x, Real y) {
  if (text.empty()) return;
  const TCadState& c = ws.cad;
  auto* d = Target(ws, {x, y, c.TextHeight, c.TextWidthFactor, c.TextAngle, c.TextOblique});
  if (!d) return;
  // Every device gets left-aligned base-line text: each character counts
  // as wide as the text height times the width factor.
  const Real width = static_cast<Real>(text.size()) * c.TextHeight * c.TextWidthFactor;
  if (c.AlignH == 1) x -= width / 2;
  if (c.AlignH == 2) x -= width;
  if (c.AlignV == 1) y -= c.TextHeight / 2;
  if (c.AlignV == 2) y -= c.TextHeight;
  d->Text(text, x + c.OffsetX, y + c.OffsetY);
}

void CadTextLine(Workspace& ws, const std::string& text) {
  TCadState& c = ws.cad;
  CadText(ws, text, c.PenX, c.PenY);
  c.PenY -= 1.6L * c.TextHeight * c.LineSpacing;
}

void CadSetTextStyle(Workspace& ws, int fontKind, Real angle, Real height, Real width) {
  TCadState& c = ws.cad;
  const Real factor = ws.settings.CadTextWidthFactor;
  c.TextHeight = height;
  c.TextWidthFactor = (width == 0 || height == 0) ? factor * 0.7L : factor * (width / height);
  c.TextAngle = angle;
  c.TextOblique = ws.settings.CadTextAngle;
  c.TextFontKind = fontKind;
  c.TextWidth = width;
  if (c.device) c.device->TextStyleChanged(fontKind, angle, height, width);
}

void CadSetTextAlign(Workspace& ws, int h, int v) {
  ws.cad.AlignH = h;
  ws.cad.AlignV = v;
}

void CadSetLineSpacing(Workspace& ws, Real factor) {
  ws.cad.LineSpacing = factor;
}

void CadSetLayer(Workspace& ws, int n) {
  if (n < 0) n = 0;
  if (n > 31) n = n % 16 + 16;
  TCadState& c = ws.cad;
  c.CurLayerNo = n;
  if (n == 0) {
    c.CurLayerName = "0";
  } else if (n <= 5) {
    c.CurLayerName = ws.settings.LayerNames[static_cast<size_t>(n)].substr(0, kLayerNameLength);
  } else {
    c.CurLayerName = std::to_string(n);
  }
  if (c.device) c.device->LayerChanged();
}

void CadSetScreenLineStyle(Workspace& ws, int style) {
  if (ws.cad.device) ws.cad.device->ScreenLineStyle(style);
}

void CadMoveTo(Workspace& ws, Real x, Real y) {
  ws.cad.PenX = x;
  ws.cad.PenY = y;
}

void CadLineTo(Workspace& ws, Real x, Real y) {
  CadLine(ws, ws.cad.PenX, ws.cad.PenY, x, y);
  CadMoveTo(ws, x, y);
}

void CadRectangle(Workspace& ws, Real x1, Real y1, Real x2, Real y2) {
  CadLine(ws, x1, y1, x1, y2);
  CadLine(ws, x1, y2, x2, y2);
  CadLine(ws, x2, y2, x2, y1);
  CadLine(ws, x2, y1, x1, y1);
}

void CadSetDirection(Workspace& ws, Real degrees) {
  ws.cad.Direction = Rad(degrees);
}

void CadPolarLineTo(Workspace& ws, Real length, Real angleRad) {
  const Real a = ws.cad.Direction + angleRad;
  CadLineTo(ws, ws.cad.PenX + length * std::cos(a), ws.cad.PenY + length * std::sin(a));
}

void CadPolarMoveTo(Workspace& ws, Real length, Real angleRad) {
  const Real a = ws.cad.Direction + angleRad;
  CadMoveTo(ws, ws.cad.PenX + length * std::cos(a), ws.cad.PenY + length * std::sin(a));
}

bool ArcThroughPoints(Workspace& ws, Real x1, Real y1, Real x2, Real y2, Real phi,
                      TArcThroughPoints& arc) {
  const Real half = phi / 2;
  if (!std::isfinite(phi) || std::fabs(std::sin(half)) < 1e-15L) {
    AddError(ws, "Fehler in GetArcCenter (dphi = " + FormatSig(ws.settings, phi) + " ! ");
    return false;
  }
  const Real dx = x2 - x1;
  const Real dy = y2 - y1;
  const Real chord = std::hypot(dx, dy);
  const Real mx = (x1 + x2) / 2;
  const Real my = (y1 + y2) / 2;
  if (chord == 0) {
    AddError(ws, "GetArcCenter l12=0");
    arc = {mx, my, 0, 0, 0};
    return true;
  }
  arc.r = std::fabs(chord / 2 / std::sin(half));
  // Left of p1 -> p2 for a positive angle.
  const Real distance = (chord / 2) / std::tan(half);
  arc.cx = mx - dy / chord * distance;
  arc.cy = my + dx / chord * distance;
  const Real a1 = std::atan2(y1 - arc.cy, x1 - arc.cx) * 180 / kPi;
  const Real a2 = std::atan2(y2 - arc.cy, x2 - arc.cx) * 180 / kPi;
  arc.startAngle = phi >= 0 ? a1 : a2;
  arc.endAngle = phi >= 0 ? a2 : a1;
  return true;
}

void CadBeginPolyline(Workspace& ws, int flags) {
  TCadState& c = ws.cad;
  c.PolyCount = 1;
  c.PrevArcAngle = 0;
  if (c.device && c.device->NativePolylines()) c.device->BeginPolyline(flags);
}

void CadVertex(Workspace& ws, Real x, Real y, Real arcAngle) {
  TCadState& c = ws.cad;
  if (!c.device) return;
  if (c.device->NativePolylines()) {
    if (auto* d = Target(ws, {x, y, arcAngle})) {
      d->Vertex(x + c.OffsetX, y + c.OffsetY, std::tan(arcAngle / 4));
    }
    return;
  }
  if (c.PolyCount == 1) {
    CadMoveTo(ws, x, y);
  } else if (c.PrevArcAngle == 0) {
    CadLineTo(ws, x, y);
  } else {
    TArcThroughPoints arc;
    if (ArcThroughPoints(ws, c.PenX, c.PenY, x, y, c.PrevArcAngle, arc)) {
      CadArc(ws, arc.cx, arc.cy, arc.startAngle, arc.endAngle, arc.r);
    }
    CadMoveTo(ws, x, y);
  }
  c.PrevArcAngle = arcAngle;
  ++c.PolyCount;
}

void CadEndPolyline(Workspace& ws) {
  if (ws.cad.device && ws.cad.device->NativePolylines()) ws.cad.device->EndPolyline();
}

void CadInsert(Workspace& ws, const std::string& block, Real x, Real y, Real rotation, Real xScale,
               Real yScale) {
  if (auto* d = Target(ws, {x, y, rotation, xScale, yScale})) {
    d->Insert(block, x, y, rotation, xScale, yScale);
  }
}

void CadArrow(Workspace& ws, Real x, Real y, Real direction, Real halfAngle, Real headLength,
              Real tailLength) {
  const Real t = Rad(direction);
  const Real a = Rad(halfAngle);
  const Real h = headLength;
  CadSolid(ws, x, y, x + h * std::cos(t + a), y + h * std::sin(t + a), x + h * std::cos(t - a),
           y + h * std::sin(t - a), x + h * std::cos(t), y + h * std::sin(t));
  CadLine(ws, x + tailLength * std::cos(t), y + tailLength * std::sin(t), x, y);
}

void CadArrowHead(Workspace& ws, Real x, Real y, Real direction) {
  const Real size = 3.5L * ws.cad.DimScale;
  CadArrow(ws, x, y, direction, 10, size, size);
}

void CadSetOffset(Workspace& ws, Real x, Real y) {
  ws.cad.OffsetX = x;
  ws.cad.OffsetY = y;
}

void CadSetDimScale(Workspace& ws, Real f) {
  ws.cad.DimScale = f * ws.settings.DimensionSizeFactor;
}

void CadMoveTo3D(Workspace& ws, Real x, Real y, Real z) {
  ws.cad.PenX = x;
  ws.cad.PenY = y;
  ws.cad.PenZ = z;
}

void CadLineTo3D(Workspace& ws, Real x, Real y, Real z) {
  TCadState& c = ws.cad;
  // The screen and the plot file get projected 3D views instead.
  if (c.Device != cdScreen && c.Device != cdPlot) {
    if (auto* d = Target(ws, {c.PenX, c.PenY, c.PenZ, x, y, z})) {
      d->Line3D(c.PenX, c.PenY, c.PenZ, x, y, z);
    }
  }
  CadMoveTo3D(ws, x, y, z);
}

}  // namespace zod9
