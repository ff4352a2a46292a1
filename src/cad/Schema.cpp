/*
 * Draws the loading schema sheet. It first refuses a shaft with no sections, or with no positive
 * and finite length, and then opens the CAD output on a 170 by 120 sheet. The shaft's x range and
 * its diameters are mapped into a 130 by 90 diagram frame, and the title block is written. The x-y
 * and x-z rows are drawn through DrawSchemaPlane, then the shaft miniature, then two views along
 * the axis. DrawDirectionView draws one arrow for each user point force and each line load around
 * a small circle, turned by the load's angle w, and adds the z and y axis letters. Every refusal
 * raises AbortFlag, and the caller sees false.
 */
#include "cad/Schema.h"

#include <cmath>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/Translation.h"
#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "cad/DiagramFrame.h"
#include "cad/SchemaPlane.h"
#include "cad/SchemaShaft.h"
#include "cad/ShaftDrawing.h"
#include "messages/ErrorTexts.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

constexpr Real kDegree = kPi / 180;

void DirectionArrow(const TDrawingJob& job, Real value, Real w, Real cx, Real cy, Real rotation,
                    Real tail) {
  // The arrow points at rotation minus the load angle, plus 180 when the value is not negative.
  // For example, with rotation 90 and w 30, a value of -5 gives 60 and a value of +5 gives 240.
  const Real theta = value < 0 ? rotation - w : rotation - w + 180;
  CadArrow(job, cx, cy, theta, 6, 2.5L, tail);
}

}  // namespace

void DrawDirectionView(const TDrawingJob& job, Real cx, Real cy, Real rotation) {
  const TShaftModel& m = job.model;
  CadSetLayer(job, 17);
  // SchemaPointForceCount leaves out the reaction forces that a calculation appended, so they get
  // no arrow.
  const int forces = SchemaPointForceCount(m);
  for (int i = 1; i <= forces; ++i) {
    DirectionArrow(job, m.PointForces[i].F, m.PointForces[i].w, cx, cy, rotation, 5);
  }
  CadSetLayer(job, 18);
  for (int i = 1; i <= m.LineLoads.count; ++i) {
    DirectionArrow(job, m.LineLoads[i].q, m.LineLoads[i].w, cx, cy, rotation, 4);
  }
  CadSetLayer(job, 19);
  CadCircle(job, cx, cy, 0.5L);
  CadSetTextStyle(job, 2, 0, 2, 1.4L);
  // The letters stand 6.5 units from the centre: z at rotation - 90 and y at rotation. With
  // rotation 90, z lies to the right (cx + 6.5, cy) and y straight above (cx, cy + 6.5).
  CadText(job, "z", cx + 6.5L * std::cos((rotation - 90) * kDegree),
          cy + 6.5L * std::sin((rotation - 90) * kDegree));
  CadText(job, "y", cx + 6.5L * std::cos(rotation * kDegree),
          cy + 6.5L * std::sin(rotation * kDegree));
}

bool DrawSchema(const TDrawingJob& job, int device) {
  TShaftModel& m = job.model;
  if (m.SectionCount < 1) {
    ShowError(job.io, Oem(Tr("Pas d'arbre défini !")));
    job.io.messages.AbortFlag = true;
    return false;
  }
  const TShaftExtents e = ShaftExtents(job);
  // The sheet positions are fractions of the shaft length: a data file may
  // hold a length of zero, which has no picture.
  if (!(m.TotalLength > 0) || !(e.xmax > e.xmin) || !std::isfinite(e.xmax - e.xmin)) {
    ShowError(job.io, Oem(Tr("Longueur de l'arbre nulle : pas de schéma !")));
    job.io.messages.AbortFlag = true;
    return false;
  }
  // A fatal message stops the drawing unless ModelAccepted returns true.
  if (job.io.messages.FatalFlag && !job.ModelAccepted()) return false;

  CadOpen(job, device, "SCHEMA");
  if (job.io.messages.AbortFlag) return false;
  CadLimits(job, 0, 0, 170, 120);
  CadTables(job, 2);
  // The y window runs from -0.6 Dmax to 0.5 Dmax, so the rows and the miniature keep their
  // proportions whatever the shaft diameter.
  DiagSetWindow(job, e.xmin, -0.6L * e.Dmax, e.xmax, 0.5L * e.Dmax);
  CadBeginEntities(job);
  DiagSetFrameSize(job, 130, 90);
  DiagSetOrigin(job, 15, 6);

  const TTitleBlock& t = m.Title;
  CadSetLayer(job, 21);
  CadSetTextStyle(job, 2, 0, 2, 1.6L);
  CadText(job, t.drawingNumber + "  " + t.drawingName, 10, 116);
  CadText(job, t.info1, 10, 113);
  CadText(job, t.info2, 10, 110);

  CadSetLayer(job, 18);
  CadSetTextStyle(job, 2, 90, 3, 3);
  CadText(job, Oem(Tr("xy-plan")), 5, 85);
  // With labels false, the x-y row at height 90 and the x-z row at height 50 show reactions
  // without the support labels.
  DrawSchemaPlane(job, 1, false, 90);
  CadSetLayer(job, 18);
  CadSetTextStyle(job, 2, 90, 3, 3);
  CadText(job, Oem(Tr("xz-plan")), 5, 45);
  DrawSchemaPlane(job, 2, false, 50);

  DrawSchemaShaft(job, 15);
  // Each view stands at the height of its row, 152 across: rotation 90 for x-y and 180 for x-z.
  DrawDirectionView(job, 152, 90, 90);
  DrawDirectionView(job, 152, 50, 180);
  CadEndBlocks(job);
  CadClose(job);
  job.io.ui.SetWaitCursor(false);
  // Any step after CadOpen that raised AbortFlag turns the result to false.
  return !job.io.messages.AbortFlag;
}

}  // namespace zod9
