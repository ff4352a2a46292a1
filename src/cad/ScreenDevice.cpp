#include "cad/ScreenDevice.h"

#include <cmath>

#include "base/MathConstants.h"
#include "base/TextConversion.h"
#include "cad/CadDrawing.h"
#include "cad/DxfDevice.h"
#include "report/DrawingPalette.h"
#include "shell/Workspace.h"

namespace zod9 {

TScreenDevice::TScreenDevice(Workspace& ws) : ws_(ws) {}

void TScreenDevice::Limits(const TCadLimits& l) {
  TDrawingWindow& window = ws_.cad.window;
  window.SetScreen(ws_.settings.DrawingAreaWidth, ws_.settings.DrawingAreaHeight);
  if (!window.Header(l.xmin, l.ymin, l.xmax, l.ymax)) ws_.messages.AbortFlag = true;
}

bool TScreenDevice::BeginBlock(const std::string& name) {
  blockFile_.open(BlockFilePath(ws_.settings, name), std::ios::binary | std::ios::trunc);
  if (!blockFile_.is_open()) return false;
  blockDxf_ = std::make_unique<TDxfWriter>(blockFile_, ws_.settings);
  blockName_ = name;
  blocks_[name].clear();
  Keep({TBlockPart::TKind::Layer, {static_cast<Real>(ws_.cad.CurLayerNo)}, {}});
  return true;
}

void TScreenDevice::Keep(TBlockPart part) {
  if (InBlock()) blocks_[blockName_].push_back(std::move(part));
}

void TScreenDevice::EndBlock() {
  if (!blockDxf_) return;
  blockDxf_->Eof();
  blockDxf_.reset();
  blockFile_.close();
}

void TScreenDevice::BeginEntities() {
  ws_.cad.window.list.SetLineStyle(0);
  ++ws_.cad.window.repaintRequests;
}

void TScreenDevice::LayerChanged() {
  if (ws_.cad.InBlocks) {
    Keep({TBlockPart::TKind::Layer, {static_cast<Real>(ws_.cad.CurLayerNo)}, {}});
    return;
  }
  ApplyLayer(ws_.cad.CurLayerNo);
}

void TScreenDevice::ApplyLayer(int n) {
  if (n < 0 || n >= static_cast<int>(ws_.settings.LineWidths.size())) return;
  const TSettings& s = ws_.settings;
  TDisplayList& list = ws_.cad.window.list;
  int style = 0;
  if (n == 1) style = 2;
  if (n == 2) style = 3;
  list.SetLineStyle(style);
  if (n == 0) {
    list.SetColor(GetColorTurbo(1));
  } else if (n <= 5 || n >= 16) {
    list.SetColor(GetColorTurbo(s.LayerColours[static_cast<size_t>(n)]));
  }
  int width = 1;
  const int configured = s.LineWidths[static_cast<size_t>(n)];
  if (n >= 1 && n <= 5) width = configured;
  if (n >= 16 && configured >= 2 && configured <= 50) width = configured;
  list.SetLineWidth(width);
}

void TScreenDevice::TextStyleChanged(int fontKind, Real angle, Real height, Real width) {
  if (ws_.cad.InBlocks) {
    Keep({TBlockPart::TKind::TextStyle, {static_cast<Real>(fontKind), angle, height, width}, {}});
    return;
  }
  ws_.cad.window.list.SetTextStyle(fontKind, width * 0.95L, height, angle);
}

void TScreenDevice::ScreenLineStyle(int style) {
  ws_.cad.window.list.SetLineStyle(style);
}

void TScreenDevice::Line(Real x1, Real y1, Real x2, Real y2) {
  if (InBlock()) {
    blockDxf_->Line(ws_.cad.CurLayerName, x1, y1, x2, y2);
    Keep({TBlockPart::TKind::Line, {x1, y1, x2, y2}, {}});
  } else {
    ws_.cad.window.list.Line(x1, y1, x2, y2);
  }
}

void TScreenDevice::Circle(Real cx, Real cy, Real r) {
  if (InBlock()) {
    blockDxf_->Circle(ws_.cad.CurLayerName, cx, cy, r);
    Keep({TBlockPart::TKind::Circle, {cx, cy, r}, {}});
  } else {
    ws_.cad.window.list.Circle(cx, cy, r);
  }
}

void TScreenDevice::Arc(Real cx, Real cy, Real r, Real startAngle, Real endAngle) {
  if (InBlock()) {
    blockDxf_->Arc(ws_.cad.CurLayerName, cx, cy, r, startAngle, endAngle);
    Keep({TBlockPart::TKind::Arc, {cx, cy, r, startAngle, endAngle}, {}});
  } else {
    ws_.cad.window.list.Arc(cx, cy, r, startAngle, endAngle);
  }
}

void TScreenDevice::Solid(const std::array<TCadPoint, 4>& c) {
  if (InBlock()) {
    Keep({TBlockPart::TKind::Solid,
          {c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y},
          {}});
    blockDxf_->Solid(
        ws_.cad.CurLayerName,
        {TDxfPoint{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}});
  } else {
    const Real xy[8] = {c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y};
    ws_.cad.window.list.Solid(xy);
  }
}

void TScreenDevice::Text(const std::string& text, Real x, Real y) {
  if (InBlock()) {
    // Kept in code page 850: the block reader draws it through the screen again.
    WriteDxfText(*blockDxf_, ws_.cad, text, x, y);
    Keep({TBlockPart::TKind::Text, {x, y}, text});
  } else {
    ws_.cad.window.list.OutTextXY(x, y, ToDisplayText(ws_.settings, text));
  }
}

void TScreenDevice::Insert(const std::string& block, Real x, Real y, Real rotation, Real xScale,
                           Real yScale) {
  if (InBlock()) {
    blockDxf_->Insert(ws_.cad.CurLayerName, block, x, y, rotation, xScale, yScale);
    return;
  }
  TCadState& cad = ws_.cad;
  cad.BlockLevel = 0;
  cad.InsX = cad.InsY = cad.InsRot = 0;
  cad.InsXScale = cad.InsYScale = 1;
  if (cad.expandBlock) {
    cad.expandBlock(ws_, block, x, y, rotation, xScale, yScale);
  } else if (const auto kept = blocks_.find(block); kept != blocks_.end()) {
    DrawKeptBlock(kept->second, x, y, rotation, xScale, yScale);
  }
}

// The block's operations scaled, turned and moved as the insert places them.
void TScreenDevice::DrawKeptBlock(const std::vector<TBlockPart>& parts, Real x, Real y,
                                  Real rotation, Real xScale, Real yScale) {
  const Real c = std::cos(rotation * kPi / 180);
  const Real s = std::sin(rotation * kPi / 180);
  auto place = [&](Real px, Real py, Real& ox, Real& oy) {
    const Real sx = px * xScale;
    const Real sy = py * yScale;
    ox = x + c * sx - s * sy;
    oy = y + s * sx + c * sy;
  };
  const Real radiusScale = std::fabs(xScale);
  TDisplayList& list = ws_.cad.window.list;
  for (const TBlockPart& part : parts) {
    const auto& v = part.v;
    Real a = 0, b = 0, d = 0, e = 0;
    switch (part.kind) {
      case TBlockPart::TKind::Layer:
        ApplyLayer(static_cast<int>(v[0]));
        break;
      case TBlockPart::TKind::TextStyle:
        list.SetTextStyle(static_cast<int>(v[0]), v[3] * 0.95L * radiusScale,
                          v[2] * std::fabs(yScale), v[1] + rotation);
        break;
      case TBlockPart::TKind::Line:
        place(v[0], v[1], a, b);
        place(v[2], v[3], d, e);
        list.Line(a, b, d, e);
        break;
      case TBlockPart::TKind::Circle:
        place(v[0], v[1], a, b);
        list.Circle(a, b, v[2] * radiusScale);
        break;
      case TBlockPart::TKind::Arc:
        place(v[0], v[1], a, b);
        list.Arc(a, b, v[2] * radiusScale, v[3] + rotation, v[4] + rotation);
        break;
      case TBlockPart::TKind::Solid: {
        Real xy[8];
        for (int i = 0; i < 4; ++i) place(v[2 * i], v[2 * i + 1], xy[2 * i], xy[2 * i + 1]);
        list.Solid(xy);
        break;
      }
      case TBlockPart::TKind::Text:
        place(v[0], v[1], a, b);
        list.OutTextXY(a, b, ToDisplayText(ws_.settings, part.text));
        break;
    }
  }
}

void TScreenDevice::Close() {
  EndBlock();
  ++ws_.cad.window.repaintRequests;
}

}  // namespace zod9
