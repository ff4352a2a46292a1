#pragma once
// The screen device: operations become display-list records of the drawing
// window. Blocks cannot stay in memory; each block definition is written as
// DXF entity records into its block file in the temporary directory, which
// is read back at every insert.

#include <fstream>
#include <memory>

#include "cad/CadTarget.h"
#include "cad/DrawingDevice.h"
#include "cad/DxfWriter.h"

namespace zod9 {

class TScreenDevice : public TDrawingDevice {
 public:
  explicit TScreenDevice(const TCadTarget& tg);

  void Limits(const TCadLimits& limits) override;
  bool BeginBlock(const std::string& name) override;
  void EndBlock() override;
  void BeginEntities() override;
  void LayerChanged() override;
  void TextStyleChanged(int fontKind, Real angle, Real height, Real width) override;
  void ScreenLineStyle(int style) override;
  void Line(Real x1, Real y1, Real x2, Real y2) override;
  void Circle(Real cx, Real cy, Real r) override;
  void Arc(Real cx, Real cy, Real r, Real startAngle, Real endAngle) override;
  void Solid(const std::array<TCadPoint, 4>& corners) override;
  void Text(const std::string& text, Real x, Real y) override;
  void Insert(const std::string& block, Real x, Real y, Real rotation, Real xScale,
              Real yScale) override;
  void Close() override;

 private:
  bool InBlock() const { return blockDxf_ != nullptr; }
  void ApplyLayer(int layer);

  TCadTarget tg_;
  std::ofstream blockFile_;
  std::unique_ptr<TDxfWriter> blockDxf_;
};

}  // namespace zod9
