/*
 * Turns each drawing operation into DXF records by handing it to a TDxfWriter set to Windows-1252.
 * Each record goes on the layer the shared drawing state names at the moment of the call. The
 * device holds the state and settings by reference, so both must outlive it, and a layer or text
 * style set on the state applies from the next entity on. Limits writes the whole header.
 * BeginBlocks and BeginEntities each open a section that EndSection closes, so the caller keeps
 * the file's order, and Close ends it with EOF.
 */
#include "cad/DxfDevice.h"

#include "cad/CadFormat.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "cad/LogoBlocks.h"

namespace zod9 {

TDxfDevice::TDxfDevice(std::ostream& out, const TCadState& state, const TSettings& settings)
    : state_(state), settings_(settings), dxf_(out, settings, TDxfCodePage::Windows1252) {}

void WriteDxfText(TDxfWriter& dxf, const TCadState& state, const std::string& text, Real x,
                  Real y) {
  // Height, width factor, angle and oblique angle are read from the state at each call, so a text
  // takes the style current when it is written.
  dxf.Text(state.CurLayerName, x, y,
           {state.TextHeight, state.TextWidthFactor, state.TextAngle, state.TextOblique}, text);
}

void TDxfDevice::Limits(const TCadLimits& limits) {
  dxf_.Header(limits);
}

void TDxfDevice::Tables(int layerSet) {
  dxf_.Tables(layerSet);
}

void TDxfDevice::BeginBlocks() {
  dxf_.BeginSection("BLOCKS");
}

void TDxfDevice::EndSection() {
  dxf_.EndSection();
}

// Always returns true; the block record carries the current layer and a base point at the origin.
bool TDxfDevice::BeginBlock(const std::string& name) {
  dxf_.Block(state_.CurLayerName, name);
  return true;
}

void TDxfDevice::EndBlock() {
  dxf_.EndBlock();
}

void TDxfDevice::BeginEntities() {
  dxf_.BeginSection("ENTITIES");
}

void TDxfDevice::Line(Real x1, Real y1, Real x2, Real y2) {
  dxf_.Line(state_.CurLayerName, x1, y1, x2, y2);
}

void TDxfDevice::Line3D(Real x1, Real y1, Real z1, Real x2, Real y2, Real z2) {
  dxf_.Line3D(state_.CurLayerName, x1, y1, z1, x2, y2, z2);
}

void TDxfDevice::Circle(Real cx, Real cy, Real r) {
  dxf_.Circle(state_.CurLayerName, cx, cy, r);
}

void TDxfDevice::Arc(Real cx, Real cy, Real r, Real startAngle, Real endAngle) {
  dxf_.Arc(state_.CurLayerName, cx, cy, r, startAngle, endAngle);
}

void TDxfDevice::Solid(const std::array<TCadPoint, 4>& c) {
  dxf_.Solid(state_.CurLayerName,
             {TDxfPoint{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}});
}

// Unlike WriteDxfText, the device first passes the text through the settings' CAD conversion.
void TDxfDevice::Text(const std::string& text, Real x, Real y) {
  WriteDxfText(dxf_, state_, ConvertCadText(settings_, text), x, y);
}

void TDxfDevice::Insert(const std::string& block, Real x, Real y, Real rotation, Real xScale,
                        Real yScale) {
  dxf_.Insert(state_.CurLayerName, block, x, y, rotation, xScale, yScale);
}

// Opens a POLYLINE that the following Vertex calls fill and EndPolyline closes with SEQEND; each
// of the three uses the layer current at its own call.
void TDxfDevice::BeginPolyline(int flags) {
  dxf_.Polyline(state_.CurLayerName, flags);
}

void TDxfDevice::Vertex(Real x, Real y, Real bulge) {
  dxf_.Vertex(state_.CurLayerName, x, y, bulge);
}

void TDxfDevice::EndPolyline() {
  dxf_.SeqEnd(state_.CurLayerName);
}

void TDxfDevice::DefineLogos(const TCadTarget& tg) {
  DefineLogoBlocks(tg, dxf_);
}

void TDxfDevice::Close() {
  dxf_.Eof();
}

}  // namespace zod9
