#pragma once
// The text drawing file: one tab-separated record per line, in drawing
// order. Layers, colours and text heights are not recorded; polylines
// arrive as lines and arcs. Texts are UTF-8, as in the program's other
// text files for people.

#include <iosfwd>

#include "cad/DrawingDevice.h"

namespace zod9 {

struct TSettings;

class TTxtDrawingWriter : public TDrawingDevice {
 public:
  TTxtDrawingWriter(std::ostream& out, const TSettings& settings);

  void Limits(const TCadLimits& limits) override;
  void BeginBlocks() override;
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
  void Close() override;

 private:
  void Record(const std::string& keyword, std::initializer_list<Real> numbers,
              const std::string& lastField = {}, bool hasLastField = false);

  std::ostream& out_;
  const TSettings& settings_;
};

}  // namespace zod9
