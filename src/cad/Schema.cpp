#include "cad/Schema.h"

#include <cmath>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/DiagramFrame.h"
#include "cad/SchemaPlane.h"
#include "cad/SchemaShaft.h"
#include "cad/ShaftDrawing.h"
#include "shell/Calculation.h"
#include "messages/ErrorTexts.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

constexpr Real kDegree = kPi / 180;

void DirectionArrow(Workspace& ws, Real value, Real w, Real cx, Real cy, Real rotation,
                    Real tail) {
  const Real theta = value < 0 ? rotation - w : rotation - w + 180;
  CadArrow(ws, cx, cy, theta, 6, 2.5L, tail);
}

}  // namespace

void DrawDirectionView(Workspace& ws, Real cx, Real cy, Real rotation) {
  const TShaftModel& m = ws.model;
  CadSetLayer(ws, 17);
  const int forces = SchemaPointForceCount(m);
  for (int i = 1; i <= forces; ++i) {
    DirectionArrow(ws, m.PointForces[i].F, m.PointForces[i].w, cx, cy, rotation, 5);
  }
  CadSetLayer(ws, 18);
  for (int i = 1; i <= m.LineLoads.count; ++i) {
    DirectionArrow(ws, m.LineLoads[i].q, m.LineLoads[i].w, cx, cy, rotation, 4);
  }
  CadSetLayer(ws, 19);
  CadCircle(ws, cx, cy, 0.5L);
  CadSetTextStyle(ws, 2, 0, 2, 1.4L);
  CadText(ws, "z", cx + 6.5L * std::cos((rotation - 90) * kDegree),
          cy + 6.5L * std::sin((rotation - 90) * kDegree));
  CadText(ws, "y", cx + 6.5L * std::cos(rotation * kDegree),
          cy + 6.5L * std::sin(rotation * kDegree));
}

bool DrawSchema(Workspace& ws, int device) {
  TShaftModel& m = ws.model;
  if (m.SectionCount < 1) {
    ShowError(ws, Oem("Pas d'arbre défini !"));
    ws.messages.AbortFlag = true;
    return false;
  }
  const TShaftExtents e = ShaftExtents(ws);
  // The sheet positions are fractions of the shaft length: a data file may
  // hold a length of zero, which has no picture.
  if (!(m.TotalLength > 0) || !(e.xmax > e.xmin) || !std::isfinite(e.xmax - e.xmin)) {
    ShowError(ws, Oem("Longueur de l'arbre nulle : pas de schéma !"));
    ws.messages.AbortFlag = true;
    return false;
  }
  if (ws.messages.FatalFlag) {
    CheckModel(ws);
    if (ws.messages.FatalFlag) {
      ShowErrorList(ws);
      ws.messages.AbortFlag = true;
      return false;
    }
  }

  CadOpen(ws, device, "SCHEMA");
  if (ws.messages.AbortFlag) return false;
  CadLimits(ws, 0, 0, 170, 120);
  CadTables(ws, 2);
  DiagSetWindow(ws, e.xmin, -0.6L * e.Dmax, e.xmax, 0.5L * e.Dmax);
  CadBeginEntities(ws);
  DiagSetFrameSize(ws, 130, 90);
  DiagSetOrigin(ws, 15, 6);

  const TTitleBlock& t = m.Title;
  CadSetLayer(ws, 21);
  CadSetTextStyle(ws, 2, 0, 2, 1.6L);
  CadText(ws, t.drawingNumber + "  " + t.drawingName, 10, 116);
  CadText(ws, t.info1, 10, 113);
  CadText(ws, t.info2, 10, 110);

  CadSetLayer(ws, 18);
  CadSetTextStyle(ws, 2, 90, 3, 3);
  CadText(ws, "xy-plan", 5, 85);
  DrawSchemaPlane(ws, 1, false, 90);
  CadSetLayer(ws, 18);
  CadSetTextStyle(ws, 2, 90, 3, 3);
  CadText(ws, "xz-plan", 5, 45);
  DrawSchemaPlane(ws, 2, false, 50);

  DrawSchemaShaft(ws, 15);
  DrawDirectionView(ws, 152, 90, 90);
  DrawDirectionView(ws, 152, 50, 180);
  CadEndBlocks(ws);
  CadClose(ws);
  ws.ui.SetWaitCursor(false);
  return !ws.messages.AbortFlag;
}

}  // namespace zod9
