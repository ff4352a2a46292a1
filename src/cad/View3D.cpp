#include "cad/View3D.h"

#include <algorithm>
#include <cmath>

#include "base/MathConstants.h"
#include "base/Paths.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "cad/DiagramFrame.h"
#include "cad/SchemaPlane.h"
#include "messages/ErrorTexts.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "model/ShaftModel.h"
#include "platform/Ui.h"

namespace zod9 {

namespace {

constexpr int kHelpView3D = help::View3D;
constexpr Real kSuppressTolerance = 1e-5L;
// Room for the frame on the 160 x 120 sheet beside the origin (15, 15).
constexpr Real kFrameRoomWidth = 135;
constexpr Real kFrameRoomHeight = 92;

Real Deg(Real rad) {
  return rad * 180 / kPi;
}
Real Rad(Real deg) {
  return deg * kPi / 180;
}

// The files that take the view as true 3D lines; the SVG picture, like the
// screen, gets the projection.
bool FileDevice(const TDrawingJob& job) {
  const int d = job.cad.Device;
  return d == cdDxf || d == cdIges || d == cdTxt;
}

std::array<Real, 3> DefaultAngles() {
  return {Rad(kDefaultViewDegrees[0]), Rad(kDefaultViewDegrees[1]), Rad(kDefaultViewDegrees[2])};
}

// Three significant digits, always with a point.
std::string AngleText(const TDrawingJob& job, Real degrees) {
  TFormatSettings s = job.settings;
  s.DecimalsSetting = 3;
  s.DecimalSeparator = 1;
  return TrimBlanks(FormatSig(s, degrees));
}

std::string NumberText(const TDrawingJob& job, Real value) {
  return TrimBlanks(FormatSigOrEng(job.settings, value));
}

// The arrow of a load: tip on the shaft surface at x in the cross-section
// direction d (degrees), shaft and head pointing outward.
void Arrow3D(const TDrawingJob& job, TView3D& view, Real x, Real r, Real d, Real length, Real head,
             Real& tailY, Real& tailZ) {
  const Real a = Rad(d);
  const Real ty = r * std::cos(a);
  const Real tz = r * std::sin(a);
  tailY = (r + length) * std::cos(a);
  tailZ = (r + length) * std::sin(a);
  Line3D(job, view, x, ty, tz, x, tailY, tailZ);
  for (Real turn : {0.1L, -0.1L}) {
    Line3D(job, view, x, ty, tz, x, ty + head * std::cos(a + turn), tz + head * std::sin(a + turn));
  }
  const Real along = head * std::tan(0.1L);
  for (Real sign : {1.0L, -1.0L}) {
    Line3D(job, view, x, ty, tz, x + sign * along, ty + head * std::cos(a),
           tz + head * std::sin(a));
  }
}

}  // namespace

TView3D ProjectionOf(const std::array<Real, 3>& angles) {
  TView3D view;
  for (size_t k = 0; k < 3; ++k) {
    if (std::fabs(angles[k] + 2 * kPi) <= kSuppressTolerance) {
      view.c[k] = 0;
      view.s[k] = 0;
    } else {
      view.c[k] = std::cos(angles[k]);
      view.s[k] = std::sin(angles[k]);
    }
  }
  return view;
}

bool ViewAnglesUsable(const std::array<Real, 3>& angles) {
  for (Real a : angles) {
    if (!std::isfinite(a)) return false;
  }
  const TView3D v = ProjectionOf(angles);
  // The projection must span the sheet: two of the projected axes must not
  // be parallel (or one of them missing).
  constexpr Real kTolerance = 1e-6L;
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = i + 1; j < 3; ++j) {
      if (std::fabs(v.c[i] * v.s[j] - v.c[j] * v.s[i]) > kTolerance) return true;
    }
  }
  return false;
}

void Project3D(const TView3D& view, Real x, Real y, Real z, Real& u, Real& v) {
  u = x * view.c[0] + y * view.c[1] + z * view.c[2];
  v = x * view.s[0] + y * view.s[1] + z * view.s[2];
}

bool EditViewAngles(const TDrawingJob& job) {
  std::array<Real, 3>& stored = job.settings.View3D;
  Ui::TViewAngles request;
  for (size_t k = 0; k < 3; ++k) request.angles[k] = AngleText(job, Deg(stored[k]));
  request.presets = {{"xy", {"0", "90", "-360"}},
                     {"xz", {"0", "-360", "90"}},
                     {"yz", {"-360", "0", "90"}},
                     {"<", {"15", "90", "210"}}};
  request.helpNumber = job.io.messages.HelpNumber;
  request.check = [](const std::array<std::string, 3>& texts) -> std::string {
    std::array<Real, 3> angles{};
    for (size_t k = 0; k < 3; ++k) {
      if (!TryParseReal(texts[k], angles[k]) || !std::isfinite(angles[k])) {
        return Tr("angle non valable : ") + texts[k];
      }
      angles[k] = Rad(angles[k]);
    }
    if (!ViewAnglesUsable(angles)) {
      return Tr("Les trois axes sont sur une même ligne : choisir d'autres angles !");
    }
    return {};
  };
  if (!job.io.ui.EditViewAngles(request)) {
    job.io.messages.AbortFlag = true;
    return false;
  }
  std::array<Real, 3> angles{};
  for (size_t k = 0; k < 3; ++k) {
    if (!TryParseReal(request.angles[k], angles[k])) {
      job.io.messages.AbortFlag = true;
      return false;
    }
    angles[k] = Rad(angles[k]);
  }
  // The dialog's own check may be missing (another front end): never keep
  // a view without width or height.
  if (!ViewAnglesUsable(angles)) {
    job.io.messages.AbortFlag = true;
    return false;
  }
  stored = angles;
  return true;
}

void MoveTo3D(const TDrawingJob& job, TView3D& view, Real x, Real y, Real z) {
  view.penX = x;
  view.penY = y;
  view.penZ = z;
  if (FileDevice(job)) {
    CadMoveTo3D(job, x, y, z);
    return;
  }
  Real u, v;
  Project3D(view, x, y, z, u, v);
  DiagMoveTo(job, u, v);
}

void LineTo3D(const TDrawingJob& job, TView3D& view, Real x, Real y, Real z) {
  view.penX = x;
  view.penY = y;
  view.penZ = z;
  if (FileDevice(job)) {
    CadLineTo3D(job, x, y, z);
    return;
  }
  Real u, v;
  Project3D(view, x, y, z, u, v);
  DiagLineToUnclipped(job, u, v);
}

void Line3D(const TDrawingJob& job, TView3D& view, Real x1, Real y1, Real z1, Real x2, Real y2,
            Real z2) {
  if (FileDevice(job)) {
    MoveTo3D(job, view, x1, y1, z1);
    LineTo3D(job, view, x2, y2, z2);
    return;
  }
  Real u1, v1, u2, v2;
  Project3D(view, x1, y1, z1, u1, v1);
  Project3D(view, x2, y2, z2, u2, v2);
  DiagLine(job, u1, v1, u2, v2);
  view.penX = x2;
  view.penY = y2;
  view.penZ = z2;
}

void Text3D(const TDrawingJob& job, const TView3D& view, const std::string& text, Real x, Real y,
            Real z) {
  Real u, v;
  Project3D(view, x, y, z, u, v);
  DiagText(job, text, u, v);
}

void Circle3D(const TDrawingJob& job, TView3D& view, int n, Real x, Real y, Real z, Real r) {
  if (n <= 0) n = 72;
  MoveTo3D(job, view, x, y + r, z);
  for (int i = 1; i <= n; ++i) {
    const Real t = 2 * kPi * i / n;
    LineTo3D(job, view, x, y + r * std::cos(t), z + r * std::sin(t));
  }
}

void Frustum3D(const TDrawingJob& job, TView3D& view, int n, Real r1, Real r2, Real x1, Real x2) {
  if (n <= 0) return;
  Real py1 = r1, pz1 = 0, py2 = r2, pz2 = 0;
  for (int i = 1; i <= n; ++i) {
    const Real t = 2 * kPi * i / n;
    const Real c = std::cos(t);
    const Real s = std::sin(t);
    Line3D(job, view, x1, py1, pz1, x1, r1 * c, r1 * s);
    Line3D(job, view, x2, py2, pz2, x2, r2 * c, r2 * s);
    Line3D(job, view, x1, r1 * c, r1 * s, x2, r2 * c, r2 * s);
    py1 = r1 * c;
    pz1 = r1 * s;
    py2 = r2 * c;
    pz2 = r2 * s;
  }
}

TView3D Draw3DFrame(const TDrawingJob& job, const std::string& title,
                    const std::array<Real, 3>& angles, const std::array<Real, 6>& ranges) {
  std::array<Real, 3>& stored = job.settings.View3D;
  if (angles[0] != 0 || angles[1] != 0 || angles[2] != 0) stored = angles;
  // Equal x and y angles (as in a configuration without them) and views
  // without width or height fall back to the default view.
  if (stored[0] == stored[1] || !ViewAnglesUsable(stored)) stored = DefaultAngles();
  TView3D view = ProjectionOf(stored);

  // Each range reaches 0 and ends on ticks.
  std::array<TAxisScale, 3> axes;
  for (size_t k = 0; k < 3; ++k) {
    const Real lo = std::min<Real>(ranges[2 * k], 0);
    const Real hi = std::max<Real>(ranges[2 * k + 1], 0);
    axes[k] = NiceAxisScale(lo, hi, 6);
  }
  Real umin = 1e300L, umax = -1e300L, vmin = 1e300L, vmax = -1e300L;
  for (int corner = 0; corner < 8; ++corner) {
    const Real x = (corner & 1) ? axes[0].hi : axes[0].lo;
    const Real y = (corner & 2) ? axes[1].hi : axes[1].lo;
    const Real z = (corner & 4) ? axes[2].hi : axes[2].lo;
    Real u, v;
    Project3D(view, x, y, z, u, v);
    umin = std::min(umin, u);
    umax = std::max(umax, u);
    vmin = std::min(vmin, v);
    vmax = std::max(vmax, v);
  }
  // The frame keeps the view's proportions: a shaft stays round.
  const Real du = std::max(umax - umin, 1e-9L);
  const Real dv = std::max(vmax - vmin, 1e-9L);
  const Real scale = std::min(kFrameRoomWidth / du, kFrameRoomHeight / dv);
  job.cad.diagram.LogMode = 0;
  DiagSetFrameSize(job, du * scale, dv * scale);
  DiagSetWindow(job, umin, vmin, umin + du, vmin + dv);
  if (FileDevice(job)) return view;

  job.cad.SheetKind = 1;
  const TDiagramMapping& m = job.cad.diagram;
  CadSetLayer(job, 4);
  CadSetTextStyle(job, 2, 0, 1.8L, 1.5L);
  const Real titleWidth = Real(title.size()) * job.cad.TextHeight * job.cad.TextWidthFactor;
  CadText(job, title, std::max(m.OriginX, m.OriginX + m.FrameWidth / 2 - titleWidth / 2),
          m.OriginY + m.FrameHeight + 3);

  CadSetLayer(job, 17);
  DiagTextStyle(job, 2, 0, 1.8L, 1.5L);
  const char* labels[3] = {"x", "y", "z"};
  for (size_t k = 0; k < 3; ++k) {
    if (view.c[k] == 0 && view.s[k] == 0) continue;
    const TAxisScale& a = axes[k];
    std::array<Real, 3> end{0, 0, 0};
    end[k] = a.hi + 0.05L * a.step;
    Line3D(job, view, 0, 0, 0, end[0], end[1], end[2]);
    Text3D(job, view, labels[k], end[0], end[1], end[2]);
    const int ticks = static_cast<int>(std::lround((a.hi - a.lo) / a.step));
    for (int i = 0; i <= ticks && i <= 100; ++i) {
      std::array<Real, 3> p{0, 0, 0};
      p[k] = a.lo + i * a.step;
      Text3D(job, view, NumberText(job, p[k]), p[0], p[1], p[2]);
    }
  }

  // Dotted grids on the three planes through the low corner of the box;
  // a plane seen edge-on (an axis suppressed) gets none.
  CadSetScreenLineStyle(job, 1);
  for (size_t k = 0; k < 3; ++k) {
    const size_t i = (k + 1) % 3;
    const size_t j = (k + 2) % 3;
    if ((view.c[i] == 0 && view.s[i] == 0) || (view.c[j] == 0 && view.s[j] == 0)) continue;
    for (int pass = 0; pass < 2; ++pass) {
      const size_t along = pass == 0 ? i : j;
      const size_t across = pass == 0 ? j : i;
      const TAxisScale& a = axes[along];
      const int ticks = static_cast<int>(std::lround((a.hi - a.lo) / a.step));
      for (int t = 0; t <= ticks && t <= 100; ++t) {
        std::array<Real, 3> p1{axes[0].lo, axes[1].lo, axes[2].lo};
        p1[along] = a.lo + t * a.step;
        std::array<Real, 3> p2 = p1;
        p2[across] = axes[across].hi;
        Line3D(job, view, p1[0], p1[1], p1[2], p2[0], p2[1], p2[2]);
      }
    }
  }
  CadSetScreenLineStyle(job, 0);
  return view;
}

void DrawShaft3D(const TDrawingJob& job, int device) {
  TShaftModel& m = job.model;
  const int n = std::clamp<int>(m.SectionCount, 0, kMaxSections);
  if (n == 0) return;
  if (job.io.messages.FatalFlag) {
    ShowErrorList(job.io, job.settings);
    return;
  }
  job.io.messages.HelpNumber = kHelpView3D;
  // The angles are asked before the drawing is opened, so that a cancel
  // leaves the screen and the files as they were.
  TView3DSession& session = job.cad.view3D;
  const bool ask =
      job.settings.Edit3D && !job.batchMode && !(device == cdScreen && session.anglesChosen);
  if (ask && !EditViewAngles(job)) return;
  if (device == cdScreen) session.anglesChosen = true;
  CadOpen(job, device);
  if (job.io.messages.AbortFlag) return;
  CadSetLayer(job, 0);
  CadLimits(job, 0, 0, 160, 120);
  CadTables(job, 2);
  CadBeginBlocks(job);
  CadEndBlocks(job);
  CadBeginEntities(job);
  DiagSetOrigin(job, 15, 15);

  const Real Dmax = LargestOuterDiameter(m);
  const Real xmin = m.Sections[1].x0;
  const Real xmax = m.Sections[n + 1].x0;
  TView3D view = Draw3DFrame(job, "AX9 - 3D", {0, 0, 0},
                             {xmin, xmax, -0.6L * Dmax, 0.6L * Dmax, -0.6L * Dmax, 0.6L * Dmax});

  for (int i = 1; i <= n; ++i) {
    const TShaftSection& s = m.Sections[i];
    const Real xNext = m.Sections[i + 1].x0;
    CadSetLayer(job, 19);
    Frustum3D(job, view, 144, s.De0 / 2, s.Den / 2, s.x0, xNext);
    // A conical bore may start at 0.
    if (s.Di0 > 0 || s.Din > 0) {
      CadSetLayer(job, 21);
      Frustum3D(job, view, 144, s.Di0 / 2, s.Din / 2, s.x0, xNext);
    }
  }
  const TShaftSection& last = m.Sections[n];
  CadSetLayer(job, 19);
  Circle3D(job, view, 72, xmax, 0, 0, last.Den / 2);
  if (last.Di0 > 0 || last.Din > 0) {
    CadSetLayer(job, 21);
    Circle3D(job, view, 72, xmax, 0, 0, last.Din / 2);
  }

  // The loads as the schema shows them: the reactions of further supports,
  // which the calculation appends as forces, are left out; the line loads of
  // the gear wheels are shown.
  const int forces = SchemaPointForceCount(m);
  const int lineLoads = m.LineLoads.count;
  const Real head = 0.09L * Dmax;
  CadSetLayer(job, 17);
  CadSetTextStyle(job, 2, 90, 1.5L, 1.2L);
  for (int i = 1; i <= forces; ++i) {
    const TPointForce& f = m.PointForces[i];
    const Real d = f.F < 0 ? f.w : f.w + 180;
    Real ty, tz;
    Arrow3D(job, view, f.x, DiameterOutAt(m, f.x) / 2, d, 0.3L * Dmax, head, ty, tz);
    if (m.ShowLoadValues) {
      Text3D(job, view,
             "F" + std::to_string(i) + "=" +
                 TrimBlanks(FormatForceSig(job.settings, std::fabs(f.F))) + " " +
                 ForceUnit(job.settings),
             f.x, ty, tz);
    }
  }
  CadSetLayer(job, 18);
  CadSetTextStyle(job, 2, 0, 1.5L, 1.2L);
  for (int i = 1; i <= lineLoads; ++i) {
    const TLineLoad& q = m.LineLoads[i];
    const Real d = q.q < 0 ? q.w : q.w + 180;
    // Six arrows, or one where the load has no length.
    const int arrows = q.x2 == q.x1 ? 1 : 6;
    std::array<Real, 6> xs{}, ys{}, zs{};
    for (int k = 0; k < arrows; ++k) {
      const Real x = q.x1 + (q.x2 - q.x1) * k / 5;
      xs[static_cast<size_t>(k)] = x;
      Arrow3D(job, view, x, DiameterOutAt(m, x) / 2, d, 0.15L * Dmax, head,
              ys[static_cast<size_t>(k)], zs[static_cast<size_t>(k)]);
    }
    for (size_t k = 1; k < static_cast<size_t>(arrows); ++k) {
      Line3D(job, view, xs[k - 1], ys[k - 1], zs[k - 1], xs[k], ys[k], zs[k]);
    }
    if (m.ShowLoadValues) {
      Text3D(job, view,
             "q" + std::to_string(i) + "=" +
                 TrimBlanks(FormatLineLoadSig(job.settings, std::fabs(q.q))) + " " +
                 LineLoadUnit(job.settings),
             xs[0], ys[0], zs[0]);
    }
  }
  CadEndBlocks(job);
  CadClose(job);
  if (job.cad.Device == cdScreen) session.screenGeneration = job.cad.window.list.Generation();
}

namespace {

using TVec = std::array<Real, 3>;

Real Dot(const TVec& a, const TVec& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
TVec Cross(const TVec& a, const TVec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
TVec Combine(Real p, const TVec& a, Real q, const TVec& b) {
  return {p * a[0] + q * b[0], p * a[1] + q * b[1], p * a[2] + q * b[2]};
}
bool Normalize(TVec& v) {
  const Real n = std::sqrt(Dot(v, v));
  if (!(n > 1e-9L)) return false;
  for (Real& c : v) c /= n;
  return true;
}
// Right and up made orthonormal again (rounding, or a fit that was not exact).
bool Orthonormalize(TVec& right, TVec& up) {
  if (!Normalize(right)) return false;
  up = Combine(1, up, -Dot(up, right), right);
  return Normalize(up);
}

bool Suppressed(Real angle) {
  return std::fabs(angle + 2 * kPi) <= kSuppressTolerance;
}

// The camera whose projection draws the axes in the directions of the
// angles: axis k is (lk cos ak, lk sin ak) on the screen. Screen right
// and up being orthonormal gives three equations, linear in lk^2:
//   sum lk^2 cos^2 = 1, sum lk^2 sin^2 = 1, sum lk^2 cos sin = 0.
bool FitCamera(const std::array<Real, 3>& angles, TVec& right, TVec& up) {
  std::array<Real, 3> c{}, s{};
  std::array<bool, 3> shown{};
  int count = 0;
  for (size_t k = 0; k < 3; ++k) {
    shown[k] = !Suppressed(angles[k]);
    c[k] = std::cos(angles[k]);
    s[k] = std::sin(angles[k]);
    if (shown[k]) ++count;
  }
  std::array<Real, 3> l2{};
  if (count == 3) {
    // Cramer's rule on the 3 x 3 system.
    auto det = [](const std::array<Real, 3>& a, const std::array<Real, 3>& b,
                  const std::array<Real, 3>& d) {
      return a[0] * (b[1] * d[2] - b[2] * d[1]) - a[1] * (b[0] * d[2] - b[2] * d[0]) +
             a[2] * (b[0] * d[1] - b[1] * d[0]);
    };
    const std::array<Real, 3> r1{c[0] * c[0], c[1] * c[1], c[2] * c[2]};
    const std::array<Real, 3> r2{s[0] * s[0], s[1] * s[1], s[2] * s[2]};
    const std::array<Real, 3> r3{c[0] * s[0], c[1] * s[1], c[2] * s[2]};
    const Real d = det(r1, r2, r3);
    if (std::fabs(d) < 1e-9L) return false;
    const std::array<Real, 3> rhs{1, 1, 0};
    for (size_t k = 0; k < 3; ++k) {
      std::array<Real, 3> a = r1, b = r2, e = r3;
      a[k] = rhs[0];
      b[k] = rhs[1];
      e[k] = rhs[2];
      l2[k] = det(a, b, e) / d;
    }
  } else if (count == 2) {
    // Seen along the suppressed axis: the other two from the first two equations.
    const size_t i = shown[0] ? 0 : 1;
    const size_t j = shown[2] ? 2 : 1;
    const Real d = c[i] * c[i] * s[j] * s[j] - c[j] * c[j] * s[i] * s[i];
    if (std::fabs(d) < 1e-9L) return false;
    l2[i] = (s[j] * s[j] - c[j] * c[j]) / d;
    l2[j] = (c[i] * c[i] - s[i] * s[i]) / d;
  } else {
    return false;
  }
  for (size_t k = 0; k < 3; ++k) {
    if (!shown[k]) continue;
    if (!(l2[k] > 0)) return false;
    const Real l = std::sqrt(l2[k]);
    right[k] = l * c[k];
    up[k] = l * s[k];
  }
  return Orthonormalize(right, up);
}

}  // namespace

bool TurnView3D(TView3DSession& session, std::array<Real, 3>& angles, Real yaw, Real pitch) {
  if (!std::isfinite(yaw) || !std::isfinite(pitch)) return false;
  TVec right = session.right, up = session.up;
  if (!session.hasCamera || session.cameraAngles != angles) {
    right = {};
    up = {};
    // Angles no camera gives (typed ones) turn from the default view.
    if (!FitCamera(angles, right, up) && !FitCamera(DefaultAngles(), right, up)) return false;
  }
  // Turning the camera one way turns the shaft the other: the drag moves
  // the near side of the shaft with the mouse.
  const TVec towards = Cross(right, up);
  right = Combine(std::cos(yaw), right, -std::sin(yaw), towards);
  up = Combine(std::cos(pitch), up, -std::sin(pitch), Cross(right, up));
  if (!Orthonormalize(right, up)) return false;

  // An axis shorter than this on the screen points at the viewer.
  constexpr Real kHidden = 0.05L;
  std::array<Real, 3> turned{};
  for (size_t k = 0; k < 3; ++k) {
    turned[k] = std::hypot(right[k], up[k]) < kHidden ? -2 * kPi : std::atan2(up[k], right[k]);
  }
  // Equal x and y angles are how a configuration without angles looks.
  if (!ViewAnglesUsable(turned) || turned[0] == turned[1]) return false;
  angles = turned;
  session.hasCamera = true;
  session.right = right;
  session.up = up;
  session.cameraAngles = turned;
  return true;
}

bool TurnScreenView3D(const TDrawingJob& job, Real yaw, Real pitch) {
  TView3DSession& session = job.cad.view3D;
  if (session.screenGeneration != job.cad.window.list.Generation()) return false;
  if (!TurnView3D(session, job.settings.View3D, yaw, pitch)) return true;
  session.anglesChosen = true;
  const bool abort = job.io.messages.AbortFlag;
  DrawShaft3D(job, cdScreen);
  job.io.messages.AbortFlag = abort;
  return true;
}

}  // namespace zod9
