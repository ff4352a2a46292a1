#include "cad/StudyDiagram.h"

#include <algorithm>
#include <cmath>

#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "cad/DiagramFrame.h"
#include "calc/RequiredSafety.h"

namespace zod9 {

namespace {

// The layers (and so the colours) the curves of a family take in turn.
constexpr int kCurveLayers[] = {25, 24, 19, 29, 20, 21, 18};

struct TSpan {
  Real lo = 0;
  Real hi = 0;
  bool any = false;
  void Take(Real v) {
    if (!std::isfinite(v)) return;
    lo = any ? std::min(lo, v) : v;
    hi = any ? std::max(hi, v) : v;
    any = true;
  }
  // A span of one value is widened so that an axis can be drawn.
  void Open() {
    if (!any) {
      lo = 0;
      hi = 1;
    } else if (!(hi > lo)) {
      const Real d = lo != 0 ? 0.1L * std::fabs(lo) : 1;
      lo -= d;
      hi += d;
    }
  }
};

void DrawPanel(const TCadTarget& tg, const TStudyDiagram& d, const TStudyPanel& panel,
               const TSpan& xs) {
  TSpan ys;
  for (const TStudyCurve& c : panel.curves) {
    for (const Real y : c.y) ys.Take(y);
  }
  // The smallest accepted safety is always in sight; other results take
  // the span of their values.
  if (panel.requiredSafety) ys.Take(kRequiredDin743Safety);
  ys.Open();
  tg.cad.diagram.LogMode = 0;
  DrawDiagramAxes(tg, d.xLabel, "", panel.title, xs.lo, ys.lo, xs.hi, ys.hi, 2);
  const TDiagramMapping& m = tg.cad.diagram;

  for (size_t k = 0; k < panel.curves.size(); ++k) {
    const TStudyCurve& c = panel.curves[k];
    CadSetLayer(tg, kCurveLayers[k % std::size(kCurveLayers)]);
    bool down = false;
    size_t last = 0;
    for (size_t i = 0; i < c.x.size() && i < c.y.size(); ++i) {
      if (!std::isfinite(c.y[i]) || !std::isfinite(c.x[i])) {
        down = false;
        continue;
      }
      if (down) {
        DiagLineTo(tg, c.x[i], c.y[i]);
      } else {
        DiagMoveTo(tg, c.x[i], c.y[i]);
        // A point between two gaps is still seen.
        DiagCircle(tg, c.x[i], c.y[i], 0.005L * m.WxRange);
      }
      down = true;
      last = i + 1;
    }
    if (!c.label.empty() && last > 0) {
      DiagTextStyle(tg, 2, 0, 2, 1.6L);
      DiagText(tg, c.label, c.x[last - 1] + 0.01L * m.WxRange, c.y[last - 1]);
    }
  }

  if (panel.requiredSafety) {
    CadSetLayer(tg, 4);
    const Real required = kRequiredDin743Safety;
    DiagClippedLine(tg, m.WxMin, required, m.WxMax, required);
    DiagTextStyle(tg, 2, 0, 2.3L, 1.8L);
    CadText(tg, "S min = " + FormatSig(tg.settings, required), m.OriginX + 1,
            DiagY(m, required) + 0.8L);
  }
  if (d.currentShown && d.current >= m.WxMin && d.current <= m.WxMax) {
    CadSetLayer(tg, 2);  // dashed
    DiagLine(tg, d.current, m.WyMin, d.current, m.WyMax);
  }
}

}  // namespace

void DrawStudyDiagram(const TCadTarget& tg, int device, const TStudyDiagram& d) {
  TSpan xs;
  for (const TStudyPanel& p : d.panels) {
    for (const TStudyCurve& c : p.curves) {
      for (const Real x : c.x) xs.Take(x);
    }
  }
  xs.Open();
  const int n = std::clamp(static_cast<int>(d.panels.size()), 1, kStudyDiagramPanels);

  tg.cad.OutFileSuffix = "_study";
  CadOpen(tg, device, "STUDIE");
  tg.cad.OutFileSuffix.clear();
  if (tg.io.messages.AbortFlag) return;
  CadLimits(tg, 0, 0, 160, 120);
  CadTables(tg, 2);
  CadBeginEntities(tg);

  // The frames share the sheet below the header line; each keeps room for
  // its tick texts below and its title above.
  const Real pitch = 110.0L / n;
  DiagSetFrameSize(tg, 130, pitch - 13);
  for (int k = 0; k < n && k < static_cast<int>(d.panels.size()); ++k) {
    DiagSetOrigin(tg, 15, 4 + (n - 1 - k) * pitch);
    DrawPanel(tg, d, d.panels[static_cast<size_t>(k)], xs);
    if (tg.io.messages.AbortFlag) break;
  }
  CadSetLayer(tg, 4);
  CadSetTextStyle(tg, 2, 0, 2, 1.7L);
  CadText(tg, d.header, 15, 115);
  CadEndBlocks(tg);
  CadClose(tg);
}

}  // namespace zod9
