/*
 * Draws result quantities along the shaft as diagrams on a 160 by 120 sheet. A kind number 1..16
 * selects the station value, display factor, title, y label, layer and file suffix through
 * parallel switches and tables; for kinds with planes, plane 1, 2 or 3 picks x-y, x-z or the
 * resultant. DrawResultDiagram sets the y range, axes and scale window in the shared
 * job.cad.diagram mapping and then traces the curve, so the frame size and origin must be set
 * before each call. The page functions open a sheet, lay out one or more diagrams with schema and
 * header line, and close it; the entry points run the calculation when needed and draw on the
 * screen or on a device that is asked for.
 */
#include "cad/ResultDiagrams.h"

#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/NumericHelpers.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"
#include "cad/DiagramFrame.h"
#include "cad/SchemaPlane.h"
#include "cad/SchemaShaft.h"
#include "calc/RequiredSafety.h"
#include "messages/ErrorTexts.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

// Converts stored slopes in radians to degrees for kind 4.
constexpr Real kDegPerRad = 180 / kPi;
constexpr const char* kSheetName = "COURBE CARACTERISTIQUE";

// The largest safety shown on the logarithmic axis, and its lower end.
constexpr Real kSafetyTop = 100;
constexpr Real kSafetyBottom = 0.11L;

// Kinds 15 and 16 are the safeties: logarithmic axis, curve starting at station 1.
bool IsSafety(int kind) {
  return kind == 15 || kind == 16;
}

// Kinds 12..14 are drawn on an axis from 0 up to the material's Re.
bool IsAllowable(int kind) {
  return kind >= 12 && kind <= 14;
}

// Kinds without planes always use plane 1; the others are clamped to 1..3, so the stacked plane 4
// becomes the resultant.
int PlaneOf(int kind, int plane) {
  return DiagramHasPlanes(kind) ? std::clamp(plane, 1, 3) : 1;
}

std::string PlaneSuffix(int plane) {
  switch (plane) {
    case 1:
      return " (" + Oem(Tr("xy-plan")) + ")";
    case 2:
      return " (" + Oem(Tr("xz-plan")) + ")";
    default:
      return " (" + Oem(Tr("résultante de force")) + ")";
  }
}

std::string StressModeSuffix(int mode) {
  switch (mode) {
    case 1:
      return " " + Oem(Tr("sans eff.de cisail.."));
    case 2:
      return " " + Oem(Tr("avec eff.de cisail.."));
    case 3:
      return " " + Oem(Tr("avec eff.de cisail..+Effet de dimension"));
    case 4:
      return " DIN 743";
    default:
      return {};
  }
}

// The speed times 60 without decimals: a speed of 25 gives "1500", shown with "/min" in the menu.
std::string SpeedText(const TDrawingJob& job) {
  return FormatFixed(job.settings, 60 * job.model.Drive.Speed, 0, 0);
}

// Kinds 1..5 have their own direction fields; every other kind, 8 included, gets PhiSigV.
Real DirectionValue(const TStationResult& st, int kind) {
  switch (kind) {
    case 1:
      return st.PhiQ;
    case 2:
      return st.PhiM;
    case 3:
      return st.PhiW;
    case 4:
      return st.PhiSlope;
    case 5:
      return st.PhiSigB;
    default:
      return st.PhiSigV;
  }
}

struct TRange {
  Real lo = 0;
  Real hi = 0;
};

// Smallest and largest stored value over the stations from first to n.
TRange StationRange(const TDrawingJob& job, int first, auto value) {
  const TShaftResults& r = job.results;
  TRange range{0, 0};
  bool any = false;
  for (int i = first; i <= r.StationCount; ++i) {
    const Real v = value(r.Station(i));
    if (!std::isfinite(v)) continue;
    if (!any) {
      range = {v, v};
      any = true;
    }
    range.lo = std::min(range.lo, v);
    range.hi = std::max(range.hi, v);
  }
  return range;
}

// Only 1..kMaxSegments stations can be drawn; otherwise the drawing functions return at once.
bool ResultsDrawable(const TDrawingJob& job) {
  const int n = job.results.StationCount;
  return n >= 1 && n <= kMaxSegments;
}

void HeaderLine(const TDrawingJob& job, Real y) {
  const TTitleBlock& t = job.model.Title;
  const std::string text = t.drawingName + " " + t.drawingNumber + "  " + t.info1;
  // Long texts are drawn narrower so that the line ends on the sheet.
  const Real factor = job.settings.CadTextWidthFactor > 0 ? job.settings.CadTextWidthFactor : 1;
  const Real room = 143 / factor;
  CadSetLayer(job, 4);
  CadSetTextStyle(job, 2, 0, 2, std::min(1.7L, room / std::max<Real>(1, Real(text.size()))));
  CadText(job, text, 15, y);
}

bool OpenDiagramSheet(const TDrawingJob& job, int device, int kind, int plane) {
  // The suffix is set only around CadOpen, so it reaches this sheet's proposed file name and no
  // later one; after a cancel nothing more is written.
  job.cad.OutFileSuffix = DiagramFileSuffix(kind, plane);
  CadOpen(job, device, kSheetName);
  job.cad.OutFileSuffix.clear();
  if (job.io.messages.AbortFlag) return false;
  // The sheet is 160 by 120 and uses layer set 2.
  CadLimits(job, 0, 0, 160, 120);
  CadTables(job, 2);
  CadBeginEntities(job);
  return true;
}

// The smallest safety the calculation accepts, as a line across the
// diagram with its value at the left end: a curve below it fails.
void DrawRequiredSafety(const TDrawingJob& job, Real xStart, Real xEnd) {
  const TDiagramMapping& m = job.cad.diagram;
  // The line is drawn in data coordinates, but the label's height is placed through DiagY of
  // log10, since the safety axis is logarithmic; it stands 0.3 text heights above the line.
  const Real required = kRequiredDin743Safety;
  CadSetLayer(job, 4);
  DiagClippedLine(job, xStart, required, xEnd, required);
  DiagTextStyle(job, 2, 0, 2.5L, 1.8L);
  const Real y = DiagY(m, Log10(required));
  CadText(job, "S min = " + FormatSig(job.settings, required), m.OriginX + 1,
          y + 0.3L * job.cad.TextHeight);
}

void CloseDiagramSheet(const TDrawingJob& job) {
  CadEndBlocks(job);
  CadClose(job);
}

}  // namespace

bool DiagramHasPlanes(int kind) {
  return (kind >= 1 && kind <= 5) || kind == 8;
}

// Plane 1 gives x-y, 2 gives x-z and any other the resultant; kinds without planes ignore the
// plane, unknown kinds give 0.
Real DiagramStationValue(const TStationResult& st, int kind, int plane) {
  auto pick = [plane](Real xy, Real xz, Real res) {
    return plane == 1 ? xy : plane == 2 ? xz : res;
  };
  switch (kind) {
    case 1:
      return pick(st.Qxy, st.Qxz, st.Q);
    case 2:
      return pick(st.Mxy, st.Mxz, st.M);
    case 3:
      return pick(st.Wxy, st.Wxz, st.W);
    case 4:
      return pick(st.SlopeXy, st.SlopeXz, st.Slope);
    case 5:
      return pick(st.SigBxy, st.SigBxz, st.SigB);
    case 6:
      return st.Tau;
    case 7:
      return st.SigZ;
    case 8:
      return pick(st.SigVxy, st.SigVxz, st.SigV);
    case 9:
      return st.Twist;
    case 10:
      return st.T;
    case 11:
      return st.WDyn;
    case 12:
      return st.SigZdWK;
    case 13:
      return st.SigBWK;
    case 14:
      return st.TauTWK;
    case 15:
      return st.SD;
    case 16:
      return st.SF;
    default:
      return 0;
  }
}

// Kinds 2 and 10 go through the moment unit with factor 0.001; 9, 15 and 16 are shown as stored;
// the default covers the stresses 5..8 and 12..14.
Real DiagramDisplayFactor(const TDrawingJob& job, int kind) {
  const TSettings& s = job.settings;
  switch (kind) {
    case 1:
      return ToDisplayForce(s, 1);
    case 2:
    case 10:
      return ToDisplayMoment(s, 0.001L);
    case 3:
    case 11:
      return ToDisplayLength(s, 1);
    case 4:
      return kDegPerRad;
    case 9:
    case 15:
    case 16:
      return 1;
    default:
      return ToDisplayStress(s, 1);
  }
}

// The leading blanks place a title on its frame (it is centred by its whole
// length); they are the same in every language.
std::string DiagramTitle(const TDrawingJob& job, int kind, int plane, bool stacked) {
  // The stacked page changes the blanks of kind 5 and makes kind 8 name the hypothesis number of
  // the material.
  const std::string P = PlaneSuffix(plane);
  const std::string S = StressModeSuffix(job.model.Settings.StressMode);
  const auto text = [](size_t blanks, std::string_view french) {
    return std::string(blanks, ' ') + Oem(Tr(french));
  };
  switch (kind) {
    case 1:
      return text(0, "loi de la force de cisaillement") + P;
    case 2:
      return text(0, "loi du moment de flexion") + P;
    case 3:
      return text(0, "courbe de flexion élastique") + P;
    case 4:
      return text(0, "angle de pliage") + P;
    case 5:
      return text(stacked ? 7 : 10, "contrainte de flexion") + S + P;
    case 6:
      return text(6, "contrainte au cisaillement") + S;
    case 7:
      return text(8, "contrainte normale positive/de compression") + S;
    case 8:
      if (stacked) {
        return std::string(12, ' ') +
               Oem(Placed(Tr("contrainte de comparaison (%1.Hyp.)"),
                          {std::to_string(job.model.Material.Hypothesis)})) +
               S + P;
      }
      return text(13, "contrainte de comparaison") + S + P;
    case 9:
      return text(0, "angle de torsion");
    case 10:
      return Oem(Tr("diagram title", "moment d'un couple"));
    case 11:
      return Oem(Placed(Tr("courbe de flexion élastique (n=%1)"), {SpeedText(job)}));
    case 12:
      return text(10, "Element yield limit traction/pression") + S;
    case 13:
      return text(11, "Element yield limit fléche") + S;
    case 14:
      return text(11, "Element yield limit torsion") + S;
    case 15:
      return text(11, "Securite endurance failure") + S;
    case 16:
      return text(11, "Securite yield point") + S;
    default:
      return {};
  }
}

std::string DiagramYLabel(const TDrawingJob& job, int kind) {
  const TSettings& s = job.settings;
  switch (kind) {
    case 1:
      return "Fq [" + ForceUnit(s) + "]";
    case 2:
      return "M [" + MomentUnit(s) + "]";
    case 3:
      return "f [" + LengthUnit(s) + "]";
    case 4:
      return "phi [" + AngleUnit(s) + "]";
    case 5:
      return "Sig.b [" + StressUnit(s) + "]";
    case 6:
      return "tau [" + StressUnit(s) + "]";
    case 7:
      return "Sig.z [" + StressUnit(s) + "]";
    case 8:
      return "Sig.v [" + StressUnit(s) + "]";
    case 9:
      return "phi[" + AngleUnit(s) + "]";
    case 10:
      return "T [" + MomentUnit(s) + "]";
    case 11:
      return "w dyn [" + LengthUnit(s) + "]";
    case 12:
      return "Sig.zdWK [" + StressUnit(s) + "]";
    case 13:
      return "Sig.bWK [" + StressUnit(s) + "]";
    case 14:
      return "tau tWK [" + StressUnit(s) + "]";
    case 15:
      return "SA";
    case 16:
      return "SF";
    default:
      return {};
  }
}

// Indexed by kind, entry 0 unused; kinds outside 1..kDiagramKindCount use layer 25.
int DiagramLayer(int kind) {
  static constexpr int kLayers[] = {0,  24, 25, 19, 17, 29, 20, 25, 21,
                                    18, 24, 25, 25, 25, 25, 25, 25};
  return kind >= 1 && kind <= kDiagramKindCount ? kLayers[kind] : 25;
}

int DiagramFirstStation(int kind) {
  return IsSafety(kind) ? 1 : 0;
}

// One hatch line per station up to 119 stations; 150 stations give a step of 2.
int DiagramHatchStep(int stationCount) {
  return std::max(1, stationCount / 60);
}

std::string DiagramFileSuffix(int kind, int plane) {
  static const char* const kNames[] = {"",      "Q",    "M",    "W",  "PHI", "SIGB",
                                       "TAU",   "SIGZ", "SIGV", "TW", "T",   "WDYN",
                                       "SZDWK", "SBWK", "TTWK", "SD", "SF"};
  // Kind 2 in plane 1 gives "_M_xy", kind 15 "_SD"; the plane is clamped to 1..4, so 4 adds
  // "_all".
  if (kind < 1 || kind > kDiagramKindCount) return {};
  std::string suffix = std::string("_") + kNames[kind];
  if (!DiagramHasPlanes(kind)) return suffix;
  static const char* const kPlanes[] = {"", "_xy", "_xz", "_res", "_all"};
  return suffix + kPlanes[std::clamp(plane, 1, 4)];
}

void DrawResultDiagram(const TDrawingJob& job, int plane, int kind, bool stacked) {
  if (!ResultsDrawable(job)) return;
  const TShaftResults& r = job.results;
  const TSettings& s = job.settings;
  TDiagramMapping& m = job.cad.diagram;
  const int n = r.StationCount;
  // Clamped here so that title, values and layer all use the same plane.
  plane = PlaneOf(kind, plane);
  const Real fx = ToDisplayLength(s, 1);
  const Real fy = DiagramDisplayFactor(job, kind);
  const int first = DiagramFirstStation(kind);
  auto value = [kind, plane](const TStationResult& st) {
    return DiagramStationValue(st, kind, plane);
  };

  // The y range in display units, from the stations that are plotted.
  Real ylo = 0;
  Real yhi = 0;
  // Safety axes run from 0.11 to the largest safety held in 1..100: MaxS 250 gives 100, MaxS 0.5
  // gives 1.
  if (IsSafety(kind)) {
    // A top below 1 would turn the axis upside down.
    ylo = kSafetyBottom;
    yhi = std::max<Real>(1, std::min(kSafetyTop, r.MaxS));
  } else if (IsAllowable(kind)) {
    ylo = 0;
    yhi = job.model.Material.Re * fy;
  } else {
    const TRange own = StationRange(job, first, value);
    ylo = own.lo * fy;
    yhi = own.hi * fy;
    // On the stacked page the top comes from the resultant, so the three frames share one top
    // while each keeps its own bottom.
    if (stacked && DiagramHasPlanes(kind)) {
      const TRange resultant = StationRange(job, first, [kind](const TStationResult& st) {
        return DiagramStationValue(st, kind, 3);
      });
      yhi = resultant.hi * fy;
    }
  }

  // Log mode is set before the axes so axes, curve and required-safety line all use it, and reset
  // at the end so later diagrams on this mapping are linear.
  m.LogMode = IsSafety(kind) ? 2 : 0;
  DrawDiagramAxes(job, "x [" + LengthUnit(s) + "]", DiagramYLabel(job, kind),
                  DiagramTitle(job, kind, plane, stacked), r.Station(0).X * fx, ylo,
                  r.Station(n).X * fx, yhi, 2);
  // The window carries the factors, so the curve calls below pass stored values while the axes
  // above got display values.
  DiagScaleWindow(job, fx, fy);
  CadSetLayer(job, DiagramLayer(kind));

  // The curve starts at station 0's x with the first plotted station's value; when that is station
  // 0 the loop starts at 1 so it is not drawn twice.
  DiagMoveTo(job, r.Station(0).X, value(r.Station(first)));
  for (int i = first == 0 ? 1 : first; i <= n; ++i) {
    const TStationResult& st = r.Station(i);
    DiagLineTo(job, st.X, value(st));
  }
  // Kinds 1..11 get vertical lines from the curve to zero every step stations, clipped to the
  // frame.
  if (kind >= 1 && kind <= 11) {
    const int step = DiagramHatchStep(n);
    for (int k = step; k <= n; k += step) {
      const TStationResult& st = r.Station(k);
      DiagClippedLine(job, st.X, value(st), st.X, 0);
    }
  }
  if (IsSafety(kind)) DrawRequiredSafety(job, r.Station(0).X, r.Station(n).X);
  m.LogMode = 0;
}

void DrawDirectionDiagram(const TDrawingJob& job, int kind) {
  if (!DiagramHasPlanes(kind) || !ResultsDrawable(job)) return;
  const TShaftResults& r = job.results;
  const TSettings& s = job.settings;
  const int n = r.StationCount;
  const Real fx = ToDisplayLength(s, 1);
  auto direction = [kind](const TStationResult& st) { return DirectionValue(st, kind); };
  // The direction range is taken over stations 1..n; the titles and layers below are indexed by
  // kind, which the guard limits to 1..5 and 8.
  const TRange range = StationRange(job, 1, direction);

  static const char* const kTitles[] = {"",
                                        "direction de la force de cisaillement la plus grande",
                                        "direction du moment de flexion le plus grand",
                                        "direction de la flèche la plus grande",
                                        "direction de l'angle de pliage le plus grand",
                                        "direction de la contrainte de flexion la plus grande",
                                        "",
                                        "",
                                        "direction de la contrainte de comparaison"};
  static constexpr int kLayers[] = {0, 24, 25, 19, 17, 26, 0, 0, 21};
  const std::string yLabel = (kind == 1 ? "phi[" : "phi [") + AngleUnit(s) + "]";
  job.cad.diagram.LogMode = 0;
  DrawDiagramAxes(job, "x [" + LengthUnit(s) + "]", yLabel, Oem(Tr(kTitles[kind])),
                  r.Station(0).X * fx, range.lo, r.Station(n).X * fx, range.hi + 1, 2);
  DiagScaleWindow(job, fx, 1);
  CadSetLayer(job, kLayers[kind]);
  DiagMoveTo(job, r.Station(0).X, direction(r.Station(1)));
  for (int i = 1; i <= n; ++i) DiagLineTo(job, r.Station(i).X, direction(r.Station(i)));
}

void DrawDiagramPage(const TDrawingJob& job, int device, int plane, int kind) {
  plane = PlaneOf(kind, plane);
  if (!OpenDiagramSheet(job, device, kind, plane)) return;
  // The resultant page holds a 130 by 40 result frame, a 130 by 32 direction frame at y 62, the
  // shaft schema with the origin restored and the header at 115; a plane page uses one 130 by 60
  // frame.
  if (plane == 3) {
    DiagSetFrameSize(job, 130, 40);
    DiagSetOrigin(job, 15, 6);
    DrawResultDiagram(job, 3, kind, false);
    DiagSetFrameSize(job, 130, 32);
    DiagSetOrigin(job, 15, 62);
    DrawDirectionDiagram(job, kind);
    DiagSetOrigin(job, 15, 6);
    DrawSchemaShaft(job, 110);
    HeaderLine(job, 115);
  } else {
    DiagSetFrameSize(job, 130, 60);
    DiagSetOrigin(job, 15, 6);
    DrawResultDiagram(job, plane, kind, false);
    // The supports and loads of this plane stand above their x positions.
    DrawSchemaPlane(job, plane, true, 100);
    DrawSchemaShaft(job, 80);
    HeaderLine(job, 84);
  }
  CloseDiagramSheet(job);
}

void DrawDiagramPageAllPlanes(const TDrawingJob& job, int device, int kind) {
  // Three 130 by 28 frames bottom to top: resultant at y 4, x-z at 45, x-y at 85.
  if (!OpenDiagramSheet(job, device, kind, kPlaneAll)) return;
  DiagSetFrameSize(job, 130, 28);
  DiagSetOrigin(job, 15, 4);
  DrawResultDiagram(job, 3, kind, true);
  DiagSetOrigin(job, 15, 45);
  DrawResultDiagram(job, 2, kind, true);
  DiagSetOrigin(job, 15, 85);
  DrawResultDiagram(job, 1, kind, true);
  CloseDiagramSheet(job);
}

namespace {

// Kinds without planes are forced to plane 1, and plane 4 goes to the stacked page.
void DrawPageOnScreen(const TDrawingJob& job, int kind, int plane) {
  if (!DiagramHasPlanes(kind)) plane = 1;
  if (plane == kPlaneAll) {
    DrawDiagramPageAllPlanes(job, cdScreen, kind);
  } else {
    DrawDiagramPage(job, cdScreen, plane, kind);
  }
}

}  // namespace

void ShowResultDiagram(const TDrawingJob& job, int kind, int plane) {
  if (kind < 1 || kind > kDiagramKindCount) return;
  // Nothing is drawn when no results are available for output.
  if (!job.resultsForOutput()) return;
  DrawPageOnScreen(job, kind, plane);
}

bool DrawResultDiagramDirect(const TDrawingJob& job, int kind, int plane) {
  if (kind < 1 || kind > kDiagramKindCount) return false;
  // The calculation runs only when the results are invalid; a cancel, a fatal result or still
  // invalid results give false before any drawing.
  if (!job.model.ResultsValid) job.ensureResults();
  if (job.io.messages.AbortFlag) return false;
  // A fatal calculation has no curves worth printing.
  if (job.io.messages.FatalFlag || !job.model.ResultsValid) return false;
  DrawPageOnScreen(job, kind, plane);
  return !job.io.messages.AbortFlag;
}

void ChooseResultDiagrams(const TDrawingJob& job) {
  if (!job.model.ResultsValid) job.ensureResults();
  if (job.io.messages.AbortFlag) return;
  if (job.io.messages.FatalFlag) {
    ShowErrorList(job.io, job.settings);
    return;
  }
  // The chosen kind is kept and advanced after each diagram, so the menu proposes the next one;
  // only kinds 1..11 are offered, and 12 returns.
  int chosen = 1;
  int plane = 0;
  constexpr int kBack = 12;
  while (true) {
    const auto choice = [&job](int item, std::string_view french) {
      SetChoice(job.io.messages, item, Oem(Tr(french)));
    };
    choice(1, "loi de la force de cisaillement");
    choice(2, "loi du moment de flexion");
    choice(3, "courbe de flexion élastique");
    choice(4, "angle de pliage");
    choice(5, "contrainte de flexion");
    choice(6, "contrainte au cisaillement");
    choice(7, "traction/pression");
    choice(8, "contrainte de comparaison");
    choice(9, "torsion par moment d'un couple");
    choice(10, "loi du moment d'un couple");
    SetChoice(job.io.messages, 11,
              Oem(Placed(Tr("courbe de flexion élastique (n=%1/min)"), {SpeedText(job)})));
    choice(kBack, "retourner ...");
    job.io.messages.HelpNumber = help::DiagramChoice;
    SelectFromList(job.io, Oem(Tr("choissisez le diagramme désirée ..")), kBack, chosen);
    if (job.io.messages.AbortFlag || chosen == kBack) return;

    if (DiagramHasPlanes(chosen)) {
      while (true) {
        // The proposed plane advances by one before each list; "retourner" (5) goes back to the
        // diagram list.
        ++plane;
        choice(1, "x-y plan");
        choice(2, "x-z plan");
        choice(3, "résultante des plans x-y et x-z");
        choice(4, "x-y plan, x-z plan et résultante");
        choice(5, "retourner ..");
        job.io.messages.HelpNumber = help::DiagramPlane;
        SelectFromList(job.io, Oem(Tr("choisir plan")), 5, plane);
        if (job.io.messages.AbortFlag) return;
        if (plane == 5) break;
        if (plane == kPlaneAll) {
          DrawDiagramPageAllPlanes(job, 0, chosen);
        } else {
          DrawDiagramPage(job, 0, plane, chosen);
        }
        if (job.io.messages.AbortFlag) return;
      }
    } else {
      DrawDiagramPage(job, 0, 1, chosen);
      plane = 5;
    }
    // Reaching kBack after kind 11 ends the command.
    ++chosen;
    if (job.io.messages.AbortFlag || chosen == kBack) return;
  }
}

}  // namespace zod9
