#pragma once
// The drawing window without its widget: the display list, the pixel
// viewport, the world window, the zoom rectangle and the scales that map
// world coordinates to pixels, and the arithmetic of zoom, pan and the
// rubber band. The widget replays the list through this mapping.

#include "cad/DisplayList.h"

namespace zod9 {

struct TPixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct TWorldRect {
  Real xmin = 0;
  Real ymin = 0;
  Real xmax = 1;
  Real ymax = 1;
};

struct TZoomRect {
  Real x1 = 0;
  Real y1 = 0;
  Real x2 = 0;
  Real y2 = 0;
};

struct TPixelPoint {
  long long x = 0;
  long long y = 0;
};

enum class TDrawingKey { Escape, F5, Left, Right, Up, Down, PageUp, PageDown, Plus, Minus };

// Print page and print settings for the printer mapping.
struct TPrintMapping {
  Real pageWidth = 0;   // PW, device pixels
  Real pageHeight = 0;  // PH, device pixels
  Real originX = 0;     // mm
  Real originY = 0;     // mm
  Real scaleX = 1;
  Real scaleY = 1;
};

class TDrawingWindow {
 public:
  TDisplayList list;

  // The full viewport in pixels (the configured drawing-area size).
  void SetScreen(int width, int height);
  int ScreenWidth() const { return w_; }
  int ScreenHeight() const { return h_; }

  // Fractions measured from the lower left corner. False (no scale set) for
  // a world window of zero width or height; the record is appended anyway.
  bool SetWindow(bool keepAspect, bool border, Real fx1, Real fy1, Real fx2, Real fy2,
                 const TWorldRect& world);
  // Shows the part of the world that the zoom rectangle (viewport pixels) covers.
  void SetScale(Real zx1, Real zy1, Real zx2, Real zy2);
  TPixelPoint ToPixel(Real x, Real y) const;

  // Window of a new drawing; false for an empty world window.
  bool Header(Real xmin, Real ymin, Real xmax, Real ymax);
  void SaveLimit() { savedWorld_ = world_; }
  bool RestoreLimit();
  void SaveViewPort() { savedViewport_ = viewport_; }
  void RetrieveViewPort() { viewport_ = savedViewport_; }
  void ResetZoom();
  void ReSetWindow();

  // Zoom and pan factors are the configured "Zoom" and "Panorama".
  void ProcessKey(TDrawingKey key, Real zoomFactor, Real panFraction);
  // The rubber band from (x1, y1) to (x2, y2) in client pixels, in any
  // direction. False (nothing changed) for a band without width or height.
  bool RubberBandZoom(int x1, int y1, int x2, int y2, int clientWidth, int clientHeight);

  // A screen position (before rounding) on the printer page.
  TPixelPoint PrinterPoint(Real x, Real y, const TPrintMapping& print) const;
  // A length (radius, text size) on the printer page.
  Real PrinterLength(Real length, const TPrintMapping& print) const;

  const TPixelRect& Viewport() const { return viewport_; }
  const TWorldRect& World() const { return world_; }
  const TWorldRect& Shown() const { return shown_; }
  const TZoomRect& Zoom() const { return zoom_; }
  Real ScaleX() const { return sx_; }
  Real ScaleY() const { return sy_; }
  bool KeepAspect() const { return keepAspect_; }
  Real TextSizeFactor() const { return textSizeFactor_; }
  // Counts the repaints the engine asked for.
  int repaintRequests = 0;

 private:
  Real AspectRatio() const;

  int w_ = 639;
  int h_ = 479;
  TPixelRect viewport_;
  TPixelRect savedViewport_;
  TWorldRect world_;
  TWorldRect savedWorld_;
  TWorldRect shown_;
  TZoomRect zoom_;
  Real sx_ = 1;
  Real sy_ = 1;
  bool keepAspect_ = false;
  Real textSizeFactor_ = 1;
};

}  // namespace zod9
