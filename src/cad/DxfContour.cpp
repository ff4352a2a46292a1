/*
 * Reads an ASCII DXF drawing of a shaft and turns its outline into shaft sections. ParseGroups
 * sorts the group pairs into entities, block definitions and layer records. TExpander flattens
 * inserts through affine transforms into lines and counter-clockwise arcs (TRaw), and records what
 * it cannot use as left-out items. The chosen layers and the centre-line test then split the
 * pieces into contour and centre lines. Components groups pieces that touch, keeps the largest
 * closed one as the shaft, and takes an axis from the longest centre line or else from symmetry or
 * the outline's long straight side. AddProfilePieces maps the kept pieces into axis coordinates,
 * and TBuilder cuts them into intervals, merges these into sections with outer and bore diameters
 * and fillet radii, and refuses outlines the model cannot hold.
 */
#include "cad/DxfContour.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "base/CodePage.h"
#include "base/FormatSettings.h"
#include "base/MathConstants.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/Translation.h"
#include "cad/DxfPairReader.h"

namespace zod9 {

namespace {

// Entities one file may make with all its inserts expanded.
constexpr std::size_t kMaxExpandedEntities = 200'000;

struct TPt {
  Real x = 0;
  Real y = 0;
};

TPt operator+(TPt a, TPt b) {
  return {a.x + b.x, a.y + b.y};
}
TPt operator-(TPt a, TPt b) {
  return {a.x - b.x, a.y - b.y};
}
TPt operator*(Real s, TPt a) {
  return {s * a.x, s * a.y};
}
Real Dot(TPt a, TPt b) {
  return a.x * b.x + a.y * b.y;
}
Real Cross(TPt a, TPt b) {
  return a.x * b.y - a.y * b.x;
}
Real Length(TPt a) {
  return std::hypot(a.x, a.y);
}

// Values of magnitude 1e12 or more count as unusable along with infinities and NaN. Parsing and
// geometry then fall back or drop the piece rather than carry such sizes on.
bool Finite(Real v) {
  return std::isfinite(v) && std::fabs(v) < 1e12L;
}

// Formats millimetres with three decimals under default format settings, for messages.
std::string Mm(Real v) {
  return FormatDecimals(TFormatSettings{}, v, 3);
}

// ---- Reading the groups ----

struct TEnt {
  std::string type;
  std::vector<std::pair<int, std::string>> groups;
  std::vector<TEnt> vertices;  // POLYLINE

  // Returns the last group with this code, so when a code repeats, its later value wins. Returns
  // nullptr when the code is absent.
  const std::string* Find(int code) const {
    const std::string* found = nullptr;
    for (const auto& [c, v] : groups)
      if (c == code) found = &v;
    return found;
  }
  // The fallback also covers a value that does not parse or is not Finite, so a damaged group
  // reads as absent.
  Real Num(int code, Real fallback = 0) const {
    const std::string* v = Find(code);
    if (!v) return fallback;
    Real value = 0;
    if (!TryParseReal(TrimBlanks(*v), value) || !Finite(value)) return fallback;
    return value;
  }
  std::string Text(int code) const {
    const std::string* v = Find(code);
    return v ? TrimBlanks(*v) : std::string();
  }
};

struct TBlock {
  TPt base;
  std::vector<TEnt> entities;
};

struct TLayerRecord {
  bool visible = true;
  std::string linetype;
};

// A non-empty refusal marks the parse as failed. The other members then hold whatever was read up
// to that point.
struct TParsed {
  std::vector<TEnt> entities;
  std::map<std::string, TBlock> blocks;
  std::map<std::string, TLayerRecord> layers;
  std::vector<std::string> layerOrder;
  std::string refusal;
};

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A file counts as binary when its first 64 bytes hold the "Binary DXF" marker, or when its first
// 4096 bytes hold a NUL byte.
bool LooksBinary(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, 64);
  if (head.find("Binary DXF") != std::string_view::npos) return true;
  return bytes.substr(0, 4096).find('\0') != std::string_view::npos;
}

// A record is the group-0 pair that names it plus the non-zero groups that follow. It is filed by
// flush only when the next group 0 arrives, so all of its groups are in place when it is sorted.
// Every pair counts against kMaxDxfPairs.
TParsed ParseGroups(std::string_view bytes) {
  TParsed p;
  std::istringstream in{std::string(bytes)};
  TDxfPairReader reader(in);
  std::string section;
  std::string blockName;
  bool inBlock = false;
  bool inPolyline = false;
  bool sawEof = false;
  long long pairsLeft = kMaxDxfPairs;
  TEnt record;
  bool haveRecord = false;

  // Only records in ENTITIES or inside an open block are kept. Records in other sections, or
  // between blocks, have nowhere to go and are dropped.
  auto destination = [&]() -> std::vector<TEnt>* {
    if (section == "ENTITIES") return &p.entities;
    if (section == "BLOCKS" && inBlock) return &p.blocks[blockName].entities;
    return nullptr;
  };
  auto flush = [&]() {
    if (!haveRecord) return;
    haveRecord = false;
    TEnt& r = record;
    // A SECTION record only sets the current section from its group 2. Upper-casing it makes the
    // section test case-blind.
    if (r.type == "SECTION") {
      section = Upper(r.Text(2));
      return;
    }
    if (section == "TABLES" && r.type == "LAYER") {
      const std::string name = r.Text(2);
      if (name.empty()) return;
      TLayerRecord layer;
      // Colour 62 defaults to 7 when absent. A negative colour or bit 1 of flags 70 makes the
      // layer not visible.
      const Real color = r.Num(62, 7);
      const long long flags = static_cast<long long>(r.Num(70, 0));
      layer.visible = color >= 0 && (flags & 1) == 0;
      layer.linetype = Upper(r.Text(6));
      // layerOrder keeps the order of first appearance. A repeated layer name overwrites the
      // record but keeps its place.
      if (!p.layers.count(name)) p.layerOrder.push_back(name);
      p.layers[name] = layer;
      return;
    }
    if (section == "BLOCKS") {
      if (r.type == "BLOCK") {
        blockName = r.Text(2);
        inBlock = !blockName.empty();
        if (inBlock) {
          // Redefining a block name replaces its base point and empties its entities, so the last
          // definition wins.
          TBlock& b = p.blocks[blockName];
          b.base = {r.Num(10), r.Num(20)};
          b.entities.clear();
        }
        inPolyline = false;
        return;
      }
      if (r.type == "ENDBLK") {
        inBlock = false;
        inPolyline = false;
        return;
      }
    }
    std::vector<TEnt>* list = destination();
    if (!list) return;
    // A VERTEX joins the last entity only while a POLYLINE is open. A vertex anywhere else is
    // dropped.
    if (r.type == "VERTEX") {
      if (inPolyline && !list->empty()) list->back().vertices.push_back(std::move(r));
      return;
    }
    if (r.type == "SEQEND") {
      inPolyline = false;
      return;
    }
    // Any entity other than VERTEX and SEQEND closes an open polyline. Only a POLYLINE opens one.
    inPolyline = r.type == "POLYLINE";
    list->push_back(std::move(r));
  };

  int code = 0;
  std::string value;
  while (reader.Next(code, value)) {
    // The limit is checked before the pair is used, so the pair that exceeds it refuses the whole
    // file.
    if (--pairsLeft < 0) {
      p.refusal = Oem(Tr("Fichier DXF trop grand"));
      return p;
    }
    if (code != 0) {
      // Groups met before the first group 0 belong to no record and are dropped.
      if (haveRecord) record.groups.emplace_back(code, std::move(value));
      continue;
    }
    // The pending record is filed under the section it belongs to before ENDSEC or EOF can change
    // the state.
    flush();
    const std::string name = Upper(TrimBlanks(value));
    if (name == "EOF") {
      sawEof = true;
      break;
    }
    if (name == "ENDSEC") {
      section.clear();
      inBlock = false;
      inPolyline = false;
      continue;
    }
    record = TEnt{};
    record.type = name;
    haveRecord = true;
  }
  // The partly read content is still returned. Callers check refusal first and use none of it.
  if (!sawEof || reader.Malformed()) p.refusal = Oem(Tr("Fichier DXF tronqué ou endommagé"));
  return p;
}

// ---- Expanding the entities into lines and arcs ----

// x' = a x + b y + tx, y' = c x + d y + ty
struct TAffine {
  Real a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  TPt Apply(TPt p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // This transformation after `inner`.
  TAffine After(const TAffine& inner) const {
    TAffine r;
    r.a = a * inner.a + b * inner.c;
    r.b = a * inner.b + b * inner.d;
    r.c = c * inner.a + d * inner.c;
    r.d = c * inner.b + d * inner.d;
    r.tx = a * inner.tx + b * inner.ty + tx;
    r.ty = c * inner.tx + d * inner.ty + ty;
    return r;
  }
  Real Det() const { return a * d - b * c; }
  // The scale of a similarity (turning, uniform scale, mirror); 0 otherwise.
  Real SimilarScale() const {
    const Real s1 = std::hypot(a, c);
    const Real s2 = std::hypot(b, d);
    if (!(s1 > 0) || std::fabs(s1 - s2) > 1e-9L * s1 || std::fabs(a * b + c * d) > 1e-9L * s1 * s1)
      return 0;
    return s1;
  }
};

TAffine Translation(Real x, Real y) {
  TAffine t;
  t.tx = x;
  t.ty = y;
  return t;
}
TAffine Rotation(Real degrees) {
  // A positive angle turns counter-clockwise.
  const Real t = degrees * kPi / 180;
  TAffine r;
  r.a = std::cos(t);
  r.b = -std::sin(t);
  r.c = std::sin(t);
  r.d = std::cos(t);
  return r;
}
TAffine Scale(Real sx, Real sy) {
  TAffine s;
  s.a = sx;
  s.d = sy;
  return s;
}

// The object coordinate system of an entity drawn with the extrusion
// direction -Z is the plan view mirrored in x.
TAffine Ocs(const TEnt& e) {
  // Only the sign of the extrusion's Z component (group 230) is read. Any extrusion with a
  // non-negative Z is treated as the plain +Z plan view.
  return e.Num(230, 1) < 0 ? Scale(-1, 1) : TAffine{};
}

// A line or a counter-clockwise arc from angle a0 to a1 (radians).
struct TRaw {
  // For an arc, p1 lies at a0 and p2 at the end of the sweep, and a1 - a0 is the sweep, always
  // greater than zero.
  bool arc = false;
  TPt p1, p2;
  TPt c;
  Real r = 0, a0 = 0, a1 = 0;
  std::string layer;
  std::string linetype;
};

// Something read but not used, placed by points of its extent.
struct TLeftOut {
  std::string what;
  std::string layer;
  std::vector<TPt> points;
};

struct TLayerUse {
  int geometry = 0;
  int texts = 0;
  int dimensions = 0;
};

TPt ArcPoint(TPt c, Real r, Real a) {
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

Real NormalAngle(Real a) {
  // Brings any angle into [0, 2 pi). For example, -pi/2 becomes 3 pi/2.
  a = std::fmod(a, 2 * kPi);
  if (a < 0) a += 2 * kPi;
  return a;
}

struct TExpander {
  const TParsed& parsed;
  std::vector<TRaw> raws;
  std::vector<TLeftOut> leftOut;
  std::map<std::string, TLayerUse> use;
  std::size_t emitted = 0;
  bool tooMany = false;

  std::string LinetypeOf(const TEnt& e, const std::string& layer) const {
    std::string lt = Upper(e.Text(6));
    // An empty, BYLAYER or BYBLOCK linetype takes the layer table's linetype. For entities inside
    // a block, that is the layer they end up on after layer 0 was replaced. A layer missing from
    // the table gives an empty linetype.
    if (lt.empty() || lt == "BYLAYER" || lt == "BYBLOCK") {
      const auto it = parsed.layers.find(layer);
      lt = it == parsed.layers.end() ? std::string() : it->second.linetype;
    }
    return lt;
  }

  void Line(TPt p1, TPt p2, const std::string& layer, const std::string& lt) {
    // A line with an unusable end is dropped without a note.
    if (!Finite(p1.x) || !Finite(p1.y) || !Finite(p2.x) || !Finite(p2.y)) return;
    TRaw r;
    r.p1 = p1;
    r.p2 = p2;
    r.layer = layer;
    r.linetype = lt;
    raws.push_back(std::move(r));
  }

  // An arc given in the entity's own coordinates, counter-clockwise.
  void Arc(const TAffine& t, TPt c, Real radius, Real a0, Real a1, const std::string& layer,
           const std::string& lt) {
    // A scale of 0 means the insert distorts the arc. The arc is then only noted, placed by its
    // transformed ends.
    const Real scale = t.SimilarScale();
    if (!(radius > 0) || !Finite(radius) || !Finite(c.x) || !Finite(c.y)) return;
    const TPt s = ArcPoint(c, radius, a0);
    const TPt e = ArcPoint(c, radius, a1);
    if (scale == 0) {
      leftOut.push_back({Oem(Tr("arc déformé par l'insertion")), layer, {t.Apply(s), t.Apply(e)}});
      return;
    }
    Real sweep = NormalAngle(a1 - a0);
    // Equal angles mean a full circle. A full circle cannot be part of a shaft profile, so it is
    // noted with the ends of its horizontal diameter. For example, a0 = 0 and a1 = 2 pi give a
    // sweep of 0, which becomes 2 pi.
    if (sweep < 1e-12L) sweep = 2 * kPi;
    if (sweep >= 2 * kPi - 1e-9L) {
      const TPt cc = t.Apply(c);
      const Real rr = radius * scale;
      leftOut.push_back({Oem(Tr("cercle")), layer, {{cc.x - rr, cc.y}, {cc.x + rr, cc.y}}});
      return;
    }
    TRaw r;
    r.arc = true;
    r.c = t.Apply(c);
    r.r = radius * scale;
    TPt ps = t.Apply(s);
    TPt pe = t.Apply(e);
    // A mirroring transform reverses the direction of travel. Swapping the ends keeps the stored
    // arc counter-clockwise from p1.
    if (t.Det() < 0) std::swap(ps, pe);
    // The start angle is taken from the transformed start, so rotation is included. The sweep
    // stays as it was because a similarity keeps angles.
    r.a0 = std::atan2(ps.y - r.c.y, ps.x - r.c.x);
    r.a1 = r.a0 + sweep;
    r.p1 = ps;
    r.p2 = pe;
    r.layer = layer;
    r.linetype = lt;
    if (!Finite(r.c.x) || !Finite(r.c.y) || !Finite(r.r)) return;
    raws.push_back(std::move(r));
  }

  // A polyline segment with its bulge, in the entity's own coordinates.
  void Bulge(const TAffine& t, TPt p1, TPt p2, Real bulge, const std::string& layer,
             const std::string& lt) {
    // The bulge is the tangent of a quarter of the included angle. The centre lies h from the
    // chord's midpoint along the left normal. Example: chord 2 and bulge 1 (a half circle) give h
    // = 0 and radius 2 * 2 / 4 = 1, with the centre at the midpoint.
    const Real chord = Length(p2 - p1);
    if (bulge == 0 || !Finite(bulge) || !(chord > 0)) {
      Line(t.Apply(p1), t.Apply(p2), layer, lt);
      return;
    }
    const TPt dir = (1 / chord) * (p2 - p1);
    const TPt left{-dir.y, dir.x};
    const Real h = chord * (1 - bulge * bulge) / (4 * bulge);
    const TPt c = 0.5L * (p1 + p2) + h * left;
    const Real radius = chord * (1 + bulge * bulge) / (4 * std::fabs(bulge));
    const Real as = std::atan2(p1.y - c.y, p1.x - c.x);
    const Real ae = std::atan2(p2.y - c.y, p2.x - c.x);
    // A positive bulge runs counter-clockwise from p1 to p2. A negative one runs clockwise, so its
    // angles are swapped to store the same arc counter-clockwise.
    if (bulge > 0) {
      Arc(t, c, radius, as, ae, layer, lt);
    } else {
      Arc(t, c, radius, ae, as, layer, lt);
    }
  }

  void Vertices(const TAffine& t, const std::vector<TPt>& pts, const std::vector<Real>& bulges,
                bool closed, const std::string& layer, const std::string& lt) {
    // Bulge i belongs to the segment leaving vertex i. Both callers push a point and a bulge
    // together, so the two vectors have equal length.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
      Bulge(t, pts[i], pts[i + 1], bulges[i], layer, lt);
    // The closing segment uses the last vertex's bulge, and only for more than two points.
    if (closed && pts.size() > 2) Bulge(t, pts.back(), pts.front(), bulges.back(), layer, lt);
  }

  void Entities(const std::vector<TEnt>& list, const TAffine& t, const std::string& insertLayer,
                int level) {
    for (const TEnt& e : list) {
      if (tooMany) return;
      // Every entity visited counts, including each copy inside expanded inserts. A block inserted
      // many times, or nested deep, reaches the cap even when the file is small.
      if (++emitted > kMaxExpandedEntities) {
        tooMany = true;
        return;
      }
      // Group 67 = 1 marks paper space, which is skipped.
      if (e.Num(67, 0) == 1) continue;  // paper space
      std::string layer = e.Text(8);
      if (layer.empty()) layer = "0";
      // Inside a block, entities on layer 0 take the layer of the insert that placed them.
      if (level > 0 && layer == "0") layer = insertLayer;
      Entity(e, t, layer, level);
    }
  }

  void Entity(const TEnt& e, const TAffine& t, const std::string& layer, int level) {
    const std::string lt = LinetypeOf(e, layer);
    TLayerUse& u = use[layer];
    const std::string& type = e.type;
    if (type == "LINE") {
      ++u.geometry;
      Line(t.Apply({e.Num(10), e.Num(20)}), t.Apply({e.Num(11), e.Num(21)}), layer, lt);
    } else if (type == "ARC") {
      ++u.geometry;
      const TAffine o = t.After(Ocs(e));
      Arc(o, {e.Num(10), e.Num(20)}, e.Num(40), e.Num(50) * kPi / 180, e.Num(51) * kPi / 180, layer,
          lt);
    } else if (type == "CIRCLE") {
      ++u.geometry;
      const TAffine o = t.After(Ocs(e));
      const Real r = std::fabs(e.Num(40));
      const TPt c{e.Num(10), e.Num(20)};
      // A circle is not a profile piece. It is noted with its four extreme points, so its extent
      // along the axis can be shown.
      leftOut.push_back({Oem(Tr("cercle")),
                         layer,
                         {o.Apply({c.x - r, c.y}), o.Apply({c.x + r, c.y}), o.Apply({c.x, c.y - r}),
                          o.Apply({c.x, c.y + r})}});
    } else if (type == "LWPOLYLINE") {
      ++u.geometry;
      std::vector<TPt> pts;
      std::vector<Real> bulges;
      // Groups are read in file order. Each 10 starts a vertex with bulge 0, and the following 20
      // and 42 set that vertex's y and bulge. Values before the first 10 are ignored, and a value
      // that does not parse counts as 0.
      for (const auto& [code, value] : e.groups) {
        Real v = 0;
        if (code != 10 && code != 20 && code != 42) continue;
        if (!TryParseReal(TrimBlanks(value), v) || !Finite(v)) v = 0;
        if (code == 10) {
          pts.push_back({v, 0});
          bulges.push_back(0);
        } else if (!pts.empty()) {
          (code == 20 ? pts.back().y : bulges.back()) = v;
        }
      }
      // Bit 1 of flags 70 closes the polyline.
      const bool closed = (static_cast<long long>(e.Num(70)) & 1) != 0;
      Vertices(t.After(Ocs(e)), pts, bulges, closed, layer, lt);
    } else if (type == "POLYLINE") {
      ++u.geometry;
      const long long flags = static_cast<long long>(e.Num(70));
      // Flags 16 or 64 mark mesh polylines, which are noted without points.
      if ((flags & (16 | 64)) != 0) {  // meshes
        leftOut.push_back({"POLYLINE", layer, {}});
        return;
      }
      std::vector<TPt> pts;
      std::vector<Real> bulges;
      for (const TEnt& v : e.vertices) {
        // Vertices with flag 16 are frame points for a spline and are skipped.
        if ((static_cast<long long>(v.Num(70)) & 16) != 0) continue;  // spline frame
        pts.push_back({v.Num(10), v.Num(20)});
        bulges.push_back(v.Num(42));
      }
      Vertices(t.After(Ocs(e)), pts, bulges, (flags & 1) != 0, layer, lt);
    } else if (type == "INSERT") {
      const std::string name = e.Text(2);
      const auto it = parsed.blocks.find(name);
      const TPt at{e.Num(10), e.Num(20)};
      if (it == parsed.blocks.end()) {
        leftOut.push_back({Oem(Placed(Tr("bloc %1 absent"), {name})), layer, {t.Apply(at)}});
        return;
      }
      if (level >= kMaxDxfInsertLevel) {
        leftOut.push_back(
            {Oem(Placed(Tr("bloc %1 imbriqué trop profondément"), {name})), layer, {t.Apply(at)}});
        return;
      }
      const TBlock& block = it->second;
      // Applied from the right: the block's base point moves to the origin, then scale, rotation
      // and translation to the insertion point follow, then the insert's own OCS mirror. Example:
      // base (5, 0), insertion at (10, 0) and scale 2 map the block point (6, 0) to (1, 0), then
      // (2, 0), then (12, 0).
      const TAffine local = Ocs(e)
                                .After(Translation(at.x, at.y))
                                .After(Rotation(e.Num(50)))
                                .After(Scale(e.Num(41, 1), e.Num(42, 1)))
                                .After(Translation(-block.base.x, -block.base.y));
      // The insert's layer is handed down for the block's layer-0 entities, and the nesting level
      // rises by one.
      Entities(block.entities, t.After(local), layer, level + 1);
    } else if (type == "DIMENSION" || type == "LEADER" || type == "MLEADER" || type == "SOLID" ||
               type == "HATCH" || type == "TOLERANCE" || type == "ARC_DIMENSION") {
      // These count as dimensions. A layer holding any of them is not read by default.
      ++u.dimensions;
    } else if (type == "TEXT" || type == "MTEXT" || type == "ATTDEF" || type == "ATTRIB" ||
               type == "POINT" || type == "VIEWPORT") {
      // These count as texts. A layer holding texts but no geometry is not read by default.
      ++u.texts;
    } else {
      ++u.geometry;
      std::vector<TPt> pts;
      if (e.Find(10)) pts.push_back(t.Apply({e.Num(10), e.Num(20)}));
      if (e.Find(11)) pts.push_back(t.Apply({e.Num(11), e.Num(21)}));
      // Any other type counts as geometry, so its layer stays a default choice, and it is noted
      // with its 10 and 11 points where present.
      leftOut.push_back({Oem(Placed(Tr("%1 non lu"), {type})), layer, pts});
    }
  }
};

// A piece is a centre line when its linetype contains a dash-dot or axis keyword, or when its
// layer name contains an axis keyword. The test is case-blind because both strings are
// upper-cased.
bool CentreLinetype(const std::string& linetype, const std::string& layer) {
  const std::string lt = Upper(linetype);
  const std::string ln = Upper(layer);
  for (const char* key : {"CENTER", "CENTRE", "DASHDOT", "CHAIN", "AXE", "AXIS", "STRICHPUNKT"})
    if (lt.find(key) != std::string::npos) return true;
  for (const char* key : {"CENTER", "CENTRE", "AXE", "AXIS", "ACHS", "MITTELLINIE"})
    if (ln.find(key) != std::string::npos) return true;
  return false;
}

// ---- Geometry in the drawing's plane ----

struct TSeg {
  const TRaw* raw = nullptr;
  Real xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

bool AngleOnArc(const TRaw& a, Real angle) {
  // The arc's sweep is a1 - a0. The angle's offset from a0 is taken in [0, 2 pi). Example: a0 =
  // 350 degrees, sweep 20 degrees and angle 5 degrees give an offset of 15, which lies on the arc.
  return NormalAngle(angle - a.a0) <= a.a1 - a.a0 + 1e-12L;
}

Real DistanceTo(const TRaw& s, TPt p) {
  if (!s.arc) {
    const TPt d = s.p2 - s.p1;
    const Real l2 = Dot(d, d);
    // The point is projected onto the segment and the projection is clamped to its ends. A
    // zero-length line measures from p1.
    Real t = l2 > 0 ? Dot(p - s.p1, d) / l2 : 0;
    t = std::clamp<Real>(t, 0, 1);
    return Length(p - (s.p1 + t * d));
  }
  const Real angle = std::atan2(p.y - s.c.y, p.x - s.c.x);
  // When the point's direction from the centre lies within the sweep, the distance is to the
  // circle. Otherwise it is to the nearer end.
  if (AngleOnArc(s, angle)) return std::fabs(Length(p - s.c) - s.r);
  return std::min(Length(p - s.p1), Length(p - s.p2));
}

// The point where two lines cross inside both (not at an end), if they do.
bool ProperCrossing(const TRaw& a, const TRaw& b, Real tol, TPt& at) {
  if (a.arc || b.arc) return false;
  const TPt r = a.p2 - a.p1;
  const TPt s = b.p2 - b.p1;
  const Real den = Cross(r, s);
  // Parallel or nearly parallel lines never cross here.
  if (std::fabs(den) < 1e-18L) return false;
  const Real t = Cross(b.p1 - a.p1, s) / den;
  const Real u = Cross(b.p1 - a.p1, r) / den;
  const Real lr = Length(r);
  const Real ls = Length(s);
  // The crossing must lie more than tol from all four ends. Ends touching a piece are found by the
  // distance tests instead.
  if (t * lr <= tol || (1 - t) * lr <= tol || u * ls <= tol || (1 - u) * ls <= tol) return false;
  at = a.p1 + t * r;
  return true;
}

void Bounds(const TRaw& r, TSeg& s) {
  s.raw = &r;
  s.xmin = std::min(r.p1.x, r.p2.x);
  s.xmax = std::max(r.p1.x, r.p2.x);
  s.ymin = std::min(r.p1.y, r.p2.y);
  s.ymax = std::max(r.p1.y, r.p2.y);
  if (r.arc) {
    // The ends' box is widened by each quarter point (0, pi/2, pi, 3 pi/2) that the arc passes
    // through.
    for (int k = 0; k < 4; ++k) {
      const Real angle = k * kPi / 2;
      if (!AngleOnArc(r, angle) && !AngleOnArc(r, angle + 2 * kPi)) continue;
      const TPt p = ArcPoint(r.c, r.r, angle);
      s.xmin = std::min(s.xmin, p.x);
      s.xmax = std::max(s.xmax, p.x);
      s.ymin = std::min(s.ymin, p.y);
      s.ymax = std::max(s.ymax, p.y);
    }
  }
}

struct TUnionFind {
  std::vector<int> parent;
  explicit TUnionFind(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
  // Uses path halving: each step points the node at its grandparent, which keeps later searches
  // short.
  int Find(int i) {
    while (parent[static_cast<std::size_t>(i)] != i) {
      parent[static_cast<std::size_t>(i)] =
          parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
      i = parent[static_cast<std::size_t>(i)];
    }
    return i;
  }
  // Joins the two sets by hanging a's root under b's root.
  void Join(int a, int b) { parent[static_cast<std::size_t>(Find(a))] = Find(b); }
};

struct TComponent {
  std::vector<int> members;
  Real xmin = 1e300L, xmax = -1e300L, ymin = 1e300L, ymax = -1e300L;
  // A component starts closed and becomes open as soon as one of its members has a free end.
  bool closed = true;
  Real Diagonal() const { return std::hypot(xmax - xmin, ymax - ymin); }
  // Boxes are compared within tol, so a bore touching the outline's box still counts as inside.
  bool Inside(const TComponent& o, Real tol) const {
    return xmin >= o.xmin - tol && xmax <= o.xmax + tol && ymin >= o.ymin - tol &&
           ymax <= o.ymax + tol;
  }
};

// Pieces that touch (an end on the other, or crossing) belong together; a
// component is closed when every end of its pieces lies on another piece
// or on a centre line.
std::vector<TComponent> Components(const std::vector<TRaw>& raws, const std::vector<TRaw>& centre,
                                   Real tol) {
  const std::size_t n = raws.size();
  std::vector<TSeg> segs(n);
  for (std::size_t i = 0; i < n; ++i) Bounds(raws[i], segs[i]);
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  // Sorting by xmin lets the inner loop stop at the first piece that starts beyond the current
  // piece's xmax plus tol.
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return segs[a].xmin < segs[b].xmin; });
  TUnionFind uf(n);
  std::vector<std::array<bool, 2>> endTouches(n, {false, false});
  for (std::size_t oi = 0; oi < n; ++oi) {
    const std::size_t i = order[oi];
    for (std::size_t oj = oi + 1; oj < n; ++oj) {
      const std::size_t j = order[oj];
      if (segs[j].xmin > segs[i].xmax + tol) break;
      // Pieces whose y ranges are more than tol apart cannot touch.
      if (segs[j].ymin > segs[i].ymax + tol || segs[j].ymax < segs[i].ymin - tol) continue;
      bool touch = false;
      const TRaw& a = raws[i];
      const TRaw& b = raws[j];
      const TPt ae[2] = {a.p1, a.p2};
      const TPt be[2] = {b.p1, b.p2};
      for (int k = 0; k < 2; ++k) {
        // Each end of each piece is tested against the other piece. endTouches records which end
        // of which piece rests on another piece.
        if (DistanceTo(b, ae[k]) <= tol) {
          endTouches[i][static_cast<std::size_t>(k)] = true;
          touch = true;
        }
        if (DistanceTo(a, be[k]) <= tol) {
          endTouches[j][static_cast<std::size_t>(k)] = true;
          touch = true;
        }
      }
      TPt at;
      // A crossing joins the two pieces but marks no end as resting on anything.
      if (!touch && ProperCrossing(a, b, tol, at)) touch = true;
      if (touch) uf.Join(static_cast<int>(i), static_cast<int>(j));
    }
  }
  // A free end resting on a centre line still counts as closed, as a half outline ending on the
  // axis does.
  for (std::size_t i = 0; i < n; ++i) {
    const TPt ends[2] = {raws[i].p1, raws[i].p2};
    for (int k = 0; k < 2; ++k) {
      if (endTouches[i][static_cast<std::size_t>(k)]) continue;
      for (const TRaw& c : centre) {
        if (DistanceTo(c, ends[k]) <= tol) {
          endTouches[i][static_cast<std::size_t>(k)] = true;
          break;
        }
      }
    }
  }
  // Components are numbered in order of their first member.
  std::map<int, std::size_t> index;
  std::vector<TComponent> comps;
  for (std::size_t i = 0; i < n; ++i) {
    const int root = uf.Find(static_cast<int>(i));
    auto [it, added] = index.emplace(root, comps.size());
    if (added) comps.emplace_back();
    TComponent& c = comps[it->second];
    c.members.push_back(static_cast<int>(i));
    c.xmin = std::min(c.xmin, segs[i].xmin);
    c.xmax = std::max(c.xmax, segs[i].xmax);
    c.ymin = std::min(c.ymin, segs[i].ymin);
    c.ymax = std::max(c.ymax, segs[i].ymax);
    if (!endTouches[i][0] || !endTouches[i][1]) c.closed = false;
  }
  return comps;
}

// ---- The axis ----

struct TAxis {
  TPt origin;
  TPt d{1, 0};  // along the axis
  TPt n{0, 1};  // across, towards the half that is read
  Real u0 = 0;  // shaft start along d
  bool mirrored = false;

  // x is measured along the axis from the shaft start u0, and y across it on the side n points to.
  TPt ToShaft(TPt p) const {
    const TPt q = p - origin;
    return {Dot(q, d) - u0, Dot(q, n)};
  }
};

void Orient(TPt& d) {
  // Turns d to point towards +x, or towards +y when it is vertical, so the result does not depend
  // on the direction a line was drawn in.
  if (d.x < -1e-12L || (std::fabs(d.x) <= 1e-12L && d.y < 0)) d = -1 * d;
}

// The direction most of the drawn length runs along.
TPt MainDirection(const std::vector<const TRaw*>& pieces) {
  // Each straight piece's direction is folded into [0, pi) and weighted by its length. Arcs are
  // left out.
  std::vector<std::pair<Real, Real>> angles;  // angle mod pi, length
  for (const TRaw* r : pieces) {
    if (r->arc) continue;
    const TPt v = r->p2 - r->p1;
    const Real l = Length(v);
    if (!(l > 0)) continue;
    Real a = std::atan2(v.y, v.x);
    if (a < 0) a += kPi;
    if (a >= kPi) a -= kPi;
    angles.emplace_back(a, l);
  }
  if (angles.empty()) return {1, 0};
  std::sort(angles.begin(), angles.end());
  const Real window = 1e-4L;
  Real best = -1, bestAngle = 0;
  // A sliding window over the sorted angles, wrapping round at pi.
  const std::size_t n = angles.size();
  std::size_t j = 0;
  Real sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (j < i) {
      j = i;
      sum = 0;
    }
    // The window runs past the end of the list with pi added to the angles, so directions just
    // below pi count together with those just above 0.
    while (j < i + n) {
      const std::size_t k = j % n;
      const Real a = angles[k].first + (j >= n ? kPi : 0);
      if (a - angles[i].first > window) break;
      sum += angles[k].second;
      ++j;
    }
    if (sum > best) {
      best = sum;
      bestAngle = angles[i].first;
    }
    // The piece at i leaves the window before the window starts at i + 1.
    sum -= angles[i].second;
  }
  // With no straight piece the direction is x, which is returned earlier.
  TPt d{std::cos(bestAngle), std::sin(bestAngle)};
  Orient(d);
  return d;
}

std::vector<TPt> EndPoints(const std::vector<const TRaw*>& pieces) {
  std::vector<TPt> pts;
  for (const TRaw* r : pieces) {
    pts.push_back(r->p1);
    pts.push_back(r->p2);
    // An arc also contributes its midpoint. The midpoint lies on the arc because a1 > a0.
    if (r->arc) pts.push_back(ArcPoint(r->c, r->r, 0.5L * (r->a0 + r->a1)));
  }
  return pts;
}

// True when the points are symmetric to the line v = mid (v across d).
bool Symmetric(const std::vector<TPt>& pts, TPt d, TPt n, Real mid, Real tol) {
  std::vector<std::pair<Real, Real>> uv;
  for (const TPt& p : pts) uv.emplace_back(Dot(p, d), Dot(p, n));
  std::sort(uv.begin(), uv.end());
  std::size_t matched = 0;
  // Points must pair up within ten tolerances, both along d and across it.
  const Real near = 10 * tol;
  for (const auto& [u, v] : uv) {
    const Real mv = 2 * mid - v;
    // The pairs are sorted by u, so lower_bound finds the start of the window of points near u. A
    // point on the line pairs with itself.
    auto it = std::lower_bound(uv.begin(), uv.end(), std::make_pair(u - near, Real(-1e300L)));
    for (; it != uv.end() && it->first <= u + near; ++it) {
      if (std::fabs(it->second - mv) <= near) {
        ++matched;
        break;
      }
    }
  }
  // At least 95 % of the points need a mirrored partner. Example: of 40 points, 38 must match.
  return !uv.empty() && matched >= uv.size() * 95 / 100;
}

// ---- The profile across the axis ----

struct TProfilePiece {
  // x1 <= x2 always holds. upper tells which half of its circle an arc uses, and id is the kept
  // piece the profile piece came from.
  bool arc = false;
  Real x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x1 <= x2
  Real cx = 0, cy = 0, r = 0;
  bool upper = true;  // an arc on the upper half of its circle
  int id = 0;

  Real At(Real x) const {
    if (!arc) {
      // A piece with no width returns its first height.
      if (x2 - x1 <= 0) return y1;
      const Real t = std::clamp<Real>((x - x1) / (x2 - x1), 0, 1);
      return y1 + t * (y2 - y1);
    }
    // x is clamped to the circle's span, so rounding at an end never takes the square root of a
    // negative number.
    const Real dx = std::clamp(x - cx, -r, r);
    const Real s = std::sqrt(std::max<Real>(0, r * r - dx * dx));
    return upper ? cy + s : cy - s;
  }
};

// A face at x, covering heights lo to hi.
struct TVertical {
  Real x = 0, lo = 0, hi = 0;
};

struct TFillet {
  // A fillet at face x with radius r, from profile piece id.
  Real face = 0;
  Real r = 0;
  int id = 0;
};

// A side of one interval: linear from yl at its start to yr at its end.
struct TSide {
  bool present = false;
  Real yl = 0, yr = 0;
};

struct TInterval {
  Real x1 = 0, x2 = 0;
  TSide outer, inner;
};

struct TBuilder {
  Real tol;
  TDxfContour& out;
  std::vector<TProfilePiece> pieces;
  std::vector<TVertical> verticals;
  std::vector<TFillet> fillets;
  std::set<int> chordNoted, boreFilletNoted;

  bool Refuse(const std::string& text) {
    out.refusal = text;
    return false;
  }

  void Add(const TProfilePiece& p) {
    // Pieces no wider than tol are faces, not profile pieces. A face keeps its middle x and its
    // height range.
    if (p.x2 - p.x1 <= tol) {
      verticals.push_back({0.5L * (p.x1 + p.x2), std::min(p.y1, p.y2), std::max(p.y1, p.y2)});
    } else {
      pieces.push_back(p);
    }
  }

  // Faces within tol of x are merged, and gaps of up to tol between them are bridged. Example:
  // from 0 to 10, the spans [0, 4] and [4, 10] reach 10 and cover it, while [0, 4] and [6, 10]
  // stop at 4 and do not.
  bool Covered(Real x, Real lo, Real hi) const {
    if (hi - lo <= tol) return true;
    std::vector<std::pair<Real, Real>> spans;
    for (const TVertical& v : verticals)
      if (std::fabs(v.x - x) <= tol) spans.emplace_back(v.lo, v.hi);
    std::sort(spans.begin(), spans.end());
    Real reached = lo;
    for (const auto& [a, b] : spans) {
      if (a > reached + tol) break;
      reached = std::max(reached, b);
    }
    return reached >= hi - tol;
  }

  // Tangent to a horizontal line at one end and to a vertical at the other.
  bool FilletShape(const TProfilePiece& p, bool centreAbove, Real& face, Real& level) const {
    // For the outer side the centre lies above the arc, so the arc must use the lower half of its
    // circle. For a bore it is the other way round.
    if (!p.arc || p.upper == centreAbove) return false;
    const TPt ends[2] = {{p.x1, p.y1}, {p.x2, p.y2}};
    int horizontal = -1, vertical = -1;
    for (int k = 0; k < 2; ++k) {
      // One end must lie straight below or above the centre, where the tangent is horizontal. The
      // other end must lie level with the centre, where the tangent is vertical.
      if (std::fabs(ends[k].x - p.cx) <= tol) horizontal = k;
      if (std::fabs(ends[k].y - p.cy) <= tol) vertical = k;
    }
    if (horizontal < 0 || vertical < 0 || horizontal == vertical) return false;
    face = ends[vertical].x;
    // level is the height of the horizontal tangent: the circle's bottom for the outer side, its
    // top for a bore.
    level = centreAbove ? p.cy - p.r : p.cy + p.r;
    return true;
  }

  TSide Side(const TProfilePiece& p, Real x1, Real x2, bool outer) {
    TSide s;
    s.present = true;
    Real face = 0, level = 0;
    // A fillet is replaced by its horizontal tangent plus a face from that level to the centre's
    // height. The step is thus treated as sharp, and the radius is kept separately.
    if (FilletShape(p, outer, face, level)) {
      if (outer) {
        bool known = false;
        // A fillet split into several pieces keeps one entry per id.
        for (const TFillet& f : fillets) known = known || f.id == p.id;
        if (!known) fillets.push_back({face, p.r, p.id});
        verticals.push_back({face, std::min(level, p.cy), std::max(level, p.cy)});
      } else if (boreFilletNoted.insert(p.id).second) {
        out.ignored.push_back({Oem(Placed(Tr("rayon %1 dans l'alésage"), {Mm(p.r)})), p.x1, p.x2});
        verticals.push_back({face, std::min(level, p.cy), std::max(level, p.cy)});
      }
      s.yl = s.yr = level;
      return s;
    }
    s.yl = p.At(x1);
    s.yr = p.At(x2);
    if (p.arc) {
      const Real mid = 0.5L * (x1 + x2);
      // An arc counts only by its chord over the interval. It is noted once per id when the chord
      // misses the arc's middle by more than tol.
      const Real sag = std::fabs(p.At(mid) - 0.5L * (s.yl + s.yr));
      if (sag > tol && chordNoted.insert(p.id).second) {
        out.ignored.push_back(
            {Oem(Placed(Tr("arc R %1 remplacé par sa corde"), {Mm(p.r)})), p.x1, p.x2});
      }
    }
    return s;
  }

  static bool SameLine(const TSide& a, Real aLength, const TSide& b, Real bLength, Real tol) {
    // Two missing bores count as the same line.
    if (a.present != b.present) return false;
    if (!a.present) return true;
    if (std::fabs(a.yr - b.yl) > tol) return false;
    const Real slopeA = (a.yr - a.yl) / aLength;
    const Real slopeB = (b.yr - b.yl) / bLength;
    // The slope difference is weighted by the combined length, so the two pieces may drift apart
    // by at most tol across both.
    return std::fabs(slopeA - slopeB) * (aLength + bLength) <= tol;
  }

  bool Build() {
    if (pieces.empty()) return Refuse(Oem(Tr("Pas de contour d'arbre dans le fichier DXF")));
    // Breakpoints: the ends of every piece, joined within the tolerance.
    std::vector<Real> xs;
    for (const TProfilePiece& p : pieces) {
      xs.push_back(p.x1);
      xs.push_back(p.x2);
    }
    std::sort(xs.begin(), xs.end());
    std::vector<Real> breaks;
    for (std::size_t i = 0; i < xs.size();) {
      std::size_t j = i;
      Real sum = 0;
      while (j < xs.size() && xs[j] - xs[i] <= tol) sum += xs[j++];
      breaks.push_back(sum / static_cast<Real>(j - i));
      i = j;
    }
    std::vector<std::size_t> order(pieces.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return pieces[a].x1 < pieces[b].x1; });

    std::vector<TInterval> intervals;
    bool gapAfterMaterial = false;
    Real gapFrom = 0;
    for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
      const Real a = breaks[k];
      const Real b = breaks[k + 1];
      const Real mid = 0.5L * (a + b);
      std::vector<std::pair<Real, std::size_t>> found;
      for (std::size_t oi = 0; oi < order.size(); ++oi) {
        const TProfilePiece& p = pieces[order[oi]];
        // Pieces are sorted by x1, so the scan stops at the first piece that starts after the
        // interval begins.
        if (p.x1 > a + tol) break;
        if (p.x2 < b - tol) continue;
        const Real y = p.At(mid);
        // Pieces at or below the axis add no material.
        if (y <= tol) continue;
        // Pieces drawn twice over the same stretch count once.
        bool same = false;
        for (const auto& [fy, fi] : found) {
          const TProfilePiece& q = pieces[fi];
          same = same || (std::fabs(fy - y) <= tol && std::fabs(q.At(a) - p.At(a)) <= tol &&
                          std::fabs(q.At(b) - p.At(b)) <= tol);
        }
        if (!same) found.emplace_back(y, order[oi]);
      }
      if (found.empty()) {
        // An empty stretch after material opens a gap. The shaft is refused only if material
        // follows, so empty stretches at either end are allowed.
        if (!intervals.empty() && !gapAfterMaterial) {
          gapAfterMaterial = true;
          gapFrom = a;
        }
        continue;
      }
      // One outline with nothing above a stretch of the axis is open there.
      if (gapAfterMaterial)
        return Refuse(Oem(Placed(Tr("Contour ouvert à x = %1"), {Mm(gapFrom)})));
      if (found.size() > 2) {
        return Refuse(Oem(Placed(
            Tr("Contre-dépouille à x = %1 : le modèle ne tient qu'un contour extérieur et un "
               "alésage"),
            {Mm(mid)})));
      }
      // The highest piece is the outer contour, and the next one the bore.
      std::sort(found.begin(), found.end(),
                [](const auto& l, const auto& r) { return l.first > r.first; });
      TInterval iv;
      iv.x1 = a;
      iv.x2 = b;
      iv.outer = Side(pieces[found[0].second], a, b, true);
      if (found.size() == 2) iv.inner = Side(pieces[found[1].second], a, b, false);
      // The bore must stay more than tol below the outer contour at both ends of the interval.
      if (iv.inner.present &&
          (iv.inner.yl >= iv.outer.yl - tol || iv.inner.yr >= iv.outer.yr - tol))
        return Refuse(InnerOutside(mid));
      intervals.push_back(iv);
    }
    if (intervals.empty()) return Refuse(Oem(Tr("Pas de contour d'arbre dans le fichier DXF")));
    if (!SilhouetteUncrossed(intervals)) return false;

    // Sections: runs of intervals on the same lines, broken at every fillet.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::size_t start = 0;
    for (std::size_t k = 1; k <= intervals.size(); ++k) {
      bool join = k < intervals.size();
      if (join) {
        const TInterval& p = intervals[k - 1];
        const TInterval& q = intervals[k];
        const Real lp = p.x2 - p.x1, lq = q.x2 - q.x1;
        // Intervals join when they are contiguous, run on the same lines on both sides, and meet
        // at no fillet face.
        join = std::fabs(p.x2 - q.x1) <= tol && SameLine(p.outer, lp, q.outer, lq, tol) &&
               SameLine(p.inner, lp, q.inner, lq, tol);
        for (const TFillet& f : fillets) join = join && std::fabs(f.face - p.x2) > tol;
      }
      if (!join) {
        runs.emplace_back(start, k - 1);
        start = k;
      }
    }
    if (runs.size() > static_cast<std::size_t>(kMaxSections))
      return Refuse(CapacityMessage(TModelList::Sections));

    const Real x0 = intervals.front().x1;
    for (const auto& [s, e] : runs) {
      TShaftSection sec;
      // Section positions are measured from the start of the first interval.
      sec.x0 = intervals[s].x1 - x0;
      // A line ending on the axis may end a rounding error below it.
      auto diameter = [](Real r) { return 2 * std::max<Real>(r, 0); };
      sec.De0 = diameter(intervals[s].outer.yl);
      sec.Den = diameter(intervals[e].outer.yr);
      sec.Di0 = intervals[s].inner.present ? diameter(intervals[s].inner.yl) : 0;
      sec.Din = intervals[e].inner.present ? diameter(intervals[e].inner.yr) : 0;
      out.sections.push_back(sec);
    }
    out.totalLength = intervals.back().x2 - x0;

    // Every end and step closed by a face.
    const std::size_t n = out.sections.size();
    for (std::size_t j = 0; j <= n; ++j) {
      // Position j is the start of section j, or the shaft's end for j = n. The left and right
      // radii on either side of it are 0 beyond the ends.
      const Real x = j < n ? out.sections[j].x0 + x0 : out.totalLength + x0;
      const Real oL = j > 0 ? out.sections[j - 1].Den / 2 : 0;
      const Real iL = j > 0 ? out.sections[j - 1].Din / 2 : 0;
      const Real oR = j < n ? out.sections[j].De0 / 2 : 0;
      const Real iR = j < n ? out.sections[j].Di0 / 2 : 0;
      bool closed = true;
      if (j == 0) {
        closed = Covered(x, iR, oR);
      } else if (j == n) {
        closed = Covered(x, iL, oL);
      } else {
        // Between sections, both the outer step and the bore step need a face. Example: a diameter
        // of 40 followed by 30 needs a face covering heights 15 to 20.
        closed = Covered(x, std::min(oL, oR), std::max(oL, oR)) &&
                 Covered(x, std::min(iL, iR), std::max(iL, iR));
      }
      if (!closed) return Refuse(Oem(Placed(Tr("Contour ouvert à x = %1"), {Mm(x - x0)})));
    }

    // Fillets: the radius of the section that ends at their step.
    for (std::size_t j = 0; j < n; ++j) out.sections[j].Rn = TShaftSection{}.Rn;
    for (const TFillet& f : fillets) {
      bool placed = false;
      for (std::size_t j = 0; j + 1 < n; ++j) {
        // A fillet goes to the section that ends at its face. A face at the shaft's ends, or
        // inside a section, is not placed and is noted instead.
        if (std::fabs(out.sections[j + 1].x0 + x0 - f.face) <= tol) {
          out.sections[j].Rn = f.r;
          placed = true;
        }
      }
      if (!placed)
        out.ignored.push_back({Oem(Placed(Tr("rayon %1 hors d'un épaulement"), {Mm(f.r)})),
                               f.face - x0, f.face - x0});
    }
    for (std::size_t j = 0; j + 1 < n; ++j) {
      // A step is a change of more than 2 tol in diameter, which is more than tol in radius.
      const bool step = std::fabs(out.sections[j + 1].De0 - out.sections[j].Den) > 2 * tol;
      bool drawn = false;
      for (const TFillet& f : fillets)
        drawn = drawn || std::fabs(out.sections[j + 1].x0 + x0 - f.face) <= tol;
      if (step && !drawn) {
        // A step without a drawn fillet is noted with the radius it keeps, which is the default.
        out.notes.push_back(Oem(Placed(Tr("x = %1 : épaulement sans rayon dessiné, r = %2"),
                                       {Mm(out.sections[j + 1].x0), Mm(out.sections[j].Rn)})));
      }
    }
    return true;
  }

  std::string InnerOutside(Real x) const {
    return Oem(Placed(Tr("Le contour intérieur sort du contour extérieur à x = %1"), {Mm(x)}));
  }

  // No line crosses the outer contour: what pokes out of it is an inner
  // contour outside the outer one.
  bool SilhouetteUncrossed(const std::vector<TInterval>& intervals) {
    // Gives the lowest outer height over the intervals that reach x, within tol.
    auto outerAt = [&](Real x, Real& y) {
      bool any = false;
      y = 1e300L;
      for (const TInterval& iv : intervals) {
        if (x < iv.x1 - tol || x > iv.x2 + tol) continue;
        const Real t = std::clamp<Real>((x - iv.x1) / (iv.x2 - iv.x1), 0, 1);
        y = std::min(y, iv.outer.yl + t * (iv.outer.yr - iv.outer.yl));
        any = true;
      }
      return any;
    };
    std::vector<TRaw> lines;
    // Only straight pieces and faces are checked. Arcs take no part in the test.
    for (const TProfilePiece& p : pieces)
      if (!p.arc) lines.push_back(LineRaw(p.x1, p.y1, p.x2, p.y2));
    for (const TVertical& v : verticals) lines.push_back(LineRaw(v.x, v.lo, v.x, v.hi));
    std::vector<TSeg> segs(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) Bounds(lines[i], segs[i]);
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return segs[a].xmin < segs[b].xmin; });
    for (std::size_t oi = 0; oi < order.size(); ++oi) {
      const std::size_t i = order[oi];
      for (std::size_t oj = oi + 1; oj < order.size(); ++oj) {
        const std::size_t j = order[oj];
        if (segs[j].xmin > segs[i].xmax + tol) break;
        TPt at;
        if (!ProperCrossing(lines[i], lines[j], tol, at)) continue;
        Real y = 0;
        // A line crossing another exactly where the outer contour runs means a piece passes
        // through the outer contour.
        if (outerAt(at.x, y) && std::fabs(at.y - y) <= tol)
          return Refuse(InnerOutside(at.x - intervals.front().x1));
      }
    }
    return true;
  }

  static TRaw LineRaw(Real x1, Real y1, Real x2, Real y2) {
    TRaw r;
    r.p1 = {x1, y1};
    r.p2 = {x2, y2};
    return r;
  }
};

}  // namespace

namespace {

// Lines clipped to the upper half, arcs cut where they turn in x or cross
// the axis; what lies on or below the axis is left out.
void AddProfilePieces(TBuilder& b, const TRaw& raw, const TAxis& axis, int id) {
  const Real tol = b.tol;
  if (!raw.arc) {
    TPt p = axis.ToShaft(raw.p1);
    TPt q = axis.ToShaft(raw.p2);
    // A line lying wholly on or below the axis gives nothing.
    if (p.y <= tol && q.y <= tol) return;
    // An end below the axis is moved to where the line meets the axis. Example: p = (0, -1) and q
    // = (4, 3) give a fraction of 0.25, so p becomes (1, 0).
    if (p.y < 0) p = p + (p.y / (p.y - q.y)) * (q - p);
    if (q.y < 0) q = q + (q.y / (q.y - p.y)) * (p - q);
    if (p.x > q.x) std::swap(p, q);
    TProfilePiece piece;
    piece.x1 = p.x;
    piece.y1 = std::max<Real>(p.y, 0);
    piece.x2 = q.x;
    piece.y2 = std::max<Real>(q.y, 0);
    piece.id = id;
    b.Add(piece);
    return;
  }
  const TPt c = axis.ToShaft(raw.c);
  TPt s = axis.ToShaft(raw.p1);
  TPt e = axis.ToShaft(raw.p2);
  // A mirrored axis reverses the direction of travel, so the ends are swapped to keep the arc
  // counter-clockwise.
  if (axis.mirrored) std::swap(s, e);
  const Real a0 = std::atan2(s.y - c.y, s.x - c.x);
  const Real sweep = raw.a1 - raw.a0;
  const Real a1 = a0 + sweep;
  std::vector<Real> cuts = {a0, a1};
  // Cutting at multiples of pi (the leftmost and rightmost points) leaves each sub-arc on one half
  // of the circle, running one way in x.
  for (int k = -4; k <= 8; ++k) {
    const Real a = k * kPi;
    if (a > a0 && a < a1) cuts.push_back(a);
  }
  // When the circle crosses the axis, the arc is also cut where sin(a) = -cy / r, that is, where
  // it meets y = 0.
  if (std::fabs(c.y) < raw.r) {
    const Real base = std::asin(-c.y / raw.r);
    for (Real root : {base, kPi - base}) {
      for (int k = -3; k <= 3; ++k) {
        const Real a = root + 2 * kPi * k;
        if (a > a0 && a < a1) cuts.push_back(a);
      }
    }
  }
  std::sort(cuts.begin(), cuts.end());
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    if (cuts[i + 1] - cuts[i] < 1e-12L) continue;
    const Real mid = 0.5L * (cuts[i] + cuts[i + 1]);
    // Sub-arcs whose middle lies on or below the axis are dropped.
    if (ArcPoint(c, raw.r, mid).y <= tol) continue;
    TPt p = ArcPoint(c, raw.r, cuts[i]);
    TPt q = ArcPoint(c, raw.r, cuts[i + 1]);
    if (p.x > q.x) std::swap(p, q);
    TProfilePiece piece;
    piece.arc = true;
    piece.x1 = p.x;
    piece.y1 = std::max<Real>(p.y, 0);
    piece.x2 = q.x;
    piece.y2 = std::max<Real>(q.y, 0);
    piece.cx = c.x;
    piece.cy = c.y;
    piece.r = raw.r;
    // The half is read at the middle of the sub-arc, which lies away from the cuts.
    piece.upper = std::sin(mid) > 0;
    piece.id = id;
    b.Add(piece);
  }
}

TDxfPiece DrawingPiece(const TRaw& raw, const TAxis& axis) {
  const TPt p = axis.ToShaft(raw.p1);
  const TPt q = axis.ToShaft(raw.p2);
  TDxfPiece piece{p.x, p.y, q.x, q.y, 0};
  // The bulge is the tangent of a quarter of the sweep. Its sign is flipped on a mirrored axis,
  // where the arc runs clockwise.
  if (raw.arc) piece.bulge = (axis.mirrored ? -1 : 1) * std::tan((raw.a1 - raw.a0) / 4);
  return piece;
}

void RangeOf(const std::vector<TPt>& pts, const TAxis& axis, Real& x1, Real& x2) {
  // With no points the range is 0 to 0.
  x1 = x2 = 0;
  bool first = true;
  for (const TPt& p : pts) {
    const Real x = axis.ToShaft(p).x;
    x1 = first ? x : std::min(x1, x);
    x2 = first ? x : std::max(x2, x);
    first = false;
  }
}

// Only the result is cleared. Layers, drawing pieces, notes and left-out items gathered so far
// stay for display.
TDxfContour Refused(TDxfContour out, const std::string& text) {
  out.ok = false;
  out.refusal = text;
  out.sections.clear();
  out.totalLength = 0;
  return out;
}

}  // namespace

TDxfContour ParseDxfContour(std::string_view bytes, const TDxfContourOptions& options) {
  TDxfContour out;
  // A non-positive tolerance, or one of 1e6 or more, gives the default.
  const Real tol =
      options.tolerance > 0 && options.tolerance < 1e6L ? options.tolerance : kDxfDefaultTolerance;
  const std::string noContour = Oem(Tr("Pas de contour d'arbre dans le fichier DXF"));
  if (LooksBinary(bytes))
    return Refused(out, Oem(Tr("Fichier DXF binaire : seul le DXF ASCII est lu")));
  // A file whose first 4096 bytes are all blank holds no contour.
  if (TrimBlanks(bytes.substr(0, 4096)).empty()) return Refused(out, noContour);
  const TParsed parsed = ParseGroups(bytes);
  if (!parsed.refusal.empty()) return Refused(out, parsed.refusal);

  TExpander ex{parsed, {}, {}, {}, 0, false};
  ex.Entities(parsed.entities, TAffine{}, "0", 0);
  if (ex.tooMany) return Refused(out, Oem(Tr("Fichier DXF trop grand")));

  // The layers: those of the table in its order, then those only used.
  std::vector<std::string> names = parsed.layerOrder;
  // The layers in the table come first, in table order. Layers used by entities but missing from
  // the table follow in name order.
  for (const auto& [name, use] : ex.use)
    if (!parsed.layers.count(name)) names.push_back(name);
  std::set<std::string> read;
  for (const std::string& name : names) {
    TDxfLayerInfo info;
    info.name = name;
    const auto table = parsed.layers.find(name);
    info.visible = table == parsed.layers.end() || table->second.visible;
    const auto use = ex.use.find(name);
    const TLayerUse u = use == ex.use.end() ? TLayerUse{} : use->second;
    // By default, a layer is read when it is visible, holds nothing counted as a dimension, and is
    // not text-only.
    info.byDefault = info.visible && u.dimensions == 0 && !(u.geometry == 0 && u.texts > 0);
    // When the caller lists layers, exactly those are read, whether visible or not.
    info.read = options.layersGiven ? std::find(options.layers.begin(), options.layers.end(),
                                                name) != options.layers.end()
                                    : info.byDefault;
    if (info.read) read.insert(name);
    out.layers.push_back(info);
  }

  std::vector<TRaw> contour, centre;
  for (const TRaw& raw : ex.raws) {
    if (!read.count(raw.layer)) continue;
    if (CentreLinetype(raw.linetype, raw.layer)) {
      // Only straight centre lines are kept. Centre arcs are dropped.
      if (!raw.arc) centre.push_back(raw);
    } else {
      contour.push_back(raw);
    }
  }
  if (contour.empty()) return Refused(out, noContour);
  if (contour.size() > kMaxDxfContourPieces)
    return Refused(out, Oem(Tr("Trop d'éléments dans le fichier DXF")));

  // The shaft is the largest closed outline; closed outlines inside it of
  // a fair size are its bore, another one beside it a second shaft.
  const std::vector<TComponent> comps = Components(contour, centre, tol);
  std::size_t main = 0;
  bool mainClosed = false;
  // A closed component always beats an open one. Among components of the same kind, the larger
  // diagonal wins.
  for (std::size_t i = 0; i < comps.size(); ++i) {
    const bool better = comps[i].closed && !mainClosed;
    const bool sameKind = comps[i].closed == mainClosed;
    if (better || (sameKind && comps[i].Diagonal() > comps[main].Diagonal())) {
      main = i;
      mainClosed = comps[i].closed;
    }
  }
  const TComponent& shaft = comps[main];
  std::vector<const TRaw*> kept;
  std::vector<const TComponent*> leftComps;
  for (std::size_t i = 0; i < comps.size(); ++i) {
    const TComponent& c = comps[i];
    bool keep = i == main;
    if (!keep && c.closed) {
      const bool inside = c.Inside(shaft, tol);
      // Example with a shaft diagonal of 100: a closed outline inside it with a diagonal of 35 is
      // kept as a bore, one of 25 is left out, and one outside with a diagonal of 20 refuses the
      // file. Open components other than the main one are always left out.
      if (inside && c.Diagonal() >= 0.3L * shaft.Diagonal()) keep = true;
      if (!inside && c.Diagonal() >= 0.2L * shaft.Diagonal())
        return Refused(out, Oem(Tr("Deux arbres dans le fichier DXF : un seul contour est lu")));
    }
    if (keep) {
      for (int m : c.members) kept.push_back(&contour[static_cast<std::size_t>(m)]);
    } else {
      leftComps.push_back(&c);
    }
  }

  // The axis.
  TAxis axis;
  if (!centre.empty()) {
    const TRaw* longest = &centre.front();
    for (const TRaw& c : centre)
      if (Length(c.p2 - c.p1) > Length(longest->p2 - longest->p1)) longest = &c;
    const Real l = Length(longest->p2 - longest->p1);
    if (l > tol) {
      out.centreLineDrawn = true;
      axis.d = (1 / l) * (longest->p2 - longest->p1);
      Orient(axis.d);
      axis.n = {-axis.d.y, axis.d.x};
      axis.origin = longest->p1;
      Real vmin = 1e300L, vmax = -1e300L;
      for (const TPt& p : EndPoints(kept)) {
        const Real v = Dot(p - axis.origin, axis.n);
        vmin = std::min(vmin, v);
        vmax = std::max(vmax, v);
      }
      // When no kept point lies above the line, n is flipped, so the outline is read on its
      // positive side.
      if (vmax <= tol) axis.n = -1 * axis.n;
      // Points on both sides mean a full outline rather than a half.
      out.fullOutline = vmin < -tol && vmax > tol;
    }
  }
  if (!out.centreLineDrawn) {
    axis.d = MainDirection(kept);
    axis.n = {-axis.d.y, axis.d.x};
    const std::vector<TPt> pts = EndPoints(kept);
    Real vmin = 1e300L, vmax = -1e300L;
    for (const TPt& p : pts) {
      vmin = std::min(vmin, Dot(p, axis.n));
      vmax = std::max(vmax, Dot(p, axis.n));
    }
    const Real mid = 0.5L * (vmin + vmax);
    // A symmetric outline is a full one, with the axis through its middle.
    if (Symmetric(pts, axis.d, axis.n, mid, tol)) {
      axis.origin = mid * axis.n;
      out.fullOutline = true;
    } else {
      // An upper half: the axis is its long straight side.
      Real onMin = 0, onMax = 0;
      for (const TRaw* r : kept) {
        if (r->arc) continue;
        const Real v1 = Dot(r->p1, axis.n), v2 = Dot(r->p2, axis.n);
        const Real l = std::fabs(Dot(r->p2 - r->p1, axis.d));
        if (std::fabs(v1 - vmin) <= tol && std::fabs(v2 - vmin) <= tol) onMin += l;
        if (std::fabs(v1 - vmax) <= tol && std::fabs(v2 - vmax) <= tol) onMax += l;
      }
      // The side with more straight length lying on it is the axis, and n is turned to point into
      // the drawing.
      if (onMax > onMin) {
        axis.origin = vmax * axis.n;
        axis.n = -1 * axis.n;
      } else {
        axis.origin = vmin * axis.n;
      }
    }
  }
  // mirrored is set when n lies clockwise from d. Arcs then change direction in shaft coordinates.
  axis.mirrored = Cross(axis.d, axis.n) < 0;

  // The shaft starts at x = 0.
  {
    TDxfContour scratch;
    TBuilder probe{tol, scratch, {}, {}, {}, {}, {}};
    int id = 0;
    for (const TRaw* r : kept) AddProfilePieces(probe, *r, axis, id++);
    Real xmin = 1e300L;
    for (const TProfilePiece& p : probe.pieces) xmin = std::min(xmin, p.x1);
    for (const TVertical& v : probe.verticals) xmin = std::min(xmin, v.x);
    if (xmin < 1e299L) axis.u0 = xmin;
  }

  // The drawing shows every contour piece of the read layers, kept or not, and the centre lines,
  // all in shaft coordinates.
  for (const TRaw& raw : contour) out.drawing.push_back(DrawingPiece(raw, axis));
  for (const TRaw& raw : centre) out.drawing.push_back(DrawingPiece(raw, axis));
  // Left-out items count only on read layers.
  for (const TLeftOut& l : ex.leftOut) {
    if (!read.count(l.layer)) continue;
    TDxfIgnored item{l.what, 0, 0};
    RangeOf(l.points, axis, item.x1, item.x2);
    out.ignored.push_back(item);
  }
  for (const TComponent* c : leftComps) {
    std::vector<TPt> pts;
    for (int m : c->members) {
      pts.push_back(contour[static_cast<std::size_t>(m)].p1);
      pts.push_back(contour[static_cast<std::size_t>(m)].p2);
    }
    TDxfIgnored item{Oem(Tr("traits hors du contour")), 0, 0};
    RangeOf(pts, axis, item.x1, item.x2);
    out.ignored.push_back(item);
  }

  // The second pass, with u0 set, builds the sections into out.
  TBuilder builder{tol, out, {}, {}, {}, {}, {}};
  int id = 0;
  for (const TRaw* r : kept) AddProfilePieces(builder, *r, axis, id++);
  if (!builder.Build()) return Refused(out, out.refusal);
  out.ok = true;
  return out;
}

bool SectionsFromProfile(const std::vector<TDxfPiece>& profile, Real tolerance, TDxfContour& out) {
  const Real tol = tolerance > 0 && tolerance < 1e6L ? tolerance : kDxfDefaultTolerance;
  out.ok = false;
  out.sections.clear();
  out.totalLength = 0;
  TBuilder builder{tol, out, {}, {}, {}, {}, {}};
  // The profile is already in shaft coordinates: the default axis has d = (1, 0), n = (0, 1) and
  // u0 = 0.
  const TAxis axis;
  int id = 0;
  for (const TDxfPiece& piece : profile) {
    TRaw raw;
    raw.p1 = {piece.x1, piece.y1};
    raw.p2 = {piece.x2, piece.y2};
    const Real chord = Length(raw.p2 - raw.p1);
    if (piece.bulge != 0 && Finite(piece.bulge) && chord > 0) {
      // The arc's centre and angles from its ends and bulge, counter-clockwise.
      Real bulge = piece.bulge;
      // A negative bulge runs clockwise. Swapping the ends lets it be stored counter-clockwise
      // from the new p1.
      if (bulge < 0) {
        std::swap(raw.p1, raw.p2);
        bulge = -bulge;
      }
      const TPt dir = (1 / chord) * (raw.p2 - raw.p1);
      const TPt left{-dir.y, dir.x};
      raw.arc = true;
      raw.c = 0.5L * (raw.p1 + raw.p2) + (chord * (1 - bulge * bulge) / (4 * bulge)) * left;
      raw.r = chord * (1 + bulge * bulge) / (4 * bulge);
      raw.a0 = std::atan2(raw.p1.y - raw.c.y, raw.p1.x - raw.c.x);
      // The sweep is 4 atan(bulge). A bulge of 1 gives pi, a half circle.
      raw.a1 = raw.a0 + 4 * std::atan(bulge);
    }
    AddProfilePieces(builder, raw, axis, id++);
  }
  if (!builder.Build()) {
    out.sections.clear();
    out.totalLength = 0;
    return false;
  }
  out.ok = true;
  return true;
}

TDxfContour ReadDxfContour(const std::string& path, const TDxfContourOptions& options) {
  TDxfContour out;
  std::error_code ec;
  // The error-code overloads report failures through ec instead of throwing.
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    out.refusal = path + " " + Oem(Tr("introuvable ou accès impossible")) + " !";
    return out;
  }
  if (!std::filesystem::is_regular_file(status)) {
    out.refusal = Oem(Placed(Tr("%1 n'est pas un fichier ordinaire"), {path}));
    return out;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // The size is checked before anything is read, so an oversized file is never loaded.
  if (ec || size > kMaxDxfContourBytes) {
    out.refusal = Oem(Tr("Fichier DXF trop grand"));
    return out;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  if (in) {
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // The buffer is cut to the bytes actually read, in case the file shrank since its size was
    // taken.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  // A read that fails without reaching the end of the file counts as inaccessible. A short read
  // that hit the end is accepted.
  if (!in && !in.eof()) {
    out.refusal = path + " " + Oem(Tr("introuvable ou accès impossible")) + " !";
    return out;
  }
  return ParseDxfContour(bytes, options);
}

bool ApplyDxfContour(TShaftModel& m, const TDxfContour& contour) {
  const int n = static_cast<int>(contour.sections.size());
  // The model's sections are numbered from 1, and the model holds no more than kMaxSections of
  // them.
  if (!contour.ok || n < 1 || n > kMaxSections || !(contour.totalLength > 0)) return false;
  for (int i = 1; i <= n; ++i) m.Sections[i] = contour.sections[static_cast<std::size_t>(i - 1)];
  m.SectionCount = n;
  m.TotalLength = contour.totalLength;
  // Slot n + 1 is reset to a fresh section that starts where the shaft ends.
  m.Sections[n + 1] = TShaftSection{};
  m.Sections[n + 1].x0 = m.Sections[1].x0 + m.TotalLength;
  // Marks the model's results as outdated, because the sections have changed.
  m.ResultsValid = false;
  return true;
}

std::vector<std::string> PositionsOutsideShaft(const TShaftModel& m) {
  std::vector<std::string> found;
  const Real from = m.SectionCount > 0 ? m.Sections[1].x0 : 0;
  const Real to = from + m.TotalLength;
  auto check = [&](const std::string& what, Real x) {
    // A position may lie up to 1e-9 beyond either end of the shaft and still count as on it.
    if (x < from - 1e-9L || x > to + 1e-9L) found.push_back(what + " : x = " + Mm(x));
  };
  for (const TPointForce& f : m.PointForces) check(f.Name, f.x);
  for (const TLineLoad& q : m.LineLoads) {
    check(q.Name, q.x1);
    check(q.Name, q.x2);
  }
  for (const TBendingMomentLoad& b : m.BendingMoments) check(b.Name, b.x);
  for (const TTorqueLoad& t : m.Torques) check(t.Name, t.x);
  for (const TAxialForceLoad& a : m.AxialForces) check(a.Name, a.x);
  for (const TAddedMass& a : m.AddedMasses) check(a.Name, a.x);
  for (const TNotchZone& z : m.NotchZones) {
    check(z.Name, z.x1);
    check(z.Name, z.x2);
  }
  for (int g = 1; g <= m.GearLoads.count; ++g)
    check(Oem(Tr(g == 1 ? "roue1" : "roue2")), m.GearLoads[g].x);
  const TSupportSet& s = m.Supports;
  if (s.Kind == 1) {
    check("encastrement", s.xClamp);
  } else {
    const Real xs[5] = {s.xA, s.xB, s.xC, s.xD, s.xE};
    // Support kinds up to 3 have two supports. Higher kinds have Kind - 1, at most five. For
    // example, Kind 5 checks A to D.
    const int count = s.Kind <= 3 ? 2 : std::min(5, s.Kind - 1);
    for (int k = 0; k < count; ++k)
      check(Oem(Tr("support", "Palier")) + " " + static_cast<char>('A' + k), xs[k]);
  }
  return found;
}

}  // namespace zod9
