/*
 * Implements the drawing device for the screen. Primitives go into the drawing window's display
 * list, except while a block definition is open; then they go as DXF entities through blockDxf_
 * into the block file. BeginBlock opens that file and its writer, and EndBlock writes the end
 * record and releases both. An insert on screen expands the block by reading it back through
 * ExpandBlock. Layer and text-style changes reach the display list only outside blocks, and
 * BeginEntities and Close each add a repaint request.
 */
#include "cad/ScreenDevice.h"

#include <cmath>

#include "base/TextConversion.h"
#include "cad/BlockReader.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "cad/DrawingPalette.h"
#include "cad/DxfDevice.h"

namespace zod9 {

TScreenDevice::TScreenDevice(const TCadTarget& tg) : tg_(tg) {}

void TScreenDevice::Limits(const TCadLimits& l) {
  TDrawingWindow& window = tg_.cad.window;
  // The screen size from the settings is set before Header; a refused header raises AbortFlag.
  window.SetScreen(tg_.settings.DrawingAreaWidth, tg_.settings.DrawingAreaHeight);
  if (!window.Header(l.xmin, l.ymin, l.xmax, l.ymax)) tg_.io.messages.AbortFlag = true;
}

bool TScreenDevice::BeginBlock(const std::string& name) {
  const std::string path = OwnBlockFilePath(tg_, name);
  // With no path, or a file that fails to open, no writer is made, InBlock stays false and the
  // following entities go to the display list.
  if (path.empty()) return false;
  blockFile_.open(path, std::ios::binary | std::ios::trunc);
  if (!blockFile_.is_open()) return false;
  // The writer writes into blockFile_, so the writer is reset before the stream is closed.
  blockDxf_ = std::make_unique<TDxfWriter>(blockFile_, tg_.settings);
  return true;
}

void TScreenDevice::EndBlock() {
  // Returns at once when no block is open, which lets Close call it unconditionally.
  if (!blockDxf_) return;
  blockDxf_->Eof();
  blockDxf_.reset();
  blockFile_.close();
}

void TScreenDevice::BeginEntities() {
  tg_.cad.window.list.SetLineStyle(0);
  ++tg_.cad.window.repaintRequests;
}

void TScreenDevice::LayerChanged() {
  // Inside a block definition the layer name goes with each entity.
  if (tg_.cad.InBlocks) return;
  ApplyLayer(tg_.cad.CurLayerNo);
}

void TScreenDevice::ApplyLayer(int n) {
  // A layer outside the LineWidths table is ignored and leaves the current style in place.
  if (n < 0 || n >= static_cast<int>(tg_.settings.LineWidths.size())) return;
  const TSettings& s = tg_.settings;
  TDisplayList& list = tg_.cad.window.list;
  list.SetLineStyle(LayerLineStyle(n));
  // Layer 0 takes colour 1, and layers 1..5 and 16 upwards take their LayerColours entry. Layers
  // 6..15 keep the previous colour but still get their line style and width.
  if (n == 0) {
    list.SetColor(GetColorTurbo(1));
  } else if (n <= 5 || n >= 16) {
    list.SetColor(GetColorTurbo(s.LayerColours[static_cast<size_t>(n)]));
  }
  list.SetLineWidth(LayerLineWidth(s, n));
}

void TScreenDevice::TextStyleChanged(int fontKind, Real angle, Real height, Real width) {
  if (tg_.cad.InBlocks) return;
  // The character width is narrowed to 0.95 for the display list.
  tg_.cad.window.list.SetTextStyle(fontKind, width * 0.95L, height, angle);
}

void TScreenDevice::ScreenLineStyle(int style) {
  tg_.cad.window.list.SetLineStyle(style);
}

void TScreenDevice::Line(Real x1, Real y1, Real x2, Real y2) {
  if (InBlock()) {
    blockDxf_->Line(tg_.cad.CurLayerName, x1, y1, x2, y2);
  } else {
    tg_.cad.window.list.Line(x1, y1, x2, y2);
  }
}

void TScreenDevice::Circle(Real cx, Real cy, Real r) {
  if (InBlock()) {
    blockDxf_->Circle(tg_.cad.CurLayerName, cx, cy, r);
  } else {
    tg_.cad.window.list.Circle(cx, cy, r);
  }
}

void TScreenDevice::Arc(Real cx, Real cy, Real r, Real startAngle, Real endAngle) {
  if (InBlock()) {
    blockDxf_->Arc(tg_.cad.CurLayerName, cx, cy, r, startAngle, endAngle);
  } else {
    tg_.cad.window.list.Arc(cx, cy, r, startAngle, endAngle);
  }
}

void TScreenDevice::Solid(const std::array<TCadPoint, 4>& c) {
  if (InBlock()) {
    blockDxf_->Solid(
        tg_.cad.CurLayerName,
        {TDxfPoint{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}});
  } else {
    // The four corners are flattened into x, y pairs in corner order.
    const Real xy[8] = {c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y};
    tg_.cad.window.list.Solid(xy);
  }
}

void TScreenDevice::Text(const std::string& text, Real x, Real y) {
  if (InBlock()) {
    // Kept in code page 850: the block reader draws it through the screen again.
    WriteDxfText(*blockDxf_, tg_.cad, text, x, y);
  } else {
    // The display list gets the text converted by ToDisplayText.
    tg_.cad.window.list.OutTextXY(x, y, ToDisplayText(tg_.settings, text));
  }
}

void TScreenDevice::Insert(const std::string& block, Real x, Real y, Real rotation, Real xScale,
                           Real yScale) {
  if (InBlock()) {
    blockDxf_->Insert(tg_.cad.CurLayerName, block, x, y, rotation, xScale, yScale);
    return;
  }
  // A top-level insert starts from level 0 with no offset or rotation and a scale of 1, so that
  // ExpandBlock applies only this insert's transform.
  TCadState& cad = tg_.cad;
  cad.BlockLevel = 0;
  cad.InsX = cad.InsY = cad.InsRot = 0;
  cad.InsXScale = cad.InsYScale = 1;
  ExpandBlock(tg_, block, x, y, rotation, xScale, yScale);
}

void TScreenDevice::Close() {
  // Any block still open is ended first, so its file is complete before the repaint.
  EndBlock();
  ++tg_.cad.window.repaintRequests;
}

}  // namespace zod9
