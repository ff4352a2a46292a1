/*
 * Maps world coordinates to pixels of a viewport through a zoom rectangle. SetWindow derives the
 * pixel viewport from fractions of the screen and appends a window record to the display list.
 * When the world window has extent, it sets the scale over the whole viewport. SetScale turns a
 * zoom rectangle given in viewport pixels into the shown world rectangle and the scales sx_ and
 * sy_. When the aspect ratio is kept, it makes the two scales equal and widens the shown area
 * around its centre. ToPixel and ToScreen apply the mapping with y rising upwards from the
 * viewport's bottom row. Keys and the rubber band compute a new zoom rectangle, pass it to
 * SetScale and count a repaint request. PrintMapping derives printer units from the same scales.
 */
#include "cad/DrawingWindowMapping.h"

#include <algorithm>
#include <cmath>

namespace zod9 {

namespace {
int RoundInt(Real v) {
  // Rounds half away from zero to the nearest int.
  return static_cast<int>(std::lround(static_cast<double>(v)));
}
// Held within 2^53 pixels, far beyond any page: a huge scale typed in the
// print dialog must not overflow the sums of the printer mapping.
long long RoundLong(Real v) {
  // 2^53 is the largest magnitude at which a double still holds every integer.
  constexpr Real kLimit = 9007199254740992.0L;
  // Non-finite results map to pixel 0, so llround is never given a NaN or infinity.
  return std::isfinite(v) ? std::llround(static_cast<double>(std::clamp(v, -kLimit, kLimit))) : 0;
}
}  // namespace

void TWindowMapping::SetScreen(int width, int height) {
  // Both sizes are kept at 1 or more, so AspectRatio never divides by zero.
  w_ = std::max(width, 1);
  h_ = std::max(height, 1);
}

Real TWindowMapping::AspectRatio() const {
  // With the default 639 x 479 screen this is about 1.0005.
  return 0.75L * w_ / h_;
}

bool TDrawingWindow::SetWindow(bool keepAspect, bool border, Real fx1, Real fy1, Real fx2, Real fy2,
                               const TWorldRect& world) {
  // The fractions are measured from the lower left corner, so fy2 (the upper edge) gives the top
  // row. The full screen 0,0,1,1 on 639 x 479 gives {0, 0, 639, 479}, and with a border {1, 1,
  // 638, 478}.
  TPixelRect v{RoundInt(fx1 * w_), RoundInt((1 - fy2) * h_), RoundInt(fx2 * w_),
               RoundInt((1 - fy1) * h_)};
  if (border) {
    ++v.left;
    ++v.top;
    --v.right;
    --v.bottom;
  }
  viewport_ = v;
  // The record is appended before the empty-window test, so a replay meets the window record even
  // when no scale is set here.
  list.SetWindow(v.left, v.top, v.right, v.bottom, world.xmin, world.ymin, world.xmax, world.ymax);
  world_ = world;
  keepAspect_ = keepAspect;
  // With a zero-width or zero-height world window the previous scales and zoom rectangle stay in
  // force.
  if (world.xmax == world.xmin || world.ymax == world.ymin) return false;
  SetScale(v.left, v.top, v.right, v.bottom);
  return true;
}

void TWindowMapping::SetScale(Real zx1, Real zy1, Real zx2, Real zy2) {
  // A degenerate zoom rectangle or viewport leaves every earlier setting unchanged.
  if (zx1 == zx2 || zy1 == zy2) return;
  const TPixelRect& v = viewport_;
  if (v.right == v.left || v.bottom == v.top) return;
  zoom_ = {zx1, zy1, zx2, zy2};
  const Real wx = world_.xmax - world_.xmin;
  const Real wy = world_.ymax - world_.ymin;
  const Real pw = v.right - v.left;
  const Real ph = v.bottom - v.top;
  // Zoom columns map linearly onto world x, and zoom rows counted from the viewport top map onto
  // world y starting at ymin. Example: viewport columns 0..100, world x 0..10 and zoom columns
  // 25..75 give shown x 2.5..7.5 and sx_ = 100 / 5 = 20.
  shown_.xmin = world_.xmin + (zx1 - v.left) / pw * wx;
  shown_.xmax = world_.xmin + (zx2 - v.left) / pw * wx;
  shown_.ymin = world_.ymin + (zy1 - v.top) / ph * wy;
  shown_.ymax = world_.ymin + (zy2 - v.top) / ph * wy;
  // This guards against a zoom rectangle so small that the shown extent rounds to zero, which
  // would make the scale infinite.
  if (shown_.xmax == shown_.xmin || shown_.ymax == shown_.ymin) return;
  sx_ = pw / (shown_.xmax - shown_.xmin);
  sy_ = ph / (shown_.ymax - shown_.ymin);
  if (keepAspect_ && sx_ > 0 && sy_ > 0) {
    // Screen pixels are square: one drawing unit is as long across as up,
    // whatever the proportions of the drawing area. The drawing keeps its
    // place in the middle of the zoom rectangle.
    sx_ = sy_ = std::min(sx_, sy_);
    // Example: a 200 x 100 pixel viewport showing 0..10 both ways gives sx_ = 20 and sy_ = 10.
    // Both become 10, halfX becomes 200 / 2 / 10 = 10, and the shown x range becomes -5..15 while
    // y stays 0..10.
    const Real cx = (shown_.xmin + shown_.xmax) / 2;
    const Real cy = (shown_.ymin + shown_.ymax) / 2;
    const Real halfX = pw / 2 / sx_;
    const Real halfY = ph / 2 / sy_;
    shown_ = {cx - halfX, cy - halfY, cx + halfX, cy + halfY};
  }
}

TPixelPoint TWindowMapping::ToPixel(Real x, Real y) const {
  // Rows are counted down from viewport.bottom, so shown ymin lands on the bottom row.
  return {viewport_.left + RoundLong((x - shown_.xmin) * sx_),
          viewport_.bottom - RoundLong((y - shown_.ymin) * sy_)};
}

TScreenPoint TWindowMapping::ToScreen(Real x, Real y) const {
  return {viewport_.left + (x - shown_.xmin) * sx_, viewport_.bottom - (y - shown_.ymin) * sy_};
}

void TWindowMapping::ReplayWindow(const TPixelRect& v, const TWorldRect& world) {
  // An empty world window leaves the viewport untouched as well.
  if (world.xmax == world.xmin || world.ymax == world.ymin) return;
  viewport_ = v;
  world_ = world;
  // While no zoom rectangle has been set (all zero), the whole viewport is shown. Otherwise the
  // current rectangle is kept, and the replayed window is seen through it.
  if (zoom_.x1 == zoom_.x2 || zoom_.y1 == zoom_.y2) {
    SetScale(v.left, v.top, v.right, v.bottom);
  } else {
    SetScale(zoom_.x1, zoom_.y1, zoom_.x2, zoom_.y2);
  }
}

bool TDrawingWindow::Header(Real xmin, Real ymin, Real xmax, Real ymax) {
  // Compares the world window with a 640 x 480 area. A world window of 640 x 480 gives a factor of
  // AspectRatio(), and an empty one gives 1.
  textSizeFactor_ = (xmax != xmin && ymax != ymin)
                        ? AspectRatio() * 640 / (xmax - xmin) / (480 / (ymax - ymin))
                        : 1;
  // A new drawing keeps its aspect ratio and gets a one-pixel border on the full screen.
  const bool ok = SetWindow(true, true, 0, 0, 1, 1, {xmin, ymin, xmax, ymax});
  // SetLineStyle appends only when the style differs from the remembered one, so after a Clear a
  // solid-line record always follows the window record.
  list.SetLineStyle(0);
  // The world window is remembered so that RestoreLimit and Regen can return to it.
  SaveLimit();
  return ok;
}

bool TDrawingWindow::RestoreLimit() {
  return SetWindow(keepAspect_, true, 0, 0, 1, 1, savedWorld_);
}

void TDrawingWindow::ResetZoom() {
  SetScale(viewport_.left, viewport_.top, viewport_.right, viewport_.bottom);
}

void TDrawingWindow::ReSetWindow() {
  // Falls back to the unit world window without a border, then shows the whole viewport.
  SetWindow(keepAspect_, false, 0, 0, 1, 1, {0, 0, 1, 1});
  ResetZoom();
}

void TDrawingWindow::Regen() {
  // The copy is needed because RestoreLimit sets the scale over the whole viewport, which
  // overwrites zoom_.
  const TZoomRect zoom = zoom_;
  RestoreLimit();
  ResetZoom();
  // If the saved rectangle was degenerate, SetScale ignores it and the whole viewport stays shown.
  SetScale(zoom.x1, zoom.y1, zoom.x2, zoom.y2);
  ++repaintRequests;
}

void TDrawingWindow::ProcessKey(TDrawingKey key, Real zoomFactor, Real panFraction) {
  TZoomRect z = zoom_;
  const Real width = z.x2 - z.x1;
  const Real height = z.y2 - z.y1;
  // The zoom rectangle's upper pixel row maps to the lower world edge, so
  // showing more of the top means moving the rectangle to larger rows.
  auto panY = [&](Real fraction) {
    z.y1 += fraction * height;
    z.y2 += fraction * height;
  };
  switch (key) {
    case TDrawingKey::Escape:
    case TDrawingKey::F5:
      ResetZoom();
      ++repaintRequests;
      return;
    case TDrawingKey::Left:
    case TDrawingKey::Right: {
      // Panning moves the rectangle by a fraction of its own width, so the distance moved in the
      // world shrinks as the zoom grows.
      const Real d = (key == TDrawingKey::Left ? -panFraction : panFraction) * width;
      z.x1 += d;
      z.x2 += d;
      break;
    }
    case TDrawingKey::Up:
      panY(panFraction);
      break;
    case TDrawingKey::Down:
      panY(-panFraction);
      break;
    case TDrawingKey::PageUp:
      // PageUp and PageDown pan five times as far as the arrow keys.
      panY(5 * panFraction);
      break;
    case TDrawingKey::PageDown:
      panY(-5 * panFraction);
      break;
    case TDrawingKey::Plus:
    case TDrawingKey::Minus: {
      // A non-positive factor becomes 1, so Plus and Minus then leave the size unchanged.
      if (zoomFactor <= 0) zoomFactor = 1;
      // Plus shrinks the rectangle around its centre and Minus grows it. With factor 2, a width of
      // 100 becomes 50 or 200.
      const Real f = key == TDrawingKey::Plus ? 1 / zoomFactor : zoomFactor;
      const Real cx = (z.x1 + z.x2) / 2;
      const Real cy = (z.y1 + z.y2) / 2;
      z = {cx - width / 2 * f, cy - height / 2 * f, cx + width / 2 * f, cy + height / 2 * f};
      break;
    }
  }
  // SetScale ignores a degenerate result, but the repaint is still counted.
  SetScale(z.x1, z.y1, z.x2, z.y2);
  ++repaintRequests;
}

bool TDrawingWindow::RubberBandZoom(int x1, int y1, int x2, int y2, int clientWidth,
                                    int clientHeight) {
  if (x1 == x2 || y1 == y2 || clientWidth <= 0 || clientHeight <= 0) return false;
  const TPixelRect& v = viewport_;
  // Client pixels -> viewport pixels.
  auto screenX = [&](int cx) {
    // Client pixels are scaled onto the viewport. With a client width of 800 and viewport columns
    // 0..639, client column 400 becomes 319.5.
    return v.left + static_cast<Real>(cx) * (v.right - v.left) / clientWidth;
  };
  auto screenY = [&](int cy) {
    return v.top + static_cast<Real>(cy) * (v.bottom - v.top) / clientHeight;
  };
  return RubberBandZoomScreen(*this, screenX(x1), screenY(y1), screenX(x2), screenY(y2));
}

bool TWindowMapping::BandZoomRect(Real x1, Real y1, Real x2, Real y2, TZoomRect& zoom) const {
  if (x1 == x2 || y1 == y2) return false;
  const TPixelRect& v = viewport_;
  // Without a scale the screen position cannot be inverted, so nothing is changed.
  if (v.right == v.left || v.bottom == v.top || sx_ == 0 || sy_ == 0) return false;
  const Real wx = world_.xmax - world_.xmin;
  const Real wy = world_.ymax - world_.ymin;
  if (wx == 0 || wy == 0) return false;
  // Screen pixels -> world (the inverse of the current mapping, which also
  // covers the aspect correction) -> zoom rectangle.
  auto worldX = [&](Real px) { return shown_.xmin + (px - v.left) / sx_; };
  auto worldY = [&](Real py) { return shown_.ymin + (v.bottom - py) / sy_; };
  // Ordering the corners makes the band's drawing direction irrelevant.
  const Real wx1 = std::min(worldX(x1), worldX(x2));
  const Real wx2 = std::max(worldX(x1), worldX(x2));
  const Real wy1 = std::min(worldY(y1), worldY(y2));
  const Real wy2 = std::max(worldY(y1), worldY(y2));
  // Maps back through the full world window with the same formulas SetScale uses, so SetScale
  // turns the result into exactly the shown area the band covered.
  auto zoomX = [&](Real x) { return v.left + (x - world_.xmin) / wx * (v.right - v.left); };
  auto zoomY = [&](Real y) { return v.top + (y - world_.ymin) / wy * (v.bottom - v.top); };
  zoom = {zoomX(wx1), zoomY(wy1), zoomX(wx2), zoomY(wy2)};
  return true;
}

bool TDrawingWindow::RubberBandZoomScreen(const TWindowMapping& drawn, Real x1, Real y1, Real x2,
                                          Real y2) {
  TZoomRect zoom;
  // The band is read through the mapping the picture was drawn with, but the new zoom rectangle is
  // applied to this window.
  if (!drawn.BandZoomRect(x1, y1, x2, y2, zoom)) return false;
  SetScale(zoom.x1, zoom.y1, zoom.x2, zoom.y2);
  ++repaintRequests;
  return true;
}

TPixelPoint TDrawingWindow::PrinterPoint(Real x, Real y, const TPrintMapping& p) const {
  // The page origin in millimetres is turned into device pixels. Each rounded part is clamped by
  // RoundLong, so a huge scale cannot overflow the sum.
  return {RoundLong(p.pixelsPerMmX * p.originX) + RoundLong(x * p.unitX * p.scaleX),
          RoundLong(p.pixelsPerMmY * p.originY) + RoundLong(y * p.unitY * p.scaleY)};
}

Real TDrawingWindow::PrinterLength(Real length, const TPrintMapping& p) const {
  return length * p.unitX * p.scaleX;
}

Real TDrawingWindow::PrinterLengthY(Real length, const TPrintMapping& p) const {
  return length * p.unitY * p.scaleY;
}

TPrintMapping TDrawingWindow::PrintMapping(Real pageWidth, Real pageHeight) const {
  // Without the device's resolution the page is taken as 210 mm wide.
  return PrintMapping(pageWidth, pageHeight, pageWidth / 210, pageWidth / 210);
}

TPrintMapping TDrawingWindow::PrintMapping(Real pageWidth, Real pageHeight, Real pixelsPerMmX,
                                           Real pixelsPerMmY) const {
  const TDrawingPrintParameters& p = printParameters;
  TPrintMapping m{pageWidth, pageHeight, static_cast<Real>(p.originX), static_cast<Real>(p.originY),
                  p.scaleX,  p.scaleY};
  m.pixelsPerMmX = pixelsPerMmX;
  m.pixelsPerMmY = pixelsPerMmY;
  if (keepAspect_ && sx_ > 0 && sy_ > 0) {
    // A drawing to scale: at scale 1 one drawing unit (mm) is one millimetre of paper.
    m.unitX = pixelsPerMmX / sx_;
    m.unitY = pixelsPerMmY / sy_;
  } else {
    // A diagram: the drawing area's width fills the page width at scale 1,
    // with the same length per pixel up as across.
    m.unitX = w_ > 0 ? pageWidth / w_ : 0;
    // Scaling by the ratio of the two resolutions makes a screen pixel equally long on paper in
    // both directions. An unknown x resolution keeps unitY equal to unitX.
    m.unitY = pixelsPerMmX > 0 ? m.unitX * pixelsPerMmY / pixelsPerMmX : m.unitX;
  }
  return m;
}

}  // namespace zod9
