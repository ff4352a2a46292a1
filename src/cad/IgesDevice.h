#pragma once
// The IGES device: every drawing operation becomes an entity of the IGES
// collector, which writes the file when the drawing is closed. Layers
// become colour numbers and line fonts; blocks become subfigure
// definitions and inserts their instances.

#include <iosfwd>
#include <set>

#include "cad/CadTarget.h"
#include "cad/DrawingDevice.h"
#include "cad/IgesWriter.h"

namespace zod9 {

class TIgesDevice : public TDrawingDevice {
 public:
  TIgesDevice(const TCadTarget& tg, std::ostream& out);

  void Limits(const TCadLimits& limits) override;
  bool BeginBlock(const std::string& name) override;
  void EndBlock() override;
  void LayerChanged() override;
  void Line(Real x1, Real y1, Real x2, Real y2) override;
  void Line3D(Real x1, Real y1, Real z1, Real x2, Real y2, Real z2) override;
  void Circle(Real cx, Real cy, Real r) override;
  void Arc(Real cx, Real cy, Real r, Real startAngle, Real endAngle) override;
  void Solid(const std::array<TCadPoint, 4>& corners) override;
  void Text(const std::string& text, Real x, Real y) override;
  void Insert(const std::string& block, Real x, Real y, Real rotation, Real xScale,
              Real yScale) override;
  void Close() override;
  bool Refused() const override { return refused_; }

 private:
  TCadTarget tg_;
  std::ostream& out_;
  TIgesWriter iges_;
  TIgesHeader header_;
  std::set<std::string> reportedBlocks_;
  bool refused_ = false;
};

// The IGES colour number of a layer, from the colour index of the layer
// (7 for layer 0, the configured colour for 1..5 and 16..31, n mod 16 + 1
// otherwise); an index outside 0..15 gives 0.
int IgesLayerColour(const TCadTarget& tg, int layer);
// 4 (centre line) for layer 1, 2 (dashed) for layer 2, 1 (solid) otherwise.
int IgesLayerFont(int layer);
// "YYMMDD.HHNNSS" of the local time now.
std::string IgesTimeStamp();

}  // namespace zod9
