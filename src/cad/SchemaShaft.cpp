#include "cad/SchemaShaft.h"

#include <algorithm>

#include "cad/CadPrimitives.h"
#include "cad/CadTarget.h"
#include "cad/DiagramFrame.h"
#include "cad/ShaftDrawing.h"

namespace zod9 {

void DrawSchemaShaft(const TDrawingJob& job, Real y) {
  const TShaftModel& m = job.model;
  const int n = std::clamp(static_cast<int>(m.SectionCount), 0, kMaxSections);
  if (n < 1) return;
  const TShaftExtents e = ShaftExtents(job);
  const TDiagramMapping& d = job.cad.diagram;
  const Real s = e.Dmax > 0 ? 6 / e.Dmax : 0;
  // The diagram window may be scaled to stored units or not: map model x
  // through whatever window holds lengths in model units now.
  auto X = [&](Real x) { return DiagX(d, x); };
  const Real x0 = m.Sections[1].x0;
  const Real xEnd = x0 + m.TotalLength;

  CadSetLayer(job, 1);
  CadLine(job, X(x0) - 5, y, X(xEnd) + 5, y);
  for (int i = 1; i <= n; ++i) {
    const TShaftSection& sec = m.Sections[i];
    const Real a = X(sec.x0);
    const Real b = X(i < n ? m.Sections[i + 1].x0 : xEnd);
    if (sec.Di0 > 0 || sec.Din > 0) {
      CadSetLayer(job, 2);
      CadLine(job, a, y + s * sec.Di0 / 2, b, y + s * sec.Din / 2);
      CadLine(job, a, y - s * sec.Di0 / 2, b, y - s * sec.Din / 2);
    }
    CadSetLayer(job, 5);
    CadLine(job, a, y + s * sec.De0 / 2, b, y + s * sec.Den / 2);
    CadLine(job, a, y - s * sec.De0 / 2, b, y - s * sec.Den / 2);
    // The step face between this section and the one before it.
    const Real before = i > 1 ? m.Sections[i - 1].Den : 0;
    const Real face = std::max(before, sec.De0);
    CadLine(job, a, y - s * face / 2, a, y + s * face / 2);
  }
  CadSetLayer(job, 5);
  const Real last = m.Sections[n].Den;
  CadLine(job, X(xEnd), y - s * last / 2, X(xEnd), y + s * last / 2);
}

}  // namespace zod9
