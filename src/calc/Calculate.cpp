#include "calc/Calculate.h"
#include "shell/Calculation.h"

#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "calc/BearingLife.h"
#include "calc/Buckling.h"
#include "calc/CriticalSpeeds.h"
#include "calc/DerivedLoads.h"
#include "calc/DynamicDeflection.h"
#include "calc/MassProperties.h"
#include "calc/PhysicalRanges.h"
#include "calc/Statics.h"
#include "calc/StationGrid.h"
#include "calc/Validation.h"
#include "messages/ErrorTexts.h"
#include "messages/Messages.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

bool AskStressMode(Workspace& ws) {
  SetChoice(ws, 1, Oem("Répartition des tensions sans Influence d'entaille et de surface"));
  SetChoice(ws, 2, "Influence d'entaille et de surface Dubbel");
  SetChoice(ws, 3, "Infl. d'entaille et d.surface,effet de dim. Dubbel");
  SetChoice(ws, 4, "Infl. d'entaille et d.surface,effet de dim. DIN 743");
  int mode = std::clamp(static_cast<int>(ws.model.Settings.StressMode), 1, 4);
  SelectFromList(ws, "Considerer l'influence d'entaille et de surface aux tensions ?", 4, mode);
  if (ws.messages.AbortFlag) return false;
  ws.model.Settings.StressMode = static_cast<Code>(mode);
  return true;
}

// Bach's correction factor from the torsional strength of the load kind.
void UpdateAlpha0(TShaftModel& model) {
  TMaterial& mat = model.Material;
  const Real strength[] = {mat.TauW, mat.TauSch, mat.TauTF};
  const Real hypothesis[] = {1.0L, 2.0L, 1.732L};
  const int kind = model.Settings.TorqueLoadKind;
  const int h = mat.Hypothesis;
  if (kind < 1 || kind > 3 || h < 1 || h > 3) return;
  const Real c = hypothesis[h - 1] * strength[kind - 1];
  if (c > 0.1L && mat.SigmaBW > 0.1L) mat.Alpha0 = mat.SigmaBW / c;
}

void ClearDynamicDeflection(TShaftResults& r) {
  for (int i = 0; i <= r.StationCount; ++i) r.Station(i).WDyn = 0;
  r.minimum.WDyn = r.maximum.WDyn = 0;
  r.StationMaxWDyn = 0;
  r.FDamped = r.Amplification = 0;
}

void ClearAbsentBearings(TShaftModel& model) {
  const int kind = model.Supports.Kind;
  // Supports present per code: clamp none, two supports A and B, then C, D, E.
  const int present = kind == 1 ? 0 : (kind >= 4 && kind <= 6 ? kind - 1 : 2);
  for (int s = 1; s <= kSupportCount; ++s) {
    TRollingBearing& bearing = model.Supports.Bearings[s];
    if (kind == 1) {
      bearing.CatalogueCode = 0;
      bearing.d = 0;
    }
    if (s > present) bearing.Designation.clear();
  }
}

void ComputeOverallRatios(Workspace& ws) {
  TShaftResults& r = ws.results;
  const TMaterial& mat = ws.model.Material;
  const TStationResult& z = r.Station(r.StationMaxSigZ);
  const TStationResult& b = r.Station(r.StationMaxSigB);
  const TStationResult& t = r.Station(r.StationMaxTau);
  const TStationResult& v = r.Station(r.StationMaxSigV);
  r.RatioTension = mat.SigmaW != 0 && z.SigZ != 0 ? mat.SigmaW / std::fabs(z.SigZ) : 0;
  r.RatioBending = mat.SigmaBW > 0 && b.SigB > 0 ? mat.SigmaBW / b.SigB : 0;
  r.RatioTorsion = mat.TauW > 0 && t.Tau > 0 ? mat.TauW / t.Tau : 0;
  r.RatioComparison = mat.SigmaBW > 0 && v.SigV > 0 ? mat.SigmaBW / v.SigV : 0;
}

// The statics of the support code, the further supports as forces and the
// buckling rounds.
void SolveShaft(Workspace& ws, Real phi) {
  TShaftModel& model = ws.model;
  TShaftResults& r = ws.results;
  const int kind = model.Supports.Kind;
  const bool buckling =
      model.Settings.Buckling && model.AxialForces.count > 0 && kind >= 1 && kind <= 3;
  // Under buckling the curves of this solve are only the start of the
  // buckling rounds, which complete the stations at their end.
  const TSolveDetail detail = buckling ? TSolveDetail::DeflectionOnly : TSolveDetail::Complete;
  bool solved = false;
  if (kind == 3) {
    solved = SolveWithReactions(ws, phi, detail);
  } else if (kind >= 4 && kind <= 6) {
    solved = ReSolveStatics(ws, phi);
  } else {
    solved = SolveSupports(ws, phi) && SolveStatics(ws, phi, detail);
  }
  if (solved && model.Settings.DynamicDeflection) {
    DynamicDeflectionCurve(ws, phi);
  } else {
    ClearDynamicDeflection(r);
  }
  AppendSupportReactions(ws);
  const Real w0 = r.Station(r.StationMaxW).W;
  r.BucklingIncrement = 0;
  if (solved && buckling) {
    SolveBuckling(ws, phi, w0);
  } else if (detail == TSolveDetail::DeflectionOnly) {
    CompleteStations(ws);
  }
}

// The run's verdict on the strength of the shaft.
void AddClosingMessages(Workspace& ws) {
  const TShaftResults& r = ws.results;
  const TShaftModel& model = ws.model;
  if (model.Settings.StressMode == 4) {
    if (r.MinSD < 1.2L) AddError(ws, "Erreur : S a < 1.2 !");
    if (r.MinSF < 1.2L) AddError(ws, "Erreur : S f < 1.2 !");
    if (model.Material.MaterialSource != 4) AddError(ws, "Erreur : Material DIN 743 !");
  } else if (r.RatioComparison > 0 && r.RatioComparison < 1) {
    AddError(ws, "Erreur : S vbw < 1 (" + FormatSig(ws.settings, r.RatioComparison) + ")");
  }
}

}  // namespace

bool Calculate(Workspace& ws, bool askStressMode) {
  TShaftModel& model = ws.model;
  TShaftResults& r = ws.results;
  // What the previous run appended goes first, so that the check sees the
  // user's entries only.
  UndoDerivedLoads(model);
  ClearErrors(ws);
  ws.messages.AbortFlag = false;

  ValidateModel(ws);
  if (ws.messages.FatalFlag || ws.messages.AbortFlag) return false;
  if (askStressMode && !AskStressMode(ws)) return false;

  model.WorkValue = 0;
  const Real phi = model.WorkValue;
  ws.ui.SetWaitCursor(true);
  UpdateAlpha0(model);
  SetEndMarker(model);
  r.Geometry.valid = false;
  PrepareStationGeometry(ws);
  ComputeShaftMass(ws);

  MarkDerivedLoadsStart(model);
  if (model.GearLoads.count > 0) AppendGearLoads(ws);
  if (model.Settings.ShaftWeightAsLineLoad) AppendShaftWeight(ws);
  if (model.Settings.MassWeightAsLineLoad) AppendMassWeights(ws);
  if (model.Settings.StepsAsMasses) AppendSectionsAsMasses(ws);
  ComputeAttachedMasses(ws);

  r.FKull = r.FDunkerley = 0;
  if (r.Geometry.valid) {
    if (model.Settings.BendingVibrations) BendingCriticalSpeeds(ws, phi);
    SolveShaft(ws, phi);
  }
  if (model.Settings.Buckling && (model.Supports.Kind < 1 || model.Supports.Kind > 3)) {
    AddError(ws, Oem("Averti.: Pliage pour 2 dépots´"));
  }
  model.ResultsValid = true;
  ClearAbsentBearings(model);
  EvaluateBearings(ws);
  ComputeOverallRatios(ws);
  AddClosingMessages(ws);
  if (!ResultsAreFinite(model, r)) {
    // Nothing undefined may reach a report, a table or a drawing.
    AddError(ws, Oem("Fatal  : résultat non défini !"));
    ws.messages.FatalFlag = true;
    UndoDerivedLoads(model);
    model.ResultsValid = false;
    return false;
  }
  return true;
}

bool EnsureResults(Workspace& ws) {
  if (ws.model.ResultsValid) return true;
  return Calculate(ws, false);
}

bool ResultsForOutput(Workspace& ws) {
  if (ws.messages.FatalFlag) {
    ShowErrorList(ws);
    return false;
  }
  if (!ws.model.ResultsValid) {
    Calculate(ws, false);
    // A run stopped by the model check still says why.
    if (ws.messages.AbortFlag && !ws.messages.FatalFlag) return false;
    if (ws.messages.FatalFlag) {
      ShowErrorList(ws);
      return false;
    }
  }
  return true;
}

}  // namespace zod9
