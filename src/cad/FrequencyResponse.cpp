/*
 * Draws the frequency-response diagram of the shaft. A resonance frequency is picked first:
 * Kull's, or a choice between Kull's, Dunkerley's and a typed value. FrequencyCurve then samples
 * the amplitude ratio over the speed, and DrawFrequencyResponse opens the CAD output, draws the
 * axes, the curve, the speed marks and a legend, and closes it. Frequencies are held in Hz and
 * multiplied by 60 wherever a value on the 1/min speed axis is needed. An abort flag set by a
 * prompt or by CadOpen ends the command before any entity is drawn.
 */
#include "cad/FrequencyResponse.h"

#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "base/Translation.h"
#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "cad/DiagramFrame.h"
#include "calc/ForcedResponse.h"
#include "messages/Messages.h"
#include "platform/ValuePrompts.h"

namespace zod9 {

namespace {

// 1000 steps give 1001 sample points, with both ends of the speed axis included.
constexpr int kCurveSteps = 1000;
// ResponseAmplitude marks the undamped resonance with 1e32: not a value
// an axis can reach.
constexpr Real kInfiniteResponse = 1e30L;

// The resonance frequency of the curve: Kull's, or when Dunkerley's is
// known too the one the user chooses or types. 0 when cancelled.
Real ChooseResonanceFrequency(const TDrawingJob& job) {
  const TShaftResults& r = job.results;
  if (!job.model.Settings.Dunkerley) return r.FKull;
  const TSettings& s = job.settings;
  SetChoice(job.io.messages, 1, "Kull (f= " + FormatSig(s, 60 * r.FKull) + "/min)");
  SetChoice(job.io.messages, 2, "Dunkerley (f= " + FormatSig(s, 60 * r.FDunkerley) + "/min)");
  SetChoice(job.io.messages, 3, Oem(Tr("Fréquence de résonnance Hz")));
  // Kull's entry is preselected; choice 3 falls through to a typed value.
  int chosen = 1;
  SelectFromList(job.io, Oem(Tr("Fréquence de résonnance")), 3, chosen);
  if (job.io.messages.AbortFlag) return 0;
  if (chosen == 1) return r.FKull;
  if (chosen == 2) return r.FDunkerley;
  // The typed value starts at Kull's frequency, or at 1 Hz when that is 0.001 or below, so the
  // prompt's default lies inside its range 0.001..1e30.
  Real f = r.FKull > 0.001L ? r.FKull : 1;
  ReadReal(job.io, Oem(Tr("Fréquence de résonnance Hz")), f, 0.001L, 1e30L);
  return job.io.messages.AbortFlag ? 0 : f;
}

}  // namespace

TFrequencyCurve FrequencyCurve(const TDrawingJob& job, Real f0) {
  TFrequencyCurve c;
  // The negated test also rejects NaN, which fails f0 > 0.
  if (!(f0 > 0) || !std::isfinite(f0)) return c;
  c.f0 = f0;
  c.theta = job.model.Settings.Damping;
  c.fz = job.model.Drive.Speed;
  c.fd = DampedNaturalFrequency(c.theta, f0);
  // The axis reaches the larger of 1.2 times the shaft speed and twice f0. For f0 = 50 Hz and fz =
  // 30 1/s that is max(36, 100) = 100, so nMax = 6000 1/min and the samples lie 6 1/min apart.
  c.nMax = 60 * std::max(1.2L * c.fz, 2 * f0);
  Real largest = 0;
  c.n.reserve(kCurveSteps + 1);
  c.y.reserve(kCurveSteps + 1);
  for (int k = 0; k <= kCurveSteps; ++k) {
    const Real n = c.nMax * k / kCurveSteps;
    // Both frequency arguments are in 1/min here, matching n.
    const Real y = ResponseAmplitude(c.theta, 60 * f0, n);
    c.n.push_back(n);
    c.y.push_back(y);
    // The resonance spike and any non-finite sample stay in the curve but are left out of the axis
    // height, so the largest finite value sets the scale.
    if (std::isfinite(y) && y < kInfiniteResponse) largest = std::max(largest, y);
  }
  // This adds 2 % headroom above the highest counted sample, and gives 1 when no sample above 0
  // was counted.
  c.yTop = largest > 0 ? 1.02L * largest : 1;
  return c;
}

void DrawFrequencyResponse(const TDrawingJob& job, int device) {
  if (!job.resultsForOutput()) return;
  const Real f0 = ChooseResonanceFrequency(job);
  if (job.io.messages.AbortFlag) return;
  if (!(f0 > 0)) {
    // Without a resonance frequency there is no speed axis to draw.
    ShowError(job.io, Oem(Tr("Fréquence de résonnance f0 = 0 !")));
    job.io.messages.AbortFlag = true;
    return;
  }
  const TFrequencyCurve c = FrequencyCurve(job, f0);
  const TSettings& s = job.settings;

  CadOpen(job, device, "FREQUENZGANG");
  if (job.io.messages.AbortFlag) return;
  // The sheet is 160 by 120. The 100 by 80 frame at 15,15 ends at x = 115, which leaves room for
  // the legend at x = 125.
  CadLimits(job, 0, 0, 160, 120);
  CadTables(job, 2);
  CadBeginEntities(job);
  DiagSetFrameSize(job, 100, 80);
  DiagSetOrigin(job, 15, 15);
  job.cad.diagram.LogMode = 0;
  DrawDiagramAxes(job, "n 1/min", "Az/(Fz/c)",
                  Oem("   Az/(Fz/c) = 1 / SQRT((1-(fz/f0)²)² + 4*theta²*(fz/f0)²)"), 0, 0, c.nMax,
                  c.yTop, 2);
  const TDiagramMapping& m = job.cad.diagram;

  // The curve goes on layer 25, the speed marks on 21 and the legend on 4.
  CadSetLayer(job, 25);
  DiagMoveTo(job, c.n.front(), c.y.front());
  for (size_t k = 1; k < c.n.size(); ++k) DiagLineTo(job, c.n[k], c.y[k]);

  CadSetLayer(job, 21);
  DiagTextStyle(job, 2, 0, 2.3L, 1.9L);
  // Each mark is a vertical line over the whole y range. Its label sits 1 % of the x range to the
  // right and 5 % of the y range below the top.
  auto mark = [&](Real n, const char* label) {
    DiagLine(job, n, m.WyMin, n, m.WyMax);
    DiagText(job, label, n + 0.01L * m.WxRange, m.WyMax - 0.05L * m.WyRange);
  };
  mark(60 * c.f0, "f0");
  mark(60 * c.fz, "fz");

  // Here the arguments are in Hz, as c.f0 and c.fz hold them, unlike the 1/min values passed in
  // the curve loop.
  const Real y0 = ResponseAmplitude(c.theta, c.f0, 0);
  const Real yz = ResponseAmplitude(c.theta, c.f0, c.fz);
  std::vector<std::string> legend = {"f0 = " + FormatSig(s, 60 * c.f0) + "/min",
                                     "fd = " + FormatSig(s, 60 * c.fd) + "/min",
                                     "fz = " + FormatSig(s, 60 * c.fz) + "/min",
                                     "theta = " + FormatSig(s, c.theta),
                                     "y = Az/(Fz/c)",
                                     "y(0)  = " + FormatSigOrEng(s, y0),
                                     "y(fz) = " + FormatSigOrEng(s, yz)};
  // y(f0) and y(fd) are left out only when there is no damping and the speed equals f0.
  if (!(c.theta == 0 && c.fz == c.f0)) {
    legend.push_back("y(f0)  = " + FormatSigOrEng(s, ResponseAmplitude(c.theta, c.f0, c.f0)));
    legend.push_back("y(fd)  = " + FormatSigOrEng(s, ResponseAmplitude(c.theta, c.f0, c.fd)));
  }
  CadSetLayer(job, 4);
  CadSetTextStyle(job, 2, 0, 2.3L, 1.6L);
  // Legend lines run downward from y = 90 in steps of 4.5, so a nine-line legend ends at y = 54.
  Real y = 90;
  for (const std::string& line : legend) {
    CadText(job, line, 125, y);
    y -= 4.5L;
  }
  CadEndBlocks(job);
  CadClose(job);
}

}  // namespace zod9
