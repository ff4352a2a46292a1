#pragma once
// The drawing window without its widget: the display list, the pixel
// viewport, the world window, the zoom rectangle and the scales that map
// world coordinates to pixels, and the arithmetic of zoom, pan and the
// rubber band. The widget replays the list through this mapping.

#include <string>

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
  Real pixelsPerMmX = 0;  // of the page
  Real pixelsPerMmY = 0;
  // Device pixels per screen pixel at scale 1.
  Real unitX = 0;
  Real unitY = 0;
};

// The print parameters of the drawing printout, kept for the run; the print
// dialog proposes and sets them.
struct TDrawingPrintParameters {
  Real scaleX = 1;  // kx
  Real scaleY = 1;  // ky
  int originX = 0;  // mx, mm
  int originY = 0;  // my, mm
  // 1 monochrome, 2 colour; 0 until the print dialog chose one: the
  // configured "Mode d'impression Windows" then applies.
  int colourMode = 0;
};

// The printer the drawing printout goes to, kept for the run.
struct TDrawingPrinter {
  std::string name;  // empty: the system's default printer
  bool landscape = false;
};

// A screen position before rounding to whole pixels.
struct TScreenPoint {
  Real x = 0;
  Real y = 0;
};

// Viewport, world window, zoom rectangle and scales: everything that maps
// world coordinates to screen pixels. The replay of the display list works
// on a copy of it, so painting never changes the window's own state.
class TWindowMapping {
 public:
  // The full viewport in pixels (the configured drawing-area size).
  void SetScreen(int width, int height);
  int ScreenWidth() const { return w_; }
  int ScreenHeight() const { return h_; }

  // Shows the part of the world that the zoom rectangle (viewport pixels) covers.
  void SetScale(Real zx1, Real zy1, Real zx2, Real zy2);
  TPixelPoint ToPixel(Real x, Real y) const;
  // The same position without rounding (the printer maps this one).
  TScreenPoint ToScreen(Real x, Real y) const;
  // A window record met during the replay: the viewport and world window
  // it holds, seen through the current zoom rectangle. An empty world
  // window changes nothing.
  void ReplayWindow(const TPixelRect& viewport, const TWorldRect& world);

  // The zoom rectangle that shows a band drawn over this mapping (screen
  // positions, any direction); false for a band without width or height.
  bool BandZoomRect(Real x1, Real y1, Real x2, Real y2, TZoomRect& zoom) const;

  const TPixelRect& Viewport() const { return viewport_; }
  const TWorldRect& World() const { return world_; }
  const TWorldRect& Shown() const { return shown_; }
  const TZoomRect& Zoom() const { return zoom_; }
  Real ScaleX() const { return sx_; }
  Real ScaleY() const { return sy_; }
  bool KeepAspect() const { return keepAspect_; }

 protected:
  Real AspectRatio() const;

  int w_ = 639;
  int h_ = 479;
  TPixelRect viewport_;
  TWorldRect world_;
  TWorldRect shown_;
  TZoomRect zoom_;
  Real sx_ = 1;
  Real sy_ = 1;
  bool keepAspect_ = false;
};

class TDrawingWindow : public TWindowMapping {
 public:
  TDisplayList list;
  TDrawingPrintParameters printParameters;
  TDrawingPrinter printer;
  // The row of the print-settings table fetched last; 0 = none yet.
  int lastPrintoutRecord = 0;

  // Fractions measured from the lower left corner. False (no scale set) for
  // a world window of zero width or height; the record is appended anyway.
  bool SetWindow(bool keepAspect, bool border, Real fx1, Real fy1, Real fx2, Real fy2,
                 const TWorldRect& world);

  // Window of a new drawing; false for an empty world window.
  bool Header(Real xmin, Real ymin, Real xmax, Real ymax);
  void SaveLimit() { savedWorld_ = world_; }
  bool RestoreLimit();
  void SaveViewPort() { savedViewport_ = viewport_; }
  void RetrieveViewPort() { viewport_ = savedViewport_; }
  void ResetZoom();
  void ReSetWindow();
  // Back to the drawing's own window, keeping the zoom rectangle.
  void Regen();

  // Zoom and pan factors are the configured "Zoom" and "Panorama".
  void ProcessKey(TDrawingKey key, Real zoomFactor, Real panFraction);
  // The rubber band from (x1, y1) to (x2, y2) in client pixels, in any
  // direction. False (nothing changed) for a band without width or height.
  bool RubberBandZoom(int x1, int y1, int x2, int y2, int clientWidth, int clientHeight);
  // The same with the band's corners given as screen positions over the
  // mapping the picture was drawn with (the replay's, which may differ from
  // this window's own after a reset to the unit window).
  bool RubberBandZoomScreen(const TWindowMapping& drawn, Real x1, Real y1, Real x2, Real y2);

  // A screen position (before rounding) on the printer page.
  TPixelPoint PrinterPoint(Real x, Real y, const TPrintMapping& print) const;
  // A length (radius, text size) on the printer page, across and up.
  Real PrinterLength(Real length, const TPrintMapping& print) const;
  Real PrinterLengthY(Real length, const TPrintMapping& print) const;
  // The printer mapping of a page with the current print parameters: a
  // drawing to scale prints at the print scale in millimetres per drawing
  // unit, a diagram fills the page width at scale 1.
  TPrintMapping PrintMapping(Real pageWidth, Real pageHeight, Real pixelsPerMmX,
                             Real pixelsPerMmY) const;
  // The same for a page 210 mm wide.
  TPrintMapping PrintMapping(Real pageWidth, Real pageHeight) const;

  const TWorldRect& Limit() const { return savedWorld_; }
  Real TextSizeFactor() const { return textSizeFactor_; }
  // Counts the repaints the engine asked for.
  int repaintRequests = 0;

 private:
  TPixelRect savedViewport_;
  TWorldRect savedWorld_;
  Real textSizeFactor_ = 1;
};

}  // namespace zod9
