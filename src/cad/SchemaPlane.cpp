/*
 * Draws one row of the loading schema for plane 1 (x-y) or plane 2 (x-z). The row is a baseline
 * along the shaft, then support symbols chosen by the support kind with reactions from
 * job.results, then every load as a symbol at its mapped x. Radial forces, line loads and bending
 * moments are projected onto the plane by the cosine of the plane angle plus the load's angle w.
 * Axial forces, torques, notch zones and masses are drawn without projection. Supports are drawn
 * on the layer set before the switch, each load symbol sets its own layer and text style, and a
 * torque label moves below the axis when a downward line load's span covers its x.
 */
#include "cad/SchemaPlane.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/MathConstants.h"
#include "cad/CadPrimitives.h"
#include "cad/CadTarget.h"
#include "cad/DiagramFrame.h"

namespace zod9 {

namespace {

constexpr Real kDegree = kPi / 180;
constexpr Real kNoComponent = 1e-9L;

// Formats through FormatSig with the job settings.
std::string Number(const TDrawingJob& job, Real value) {
  return FormatSig(job.settings, value);
}

// Values held in N·mm are shown in N·m: 25000 becomes 25 before formatting.
std::string Nm(const TDrawingJob& job, Real nmm) {
  return Number(job, nmm * 0.001L);
}

void LabelStyle(const TDrawingJob& job, Real angle, Real height, Real width) {
  CadSetTextStyle(job, 2, angle, height, width);
}

// From the pin circle, three 5-unit polar strokes at -60, 180 and 60 degrees close a triangle
// below the centre. The label reads upwards from 2 units left of and above the pin.
void SymFixedSupport(const TDrawingJob& job, char letter, Real reaction, Real x, Real y,
                     bool labels) {
  CadCircle(job, x, y, 1);
  CadMoveTo(job, x, y);
  CadPolarLineTo(job, 5, -60 * kDegree);
  CadPolarLineTo(job, 5, 180 * kDegree);
  CadPolarLineTo(job, 5, 60 * kDegree);
  if (labels) {
    LabelStyle(job, 90, 1.8L, 1.2L);
    CadText(job, std::string("Fr") + letter + "=" + Number(job, reaction) + "N", x - 2, y + 2);
  }
}

void SymFloatingSupport(const TDrawingJob& job, char letter, Real reaction, Real x, Real y,
                        bool labels) {
  SymFixedSupport(job, letter, reaction, x, y, labels);
  CadLine(job, x - 3, y - 6, x + 3, y - 6);
}

// A non-zero angle draws an inclined base whose slant follows orientation. Otherwise the base is a
// horizontal line with a 2-unit upright stub at x + 4 for orientation 1, or at x - 4 for any other
// orientation.
void SymAngularSupport(const TDrawingJob& job, char letter, Real reaction, Real angle,
                       int orientation, Real x, Real y, bool labels) {
  SymFixedSupport(job, letter, reaction, x, y, labels);
  if (angle != 0) {
    CadMoveTo(job, x, y);
    if (orientation == 1) {
      CadPolarMoveTo(job, 6, -60 * kDegree);
      CadPolarLineTo(job, 6.4L, 200 * kDegree);
      CadPolarLineTo(job, 2.18L, 90 * kDegree);
      CadPolarMoveTo(job, 4, 270 * kDegree);
      CadPolarLineTo(job, 6.4L, 20 * kDegree);
    } else {
      CadPolarMoveTo(job, 6, -120 * kDegree);
      CadPolarLineTo(job, 6.4L, -20 * kDegree);
      CadPolarLineTo(job, 2.18L, 90 * kDegree);
      CadPolarMoveTo(job, 4, 270 * kDegree);
      CadPolarLineTo(job, 6.4L, 160 * kDegree);
    }
  } else if (orientation == 1) {
    CadLine(job, x - 3, y - 6, x + 4, y - 6);
    CadLine(job, x + 4, y - 6, x + 4, y - 4);
  } else {
    CadLine(job, x - 4, y - 6, x + 3, y - 6);
    CadLine(job, x - 4, y - 6, x - 4, y - 4);
  }
}

void SymClamp(const TDrawingJob& job, Real moment, Real force, Real x, Real y, bool labels) {
  CadLine(job, x, y + 6, x, y - 6);
  // k = 0..5 gives strokes starting at y - 4.5, -3, -1.5, 0, 1.5 and 3, each 5 units long at -225
  // degrees.
  for (int k = 0; k < 6; ++k) {  // t = y - 4.5, y - 3, ... while t < y + 4.5
    CadMoveTo(job, x, y - 4.5L + 1.5L * k);
    CadPolarLineTo(job, 5, -225 * kDegree);
  }
  if (labels) {
    LabelStyle(job, 0, 2.5L, 1.5L);
    CadText(job, "M=" + Nm(job, moment) + "Nm", x + 2, y + 2);
    CadText(job, "F=" + Number(job, force) + "N", x + 2, y + 5);
  }
}

void SymRadialForce(const TDrawingJob& job, int i, Real value, Real x, Real y) {
  // A zero component, such as a load perpendicular to this plane, draws nothing.
  if (value == 0) return;
  CadSetLayer(job, 17);
  // A negative value points at 90 with its label above at y + 5. A positive value points at -90
  // with its label below at y - 14. The label shows the magnitude because the arrow carries the
  // sign.
  CadArrow(job, x, y, value < 0 ? 90 : -90, 10, 4, 11);
  if (job.model.ShowLoadValues) {
    LabelStyle(job, 90, 1.8L, 1.2L);
    CadText(job, "F" + std::to_string(i) + "=" + Number(job, std::fabs(value)) + "N", x - 4,
            value < 0 ? y + 5 : y - 14);
  }
}

void SymAxialForce(const TDrawingJob& job, int i, Real value, Real x, Real y) {
  if (value == 0) return;
  CadSetLayer(job, 21);
  // The arrow is raised one unit off the axis. A positive Fx points at 180 with its label 14 units
  // to the left; otherwise the arrow points at 0 with the label to the right. Here the label keeps
  // the sign.
  CadArrow(job, x, y + 1, value > 0 ? 180 : 0, 10, 4, 11);
  if (job.model.ShowLoadValues) {
    LabelStyle(job, 0, 1.8L, 1.2L);
    CadText(job, "F" + std::to_string(i) + "=" + Number(job, value) + "N",
            value > 0 ? x - 14 : x + 4, y + 2);
  }
}

void SymLineLoad(const TDrawingJob& job, int i, Real value, Real x1, Real x2, Real y) {
  if (value == 0) return;
  CadSetLayer(job, 18);
  const bool up = value >= 0;
  // Six arrows from x1 to x2 (one for a load of no length): counted, so that
  // the loop ends whatever the positions.
  const int arrows = std::fabs(x2 - x1) > 0 ? 6 : 1;
  for (int k = 0; k < arrows; ++k) {
    // Arrows step by a fifth of the span: x1 = 10 and x2 = 60 give 10, 20, 30, 40, 50 and 60.
    const Real x = x1 + (x2 - x1) * 0.2L * k;
    CadArrow(job, x, y, up ? -90 : 90, 10, 2.5L, 8);
  }
  // The bar joins the arrow tails: 8 below the axis for a positive load and 8 above for a negative
  // one.
  CadLine(job, x1, up ? y - 8 : y + 8, x2, up ? y - 8 : y + 8);
  if (job.model.ShowLoadValues) {
    LabelStyle(job, 0, 1.8L, 1.2L);
    CadText(job, "q" + std::to_string(i) + "=" + Number(job, std::fabs(value)) + "N/mm", x1,
            up ? y - 12 : y + 10);
  }
}

// Length along its baseline of a label of the given character width.
Real LabelLength(const std::string& text, Real width) {
  // For example, "q1=2.5N/mm" has 10 characters; at width 1.2 this gives 12.6 units.
  return static_cast<Real>(text.size()) * width * 1.05L;
}

// The label stands above the axis unless a load drawn there would cover it;
// then it hangs below.
void SymTorque(const TDrawingJob& job, int i, Real value, Real x, Real y, bool below) {
  if (value == 0) return;
  CadSetLayer(job, 20);
  // The small solid triangle opens left for a positive torque and right for any other value.
  const Real d = value > 0 ? -2 : 2;
  CadSolid(job, x, y, x + d, y + 1, x + d, y - 1, x, y);
  if (job.model.ShowLoadValues) {
    LabelStyle(job, 90, 1.8L, 1.2L);
    const std::string text = "T" + std::to_string(i) + "=" + Nm(job, value) + "Nm";
    // Below the axis, the upward text starts at y - 3 - length so that it ends 3 units under the
    // axis. An 8-character label at width 1.2 starts at y - 13.08.
    CadText(job, text, x - 2, below ? y - 3 - LabelLength(text, 1.2L) : y + 3);
  }
}

void SymBendingMoment(const TDrawingJob& job, int i, Real value, Real x, Real y) {
  if (value == 0) return;
  CadSetLayer(job, 19);
  // The arc is the left half of a circle of radius 4. A non-negative moment puts the arrowhead at
  // its bottom end, pointing at 170. A negative moment puts it at the top end, pointing at 190.
  CadArc(job, x, y, 90, 270, 4);
  if (value >= 0) {
    CadArrow(job, x, y - 4, 170, 10, 2, 2);
  } else {
    CadArrow(job, x, y + 4, 190, 10, 2, 2);
  }
  if (job.model.ShowLoadValues) {
    LabelStyle(job, 90, 1.8L, 1.2L);
    CadText(job, "M" + std::to_string(i) + "=" + Nm(job, value) + "Nm", x - 5, y + 4.5L);
  }
}

void SymNotchZone(const TDrawingJob& job, int i, Real x1, Real x2, Real y) {
  CadSetLayer(job, 1);
  // The zone is marked one unit below the axis, on layer 1, for its whole length.
  CadLine(job, x1, y - 1, x2, y - 1);
  if (job.model.ShowLoadValues) {
    CadSetLayer(job, 21);
    LabelStyle(job, 0, 2.2L, 1.8L);
    CadText(job, "K" + std::to_string(i), (x1 + x2) / 2 - 4, y - 4);
  }
}

void SymMass(const TDrawingJob& job, const std::string& name, Real mass, Real x, Real y) {
  CadCircle(job, x, y, 0.6L);
  if (job.model.ShowLoadValues) {
    LabelStyle(job, 90, 1.7L, 1.2L);
    CadText(job, name + "=" + Number(job, mass) + "kg", x, y + 1);
  }
}

}  // namespace

// Counts the user's point forces only.
int SchemaPointForceCount(const TShaftModel& m) {
  int count = m.PointForces.count;
  if (m.ResultsValid) {
    const int kind = static_cast<int>(m.Supports.Kind);
    // With valid results, support kinds 4, 5 and 6 remove 2, 4 and 6 forces. For example, 5 forces
    // with kind 5 leave 1.
    count -= kind == 4 ? 2 : kind == 5 ? 4 : kind == 6 ? 6 : 0;
  }
  // The clamp keeps the count within 0..count: kind 6 with only 3 stored forces gives 0.
  return std::clamp(count, 0, static_cast<int>(m.PointForces.count));
}

void DrawSchemaPlane(const TDrawingJob& job, int plane, bool labels, Real y) {
  const TShaftModel& m = job.model;
  // Sections[1] is read below, so a shaft without sections draws nothing.
  if (m.SectionCount < 1) return;
  const TShaftResults& r = job.results;
  const TDiagramMapping& d = job.cad.diagram;
  auto X = [&](Real x) { return DiagX(d, x); };
  // The plane angle is WorkValue for x-y and WorkValue - 90 for x-z.
  const Real phiP = plane == 1 ? m.WorkValue : plane == 2 ? m.WorkValue - 90 : 0;
  auto component = [&](Real value, Real w) {
    const Real c = std::cos((phiP + w) * kDegree);
    // A cosine within 1e-9 of zero gives exactly 0, so the symbol is skipped. With WorkValue 0 and
    // w 90 in plane 1, cos 90° is about 6e-17 and yields 0.
    return std::fabs(c) > kNoComponent ? value * c : Real(0);
  };
  // The reaction for support k comes from the results of this plane.
  auto reaction = [&](int k) { return plane == 1 ? r.ReactionXy[k] : r.ReactionXz[k]; };

  const Real x0 = m.Sections[1].x0;
  CadSetLayer(job, 19);
  CadLine(job, X(x0), y, X(x0 + m.TotalLength), y);

  const TSupportSet& s = m.Supports;
  switch (static_cast<int>(s.Kind)) {
    case 1:
      // A clamp at or beyond the shaft end is turned by -90. The direction is reset to 0
      // afterwards so that later symbols are not turned.
      if (s.xClamp >= x0 + m.TotalLength) CadSetDirection(job, -90);
      SymClamp(job, plane == 1 ? r.ClampMxy : r.ClampMxz, plane == 1 ? r.ClampFxy : r.ClampFxz,
               X(s.xClamp), y, labels);
      CadSetDirection(job, 0);
      break;
    case 2:
      SymFixedSupport(job, 'A', reaction(1), X(s.xA), y, labels);
      SymFloatingSupport(job, 'B', reaction(2), X(s.xB), y, labels);
      break;
    case 3: {
      // Arrangement 2 gives A orientation 1 and B orientation 0; any other arrangement gives A 0
      // and B 1. The two angular supports thus get opposite orientations.
      const int a = s.BearingArrangement == 2 ? 1 : 0;
      SymAngularSupport(job, 'A', reaction(1), s.AngleA, a, X(s.xA), y, labels);
      SymAngularSupport(job, 'B', reaction(2), s.AngleB, 1 - a, X(s.xB), y, labels);
      break;
    }
    case 4:
    case 5:
    case 6:
      SymFixedSupport(job, 'A', reaction(1), X(s.xA), y, labels);
      SymFloatingSupport(job, 'B', reaction(2), X(s.xB), y, labels);
      SymFloatingSupport(job, 'C', reaction(3), X(s.xC), y, labels);
      // Kinds 5 and 6 add support D, and kind 6 also adds E.
      if (s.Kind >= 5) SymFloatingSupport(job, 'D', reaction(4), X(s.xD), y, labels);
      if (s.Kind == 6) SymFloatingSupport(job, 'E', reaction(5), X(s.xE), y, labels);
      break;
    default:
      break;
  }

  const int forces = SchemaPointForceCount(m);
  for (int i = 1; i <= forces; ++i) {
    const TPointForce& f = m.PointForces[i];
    SymRadialForce(job, i, component(f.F, f.w), X(f.x), y);
  }
  for (int i = 1; i <= m.AxialForces.count; ++i) {
    SymAxialForce(job, i, m.AxialForces[i].Fx, X(m.AxialForces[i].x), y);
  }
  for (int i = 1; i <= m.LineLoads.count; ++i) {
    const TLineLoad& q = m.LineLoads[i];
    SymLineLoad(job, i, component(q.q, q.w), X(q.x1), X(q.x2), y);
  }
  for (int i = 1; i <= m.BendingMoments.count; ++i) {
    const TBendingMomentLoad& b = m.BendingMoments[i];
    SymBendingMoment(job, i, component(b.Mb, b.w), X(b.x), y);
  }
  for (int i = 1; i <= m.Torques.count; ++i) {
    const Real x = X(m.Torques[i].x);
    // A line load pointing down is drawn above the axis with its label
    // beginning at its left end.
    bool covered = false;
    // Only line loads with a negative component in this plane can cover the torque.
    for (int k = 1; k <= m.LineLoads.count; ++k) {
      const TLineLoad& q = m.LineLoads[k];
      const Real value = component(q.q, q.w);
      if (value >= 0) continue;
      // The label length counts only when values are shown, because SymLineLoad writes no label
      // otherwise.
      const Real label =
          job.model.ShowLoadValues
              ? LabelLength("q" + std::to_string(k) + "=" + Number(job, std::fabs(value)) + "N/mm",
                            1.2L)
              : 0;
      // The span runs from 3 units before the load to 3 units past the later of its right end and
      // its label end. For a load mapped from 40 to 70 with a 12.6 label, the span is 37..73, so a
      // torque at 50 is covered.
      const Real left = std::min(X(q.x1), X(q.x2)) - 3;
      const Real right = std::max(X(q.x2), X(q.x1) + label) + 3;
      if (x >= left && x <= right) covered = true;
    }
    SymTorque(job, i, m.Torques[i].T, x, y, covered);
  }
  for (int i = 1; i <= m.NotchZones.count; ++i) {
    SymNotchZone(job, i, X(m.NotchZones[i].x1), X(m.NotchZones[i].x2), y);
  }
  // Each mass is a small circle, with its name, mass and kg when values are shown.
  for (int i = 1; i <= m.AddedMasses.count; ++i) {
    const TAddedMass& mass = m.AddedMasses[i];
    SymMass(job, mass.Name, mass.m, X(mass.x), y);
  }
}

}  // namespace zod9
