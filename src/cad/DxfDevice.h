#pragma once
// The DXF device (also the plot program's file): every operation becomes
// the DXF construct of the open file.

#include <iosfwd>

#include "cad/DrawingDevice.h"
#include "cad/DxfWriter.h"

namespace zod9 {

struct TCadTarget;

struct TCadState;
struct TSettings;

class TDxfDevice : public TDrawingDevice {
 public:
  TDxfDevice(std::ostream& out, const TCadState& state, const TSettings& settings);

  void Limits(const TCadLimits& limits) override;
  void Tables(int layerSet) override;
  void BeginBlocks() override;
  void EndSection() override;
  bool BeginBlock(const std::string& name) override;
  void EndBlock() override;
  void BeginEntities() override;
  void Line(Real x1, Real y1, Real x2, Real y2) override;
  void Line3D(Real x1, Real y1, Real z1, Real x2, Real y2, Real z2) override;
  void Circle(Real cx, Real cy, Real r) override;
  void Arc(Real cx, Real cy, Real r, Real startAngle, Real endAngle) override;
  void Solid(const std::array<TCadPoint, 4>& corners) override;
  void Text(const std::string& text, Real x, Real y) override;
  void Insert(const std::string& block, Real x, Real y, Real rotation, Real xScale,
              Real yScale) override;
  bool NativePolylines() const override { return true; }
  void BeginPolyline(int flags) override;
  void Vertex(Real x, Real y, Real bulge) override;
  void EndPolyline() override;
  void Close() override;
  // The plot file: the logo blocks its inserts name.
  void DefineLogos(const TCadTarget& tg);

 private:
  const TCadState& state_;
  const TSettings& settings_;
  TDxfWriter dxf_;
};

// The entity records of one drawing state, shared by the DXF device and the
// screen's block files. Texts are written as given.
void WriteDxfText(TDxfWriter& dxf, const TCadState& state, const std::string& text, Real x, Real y);

}  // namespace zod9
