/*
 * Draws primitives in user coordinates on the open device. Each call passes its values through
 * Target, which refuses them when no device is open, a refused block is being skipped or a value
 * is not finite. Accepted calls add the current offset and forward to the device. Text style,
 * alignment, layer, pen position and direction live in tg.cad and are read by later calls.
 * Polylines go natively to devices that support them; otherwise they are broken into lines and
 * arcs from the pen position and the previous vertex's arc angle.
 */
#include "cad/CadPrimitives.h"

#include <cmath>

#include "base/MathConstants.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "cad/DrawingDevice.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

constexpr size_t kLayerNameLength = 32;

// The device primitives go to, or none (no drawing open, or the entities
// of a block that could not be created). Non-finite coordinates are
// counted and skipped so that no file receives them.
TDrawingDevice* Target(const TCadTarget& tg, std::initializer_list<Real> values) {
  TCadState& cad = tg.cad;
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

void CadLine(const TCadTarget& tg, Real x1, Real y1, Real x2, Real y2) {
  const TCadState& c = tg.cad;
  if (auto* d = Target(tg, {x1, y1, x2, y2})) {
    d->Line(x1 + c.OffsetX, y1 + c.OffsetY, x2 + c.OffsetX, y2 + c.OffsetY);
  }
}

void CadCircle(const TCadTarget& tg, Real cx, Real cy, Real r) {
  const TCadState& c = tg.cad;
  if (auto* d = Target(tg, {cx, cy, r})) d->Circle(cx + c.OffsetX, cy + c.OffsetY, r);
}

void CadArc(const TCadTarget& tg, Real cx, Real cy, Real startAngle, Real endAngle, Real r) {
  // A zero radius is dropped without being counted as skipped.
  if (r == 0) return;
  const TCadState& c = tg.cad;
  if (auto* d = Target(tg, {cx, cy, startAngle, endAngle, r})) {
    d->Arc(cx + c.OffsetX, cy + c.OffsetY, r, startAngle, endAngle);
  }
}

void CadSolid(const TCadTarget& tg, Real x1, Real y1, Real x2, Real y2, Real x3, Real y3, Real x4,
              Real y4) {
  const TCadState& c = tg.cad;
  if (auto* d = Target(tg, {x1, y1, x2, y2, x3, y3, x4, y4})) {
    const Real ox = c.OffsetX;
    const Real oy = c.OffsetY;
    d->Solid(
        {TCadPoint{x1 + ox, y1 + oy}, {x2 + ox, y2 + oy}, {x3 + ox, y3 + oy}, {x4 + ox, y4 + oy}});
  }
}

Real CadTextWidth(const TCadState& c, const std::string& text) {
  // Example: 10 characters at height 2.5 and factor 0.7 give an estimated width of 17.5.
  return static_cast<Real>(text.size()) * c.TextHeight * c.TextWidthFactor;
}

void CadText(const TCadTarget& tg, const std::string& text, Real x, Real y) {
  if (text.empty()) return;
  const TCadState& c = tg.cad;
  auto* d = Target(tg, {x, y, c.TextHeight, c.TextWidthFactor, c.TextAngle, c.TextOblique});
  if (!d) return;
  // Every device gets left-aligned base-line text.
  const Real width = CadTextWidth(c, text);
  // Example: width 17.5 centred at x = 50 starts at 41.25.
  if (c.AlignH == 1) x -= width / 2;
  if (c.AlignH == 2) x -= width;
  if (c.AlignV == 1) y -= c.TextHeight / 2;
  if (c.AlignV == 2) y -= c.TextHeight;
  d->Text(text, x + c.OffsetX, y + c.OffsetY);
}

void CadTextLine(const TCadTarget& tg, const std::string& text) {
  TCadState& c = tg.cad;
  CadText(tg, text, c.PenX, c.PenY);
  // Example: height 2.5 and spacing 1 move the pen down by 4.
  c.PenY -= 1.6L * c.TextHeight * c.LineSpacing;
}

void CadSetTextStyle(const TCadTarget& tg, int fontKind, Real angle, Real height, Real width) {
  TCadState& c = tg.cad;
  const Real factor = tg.settings.CadTextWidthFactor;
  c.TextHeight = height;
  // Example: height 3.5, width 2.5 and a settings factor of 1 give 0.714. A zero width or height
  // falls back to 0.7 times the settings factor.
  c.TextWidthFactor = (width == 0 || height == 0) ? factor * 0.7L : factor * (width / height);
  c.TextAngle = angle;
  c.TextOblique = tg.settings.CadTextAngle;
  c.TextFontKind = fontKind;
  c.TextWidth = width;
  // The device receives the raw width and height, not the derived factor.
  if (c.device) c.device->TextStyleChanged(fontKind, angle, height, width);
}

void CadSetTextAlign(const TCadTarget& tg, int h, int v) {
  tg.cad.AlignH = h;
  tg.cad.AlignV = v;
}

void CadSetLineSpacing(const TCadTarget& tg, Real factor) {
  tg.cad.LineSpacing = factor;
}

void CadSetLayer(const TCadTarget& tg, int n) {
  // Negative layers become 0, and numbers above 31 fold into 16..31, so 40 becomes 24. Layers 1 to
  // 5 take their names from the settings, cut to 32 characters; all others are named by their
  // number.
  if (n < 0) n = 0;
  if (n > 31) n = n % 16 + 16;
  TCadState& c = tg.cad;
  c.CurLayerNo = n;
  if (n == 0) {
    c.CurLayerName = "0";
  } else if (n <= 5) {
    c.CurLayerName = tg.settings.LayerNames[static_cast<size_t>(n)].substr(0, kLayerNameLength);
  } else {
    c.CurLayerName = std::to_string(n);
  }
  if (c.device) c.device->LayerChanged();
}

void CadSetScreenLineStyle(const TCadTarget& tg, int style) {
  if (tg.cad.device) tg.cad.device->ScreenLineStyle(style);
}

void CadMoveTo(const TCadTarget& tg, Real x, Real y) {
  tg.cad.PenX = x;
  tg.cad.PenY = y;
}

void CadLineTo(const TCadTarget& tg, Real x, Real y) {
  CadLine(tg, tg.cad.PenX, tg.cad.PenY, x, y);
  CadMoveTo(tg, x, y);
}

void CadRectangle(const TCadTarget& tg, Real x1, Real y1, Real x2, Real y2) {
  CadLine(tg, x1, y1, x1, y2);
  CadLine(tg, x1, y2, x2, y2);
  CadLine(tg, x2, y2, x2, y1);
  CadLine(tg, x2, y1, x1, y1);
}

void CadSetDirection(const TCadTarget& tg, Real degrees) {
  // Direction is kept in radians; the polar calls add their own angle, also in radians.
  tg.cad.Direction = Rad(degrees);
}

void CadPolarLineTo(const TCadTarget& tg, Real length, Real angleRad) {
  const Real a = tg.cad.Direction + angleRad;
  CadLineTo(tg, tg.cad.PenX + length * std::cos(a), tg.cad.PenY + length * std::sin(a));
}

void CadPolarMoveTo(const TCadTarget& tg, Real length, Real angleRad) {
  const Real a = tg.cad.Direction + angleRad;
  CadMoveTo(tg, tg.cad.PenX + length * std::cos(a), tg.cad.PenY + length * std::sin(a));
}

bool ArcThroughPoints(const TCadTarget& tg, Real x1, Real y1, Real x2, Real y2, Real phi,
                      TArcThroughPoints& arc) {
  const Real half = phi / 2;
  // phi is in radians. A zero angle has no arc through two points, since the radius chord / (2
  // sin(phi/2)) would be infinite.
  if (!std::isfinite(phi) || std::fabs(std::sin(half)) < 1e-15L) {
    AddError(tg.io.messages,
             "Fehler in GetArcCenter (dphi = " + FormatSig(tg.settings, phi) + " ! ");
    return false;
  }
  const Real dx = x2 - x1;
  const Real dy = y2 - y1;
  const Real chord = std::hypot(dx, dy);
  const Real mx = (x1 + x2) / 2;
  const Real my = (y1 + y2) / 2;
  // Coincident points give a zero radius at their midpoint, which CadArc then skips.
  if (chord == 0) {
    AddError(tg.io.messages, "GetArcCenter l12=0");
    arc = {mx, my, 0, 0, 0};
    return true;
  }
  // Example: (0,0) to (2,0) with phi = pi gives half = pi/2, r = 1, a distance of about 0, centre
  // (1,0), a1 = 180 and a2 = 0.
  arc.r = std::fabs(chord / 2 / std::sin(half));
  // Left of p1 -> p2 for a positive angle.
  const Real distance = (chord / 2) / std::tan(half);
  arc.cx = mx - dy / chord * distance;
  arc.cy = my + dx / chord * distance;
  const Real a1 = std::atan2(y1 - arc.cy, x1 - arc.cx) * 180 / kPi;
  const Real a2 = std::atan2(y2 - arc.cy, x2 - arc.cx) * 180 / kPi;
  // A negative angle swaps start and end, so the arc starts at the second point's angle.
  arc.startAngle = phi >= 0 ? a1 : a2;
  arc.endAngle = phi >= 0 ? a2 : a1;
  return true;
}

void CadBeginPolyline(const TCadTarget& tg, int flags) {
  TCadState& c = tg.cad;
  // PolyCount 1 marks the next vertex as the first.
  c.PolyCount = 1;
  c.PrevArcAngle = 0;
  if (c.device && c.device->NativePolylines()) c.device->BeginPolyline(flags);
}

void CadVertex(const TCadTarget& tg, Real x, Real y, Real arcAngle) {
  TCadState& c = tg.cad;
  if (!c.device) return;
  if (c.device->NativePolylines()) {
    if (auto* d = Target(tg, {x, y, arcAngle})) {
      // The angle is sent as the DXF bulge tan(angle/4); a half circle, pi, gives 1.
      d->Vertex(x + c.OffsetX, y + c.OffsetY, std::tan(arcAngle / 4));
    }
    return;
  }
  // The arc angle given with a vertex bends the segment that leaves it. Each vertex after the
  // first therefore draws the segment from the pen using the previous angle.
  if (c.PolyCount == 1) {
    CadMoveTo(tg, x, y);
  } else if (c.PrevArcAngle == 0) {
    CadLineTo(tg, x, y);
  } else {
    TArcThroughPoints arc;
    if (ArcThroughPoints(tg, c.PenX, c.PenY, x, y, c.PrevArcAngle, arc)) {
      CadArc(tg, arc.cx, arc.cy, arc.startAngle, arc.endAngle, arc.r);
    }
    // The pen moves on even when the arc could not be computed.
    CadMoveTo(tg, x, y);
  }
  c.PrevArcAngle = arcAngle;
  ++c.PolyCount;
}

void CadEndPolyline(const TCadTarget& tg) {
  if (tg.cad.device && tg.cad.device->NativePolylines()) tg.cad.device->EndPolyline();
}

void CadInsert(const TCadTarget& tg, const std::string& block, Real x, Real y, Real rotation,
               Real xScale, Real yScale) {
  if (auto* d = Target(tg, {x, y, rotation, xScale, yScale})) {
    // The insert point goes to the device as given, without the offset.
    d->Insert(block, x, y, rotation, xScale, yScale);
  }
}

void CadArrow(const TCadTarget& tg, Real x, Real y, Real direction, Real halfAngle, Real headLength,
              Real tailLength) {
  const Real t = Rad(direction);
  const Real a = Rad(halfAngle);
  const Real h = headLength;
  // The tip is at (x, y), and the head's sides spread by halfAngle around direction over
  // headLength, so an arrow of direction 0 points towards -x. The tail runs from tailLength along
  // direction back to the tip.
  CadSolid(tg, x, y, x + h * std::cos(t + a), y + h * std::sin(t + a), x + h * std::cos(t - a),
           y + h * std::sin(t - a), x + h * std::cos(t), y + h * std::sin(t));
  CadLine(tg, x + tailLength * std::cos(t), y + tailLength * std::sin(t), x, y);
}

void CadArrowHead(const TCadTarget& tg, Real x, Real y, Real direction) {
  // Head and tail are 3.5 times the dimension scale, with a half angle of 10 degrees.
  const Real size = 3.5L * tg.cad.DimScale;
  CadArrow(tg, x, y, direction, 10, size, size);
}

void CadSetOffset(const TCadTarget& tg, Real x, Real y) {
  tg.cad.OffsetX = x;
  tg.cad.OffsetY = y;
}

void CadSetDimScale(const TCadTarget& tg, Real f) {
  // The factor multiplies the configured size factor; CadOpen starts from the size factor alone.
  tg.cad.DimScale = f * tg.settings.DimensionSizeFactor;
}

void CadMoveTo3D(const TCadTarget& tg, Real x, Real y, Real z) {
  tg.cad.PenX = x;
  tg.cad.PenY = y;
  tg.cad.PenZ = z;
}

void CadLineTo3D(const TCadTarget& tg, Real x, Real y, Real z) {
  TCadState& c = tg.cad;
  // The screen and the plot file get projected 3D views instead.
  if (c.Device != cdScreen && c.Device != cdPlot) {
    if (auto* d = Target(tg, {c.PenX, c.PenY, c.PenZ, x, y, z})) {
      d->Line3D(c.PenX, c.PenY, c.PenZ, x, y, z);
    }
  }
  // The pen moves even when nothing was drawn.
  CadMoveTo3D(tg, x, y, z);
}

}  // namespace zod9
