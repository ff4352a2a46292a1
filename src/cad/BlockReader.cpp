/*
 * Draws a block stored as a DXF file named "$<name>.dx$" by reading its entities and sending
 * lines, circles, arcs, polylines, solids, texts and nested inserts to the drawing device, under
 * the insert's position, rotation and scale. ExpandBlock is the entry point: it keeps the caller's
 * layer and text style, while Expand composes the insert transform in the shared TCadState, reads
 * the file through ReadEntities and then restores the transform, recursing for each INSERT. One
 * TExpansion carries the pair budget, the stop flag and the report-once flag through the whole
 * nesting. The path helpers keep a block name to a single file name and look in the own scratch
 * directory before the configured temporary one.
 */
#include "cad/BlockReader.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "cad/DrawingDevice.h"
#include "cad/DxfPairReader.h"
#include "config/Settings.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

constexpr const char* kDxfError = "Error in DXF File";
constexpr long long kMaxPairsPerInsert = kMaxDxfPairs;

// The groups of one entity record; a repeated code keeps its last value.
struct TRecord {
  std::map<int, std::string> groups;

  // A missing group gives the fallback, so an insert without groups 41 and 42 keeps scale 1; a
  // present group is parsed by ParseReal whatever its text.
  Real Number(int code, Real fallback = 0) const {
    const auto it = groups.find(code);
    if (it == groups.end()) return fallback;
    return ParseReal(it->second);
  }
  std::string Text(int code) const {
    const auto it = groups.find(code);
    return it == groups.end() ? std::string() : it->second;
  }
};

// State of one top-level expansion, passed by reference into every nested insert: stop ends
// reading at all levels up to ExpandBlock.
struct TExpansion {
  const TCadTarget& tg;
  // The budget is shared by the top-level block and all blocks nested in it, not renewed per
  // nested insert.
  long long pairsLeft = kMaxPairsPerInsert;
  bool stop = false;
  bool reported = false;

  // Only the first error text of an expansion is shown; later ones are silent.
  void Report(const std::string& text) {
    if (!reported) ShowError(tg.io, text);
    reported = true;
  }
};

// Coordinates a drawing can hold: finite, and within what the window and
// the files keep in double precision.
bool AllFinite(std::initializer_list<Real> values) {
  for (Real v : values) {
    if (!std::isfinite(v) || std::fabs(v) > 1e300L) return false;
  }
  return true;
}

// A block point under the insert transformation in force.
void Place(const TCadState& c, Real x, Real y, Real& ox, Real& oy) {
  // Scale, then rotate by InsRot degrees, then shift to InsX/InsY. Example: InsX 10, InsY 0,
  // InsRot 90 and scales 1 take the block point (1, 0) to about (10, 1).
  const Real t = c.InsRot * kPi / 180;
  const Real ct = std::cos(t);
  const Real st = std::sin(t);
  ox = c.InsX + x * c.InsXScale * ct - y * c.InsYScale * st;
  oy = c.InsY + x * c.InsXScale * st + y * c.InsYScale * ct;
}

TDrawingDevice* Device(const TCadTarget& tg) {
  return tg.cad.device.get();
}

void BlockLine(const TCadTarget& tg, Real x1, Real y1, Real x2, Real y2) {
  Real a, b, c, d;
  Place(tg.cad, x1, y1, a, b);
  Place(tg.cad, x2, y2, c, d);
  // One non-finite or oversized end drops the whole line.
  if (auto* dev = Device(tg); dev && AllFinite({a, b, c, d})) dev->Line(a, b, c, d);
}

void BlockCircle(const TCadTarget& tg, Real cx, Real cy, Real r) {
  Real a, b;
  Place(tg.cad, cx, cy, a, b);
  // Only the X scale sizes the circle, so a non-uniform insert still draws a circle; a radius of 2
  // under InsXScale -3 becomes 6.
  const Real radius = r * std::fabs(tg.cad.InsXScale);
  if (auto* dev = Device(tg); dev && AllFinite({a, b, radius})) dev->Circle(a, b, radius);
}

void BlockArc(const TCadTarget& tg, Real cx, Real cy, Real r, Real startAngle, Real endAngle) {
  if (r == 0) return;
  Real a, b;
  Place(tg.cad, cx, cy, a, b);
  const Real radius = r * std::fabs(tg.cad.InsXScale);
  // Arc angles are in degrees like InsRot, so the insert rotation is added to both ends.
  const Real s = startAngle + tg.cad.InsRot;
  const Real e = endAngle + tg.cad.InsRot;
  if (auto* dev = Device(tg); dev && AllFinite({a, b, radius, s, e})) dev->Arc(a, b, radius, s, e);
}

void BlockSolid(const TCadTarget& tg, const TRecord& r) {
  std::array<TCadPoint, 4> corners;
  for (int i = 0; i < 4; ++i) {
    TCadPoint& p = corners[static_cast<size_t>(i)];
    Place(tg.cad, r.Number(10 + i), r.Number(20 + i), p.x, p.y);
    // A solid is dropped at its first bad corner, before anything is drawn.
    if (!AllFinite({p.x, p.y})) return;
  }
  if (auto* dev = Device(tg)) dev->Solid(corners);
}

void BlockText(const TCadTarget& tg, const TRecord& r) {
  const std::string text = r.Text(1);
  if (text.empty()) return;
  TCadState& c = tg.cad;
  const Real height = r.Number(40);
  // The file holds the width factor with the configured factor applied;
  // setting the style applies it again.
  const Real configured = tg.settings.CadTextWidthFactor;
  // A missing group 41 gives 1. Example: with a configured factor of 0.8, a stored 0.8 divides
  // back to 1; a configured factor of 0 or less leaves the stored value as is.
  Real factor = r.Number(41, 1);
  if (configured > 0) factor /= configured;
  // Height follows the Y scale and width the X scale, both by magnitude, so a mirrored insert does
  // not flip the glyphs.
  const Real h = height * std::fabs(c.InsYScale);
  const Real w = height * factor * std::fabs(c.InsXScale);
  const Real angle = r.Number(50) + c.InsRot;
  Real x, y;
  Place(c, r.Number(10), r.Number(20), x, y);
  if (!AllFinite({h, w, angle, x, y})) return;
  CadSetTextStyle(tg, 2, angle, h, w);
  // Written aligned already: no second alignment, no offset.
  if (auto* dev = Device(tg)) dev->Text(text, x, y);
}

void SetLayerOf(const TCadTarget& tg, const TRecord& r) {
  CadSetLayer(tg, BlockLayerNumber(tg.settings, TrimBlanks(r.Text(8))));
}

// Reads the groups up to the next group 0, which stays to be read.
bool ReadRecord(TExpansion& e, TDxfPairReader& reader, TRecord& record) {
  int code = 0;
  std::string value;
  record.groups.clear();
  while (reader.Next(code, value)) {
    // Each pair costs one from the budget; when it runs out the record is abandoned with false and
    // the whole expansion stops. The end of the stream returns true with what was read so far.
    if (--e.pairsLeft < 0) {
      e.Report(Oem(Tr(kDxfError)));
      e.stop = true;
      return false;
    }
    if (code == 0) {
      reader.PutBack();
      return true;
    }
    record.groups[code] = value;
  }
  return true;
}

// The name of the next record, consumed; empty at the end of the file.
std::string NextRecordName(TExpansion& e, TDxfPairReader& reader) {
  int code = 0;
  std::string value;
  // Groups before the next group 0 are skipped, which is how unknown entities and leftover SEQEND
  // groups are passed over.
  while (reader.Next(code, value)) {
    if (--e.pairsLeft < 0) {
      e.Report(Oem(Tr(kDxfError)));
      e.stop = true;
      return {};
    }
    if (code == 0) return TrimBlanks(value);
  }
  return {};
}

void PolylineSegment(const TCadTarget& tg, Real x1, Real y1, Real bulge, Real x2, Real y2) {
  // The bulge is the tangent of a quarter of the included angle: bulge 1 gives phi = π, a half
  // circle. A bulge of 0 or a non-finite angle draws a straight line.
  const Real phi = 4 * std::atan(bulge);
  if (phi == 0 || !std::isfinite(phi)) {
    BlockLine(tg, x1, y1, x2, y2);
    return;
  }
  TArcThroughPoints arc;
  // If no arc fits the two points and the angle, the segment is not drawn at all.
  if (!ArcThroughPoints(tg, x1, y1, x2, y2, phi, arc)) return;
  BlockArc(tg, arc.cx, arc.cy, arc.r, arc.startAngle, arc.endAngle);
}

void ReadPolyline(TExpansion& e, TDxfPairReader& reader) {
  const TCadTarget& tg = e.tg;
  TRecord header;
  if (!ReadRecord(e, reader, header)) return;
  // Bit 1 of flag 70 marks a closed polyline; the value is truncated to an integer before the
  // test.
  const bool closed = (static_cast<long long>(header.Number(70)) & 1) != 0;
  bool first = true;
  Real x0 = 0, y0 = 0, px = 0, py = 0, pBulge = 0;
  while (!e.stop) {
    int code = 0;
    std::string value;
    if (!reader.Next(code, value)) return;
    const std::string name = TrimBlanks(value);
    // Any name other than VERTEX ends the vertex list. A name other than SEQEND is put back for
    // ReadEntities, and a polyline with no vertex is reported as a DXF error.
    if (name != "VERTEX") {
      if (name != "SEQEND") reader.PutBack();
      if (first) {
        e.Report(Oem(Tr(kDxfError)));
      } else if (name == "SEQEND") {
        TRecord end;
        ReadRecord(e, reader, end);
      }
      break;
    }
    TRecord vertex;
    if (!ReadRecord(e, reader, vertex)) return;
    const Real x = vertex.Number(10);
    const Real y = vertex.Number(20);
    // Each vertex sets the layer, so the segment drawn next takes the layer of its end vertex.
    SetLayerOf(tg, vertex);
    if (first) {
      x0 = x;
      y0 = y;
      first = false;
    } else {
      PolylineSegment(tg, px, py, pBulge, x, y);
    }
    px = x;
    py = y;
    // A vertex's bulge applies to the segment leaving it, so it is held until the next vertex
    // arrives.
    pBulge = vertex.Number(42);
  }
  // A closed polyline adds the segment from the last vertex back to the first, using the last
  // vertex's bulge.
  if (closed && !first) PolylineSegment(tg, px, py, pBulge, x0, y0);
}

void Expand(TExpansion& e, const std::string& name, Real x, Real y, Real rotation, Real xScale,
            Real yScale);

void ReadEntities(TExpansion& e, std::istream& in) {
  const TCadTarget& tg = e.tg;
  TDxfPairReader reader(in);
  TRecord r;
  // Reading also ends once the messages' abort flag is set, as a missing block file at any level
  // does.
  while (!e.stop && !tg.io.messages.AbortFlag) {
    const std::string entity = NextRecordName(e, reader);
    if (entity.empty() || entity == "EOF") return;
    if (entity == "POLYLINE") {
      ReadPolyline(e, reader);
      continue;
    }
    if (entity != "LINE" && entity != "CIRCLE" && entity != "ARC" && entity != "TEXT" &&
        entity != "SOLID" && entity != "INSERT") {
      // The groups of a skipped entity are passed over by the next NextRecordName call.
      continue;
    }
    if (!ReadRecord(e, reader, r)) return;
    SetLayerOf(tg, r);
    if (entity == "LINE") {
      BlockLine(tg, r.Number(10), r.Number(20), r.Number(11), r.Number(21));
    } else if (entity == "CIRCLE") {
      BlockCircle(tg, r.Number(10), r.Number(20), r.Number(40));
    } else if (entity == "ARC") {
      BlockArc(tg, r.Number(10), r.Number(20), r.Number(40), r.Number(50), r.Number(51));
    } else if (entity == "TEXT") {
      BlockText(tg, r);
    } else if (entity == "SOLID") {
      BlockSolid(tg, r);
    } else {
      const std::string block = TrimBlanks(r.Text(2));
      // An invalid name is reported and only this insert is skipped; reading goes on with the next
      // entity.
      if (!BlockNameValid(block)) {
        e.Report(Oem(Tr(kDxfError)));
        continue;
      }
      // The nested block's entities change the current layer, so it is put back afterwards.
      const int layer = tg.cad.CurLayerNo;
      Expand(e, block, r.Number(10), r.Number(20), r.Number(50), r.Number(41, 1), r.Number(42, 1));
      CadSetLayer(tg, layer);
    }
  }
}

void Expand(TExpansion& e, const std::string& name, Real x, Real y, Real rotation, Real xScale,
            Real yScale) {
  const TCadTarget& tg = e.tg;
  TCadState& c = tg.cad;
  const Real saved[5] = {c.InsX, c.InsY, c.InsRot, c.InsXScale, c.InsYScale};
  Real ox, oy;
  // The insert point is a coordinate of the enclosing level, so it is placed under the current
  // transform before becoming the new origin; rotations add and scales multiply.
  Place(c, x, y, ox, oy);
  c.InsX = ox;
  c.InsY = oy;
  c.InsRot += rotation;
  c.InsXScale *= xScale;
  c.InsYScale *= yScale;
  ++c.BlockLevel;
  if (c.BlockLevel > kMaxBlockLevel) {
    // The fifth level is not drawn, and nothing more of this insert.
    ShowError(tg.io, Oem(Placed(Tr("error blockno.%1"), {std::to_string(c.BlockLevel)})));
    // Marked as reported so no second error box follows, and stop unwinds every level.
    e.reported = true;
    e.stop = true;
  } else {
    const std::string path = FindBlockFile(tg, name);
    std::ifstream in;
    if (!path.empty()) in.open(path, std::ios::binary);
    // An empty path, from an invalid name or no regular file found, also leaves the stream closed
    // and aborts the whole run, not only this expansion.
    if (!in.is_open()) {
      AddError(tg.io.messages, "Invalid temp directory");
      tg.io.messages.AbortFlag = true;
      e.stop = true;
    } else {
      ReadEntities(e, in);
    }
  }
  // Level and transform are restored on every path, including the stopping ones.
  --c.BlockLevel;
  c.InsX = saved[0];
  c.InsY = saved[1];
  c.InsRot = saved[2];
  c.InsXScale = saved[3];
  c.InsYScale = saved[4];
}

}  // namespace

bool BlockNameValid(const std::string& name) {
  // Rejecting "..", slashes, backslashes, colons and NUL keeps the name to one file name, so the
  // path built from it stays inside the block directory.
  if (name.empty() || name.find("..") != std::string::npos) return false;
  for (char ch : name) {
    if (ch == '/' || ch == '\\' || ch == ':' || ch == '\0') return false;
  }
  return true;
}

std::string OwnBlockDirectory(const TCadTarget& tg) {
  // The directory is cached in the CAD state; a cached one that is no longer a directory is
  // dropped and a fresh scratch directory is made under the temp directory.
  std::string& dir = tg.cad.blockDirectory;
  if (!dir.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return dir;
    dir.clear();
  }
  dir = CreateScratchDirectory(CadTempDirectory(tg.settings), "zod9-blocks-");
  return dir;
}

std::string OwnBlockFilePath(const TCadTarget& tg, const std::string& name) {
  if (!BlockNameValid(name)) return {};
  const std::string dir = OwnBlockDirectory(tg);
  // Same naming as FindBlockFile, so a block written to this path is found there first; an empty
  // directory gives an empty path.
  return dir.empty() ? std::string() : dir + "$" + name + ".dx$";
}

std::string FindBlockFile(const TCadTarget& tg, const std::string& name) {
  if (!BlockNameValid(name)) return {};
  std::error_code ec;
  // The own scratch directory is searched before the configured temp directory; a filesystem error
  // counts as not found.
  for (const std::string& dir : {tg.cad.blockDirectory, CadTempDirectory(tg.settings)}) {
    if (dir.empty()) continue;
    const std::string path = dir + "$" + name + ".dx$";
    // Only regular files: a pipe of that name would never end.
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

void RemoveOwnBlockDirectory(const std::string& directory) {
  if (directory.empty()) return;
  std::error_code ec;
  // Removal errors are swallowed through the error code.
  std::filesystem::remove_all(directory, ec);
}

int BlockLayerNumber(const TSettings& s, const std::string& name) {
  if (name == "0") return 0;
  for (int n = 1; n <= 5; ++n) {
    if (name == s.LayerNames[static_cast<size_t>(n)]) return n;
  }
  // Example: "3.7" that matches no configured name gives layer 3; "-1", "abc" or a value above 1e6
  // gives layer 0.
  Real value = 0;
  if (!TryParseReal(name, value) || !std::isfinite(value) || value < 0 || value > 1e6L) return 0;
  return static_cast<int>(value);
}

void ExpandBlock(const TCadTarget& tg, const std::string& name, Real x, Real y, Real rotation,
                 Real xScale, Real yScale) {
  TCadState& c = tg.cad;
  // An insert never changes the layer or text style of what follows it.
  const int layer = c.CurLayerNo;
  const Real height = c.TextHeight;
  const Real widthFactor = c.TextWidthFactor;
  const Real angle = c.TextAngle;
  const Real oblique = c.TextOblique;
  const int font = c.TextFontKind;
  const Real width = c.TextWidth;

  // A fresh TExpansion gives each top-level insert its own pair budget and its own error report.
  TExpansion e{tg};
  Expand(e, name, x, y, rotation, xScale, yScale);

  CadSetLayer(tg, layer);
  c.TextHeight = height;
  c.TextWidthFactor = widthFactor;
  c.TextAngle = angle;
  c.TextOblique = oblique;
  c.TextFontKind = font;
  c.TextWidth = width;
  // The device is told of the restored style, since BlockText changed it through CadSetTextStyle.
  if (c.device) c.device->TextStyleChanged(font, angle, height, width);
}

}  // namespace zod9
