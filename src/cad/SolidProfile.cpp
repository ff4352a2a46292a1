/*
 * Reads a STEP or IGES file holding one solid and turns it into a shaft profile: straight and arc
 * pieces in (x, radius) taken from the faces that turn about the shaft's axis, sections built from
 * them, and a list of the features those sections cannot hold. ReadSolidProfile checks the file,
 * tells the format from its first bytes or its extension, reads the shape and gathers its solids,
 * sewing loose faces when no solid is present. It then hands the single solid to ProfileOf.
 * ProfileOf records each face's surface type, axis and sampled boundary, picks the axis with the
 * most area of revolution and classifies the faces against it. It shifts the meridian pieces so
 * the shaft starts at x = 0, mirrors them below the axis for drawing, and sorts the remaining
 * faces into keyways, flats, cross holes or other ignored groups. Failures come back as a refused
 * profile carrying a message.
 */
#include "cad/SolidProfile.h"

#include <Adaptor3d_Curve.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Reader.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <STEPControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gp_Ax1.hxx>
#include <gp_Circ.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>
#include <numeric>

#include "base/CodePage.h"
#include "base/FormatSettings.h"
#include "base/MathConstants.h"
#include "base/NumberFormat.h"
#include "base/Translation.h"

namespace zod9 {

namespace {

// Directions closer than this (radians) are parallel; CAD files write
// their axes exactly, so only rounding is forgiven.
constexpr double kAngleTolerance = 1e-7;
// Points taken along a curved edge to find the extent of its face.
constexpr int kEdgeSamples = 32;

// Three decimals with default format settings, used for the x placed in refusal messages.
std::string Mm(Real v) {
  return FormatDecimals(TFormatSettings{}, v, 3);
}

// One message shared by unreadable, empty and unrecognised files and by kernel exceptions while
// reading.
std::string Damaged() {
  return Oem(Tr("Fichier STEP/IGES illisible ou endommagé"));
}

// The axis of the shaft: x along it from origin, r the distance from it.
struct TAxisLine {
  gp_Pnt origin;
  gp_Dir d;

  // X is the signed projection onto d and R the distance from the line. For example, with origin
  // (0,0,0), d along z and p = (3,4,10), X is 10 and R is |(3,4,0)| = 5.
  Real X(const gp_Pnt& p) const { return gp_Vec(origin, p).Dot(gp_Vec(d)); }
  Real R(const gp_Pnt& p) const {
    const gp_Vec v(origin, p);
    return (v - gp_Vec(d) * v.Dot(gp_Vec(d))).Magnitude();
  }
  // A line lies on this axis when it is parallel in either sense and one of its points lies within
  // tol of this line; the angle test alone is held to kAngleTolerance.
  bool Holds(const gp_Ax1& ax, Real tol) const {
    return ax.Direction().IsParallel(d, kAngleTolerance) && R(ax.Location()) <= tol;
  }
};

// A face's boundary: its edges as runs of points (ends and samples).
using TPolyline = std::vector<gp_Pnt>;

// Degenerated edges, such as a cone's apex, give only their vertex points. Lines give 3 points (n
// = 2) and other curves give 33. An edge with an infinite parameter range is skipped, because it
// cannot be sampled.
std::vector<TPolyline> Boundary(const TopoDS_Face& face) {
  std::vector<TPolyline> runs;
  for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
    TPolyline run;
    if (BRep_Tool::Degenerated(edge)) {
      for (TopExp_Explorer v(edge, TopAbs_VERTEX); v.More(); v.Next())
        run.push_back(BRep_Tool::Pnt(TopoDS::Vertex(v.Current())));
    } else {
      const BRepAdaptor_Curve c(edge);
      const double t0 = c.FirstParameter();
      const double t1 = c.LastParameter();
      if (!std::isfinite(t0) || !std::isfinite(t1)) continue;
      const int n = c.GetType() == GeomAbs_Line ? 2 : kEdgeSamples;
      for (int i = 0; i <= n; ++i) run.push_back(c.Value(t0 + (t1 - t0) * i / n));
    }
    if (!run.empty()) runs.push_back(std::move(run));
  }
  return runs;
}

// Across is a plane whose normal lies along the axis; Other is everything that does not turn about
// the axis.
enum class TFaceKind { Across, Cylinder, Cone, Torus, Sphere, Revolved, Other };

// planeNormal is set only for planes, and surfaceAxis with hasAxis only for cylinders, cones, tori
// and surfaces of revolution. Spheres carry no axis, so they never vote in FindAxis.
struct TFace {
  TopoDS_Face face;
  GeomAbs_SurfaceType type = GeomAbs_OtherSurface;
  std::vector<TPolyline> boundary;
  TFaceKind kind = TFaceKind::Other;  // about the shaft's axis
  gp_Dir planeNormal;                 // planes
  gp_Ax1 surfaceAxis;                 // cylinders, cones, tori
  bool hasAxis = false;
};

// Taken as a magnitude, so face orientation cannot make a face's area subtract from its axis
// group.
Real Area(const TopoDS_Face& face) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  return std::fabs(props.Mass());
}

// The axis most of the area of revolution turns about; false for none.
bool FindAxis(const std::vector<TFace>& faces, Real tol, TAxisLine& axis) {
  struct TGroup {
    TAxisLine line;
    Real area = 0;
  };
  std::vector<TGroup> groups;
  for (const TFace& f : faces) {
    if (!f.hasAxis) continue;
    const Real area = Area(f.face);
    bool found = false;
    for (TGroup& g : groups) {
      if (g.line.Holds(f.surfaceAxis, tol)) {
        g.area += area;
        found = true;
        break;
      }
    }
    if (!found) groups.push_back({{f.surfaceAxis.Location(), f.surfaceAxis.Direction()}, area});
  }
  if (groups.empty()) return false;
  const auto best =
      std::max_element(groups.begin(), groups.end(),
                       [](const TGroup& a, const TGroup& b) { return a.area < b.area; });
  axis = best->line;
  // The shaft runs along the axis's largest component, as drawn.
  const gp_Dir& d = axis.d;
  const double c[3] = {d.X(), d.Y(), d.Z()};
  int k = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(c[i]) > std::fabs(c[k]) + 1e-12) k = i;
  if (c[k] < 0) axis.d.Reverse();
  return true;
}

// Which faces are of revolution about the axis.
void Classify(std::vector<TFace>& faces, const TAxisLine& axis, Real tol) {
  for (TFace& f : faces) {
    const BRepAdaptor_Surface s(f.face, false);
    switch (f.type) {
      case GeomAbs_Plane:
        if (f.planeNormal.IsParallel(axis.d, kAngleTolerance)) f.kind = TFaceKind::Across;
        break;
      case GeomAbs_Cylinder:
        if (axis.Holds(f.surfaceAxis, tol)) f.kind = TFaceKind::Cylinder;
        break;
      case GeomAbs_Cone:
        if (axis.Holds(f.surfaceAxis, tol)) f.kind = TFaceKind::Cone;
        break;
      case GeomAbs_Torus:
        if (axis.Holds(f.surfaceAxis, tol)) f.kind = TFaceKind::Torus;
        break;
      case GeomAbs_Sphere:
        if (axis.R(s.Sphere().Location()) <= tol) f.kind = TFaceKind::Sphere;
        break;
      case GeomAbs_SurfaceOfRevolution:
        if (axis.Holds(f.surfaceAxis, tol)) f.kind = TFaceKind::Revolved;
        break;
      default:
        break;
    }
  }
}

// A bulge of 0 makes a straight piece from (x1, r1) to (x2, r2).
TDxfPiece Line(Real x1, Real r1, Real x2, Real r2) {
  return {x1, r1, x2, r2, 0};
}

// The arc of the meridian circle (centre xc, rc, radius rho) that the
// boundary points span, counter-clockwise.
bool MeridianArc(const std::vector<TPolyline>& boundary, const TAxisLine& axis, Real xc, Real rc,
                 Real rho, TDxfPiece& piece) {
  // Angles measured from the mean direction of the points, so that no arc
  // is cut where the angle wraps.
  Real mx = 0, my = 0;
  std::vector<std::pair<Real, Real>> pts;
  for (const TPolyline& run : boundary) {
    for (const gp_Pnt& p : run) {
      const Real x = axis.X(p) - xc;
      const Real y = axis.R(p) - rc;
      const Real l = std::hypot(x, y);
      if (!(l > 0)) continue;
      pts.emplace_back(x, y);
      mx += x / l;
      my += y / l;
    }
  }
  // The unit directions cancel when the points go evenly round the centre, as for a full circle.
  // No arc end can then be chosen, so the face gives no piece.
  if (pts.empty() || !(std::hypot(mx, my) > 1e-9L)) return false;
  // Each angle is taken from the mean direction and wrapped into (-pi, pi]. For example, points
  // from 0° to 90° give a mean of 45°, lo = -45° and hi = 45°, so a0 = 0° and a1 = 90°, and the
  // bulge is tan(22.5°) ≈ 0.414.
  const Real mid = std::atan2(my, mx);
  Real lo = 1e300L, hi = -1e300L;
  for (const auto& [x, y] : pts) {
    Real a = std::atan2(y, x) - mid;
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
  if (!(hi - lo > 1e-9L)) return false;
  const Real a0 = mid + lo, a1 = mid + hi;
  piece = {xc + rho * std::cos(a0), rc + rho * std::sin(a0), xc + rho * std::cos(a1),
           rc + rho * std::sin(a1), std::tan((a1 - a0) / 4)};
  return true;
}

// The meridian of a face of revolution about the axis, in x from the axis's
// origin; false for a face that gives none (a ring of no width).
bool Meridian(const TFace& f, const TAxisLine& axis, TDxfPiece& piece) {
  const BRepAdaptor_Surface s(f.face, false);
  Real xmin = 1e300L, xmax = -1e300L, rmin = 1e300L, rmax = -1e300L;
  for (const TPolyline& run : f.boundary) {
    for (const gp_Pnt& p : run) {
      xmin = std::min(xmin, axis.X(p));
      xmax = std::max(xmax, axis.X(p));
      rmin = std::min(rmin, axis.R(p));
      rmax = std::max(rmax, axis.R(p));
    }
  }
  // A face with no boundary points leaves the bounds crossed and gives no piece.
  if (xmin > xmax) return false;
  switch (f.kind) {
    case TFaceKind::Cylinder: {
      // The radius is taken from the surface itself, not from the sampled points, so sampling
      // error does not move it.
      const Real r = s.Cylinder().Radius();
      piece = Line(xmin, r, xmax, r);
      return xmax > xmin;
    }
    case TFaceKind::Cone: {
      // The radius of the cone at x, from its own reference circle.
      const gp_Cone cone = s.Cone();
      // along is -1 when the cone's axis points against the shaft's. For example, with RefRadius
      // 10, a 45° semi-angle, x0 = 0 and along = 1, the radius at x = 5 is 15. Results below zero
      // past the apex are held at 0.
      const Real along = axis.d.IsOpposite(cone.Axis().Direction(), kAngleTolerance) ? -1 : 1;
      const Real x0 = axis.X(cone.Location());
      const Real slope = std::tan(static_cast<Real>(cone.SemiAngle()));
      auto radius = [&](Real x) {
        return std::max<Real>(0, cone.RefRadius() + along * (x - x0) * slope);
      };
      piece = Line(xmin, radius(xmin), xmax, radius(xmax));
      return xmax > xmin;
    }
    case TFaceKind::Across: {
      const Real x = axis.X(s.Plane().Location());
      // A face the axis passes through reaches down to it.
      const gp_Pnt onAxis = axis.origin.Translated(gp_Vec(axis.d) * static_cast<double>(x));
      // A disc's boundary holds only its outer circle, so rmin would equal the radius. Testing
      // where the axis pierces the plane lets a full end face reach down to r = 0.
      const BRepClass_FaceClassifier inside(f.face, onAxis, 1e-7);
      if (inside.State() == TopAbs_IN || inside.State() == TopAbs_ON) rmin = 0;
      piece = Line(x, rmin, x, rmax);
      return rmax > rmin;
    }
    case TFaceKind::Torus: {
      const gp_Torus torus = s.Torus();
      return MeridianArc(f.boundary, axis, axis.X(torus.Location()), torus.MajorRadius(),
                         torus.MinorRadius(), piece);
    }
    case TFaceKind::Sphere: {
      const gp_Sphere sphere = s.Sphere();
      return MeridianArc(f.boundary, axis, axis.X(sphere.Location()), 0, sphere.Radius(), piece);
    }
    case TFaceKind::Revolved: {
      // A turned line or circle, as some systems write cones and fillets.
      const Handle(Adaptor3d_Curve) meridian = s.BasisCurve();
      if (meridian->GetType() == GeomAbs_Circle) {
        const gp_Circ circle = meridian->Circle();
        return MeridianArc(f.boundary, axis, axis.X(circle.Location()), axis.R(circle.Location()),
                           circle.Radius(), piece);
      }
      if (meridian->GetType() != GeomAbs_Line) return false;
      // A line meridian with no extent in x is a radial ring, drawn from its smallest to its
      // largest radius.
      if (xmax - xmin <= 1e-9L) {
        piece = Line(xmin, rmin, xmax, rmax);
        return rmax > rmin;
      }
      Real r1 = 0, r2 = 0;
      for (const TPolyline& run : f.boundary) {
        for (const gp_Pnt& p : run) {
          // The exact comparison matches because xmin and xmax were computed from these same
          // points. When several points share an end x, the last one seen gives that end's radius.
          if (axis.X(p) == xmin) r1 = axis.R(p);
          if (axis.X(p) == xmax) r2 = axis.R(p);
        }
      }
      piece = Line(xmin, r1, xmax, r2);
      return true;
    }
    case TFaceKind::Other:
      break;
  }
  return false;
}

// Union-find with no ranks or path shortening: Find walks parent links to the root, and Join hangs
// a's root under b's root.
struct TUnion {
  std::vector<int> parent;
  explicit TUnion(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
  int Find(int i) {
    while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)];
    return i;
  }
  void Join(int a, int b) { parent[static_cast<std::size_t>(Find(a))] = Find(b); }
};

// The outer radius of the sections at x; 0 outside the shaft.
Real OuterAt(const TDxfContour& c, Real x) {
  const std::size_t n = c.sections.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Real x0 = c.sections[i].x0;
    const Real x1 = i + 1 < n ? c.sections[i + 1].x0 : c.totalLength;
    if (x < x0 || x > x1) continue;
    const Real t = x1 > x0 ? (x - x0) / (x1 - x0) : 0;
    return (c.sections[i].De0 + t * (c.sections[i].Den - c.sections[i].De0)) / 2;
  }
  return 0;
}

// The faces of no revolution about the axis, joined where they share an
// edge: each group is one feature (a keyway, a flat, a cross hole).
std::vector<std::vector<std::size_t>> Features(const TopoDS_Shape& solid,
                                               const std::vector<TFace>& faces) {
  // index is filled in the order of faces, so FindIndex - 1 is a face's position in that vector;
  // faces not in it give -1 and are skipped.
  TopTools_IndexedMapOfShape index;
  for (const TFace& f : faces) index.Add(f.face);
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndAncestors(solid, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  TUnion u(faces.size());
  // Every Other face met on an edge is joined to the first Other face met on that same edge.
  // Groups then come out in the order of their first face.
  for (int e = 1; e <= edgeFaces.Extent(); ++e) {
    int first = -1;
    for (const TopoDS_Shape& s : edgeFaces.FindFromIndex(e)) {
      const int k = index.FindIndex(s) - 1;
      if (k < 0 || faces[static_cast<std::size_t>(k)].kind != TFaceKind::Other) continue;
      if (first < 0) {
        first = k;
      } else {
        u.Join(first, k);
      }
    }
  }
  std::vector<std::vector<std::size_t>> groups;
  std::vector<int> groupOf(faces.size(), -1);
  for (std::size_t i = 0; i < faces.size(); ++i) {
    if (faces[i].kind != TFaceKind::Other) continue;
    const std::size_t root = static_cast<std::size_t>(u.Find(static_cast<int>(i)));
    if (groupOf[root] < 0) {
      groupOf[root] = static_cast<int>(groups.size());
      groups.emplace_back();
    }
    groups[static_cast<std::size_t>(groupOf[root])].push_back(i);
  }
  return groups;
}

// A plane whose normal is at right angles to the axis, such as a keyway wall or bottom, or a flat.
bool ParallelToAxis(const TFace& f, const TAxisLine& axis) {
  if (f.type == GeomAbs_Plane) return f.planeNormal.IsNormal(axis.d, kAngleTolerance);
  return false;
}

// A cylinder whose axis crosses the shaft's axis at right angles, such as a cross bore or a
// rounded keyway end.
bool AcrossTheAxis(const TFace& f, const TAxisLine& axis) {
  return f.hasAxis && f.type == GeomAbs_Cylinder &&
         f.surfaceAxis.Direction().IsNormal(axis.d, kAngleTolerance);
}

// The shapes of the file: the kernel's own exceptions end here.
bool ReadShape(const std::string& path, bool step, TopoDS_Shape& shape) {
  // Set up once per process: printers are removed and the unit is set to millimetres before the
  // first read, so later coordinates come in mm.
  static const bool quiet = [] {
    // The readers' trace would go to standard output.
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_Printer));
    Interface_Static::SetCVal("xstep.cascade.unit", "MM");
    return true;
  }();
  (void)quiet;
  try {
    if (step) {
      STEPControl_Reader reader;
      if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) return false;
      // The transfer result is not checked; a null or empty shape is left for Solids to turn into
      // "no solid".
      reader.TransferRoots();
      shape = reader.OneShape();
    } else {
      IGESControl_Reader reader;
      if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) return false;
      reader.TransferRoots();
      shape = reader.OneShape();
    }
    return true;
  } catch (const Standard_Failure&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// The solids of the shape; loose faces that close into one shell (IGES
// surfaces written one by one) make a solid as well.
std::vector<TopoDS_Shape> Solids(const TopoDS_Shape& shape) {
  // A null shape gives no solids. When the shape holds solids, they are returned as they are, and
  // sewing only runs for face-only shapes.
  std::vector<TopoDS_Shape> solids;
  if (shape.IsNull()) return solids;
  for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) solids.push_back(e.Current());
  if (!solids.empty()) return solids;
  TopExp_Explorer anyFace(shape, TopAbs_FACE);
  if (!anyFace.More()) return solids;
  // Faces are sewn within 1e-4. Only shells that come out closed are made into solids; open ones
  // are dropped.
  BRepBuilderAPI_Sewing sewing(1e-4);
  sewing.Add(shape);
  sewing.Perform();
  const TopoDS_Shape sewn = sewing.SewedShape();
  for (TopExp_Explorer e(sewn, TopAbs_SHELL); e.More(); e.Next()) {
    const TopoDS_Shell& shell = TopoDS::Shell(e.Current());
    if (!BRep_Tool::IsClosed(shell)) continue;
    BRepBuilderAPI_MakeSolid make(shell);
    if (make.IsDone()) solids.push_back(make.Solid());
  }
  return solids;
}

// STEP or IGES from the first bytes; by the name when they do not tell.
enum class TSolidFormat { Step, Iges, Unknown };

TSolidFormat FormatOf(const std::string& path) {
  // Up to 4096 bytes are read; a shorter or unreadable file leaves head shorter or empty. STEP
  // text starts with "ISO-10303-21" after any whitespace.
  std::ifstream in(path, std::ios::binary);
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  const std::size_t start = head.find_first_not_of(" \t\r\n");
  if (start != std::string::npos && head.compare(start, 12, "ISO-10303-21") == 0)
    return TSolidFormat::Step;
  const std::size_t eol = head.find_first_of("\r\n");
  // IGES lines are fixed width, with the section letter in column 73 (index 72). The first line
  // must therefore reach that column and carry 'S' there.
  if (eol != std::string::npos && eol >= 73 && head[72] == 'S') return TSolidFormat::Iges;
  std::string ext = std::filesystem::path(path).extension().string();
  // The extension is compared case-insensitively, so ".STEP" counts the same as ".step".
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".stp" || ext == ".step") return TSolidFormat::Step;
  if (ext == ".igs" || ext == ".iges") return TSolidFormat::Iges;
  return TSolidFormat::Unknown;
}

// Clears the contour's sections and length and the keyways and sets the message. Other fields of
// the passed profile, including any drawing pieces already added, are kept.
TSolidProfile Refused(TSolidProfile out, const std::string& text) {
  out.contour.ok = false;
  out.contour.refusal = text;
  out.contour.sections.clear();
  out.contour.totalLength = 0;
  out.keyways.clear();
  return out;
}

std::string NotOfRevolution(Real x) {
  return Oem(
      Placed(Tr("La surface extérieure du solide n'est pas de révolution à x = %1"), {Mm(x)}));
}

// The first point of a face of no revolution that lies above every piece of
// the profile at its x (arcs taken by their higher end, a face across the
// axis by its top), as a refusal.
std::string OutsideTheProfile(const std::vector<TFace>& faces,
                              const std::vector<TDxfPiece>& profile, const TAxisLine& axis, Real x0,
                              Real tol) {
  // Positions are shifted by x0 because the profile already is. top stays -1 where no piece covers
  // x, so any such point of an Other face is reported as outside.
  for (const TFace& f : faces) {
    if (f.kind != TFaceKind::Other) continue;
    for (const TPolyline& run : f.boundary) {
      for (const gp_Pnt& p : run) {
        const Real x = axis.X(p) - x0;
        Real top = -1;
        for (const TDxfPiece& piece : profile) {
          const Real a = std::min(piece.x1, piece.x2), b = std::max(piece.x1, piece.x2);
          if (x < a - tol || x > b + tol) continue;
          // Arcs and radial pieces count by their higher end. Sloped lines are interpolated, so a
          // cone's top at x is its radius there.
          if (piece.bulge != 0 || b - a <= tol) {
            top = std::max({top, piece.y1, piece.y2});
          } else {
            const Real t = std::clamp<Real>((x - piece.x1) / (piece.x2 - piece.x1), 0, 1);
            top = std::max(top, piece.y1 + t * (piece.y2 - piece.y1));
          }
        }
        if (axis.R(p) > top + tol) return NotOfRevolution(x);
      }
    }
  }
  return {};
}

// Faces are listed in the order of faceMap, and Features relies on that same order.
TSolidProfile ProfileOf(const TopoDS_Shape& solid, Real tol) {
  TSolidProfile out;
  std::vector<TFace> faces;
  TopTools_IndexedMapOfShape faceMap;
  TopExp::MapShapes(solid, TopAbs_FACE, faceMap);
  for (int i = 1; i <= faceMap.Extent(); ++i) {
    TFace f;
    f.face = TopoDS::Face(faceMap(i));
    const BRepAdaptor_Surface s(f.face, false);
    f.type = s.GetType();
    switch (f.type) {
      case GeomAbs_Plane:
        f.planeNormal = s.Plane().Axis().Direction();
        break;
      case GeomAbs_Cylinder:
        f.surfaceAxis = s.Cylinder().Axis();
        f.hasAxis = true;
        break;
      case GeomAbs_Cone:
        f.surfaceAxis = s.Cone().Axis();
        f.hasAxis = true;
        break;
      case GeomAbs_Torus:
        f.surfaceAxis = s.Torus().Axis();
        f.hasAxis = true;
        break;
      case GeomAbs_SurfaceOfRevolution:
        f.surfaceAxis = s.AxeOfRevolution();
        f.hasAxis = true;
        break;
      default:
        break;
    }
    f.boundary = Boundary(f.face);
    faces.push_back(std::move(f));
  }

  TAxisLine axis;
  if (!FindAxis(faces, tol, axis))
    return Refused(out, Oem(Tr("Le solide n'a pas d'axe de révolution")));
  Classify(faces, axis, tol);

  // The meridian of every face of revolution; the shaft starts at x = 0.
  std::vector<TDxfPiece> profile;
  for (const TFace& f : faces) {
    TDxfPiece piece;
    if (f.kind != TFaceKind::Other && Meridian(f, axis, piece)) profile.push_back(piece);
  }
  // When every face of revolution gives a degenerate meridian, the refusal is the same as having
  // no axis.
  if (profile.empty()) return Refused(out, Oem(Tr("Le solide n'a pas d'axe de révolution")));
  Real x0 = 1e300L;
  // x0 is the smallest x over all pieces, so after the shift the profile starts at 0.
  for (const TDxfPiece& p : profile) x0 = std::min({x0, p.x1, p.x2});
  for (TDxfPiece& p : profile) {
    p.x1 -= x0;
    p.x2 -= x0;
  }
  TDxfContour& c = out.contour;
  for (const TDxfPiece& p : profile) {
    c.drawing.push_back(p);
    // The mirrored copy below the axis negates the radii and the bulge, because mirroring reverses
    // the arc's turning sense.
    c.drawing.push_back({p.x1, -p.y1, p.x2, -p.y2, -p.bulge});
  }
  c.fullOutline = true;
  // Nothing may stand outside the outer contour of revolution: such a solid
  // is no shaft the model can hold.
  const std::string outside = OutsideTheProfile(faces, profile, axis, x0, tol);
  if (!outside.empty()) return Refused(out, outside);
  // Sections must exist before the feature loop, because OuterAt reads them.
  if (!SectionsFromProfile(profile, tol, c)) return Refused(out, c.refusal);

  // What the sections leave out, feature by feature.
  for (const std::vector<std::size_t>& group : Features(solid, faces)) {
    Real xmin = 1e300L, xmax = -1e300L, rmax = 0;
    std::size_t parallel = 0, across = 0;
    for (std::size_t k : group) {
      const TFace& f = faces[k];
      if (ParallelToAxis(f, axis)) ++parallel;
      if (AcrossTheAxis(f, axis)) ++across;
      for (const TPolyline& run : f.boundary) {
        for (std::size_t i = 0; i < run.size(); ++i) {
          const Real x = axis.X(run[i]) - x0;
          const Real r = axis.R(run[i]);
          xmin = std::min(xmin, x);
          xmax = std::max(xmax, x);
          rmax = std::max(rmax, r);
          if (i > 0) {
            // Each feature's sampled edges are added to the drawing as straight segments on the
            // upper side only, without a mirrored copy.
            c.drawing.push_back({axis.X(run[i - 1]) - x0, axis.R(run[i - 1]), x, r, 0});
          }
        }
      }
    }
    const Real mid = 0.5L * (xmin + xmax);
    const Real outer = OuterAt(c, mid);
    std::string what;
    // A keyway needs two or more axis-parallel planes, nothing but such planes and crossing
    // cylinders, and a reach to the outer radius within tol. For example, two walls and a bottom
    // (parallel = 3) plus two rounded ends (across = 2) in a group of 5 qualify. The keyway is
    // stored with the diameter at its middle.
    if (parallel >= 2 && parallel + across == group.size() && rmax >= outer - tol) {
      what = Oem(Tr("rainure de clavette"));
      out.keyways.push_back({xmin, xmax, 2 * outer});
    } else if (parallel == 1 && group.size() == 1) {
      what = Oem(Tr("méplat"));
    } else if (across == group.size()) {
      what = Oem(Tr("perçage transversal"));
    } else {
      what = Oem(Tr("faces qui ne sont pas de révolution"));
    }
    c.ignored.push_back({what, xmin, xmax});
  }
  return out;
}

}  // namespace

// Decides by extension alone, with the same case-insensitive list that FormatOf falls back on.
bool IsSolidFileName(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext == ".stp" || ext == ".step" || ext == ".igs" || ext == ".iges";
}

TSolidProfile ReadSolidProfile(const std::string& path, Real tolerance) {
  TSolidProfile out;
  // A tolerance that is not positive, or is 1e6 or more, falls back to the default.
  const Real tol = tolerance > 0 && tolerance < 1e6L ? tolerance : kDxfDefaultTolerance;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // The checks run cheapest first: existence, regular file, size, size limit, empty, openable,
  // format, and only then the kernel read.
  if (ec || !std::filesystem::exists(status))
    return Refused(out, path + " " + Oem(Tr("introuvable ou accès impossible")) + " !");
  if (!std::filesystem::is_regular_file(status))
    return Refused(out, Oem(Placed(Tr("%1 n'est pas un fichier ordinaire"), {path})));
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return Refused(out, path + " " + Oem(Tr("introuvable ou accès impossible")) + " !");
  if (size > kMaxSolidFileBytes) return Refused(out, Oem(Tr("Fichier STEP/IGES trop grand")));
  if (size == 0) return Refused(out, Damaged());
  if (!std::ifstream(path, std::ios::binary))
    return Refused(out, path + " " + Oem(Tr("introuvable ou accès impossible")) + " !");
  const TSolidFormat format = FormatOf(path);
  if (format == TSolidFormat::Unknown) return Refused(out, Damaged());
  TopoDS_Shape shape;
  if (!ReadShape(path, format == TSolidFormat::Step, shape)) return Refused(out, Damaged());
  try {
    const std::vector<TopoDS_Shape> solids = Solids(shape);
    if (solids.empty()) return Refused(out, Oem(Tr("Pas de solide dans le fichier STEP/IGES")));
    // Several solids are refused with their count rather than merged or chosen between.
    if (solids.size() > 1) {
      return Refused(out, Oem(Placed(Tr("%1 solides dans le fichier : un seul arbre est lu"),
                                     {std::to_string(solids.size())})));
    }
    return ProfileOf(solids.front(), tol);
  } catch (const Standard_Failure&) {
    return Refused(out, Damaged());
  } catch (const std::exception&) {
    return Refused(out, Damaged());
  }
}

}  // namespace zod9
