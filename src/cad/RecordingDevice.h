/*
 * Implements every drawing operation of TDrawingDevice by appending one TRecordedOp to a shared
 * log: the operation name, the layer name current in the TCadState at that call, the numbers in
 * argument order and any block name or text. Because the state is read on each call, layer and
 * text style changes made between calls show up in the recording. The log is held by shared_ptr,
 * so the test can read it after the device is gone.
 */
#pragma once
// A device that records every operation it receives, with the layer that
// was current, for tests of the drawing generators.

#include <memory>
#include <vector>

#include "cad/DrawingDevice.h"

namespace zod9 {

struct TCadState;

// The numbers keep the order of the call's arguments; text holds the block name for BLOCK and
// INSERT and the string for TEXT, and is empty otherwise.
struct TRecordedOp {
  std::string op;  // "LINE", "CIRCLE", "ARC", "SOLID", "TEXT", "INSERT", "LIMITS", ...
  std::string layer;
  std::vector<Real> numbers;
  std::string text;
};

using TRecording = std::vector<TRecordedOp>;

class TRecordingDevice : public TDrawingDevice {
 public:
  // The state is held by reference and must outlive the device; polylines chooses what
  // NativePolylines reports.
  TRecordingDevice(const TCadState& state, std::shared_ptr<TRecording> log, bool polylines = false)
      : state_(state), log_(std::move(log)), polylines_(polylines) {}

  void Limits(const TCadLimits& limits) override;
  // The layer set is stored as a number in the recording.
  void Tables(int layerSet) override { Add("TABLES", {static_cast<Real>(layerSet)}); }
  void BeginBlocks() override { Add("BLOCKS", {}); }
  void EndSection() override { Add("ENDSEC", {}); }
  // Always answers true, so the caller goes on with the block's entities.
  bool BeginBlock(const std::string& name) override {
    Add("BLOCK", {}, name);
    return true;
  }
  void EndBlock() override { Add("ENDBLK", {}); }
  void BeginEntities() override { Add("ENTITIES", {}); }
  void Line(Real x1, Real y1, Real x2, Real y2) override { Add("LINE", {x1, y1, x2, y2}); }
  void Line3D(Real x1, Real y1, Real z1, Real x2, Real y2, Real z2) override {
    Add("3D_LINE", {x1, y1, z1, x2, y2, z2});
  }
  void Circle(Real cx, Real cy, Real r) override { Add("CIRCLE", {cx, cy, r}); }
  void Arc(Real cx, Real cy, Real r, Real a1, Real a2) override { Add("ARC", {cx, cy, r, a1, a2}); }
  // The four corners are flattened to x, y pairs in corner order.
  void Solid(const std::array<TCadPoint, 4>& c) override {
    Add("SOLID", {c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y});
  }
  void Text(const std::string& text, Real x, Real y) override;
  void Insert(const std::string& block, Real x, Real y, Real rotation, Real xScale,
              Real yScale) override {
    Add("INSERT", {x, y, rotation, xScale, yScale}, block);
  }
  bool NativePolylines() const override { return polylines_; }
  void BeginPolyline(int flags) override { Add("POLYLINE", {static_cast<Real>(flags)}); }
  void Vertex(Real x, Real y, Real bulge) override { Add("VERTEX", {x, y, bulge}); }
  void EndPolyline() override { Add("SEQEND", {}); }
  void Close() override { Add("CLOSE", {}); }

 private:
  void Add(const char* op, std::initializer_list<Real> numbers, const std::string& text = {});

  // Read at each Add for CurLayerName and the text style values.
  const TCadState& state_;
  std::shared_ptr<TRecording> log_;
  bool polylines_;
};

}  // namespace zod9
