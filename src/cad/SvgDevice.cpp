#include "cad/SvgDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "base/CodePage.h"
#include "base/MarkupText.h"
#include "base/MathConstants.h"
#include "cad/CadFormat.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/DrawingPalette.h"
#include "cad/DxfWriter.h"
#include "config/Settings.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

// A unit of line width is as wide as on the printed drawing (four dots of
// a 600 dpi printer).
constexpr Real kMmPerLineWidth = 0.17L;
// A drawing's text height is the height of its capitals; a font's size is
// its em, of which the capitals of the common sans-serif fonts take some 0.72.
constexpr Real kCapitalHeight = 0.72L;
// The line types of the drawing file's table (DASHDOT, DASHED) at its line
// type scale of 15, and the screen's dotted line, in mm.
constexpr const char* kDashDot = "7.5 3.75 0 3.75";
constexpr const char* kDashed = "3.75 1.875";
constexpr const char* kDotted = "0 1.2";

const char* DashPattern(int style) {
  switch (style) {
    case 1:
      return kDotted;
    case 2:
      return kDashDot;
    case 3:
      return kDashed;
    default:
      return nullptr;
  }
}

std::string HexColour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

// Letters, digits, '-', '_' and '.' stay; anything else becomes '_'.
std::string IdPart(const std::string& name) {
  std::string part = name;
  for (char& c : part) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.';
    if (!keep) c = '_';
  }
  return part;
}

Real Rad(Real degrees) {
  return degrees * kPi / 180;
}

// The points of a counter-clockwise arc: its ends and the quadrant points it passes.
void AddArcExtent(TSvgExtent& e, Real cx, Real cy, Real r, Real startDegrees, Real sweepDegrees) {
  const Real radius = std::fabs(r);
  if (r < 0) startDegrees += 180;
  startDegrees = std::fmod(startDegrees, Real(360));
  e.Add(cx + radius * std::cos(Rad(startDegrees)), cy + radius * std::sin(Rad(startDegrees)));
  const Real end = startDegrees + sweepDegrees;
  e.Add(cx + radius * std::cos(Rad(end)), cy + radius * std::sin(Rad(end)));
  for (Real q = std::ceil(startDegrees / 90) * 90; q < end; q += 90) {
    e.Add(cx + radius * std::cos(Rad(q)), cy + radius * std::sin(Rad(q)));
  }
}

}  // namespace

void TSvgExtent::Add(Real x, Real y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (Empty()) {
    xmin = xmax = x;
    ymin = ymax = y;
    return;
  }
  xmin = std::min(xmin, x);
  xmax = std::max(xmax, x);
  ymin = std::min(ymin, y);
  ymax = std::max(ymax, y);
}

void TSvgExtent::Add(const TSvgExtent& other) {
  if (other.Empty()) return;
  Add(other.xmin, other.ymin);
  Add(other.xmax, other.ymax);
}

std::string XmlEscaped(std::string_view text) {
  return MarkupEscaped(text, true);
}

TSvgDevice::TSvgDevice(const TCadTarget& tg, std::ostream& out)
    : tg_(tg), out_(out), decimals_(CadDecimals(tg.settings)) {}

std::string TSvgDevice::NewId(const std::string& prefix, const std::string& name) {
  const std::string base = prefix + IdPart(name);
  std::string id = base;
  for (int n = 2; !ids_.insert(id).second; ++n) id = base + "-" + std::to_string(n);
  return id;
}

std::string TSvgDevice::Number(Real value) const {
  std::string text = FormatCadFixed(value, decimals_);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::string TSvgDevice::Point(Real x, Real y) const {
  return Number(x) + " " + Number(y);
}

std::string TSvgDevice::LayerStyle(int layer) const {
  const TSettings& s = tg_.settings;
  const std::uint32_t colour =
      s.LayerMonochrome ? 0x000000 : PaperColour(DxfLayerColour(s, layer) & 0xFF);
  std::string style = " color=\"" + HexColour(colour) + "\" stroke-width=\"" +
                      Number(LayerLineWidth(s, layer) * kMmPerLineWidth) + "\"";
  if (const char* dashes = DashPattern(LayerLineStyle(layer))) {
    style += std::string(" stroke-dasharray=\"") + dashes + "\"";
  }
  return style;
}

std::string TSvgDevice::OwnStyle() const {
  const TCadState& c = tg_.cad;
  // Inside a block, an element on layer 0 takes the layer of the insert;
  // on any other layer it keeps its own.
  const bool ownLayer = openBlock_ && c.CurLayerName != "0";
  std::string style;
  if (ownLayer) {
    style = LayerStyle(c.CurLayerNo);
    if (screenStyle_ == 0 && !DashPattern(LayerLineStyle(c.CurLayerNo))) {
      style += " stroke-dasharray=\"none\"";
    }
  }
  if (const char* dashes = DashPattern(screenStyle_)) {
    const size_t at = style.find(" stroke-dasharray=");
    if (at != std::string::npos) style.erase(at);
    style += std::string(" stroke-dasharray=\"") + dashes + "\"";
  }
  return style;
}

void TSvgDevice::Emit(const std::string& element, const TSvgExtent& extent) {
  if (openBlock_) {
    openBlock_->body += element + "\n";
    openBlock_->extent.Add(extent);
    return;
  }
  const TCadState& c = tg_.cad;
  auto [it, added] = layerByName_.try_emplace(c.CurLayerName, layers_.size());
  if (added) {
    layers_.push_back({NewId("layer-", c.CurLayerName), c.CurLayerNo, {}});
    widestLine_ =
        std::max(widestLine_, LayerLineWidth(tg_.settings, c.CurLayerNo) * kMmPerLineWidth);
  }
  layers_[it->second].body += element + "\n";
  extent_.Add(extent);
}

void TSvgDevice::Limits(const TCadLimits& limits) {
  limits_ = limits;
  hasLimits_ = true;
}

bool TSvgDevice::BeginBlock(const std::string& name) {
  EndBlock();
  TBlock& block = blocks_[name];
  if (block.id.empty()) {
    block.id = NewId("block-", name);
    blockOrder_.push_back(name);
  }
  // A block defined again replaces its first definition, as in a drawing file.
  block.body.clear();
  block.extent = {};
  block.complete = false;
  openBlock_ = &block;
  return true;
}

void TSvgDevice::EndBlock() {
  if (!openBlock_) return;
  openBlock_->complete = true;
  openBlock_ = nullptr;
}

void TSvgDevice::ScreenLineStyle(int style) {
  screenStyle_ = style;
}

void TSvgDevice::Line(Real x1, Real y1, Real x2, Real y2) {
  TSvgExtent e;
  e.Add(x1, y1);
  e.Add(x2, y2);
  Emit("<path d=\"M" + Point(x1, y1) + " L" + Point(x2, y2) + "\"" + OwnStyle() + "/>", e);
}

void TSvgDevice::Line3D(Real x1, Real y1, Real, Real x2, Real y2, Real) {
  Line(x1, y1, x2, y2);
}

void TSvgDevice::Circle(Real cx, Real cy, Real r) {
  const Real radius = std::fabs(r);
  TSvgExtent e;
  e.Add(cx - radius, cy - radius);
  e.Add(cx + radius, cy + radius);
  Emit("<circle cx=\"" + Number(cx) + "\" cy=\"" + Number(cy) + "\" r=\"" + Number(radius) + "\"" +
           OwnStyle() + "/>",
       e);
}

void TSvgDevice::Arc(Real cx, Real cy, Real r, Real startAngle, Real endAngle) {
  if (IsFullTurn(startAngle, endAngle)) {
    Circle(cx, cy, r);
    return;
  }
  Real sweep = std::fmod(endAngle - startAngle, Real(360));
  if (sweep <= 0) sweep += 360;
  const Real a1 = Rad(startAngle);
  const Real a2 = Rad(endAngle);
  const Real radius = std::fabs(r);
  TSvgExtent e;
  AddArcExtent(e, cx, cy, r, startAngle, sweep);
  // Counter-clockwise in drawing coordinates is the positive sweep.
  Emit("<path d=\"M" + Point(cx + r * std::cos(a1), cy + r * std::sin(a1)) + " A" +
           Point(radius, radius) + " 0 " + (sweep > 180 ? "1" : "0") + " 1 " +
           Point(cx + r * std::cos(a2), cy + r * std::sin(a2)) + "\"" + OwnStyle() + "/>",
       e);
}

void TSvgDevice::Solid(const std::array<TCadPoint, 4>& c) {
  // The corners in the order of a drawing file's solid: the third and the
  // fourth close the outline the other way round.
  TSvgExtent e;
  for (const TCadPoint& p : c) e.Add(p.x, p.y);
  Emit("<path d=\"M" + Point(c[0].x, c[0].y) + " L" + Point(c[1].x, c[1].y) + " L" +
           Point(c[3].x, c[3].y) + " L" + Point(c[2].x, c[2].y) + " Z\"" + OwnStyle() +
           " fill=\"currentColor\" stroke=\"none\"/>",
       e);
}

void TSvgDevice::Text(const std::string& text, Real x, Real y) {
  const TCadState& c = tg_.cad;
  const std::string shown = Cp850ToUtf8(ConvertCadText(tg_.settings, text));
  const Real h = c.TextHeight;
  if (shown.empty() || !(h > 0)) return;
  const Real widthFactor = c.TextWidthFactor > 0 ? c.TextWidthFactor : 1;
  // The drawing operations placed the text by its reckoned width; a real
  // font is narrower, so an aligned text is anchored at the middle or the
  // end of that width instead of its start.
  const Real width = CadTextWidth(c, text);
  const Real along = c.AlignH == 1 ? width / 2 : c.AlignH == 2 ? width : 0;
  const Real dx = std::cos(Rad(c.TextAngle));
  const Real dy = std::sin(Rad(c.TextAngle));
  std::string transform = "translate(" + Point(x + along * dx, y + along * dy) + ")";
  if (std::fabs(c.TextAngle) > 0) transform += " rotate(" + Number(c.TextAngle) + ")";
  // Upright glyphs under the root group's flip, widened by the width factor.
  transform += " scale(" + Number(widthFactor) + " -1)";
  if (std::fabs(c.TextOblique) > 0) transform += " skewX(" + Number(-c.TextOblique) + ")";
  std::string element =
      "<text transform=\"" + transform + "\" font-size=\"" + Number(h / kCapitalHeight) + "\"";
  if (c.AlignH == 1) element += " text-anchor=\"middle\"";
  if (c.AlignH == 2) element += " text-anchor=\"end\"";
  element += OwnStyle() + " fill=\"currentColor\" stroke=\"none\">" + XmlEscaped(shown) + "</text>";
  // The reckoned box, with room for descenders.
  TSvgExtent e;
  for (Real u : {Real(0), width}) {
    for (Real v : {-0.3L * h, h}) e.Add(x + u * dx - v * dy, y + u * dy + v * dx);
  }
  Emit(element, e);
}

void TSvgDevice::Insert(const std::string& block, Real x, Real y, Real rotation, Real xScale,
                        Real yScale) {
  // Only a block defined to its end can be used: a block that inserts
  // itself would never end.
  const auto it = blocks_.find(block);
  if (it == blocks_.end() || !it->second.complete) {
    if (reportedBlocks_.insert(block).second) {
      AddError(tg_.io.messages, "Blockname " + block + " not found !");
    }
    return;
  }
  const TBlock& b = it->second;
  std::string transform = "translate(" + Point(x, y) + ")";
  if (std::fabs(rotation) > 0) transform += " rotate(" + Number(rotation) + ")";
  if (xScale != 1 || yScale != 1) transform += " scale(" + Point(xScale, yScale) + ")";
  TSvgExtent e;
  if (!b.extent.Empty()) {
    const Real ct = std::cos(Rad(rotation));
    const Real st = std::sin(Rad(rotation));
    for (Real bx : {b.extent.xmin, b.extent.xmax}) {
      for (Real by : {b.extent.ymin, b.extent.ymax}) {
        const Real u = bx * xScale;
        const Real v = by * yScale;
        e.Add(x + u * ct - v * st, y + u * st + v * ct);
      }
    }
  }
  Emit("<use xlink:href=\"#" + b.id + "\" transform=\"" + transform + "\"" + OwnStyle() + "/>", e);
}

void TSvgDevice::BeginPolyline(int flags) {
  inPolyline_ = true;
  polylineFlags_ = flags;
  vertices_.clear();
}

void TSvgDevice::Vertex(Real x, Real y, Real bulge) {
  if (inPolyline_) vertices_.push_back({x, y, bulge});
}

std::string TSvgDevice::BulgeSegment(const TVertex& from, const TVertex& to,
                                     TSvgExtent& extent) const {
  extent.Add(to.x, to.y);
  const Real dx = to.x - from.x;
  const Real dy = to.y - from.y;
  const Real chord = std::hypot(dx, dy);
  if (chord == 0) return {};
  if (std::fabs(from.bulge) < 1e-12L) return " L" + Point(to.x, to.y);
  // The bulge is the tangent of a quarter of the included angle.
  const Real angle = 4 * std::atan(from.bulge);
  const Real half = angle / 2;
  const Real radius = chord / 2 / std::fabs(std::sin(half));
  if (!std::isfinite(radius)) return " L" + Point(to.x, to.y);
  // The centre lies left of the chord for a counter-clockwise arc.
  const Real distance = (chord / 2) / std::tan(half);
  const Real cx = (from.x + to.x) / 2 - dy / chord * distance;
  const Real cy = (from.y + to.y) / 2 + dx / chord * distance;
  const TVertex& start = angle > 0 ? from : to;
  const Real startDegrees = std::atan2(start.y - cy, start.x - cx) * 180 / kPi;
  AddArcExtent(extent, cx, cy, radius, startDegrees, std::fabs(angle) * 180 / kPi);
  return " A" + Point(radius, radius) + " 0 " + (std::fabs(angle) > kPi ? "1" : "0") + " " +
         (angle > 0 ? "1" : "0") + " " + Point(to.x, to.y);
}

void TSvgDevice::EndPolyline() {
  if (!inPolyline_) return;
  inPolyline_ = false;
  if (vertices_.size() < 2) return;
  TSvgExtent e;
  e.Add(vertices_.front().x, vertices_.front().y);
  std::string d = "M" + Point(vertices_.front().x, vertices_.front().y);
  for (size_t i = 1; i < vertices_.size(); ++i)
    d += BulgeSegment(vertices_[i - 1], vertices_[i], e);
  if (polylineFlags_ & 1) {
    d += BulgeSegment(vertices_.back(), vertices_.front(), e) + " Z";
  }
  Emit("<path d=\"" + d + "\"" + OwnStyle() + "/>", e);
}

void TSvgDevice::Close() {
  EndBlock();
  // The sheet, grown to whatever was drawn beyond it, and half the widest
  // line around it.
  TSvgExtent box = extent_;
  if (hasLimits_) {
    box.Add(limits_.xmin, limits_.ymin);
    box.Add(limits_.xmax, limits_.ymax);
  }
  if (box.Empty()) box = {0, 0, 1, 1};
  const Real margin = widestLine_ / 2;
  const Real xmin = box.xmin - margin;
  const Real ymax = box.ymax + margin;
  const Real width = std::max(box.xmax - box.xmin + 2 * margin, Real(1e-3));
  const Real height = std::max(box.ymax - box.ymin + 2 * margin, Real(1e-3));

  std::ostream& o = out_;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    << " version=\"1.1\" width=\"" << Number(width) << "mm\" height=\"" << Number(height)
    << "mm\" viewBox=\"" << Point(xmin, -ymax) << " " << Point(width, height)
    << "\" font-family=\"sans-serif\" xml:space=\"preserve\">\n";
  // A block is drawn in the coordinates of its insert, wherever it is defined.
  if (!blockOrder_.empty()) {
    o << "<defs>\n";
    for (const std::string& name : blockOrder_) {
      const TBlock& b = blocks_.at(name);
      o << "<g id=\"" << b.id << "\">\n" << b.body << "</g>\n";
    }
    o << "</defs>\n";
  }
  o << "<g transform=\"scale(1 -1)\" fill=\"none\" stroke=\"currentColor\""
    << " stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  for (const TLayerGroup& layer : layers_) {
    o << "<g id=\"" << layer.id << "\"" << LayerStyle(layer.number) << ">\n"
      << layer.body << "</g>\n";
  }
  o << "</g>\n</svg>\n";
}

}  // namespace zod9
