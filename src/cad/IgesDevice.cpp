/*
 * Adapts the drawing device interface to TIgesWriter by forwarding each drawing call. Layer
 * changes become the colour and line font of later entities, arcs are given by their end points,
 * and texts are converted to Windows-1252. The constructor fills the IGES header from the output
 * name, the program, the local time and the user, and Limits adds the largest coordinate. Inserts
 * that the writer rejects are reported. A non-uniform scale refuses the whole file, so Close
 * writes nothing and Refused reports it.
 */
#include "cad/IgesDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ostream>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/Paths.h"
#include "base/Translation.h"
#include "cad/CadFormat.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "config/ConfigFile.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

// Colour index of the drawing layers -> IGES colour number.
constexpr int kIgesColours[16] = {0, 2, 5, 3, 7, 4, 6, 0, 8, 10, 11, 12, 13, 14, 15, 1};

std::string UserName() {
  // If USER is not set, the author is empty.
  const char* user = std::getenv("USER");
  return user ? user : "";
}

}  // namespace

int IgesLayerColour(const TCadTarget& tg, int layer) {
  int index = 0;
  if (layer == 0) {
    index = 7;
  } else if ((layer >= 1 && layer <= 5) || (layer >= 16 && layer < kLayerCount)) {
    index = tg.settings.LayerColours[static_cast<size_t>(layer)];
  } else {
    // Other layers cycle through indices 1..16: layer 6 gives 7 and layer 8 gives 9, while layer
    // 15 gives 16, which lies outside the table and so yields colour 0.
    index = layer % 16 + 1;
  }
  return index >= 0 && index < 16 ? kIgesColours[index] : 0;
}

int IgesLayerFont(int layer) {
  return layer == 1 ? 4 : layer == 2 ? 2 : 1;
}

std::string IgesTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // The year has two digits; tm counts months from 0, hence the + 1.
  std::snprintf(text, sizeof text, "%02d%02d%02d.%02d%02d%02d", local.tm_year % 100,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

TIgesDevice::TIgesDevice(const TCadTarget& tg, std::ostream& out)
    : tg_(tg), out_(out), iges_(CadDecimals(tg.settings)) {
  header_.programName = "AX9+";
  header_.programVersion = kProgramVersion;
  header_.fileName = BaseNameOf(tg_.cad.OutFileName);
  header_.timeStamp = IgesTimeStamp();
  header_.author = UserName();
  iges_.SetHeader(header_);
  // This sets the attributes for the layer current when the device is created, before any entity
  // is added.
  LayerChanged();
}

void TIgesDevice::Limits(const TCadLimits& l) {
  // The largest coordinate of the sheet, whichever its sign.
  header_.maxCoordinate =
      std::max({std::fabs(l.xmin), std::fabs(l.ymin), std::fabs(l.xmax), std::fabs(l.ymax)});
  // The changed header is handed to the writer again. For example, limits -10..160 by 0..120 give
  // 160.
  iges_.SetHeader(header_);
}

bool TIgesDevice::BeginBlock(const std::string& name) {
  iges_.BeginBlock(name);
  // Block definitions are always accepted.
  return true;
}

void TIgesDevice::EndBlock() {
  iges_.EndBlock();
}

void TIgesDevice::LayerChanged() {
  const int layer = tg_.cad.CurLayerNo;
  iges_.SetAttributes(IgesLayerColour(tg_, layer), IgesLayerFont(layer));
}

void TIgesDevice::Line(Real x1, Real y1, Real x2, Real y2) {
  iges_.Line(x1, y1, x2, y2);
}

void TIgesDevice::Line3D(Real x1, Real y1, Real z1, Real x2, Real y2, Real z2) {
  iges_.Line3D(x1, y1, z1, x2, y2, z2);
}

void TIgesDevice::Circle(Real cx, Real cy, Real r) {
  iges_.Circle(cx, cy, r);
}

void TIgesDevice::Arc(Real cx, Real cy, Real r, Real startAngle, Real endAngle) {
  // A full turn goes out as a circle. Otherwise the degrees become radians, and the arc is given
  // by its centre and the points at its start and end angles.
  if (IsFullTurn(startAngle, endAngle)) {
    iges_.Circle(cx, cy, r);
    return;
  }
  const Real a1 = startAngle * kPi / 180;
  const Real a2 = endAngle * kPi / 180;
  iges_.Arc(cx, cy, cx + r * std::cos(a1), cy + r * std::sin(a1), cx + r * std::cos(a2),
            cy + r * std::sin(a2));
}

void TIgesDevice::Solid(const std::array<TCadPoint, 4>& c) {
  iges_.Solid({TIgesPoint{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}});
}

void TIgesDevice::Text(const std::string& text, Real x, Real y) {
  const TCadState& c = tg_.cad;
  // IGES strings are byte counted: Windows-1252 keeps one byte a character.
  iges_.Text(Cp850ToWindows1252(ConvertCadText(tg_.settings, text)), x, y, c.TextHeight,
             c.TextWidthFactor, c.TextAngle);
}

void TIgesDevice::Insert(const std::string& block, Real x, Real y, Real rotation, Real xScale,
                         Real yScale) {
  switch (iges_.Insert(block, x, y, rotation, xScale, yScale)) {
    case TIgesWriter::TInsertResult::Written:
      break;
    case TIgesWriter::TInsertResult::UnknownBlock:
      // Each unknown block name is reported once per device, however often it is inserted.
      if (reportedBlocks_.insert(block).second) {
        AddError(tg_.io.messages, "Blockname " + block + " not found !");
      }
      break;
    case TIgesWriter::TInsertResult::NonUniformScale:
      // A subfigure instance has one scale only: a distorted block would be
      // drawn wrongly, so the file is not written.
      if (!refused_) {
        // Only the first refusal shows a message; refused_ then stays set.
        ShowError(tg_.io, Oem(Placed(Tr("IGES : échelle non uniforme du bloc %1 !"),
                                     {Cp850ToUtf8(block)})));
      }
      refused_ = true;
      break;
  }
}

void TIgesDevice::Close() {
  // A refused drawing leaves the stream untouched.
  if (!refused_) iges_.Write(out_);
}

}  // namespace zod9
