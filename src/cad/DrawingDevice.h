#pragma once
// One output device of the drawing operations. The operations have already
// applied offsets, text alignment and layer folding; a device only turns
// them into its own form. Text arrives in code page 850; each device
// converts it as its readers expect.

#include <array>
#include <string>

#include "base/NumberFormat.h"

namespace zod9 {

struct TCadLimits;

struct TCadPoint {
  Real x = 0;
  Real y = 0;
};

class TDrawingDevice {
 public:
  virtual ~TDrawingDevice() = default;

  virtual void Limits(const TCadLimits& limits) = 0;
  virtual void Tables(int /*layerSet*/) {}
  virtual void BeginBlocks() {}
  // Ends the blocks section, and the entity section after drawing.
  virtual void EndSection() {}
  // False when the block cannot be defined (its entities are then skipped).
  virtual bool BeginBlock(const std::string& /*name*/) { return true; }
  virtual void EndBlock() {}
  virtual void BeginEntities() {}
  // The current layer of the drawing state changed.
  virtual void LayerChanged() {}
  virtual void TextStyleChanged(int /*fontKind*/, Real /*angle*/, Real /*height*/, Real /*width*/) {
  }
  virtual void ScreenLineStyle(int /*style*/) {}

  virtual void Line(Real x1, Real y1, Real x2, Real y2) = 0;
  virtual void Line3D(Real /*x1*/, Real /*y1*/, Real /*z1*/, Real /*x2*/, Real /*y2*/,
                      Real /*z2*/) {}
  virtual void Circle(Real cx, Real cy, Real r) = 0;
  virtual void Arc(Real cx, Real cy, Real r, Real startAngle, Real endAngle) = 0;
  virtual void Solid(const std::array<TCadPoint, 4>& corners) = 0;
  // Left-aligned, base-line text in the current text style.
  virtual void Text(const std::string& text, Real x, Real y) = 0;
  virtual void Insert(const std::string& block, Real x, Real y, Real rotation, Real xScale,
                      Real yScale) = 0;

  // Devices without polylines of their own get them emulated by lines and arcs.
  virtual bool NativePolylines() const { return false; }
  virtual void BeginPolyline(int /*flags*/) {}
  virtual void Vertex(Real /*x*/, Real /*y*/, Real /*bulge*/) {}
  virtual void EndPolyline() {}

  // Finishes the device's output (EOF record); file closing is the caller's.
  virtual void Close() {}
  // True when the device found the drawing unfit for its format: the
  // file is then not written.
  virtual bool Refused() const { return false; }
};

}  // namespace zod9
