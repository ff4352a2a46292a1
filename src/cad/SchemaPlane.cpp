#include "cad/SchemaPlane.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/MathConstants.h"
#include "cad/CadPrimitives.h"
#include "cad/DiagramFrame.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

constexpr Real kDegree = kPi / 180;
constexpr Real kNoComponent = 1e-9L;

std::string Number(const Workspace& ws, Real value) { return FormatSig(ws.settings, value); }

std::string Nm(const Workspace& ws, Real nmm) { return Number(ws, nmm * 0.001L); }

void LabelStyle(Workspace& ws, Real angle, Real height, Real width) {
  CadSetTextStyle(ws, 2, angle, height, width);
}

void SymFixedSupport(Workspace& ws, char letter, Real reaction, Real x, Real y, bool labels) {
  CadCircle(ws, x, y, 1);
  CadMoveTo(ws, x, y);
  CadPolarLineTo(ws, 5, -60 * kDegree);
  CadPolarLineTo(ws, 5, 180 * kDegree);
  CadPolarLineTo(ws, 5, 60 * kDegree);
  if (labels) {
    LabelStyle(ws, 90, 1.8L, 1.2L);
    CadText(ws, std::string("Fr") + letter + "=" + Number(ws, reaction) + "N", x - 2, y + 2);
  }
}

void SymFloatingSupport(Workspace& ws, char letter, Real reaction, Real x, Real y, bool labels) {
  SymFixedSupport(ws, letter, reaction, x, y, labels);
  CadLine(ws, x - 3, y - 6, x + 3, y - 6);
}

void SymAngularSupport(Workspace& ws, char letter, Real reaction, Real angle, int orientation,
                       Real x, Real y, bool labels) {
  SymFixedSupport(ws, letter, reaction, x, y, labels);
  if (angle != 0) {
    CadMoveTo(ws, x, y);
    if (orientation == 1) {
      CadPolarMoveTo(ws, 6, -60 * kDegree);
      CadPolarLineTo(ws, 6.4L, 200 * kDegree);
      CadPolarLineTo(ws, 2.18L, 90 * kDegree);
      CadPolarMoveTo(ws, 4, 270 * kDegree);
      CadPolarLineTo(ws, 6.4L, 20 * kDegree);
    } else {
      CadPolarMoveTo(ws, 6, -120 * kDegree);
      CadPolarLineTo(ws, 6.4L, -20 * kDegree);
      CadPolarLineTo(ws, 2.18L, 90 * kDegree);
      CadPolarMoveTo(ws, 4, 270 * kDegree);
      CadPolarLineTo(ws, 6.4L, 160 * kDegree);
    }
  } else if (orientation == 1) {
    CadLine(ws, x - 3, y - 6, x + 4, y - 6);
    CadLine(ws, x + 4, y - 6, x + 4, y - 4);
  } else {
    CadLine(ws, x - 4, y - 6, x + 3, y - 6);
    CadLine(ws, x - 4, y - 6, x - 4, y - 4);
  }
}

void SymClamp(Workspace& ws, Real moment, Real force, Real x, Real y, bool labels) {
  CadLine(ws, x, y + 6, x, y - 6);
  for (int k = 0; k < 6; ++k) {  // t = y - 4.5, y - 3, ... while t < y + 4.5
    CadMoveTo(ws, x, y - 4.5L + 1.5L * k);
    CadPolarLineTo(ws, 5, -225 * kDegree);
  }
  if (labels) {
    LabelStyle(ws, 0, 2.5L, 1.5L);
    CadText(ws, "M=" + Nm(ws, moment) + "Nm", x + 2, y + 2);
    CadText(ws, "F=" + Number(ws, force) + "N", x + 2, y + 5);
  }
}

void SymRadialForce(Workspace& ws, int i, Real value, Real x, Real y) {
  if (value == 0) return;
  CadSetLayer(ws, 17);
  CadArrow(ws, x, y, value < 0 ? 90 : -90, 10, 4, 11);
  if (ws.model.ShowLoadValues) {
    LabelStyle(ws, 90, 1.8L, 1.2L);
    CadText(ws, "F" + std::to_string(i) + "=" + Number(ws, std::fabs(value)) + "N", x - 4,
            value < 0 ? y + 5 : y - 14);
  }
}

void SymAxialForce(Workspace& ws, int i, Real value, Real x, Real y) {
  if (value == 0) return;
  CadSetLayer(ws, 21);
  CadArrow(ws, x, y + 1, value > 0 ? 180 : 0, 10, 4, 11);
  if (ws.model.ShowLoadValues) {
    LabelStyle(ws, 0, 1.8L, 1.2L);
    CadText(ws, "F" + std::to_string(i) + "=" + Number(ws, value) + "N", value > 0 ? x - 14 : x + 4,
            y + 2);
  }
}

void SymLineLoad(Workspace& ws, int i, Real value, Real x1, Real x2, Real y) {
  if (value == 0) return;
  CadSetLayer(ws, 18);
  const bool up = value >= 0;
  // Six arrows from x1 to x2 (one for a load of no length): counted, so that
  // the loop ends whatever the positions.
  const int arrows = std::fabs(x2 - x1) > 0 ? 6 : 1;
  for (int k = 0; k < arrows; ++k) {
    const Real x = x1 + (x2 - x1) * 0.2L * k;
    CadArrow(ws, x, y, up ? -90 : 90, 10, 2.5L, 8);
  }
  CadLine(ws, x1, up ? y - 8 : y + 8, x2, up ? y - 8 : y + 8);
  if (ws.model.ShowLoadValues) {
    LabelStyle(ws, 0, 1.8L, 1.2L);
    CadText(ws, "q" + std::to_string(i) + "=" + Number(ws, std::fabs(value)) + "N/mm", x1,
            up ? y - 12 : y + 10);
  }
}

void SymTorque(Workspace& ws, int i, Real value, Real x, Real y) {
  if (value == 0) return;
  CadSetLayer(ws, 20);
  const Real d = value > 0 ? -2 : 2;
  CadSolid(ws, x, y, x + d, y + 1, x + d, y - 1, x, y);
  if (ws.model.ShowLoadValues) {
    LabelStyle(ws, 90, 1.8L, 1.2L);
    CadText(ws, "T" + std::to_string(i) + "=" + Nm(ws, value) + "Nm", x - 2, y + 3);
  }
}

void SymBendingMoment(Workspace& ws, int i, Real value, Real x, Real y) {
  if (value == 0) return;
  CadSetLayer(ws, 19);
  CadArc(ws, x, y, 90, 270, 4);
  if (value >= 0) {
    CadArrow(ws, x, y - 4, 170, 10, 2, 2);
  } else {
    CadArrow(ws, x, y + 4, 190, 10, 2, 2);
  }
  if (ws.model.ShowLoadValues) {
    LabelStyle(ws, 90, 1.8L, 1.2L);
    CadText(ws, "M" + std::to_string(i) + "=" + Nm(ws, value) + "Nm", x - 5, y + 4.5L);
  }
}

void SymNotchZone(Workspace& ws, int i, Real x1, Real x2, Real y) {
  CadSetLayer(ws, 1);
  CadLine(ws, x1, y - 1, x2, y - 1);
  if (ws.model.ShowLoadValues) {
    CadSetLayer(ws, 21);
    LabelStyle(ws, 0, 2.2L, 1.8L);
    CadText(ws, "K" + std::to_string(i), (x1 + x2) / 2 - 4, y - 4);
  }
}

void SymMass(Workspace& ws, const std::string& name, Real mass, Real x, Real y) {
  CadCircle(ws, x, y, 0.6L);
  if (ws.model.ShowLoadValues) {
    LabelStyle(ws, 90, 1.7L, 1.2L);
    CadText(ws, name + "=" + Number(ws, mass) + "kg", x, y + 1);
  }
}

}  // namespace

int SchemaPointForceCount(const TShaftModel& m) {
  int count = m.PointForces.count;
  if (m.ResultsValid) {
    const int kind = static_cast<int>(m.Supports.Kind);
    count -= kind == 4 ? 2 : kind == 5 ? 4 : kind == 6 ? 6 : 0;
  }
  return std::clamp(count, 0, static_cast<int>(m.PointForces.count));
}

void DrawSchemaPlane(Workspace& ws, int plane, bool labels, Real y) {
  const TShaftModel& m = ws.model;
  if (m.SectionCount < 1) return;
  const TShaftResults& r = ws.results;
  const TDiagramMapping& d = ws.cad.diagram;
  auto X = [&](Real x) { return DiagX(d, x); };
  const Real phiP = plane == 1 ? m.WorkValue : plane == 2 ? m.WorkValue - 90 : 0;
  auto component = [&](Real value, Real w) {
    const Real c = std::cos((phiP + w) * kDegree);
    return std::fabs(c) > kNoComponent ? value * c : Real(0);
  };
  auto reaction = [&](int k) { return plane == 1 ? r.ReactionXy[k] : r.ReactionXz[k]; };

  const Real x0 = m.Sections[1].x0;
  CadSetLayer(ws, 19);
  CadLine(ws, X(x0), y, X(x0 + m.TotalLength), y);

  const TSupportSet& s = m.Supports;
  switch (static_cast<int>(s.Kind)) {
    case 1:
      if (s.xClamp >= x0 + m.TotalLength) CadSetDirection(ws, -90);
      SymClamp(ws, plane == 1 ? r.ClampMxy : r.ClampMxz, plane == 1 ? r.ClampFxy : r.ClampFxz,
               X(s.xClamp), y, labels);
      CadSetDirection(ws, 0);
      break;
    case 2:
      SymFixedSupport(ws, 'A', reaction(1), X(s.xA), y, labels);
      SymFloatingSupport(ws, 'B', reaction(2), X(s.xB), y, labels);
      break;
    case 3: {
      const int a = s.BearingArrangement == 2 ? 1 : 0;
      SymAngularSupport(ws, 'A', reaction(1), s.AngleA, a, X(s.xA), y, labels);
      SymAngularSupport(ws, 'B', reaction(2), s.AngleB, 1 - a, X(s.xB), y, labels);
      break;
    }
    case 4:
    case 5:
    case 6:
      SymFixedSupport(ws, 'A', reaction(1), X(s.xA), y, labels);
      SymFloatingSupport(ws, 'B', reaction(2), X(s.xB), y, labels);
      SymFloatingSupport(ws, 'C', reaction(3), X(s.xC), y, labels);
      if (s.Kind >= 5) SymFloatingSupport(ws, 'D', reaction(4), X(s.xD), y, labels);
      if (s.Kind == 6) SymFloatingSupport(ws, 'E', reaction(5), X(s.xE), y, labels);
      break;
    default:
      break;
  }

  const int forces = SchemaPointForceCount(m);
  for (int i = 1; i <= forces; ++i) {
    const TPointForce& f = m.PointForces[i];
    SymRadialForce(ws, i, component(f.F, f.w), X(f.x), y);
  }
  for (int i = 1; i <= m.AxialForces.count; ++i) {
    SymAxialForce(ws, i, m.AxialForces[i].Fx, X(m.AxialForces[i].x), y);
  }
  for (int i = 1; i <= m.LineLoads.count; ++i) {
    const TLineLoad& q = m.LineLoads[i];
    SymLineLoad(ws, i, component(q.q, q.w), X(q.x1), X(q.x2), y);
  }
  for (int i = 1; i <= m.BendingMoments.count; ++i) {
    const TBendingMomentLoad& b = m.BendingMoments[i];
    SymBendingMoment(ws, i, component(b.Mb, b.w), X(b.x), y);
  }
  for (int i = 1; i <= m.Torques.count; ++i) {
    SymTorque(ws, i, m.Torques[i].T, X(m.Torques[i].x), y);
  }
  for (int i = 1; i <= m.NotchZones.count; ++i) {
    SymNotchZone(ws, i, X(m.NotchZones[i].x1), X(m.NotchZones[i].x2), y);
  }
  for (int i = 1; i <= m.AddedMasses.count; ++i) {
    const TAddedMass& mass = m.AddedMasses[i];
    SymMass(ws, mass.Name, mass.m, X(mass.x), y);
  }
}

}  // namespace zod9
