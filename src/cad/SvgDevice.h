#pragma once
// The SVG device: a drawing as a picture for browsers and documents. The
// file is in the drawing's own units (mm) and coordinates; one transform on
// the root group turns y upwards. Each layer becomes a group with the
// colour, width and line type it has on paper; a block becomes a group of
// the definitions, drawn where it is inserted by <use>. Texts are UTF-8.
// The file is written when the drawing is closed, once its extent is known.

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cad/CadTarget.h"
#include "cad/DrawingDevice.h"

namespace zod9 {

// The box a drawing or a block covers, in drawing coordinates.
struct TSvgExtent {
  Real xmin = 1;
  Real ymin = 1;
  Real xmax = -1;
  Real ymax = -1;

  bool Empty() const { return xmin > xmax; }
  void Add(Real x, Real y);
  void Add(const TSvgExtent& other);
};

// The text with &, <, >, " and ' as XML character references.
std::string XmlEscaped(std::string_view text);

class TSvgDevice : public TDrawingDevice {
 public:
  TSvgDevice(const TCadTarget& tg, std::ostream& out);

  void Limits(const TCadLimits& limits) override;
  bool BeginBlock(const std::string& name) override;
  void EndBlock() override;
  void ScreenLineStyle(int style) override;
  void Line(Real x1, Real y1, Real x2, Real y2) override;
  // A 3D line as a reader of the plan view sees it.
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

 private:
  struct TLayerGroup {
    std::string id;
    int number = 0;
    std::string body;
  };
  struct TBlock {
    std::string id;
    std::string body;
    TSvgExtent extent;
    bool complete = false;
  };
  struct TVertex {
    Real x, y, bulge;
  };

  // A unique XML id from the prefix and the name.
  std::string NewId(const std::string& prefix, const std::string& name);
  std::string Number(Real value) const;
  std::string Point(Real x, Real y) const;
  // The style attributes an element needs beyond those of its group.
  std::string OwnStyle() const;
  std::string LayerStyle(int layer) const;
  // Appends the element to the open block, or else to the current layer's group.
  void Emit(const std::string& element, const TSvgExtent& extent);
  std::string BulgeSegment(const TVertex& from, const TVertex& to, TSvgExtent& extent) const;

  TCadTarget tg_;
  std::ostream& out_;
  int decimals_;
  TCadLimits limits_;
  bool hasLimits_ = false;
  TSvgExtent extent_;
  Real widestLine_ = 0;
  int screenStyle_ = 0;

  std::vector<TLayerGroup> layers_;  // in the order of first use
  std::map<std::string, size_t> layerByName_;
  std::map<std::string, TBlock> blocks_;
  std::vector<std::string> blockOrder_;
  TBlock* openBlock_ = nullptr;
  std::set<std::string> ids_;
  std::set<std::string> reportedBlocks_;

  bool inPolyline_ = false;
  int polylineFlags_ = 0;
  std::vector<TVertex> vertices_;
};

}  // namespace zod9
