#include "cad/FrequencyResponse.h"

#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/DiagramFrame.h"
#include "shell/Calculation.h"
#include "calc/ForcedResponse.h"
#include "messages/Messages.h"
#include "platform/ValuePrompts.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

constexpr int kCurveSteps = 1000;
// ResponseAmplitude marks the undamped resonance with 1e32: not a value
// an axis can reach.
constexpr Real kInfiniteResponse = 1e30L;

// The resonance frequency of the curve: Kull's, or when Dunkerley's is
// known too the one the user chooses or types. 0 when cancelled.
Real ChooseResonanceFrequency(Workspace& ws) {
  const TShaftResults& r = ws.results;
  if (!ws.model.Settings.Dunkerley) return r.FKull;
  const TSettings& s = ws.settings;
  SetChoice(ws, 1, "Kull (f= " + FormatSig(s, 60 * r.FKull) + "/min)");
  SetChoice(ws, 2, "Dunkerley (f= " + FormatSig(s, 60 * r.FDunkerley) + "/min)");
  SetChoice(ws, 3, Oem("Fréquence de résonnance Hz"));
  int chosen = 1;
  SelectFromList(ws, Oem("Fréquence de résonnance"), 3, chosen);
  if (ws.messages.AbortFlag) return 0;
  if (chosen == 1) return r.FKull;
  if (chosen == 2) return r.FDunkerley;
  Real f = r.FKull > 0.001L ? r.FKull : 1;
  ReadReal(ws, Oem("Fréquence de résonnance Hz"), f, 0.001L, 1e30L);
  return ws.messages.AbortFlag ? 0 : f;
}

}  // namespace

TFrequencyCurve FrequencyCurve(const Workspace& ws, Real f0) {
  TFrequencyCurve c;
  if (!(f0 > 0) || !std::isfinite(f0)) return c;
  c.f0 = f0;
  c.theta = ws.model.Settings.Damping;
  c.fz = ws.model.Drive.Speed;
  c.fd = DampedNaturalFrequency(c.theta, f0);
  c.nMax = 60 * std::max(1.2L * c.fz, 2 * f0);
  Real largest = 0;
  c.n.reserve(kCurveSteps + 1);
  c.y.reserve(kCurveSteps + 1);
  for (int k = 0; k <= kCurveSteps; ++k) {
    const Real n = c.nMax * k / kCurveSteps;
    const Real y = ResponseAmplitude(c.theta, 60 * f0, n);
    c.n.push_back(n);
    c.y.push_back(y);
    if (std::isfinite(y) && y < kInfiniteResponse) largest = std::max(largest, y);
  }
  c.yTop = largest > 0 ? 1.02L * largest : 1;
  return c;
}

void DrawFrequencyResponse(Workspace& ws, int device) {
  if (!ResultsForOutput(ws)) return;
  const Real f0 = ChooseResonanceFrequency(ws);
  if (ws.messages.AbortFlag) return;
  if (!(f0 > 0)) {
    // Without a resonance frequency there is no speed axis to draw.
    ShowError(ws, Oem("Fréquence de résonnance f0 = 0 !"));
    ws.messages.AbortFlag = true;
    return;
  }
  const TFrequencyCurve c = FrequencyCurve(ws, f0);
  const TSettings& s = ws.settings;

  CadOpen(ws, device, "FREQUENZGANG");
  if (ws.messages.AbortFlag) return;
  CadLimits(ws, 0, 0, 160, 120);
  CadTables(ws, 2);
  CadBeginEntities(ws);
  DiagSetFrameSize(ws, 100, 80);
  DiagSetOrigin(ws, 15, 15);
  ws.cad.diagram.LogMode = 0;
  DrawDiagramAxes(ws, "n 1/min", "Az/(Fz/c)",
                  Oem("   Az/(Fz/c) = 1 / SQRT((1-(fz/f0)²)² + 4*theta²*(fz/f0)²)"), 0, 0, c.nMax,
                  c.yTop, 2);
  const TDiagramMapping& m = ws.cad.diagram;

  CadSetLayer(ws, 25);
  DiagMoveTo(ws, c.n.front(), c.y.front());
  for (size_t k = 1; k < c.n.size(); ++k) DiagLineTo(ws, c.n[k], c.y[k]);

  CadSetLayer(ws, 21);
  DiagTextStyle(ws, 2, 0, 2.3L, 1.9L);
  auto mark = [&](Real n, const char* label) {
    DiagLine(ws, n, m.WyMin, n, m.WyMax);
    DiagText(ws, label, n + 0.01L * m.WxRange, m.WyMax - 0.05L * m.WyRange);
  };
  mark(60 * c.f0, "f0");
  mark(60 * c.fz, "fz");

  const Real y0 = ResponseAmplitude(c.theta, c.f0, 0);
  const Real yz = ResponseAmplitude(c.theta, c.f0, c.fz);
  std::vector<std::string> legend = {"f0 = " + FormatSig(s, 60 * c.f0) + "/min",
                                     "fd = " + FormatSig(s, 60 * c.fd) + "/min",
                                     "fz = " + FormatSig(s, 60 * c.fz) + "/min",
                                     "theta = " + FormatSig(s, c.theta),
                                     "y = Az/(Fz/c)",
                                     "y(0)  = " + FormatSigOrEng(s, y0),
                                     "y(fz) = " + FormatSigOrEng(s, yz)};
  if (!(c.theta == 0 && c.fz == c.f0)) {
    legend.push_back("y(f0)  = " + FormatSigOrEng(s, ResponseAmplitude(c.theta, c.f0, c.f0)));
    legend.push_back("y(fd)  = " + FormatSigOrEng(s, ResponseAmplitude(c.theta, c.f0, c.fd)));
  }
  CadSetLayer(ws, 4);
  CadSetTextStyle(ws, 2, 0, 2.3L, 1.6L);
  Real y = 90;
  for (const std::string& line : legend) {
    CadText(ws, line, 125, y);
    y -= 4.5L;
  }
  CadEndBlocks(ws);
  CadClose(ws);
}

}  // namespace zod9
