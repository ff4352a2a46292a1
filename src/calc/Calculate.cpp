#include "calc/Calculate.h"

#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "calc/BearingLife.h"
#include "calc/Buckling.h"
#include "calc/CalcRun.h"
#include "calc/CriticalSpeeds.h"
#include "calc/DerivedLoads.h"
#include "calc/DutyCycleRun.h"
#include "calc/DynamicDeflection.h"
#include "calc/MassProperties.h"
#include "calc/PhysicalRanges.h"
#include "calc/RequiredSafety.h"
#include "calc/Statics.h"
#include "calc/StationGrid.h"
#include "calc/Validation.h"
#include "messages/Messages.h"

namespace zod9 {

namespace {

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

void ComputeOverallRatios(TCalcRun& run) {
  TShaftResults& r = run.results;
  const TMaterial& mat = run.model.Material;
  const TStationResult& z = r.Station(r.StationMaxSigZ);
  const TStationResult& b = r.Station(r.StationMaxSigB);
  const TStationResult& t = r.Station(r.StationMaxTau);
  const TStationResult& v = r.Station(r.StationMaxSigV);
  // A stress below a pascal is the noise of loads that cancel (or a load of
  // no size): it has no ratio, rather than one of astronomical size.
  constexpr Real kNoStress = 1e-6L;  // N/mm²
  const auto stressed = [](Real stress) { return std::fabs(stress) >= kNoStress; };
  r.RatioTension = mat.SigmaW != 0 && stressed(z.SigZ) ? mat.SigmaW / std::fabs(z.SigZ) : 0;
  r.RatioBending = mat.SigmaBW > 0 && stressed(b.SigB) ? mat.SigmaBW / b.SigB : 0;
  r.RatioTorsion = mat.TauW > 0 && stressed(t.Tau) ? mat.TauW / t.Tau : 0;
  r.RatioComparison = mat.SigmaBW > 0 && stressed(v.SigV) ? mat.SigmaBW / v.SigV : 0;
}

// The statics of the support code, the further supports as forces and the
// buckling rounds.
void SolveShaft(TCalcRun& run, Real phi) {
  TShaftModel& model = run.model;
  TShaftResults& r = run.results;
  const int kind = model.Supports.Kind;
  const bool buckling =
      model.Settings.Buckling && model.AxialForces.count > 0 && kind >= 1 && kind <= 3;
  // Under buckling the curves of this solve are only the start of the
  // buckling rounds, which complete the stations at their end.
  const TSolveDetail detail = buckling ? TSolveDetail::DeflectionOnly : TSolveDetail::Complete;
  bool solved = false;
  if (kind == 3) {
    solved = SolveWithReactions(run, phi, detail);
  } else if (kind >= 4 && kind <= 6) {
    solved = ReSolveStatics(run, phi);
  } else {
    solved = SolveSupports(run, phi) && SolveStatics(run, phi, detail);
  }
  if (solved && model.Settings.DynamicDeflection) {
    DynamicDeflectionCurve(run, phi);
  } else {
    ClearDynamicDeflection(r);
  }
  AppendSupportReactions(run);
  const Real w0 = r.Station(r.StationMaxW).W;
  r.BucklingIncrement = 0;
  if (solved && buckling) {
    SolveBuckling(run, phi, w0);
  } else if (detail == TSolveDetail::DeflectionOnly) {
    CompleteStations(run);
  }
}

// The run's verdict on the strength of the shaft.
void AddClosingMessages(TCalcRun& run) {
  const TShaftResults& r = run.results;
  const TShaftModel& model = run.model;
  if (model.Settings.StressMode == 4) {
    if (r.MinSD < kRequiredDin743Safety) AddError(run.messages, "Erreur : S a < 1.2 !");
    if (r.MinSF < kRequiredDin743Safety) AddError(run.messages, "Erreur : S f < 1.2 !");
    if (model.Material.MaterialSource != 4) AddError(run.messages, "Erreur : Material DIN 743 !");
  } else if (r.RatioComparison > 0 && r.RatioComparison < kRequiredComparisonRatio) {
    AddError(run.messages,
             "Erreur : S vbw < 1 (" + FormatSig(run.settings, r.RatioComparison) + ")");
  }
}

// The model check first: what the previous run appended goes first, so
// that the check sees the user's entries only. True when the run goes on.
bool CheckFirst(TCalcRun& run) {
  UndoDerivedLoads(run.model);
  ClearErrors(run.messages);
  run.messages.AbortFlag = false;
  ValidateModel(run);
  // A cycle that cannot be calculated leaves the model's own load case.
  const std::string cycleFault =
      DutyCycleFault(run.model.DutyCycle, DutyCycleNeedsSpeed(run.model));
  if (!cycleFault.empty()) AddError(run.messages, "Erreur : " + cycleFault);
  return !run.messages.FatalFlag && !run.messages.AbortFlag;
}

// The steps of the run after the check. False when the results are not
// defined.
bool Run(TCalcRun& run) {
  TShaftModel& model = run.model;
  TShaftResults& r = run.results;
  model.WorkValue = 0;
  const Real phi = model.WorkValue;
  MarkDerivedLoadsStart(model);
  UpdateAlpha0(model);
  SetEndMarker(model);
  r.Geometry.valid = false;
  PrepareStationGeometry(run);
  ComputeShaftMass(run);

  if (model.GearLoads.count > 0) AppendGearLoads(run);
  if (model.Settings.ShaftWeightAsLineLoad) AppendShaftWeight(run);
  if (model.Settings.MassWeightAsLineLoad) AppendMassWeights(run);
  if (model.Settings.StepsAsMasses) AppendSectionsAsMasses(run);
  ComputeAttachedMasses(run);

  r.FKull = r.FDunkerley = 0;
  if (r.Geometry.valid) {
    if (model.Settings.BendingVibrations) BendingCriticalSpeeds(run, phi);
    SolveShaft(run, phi);
  }
  if (model.Settings.Buckling && (model.Supports.Kind < 1 || model.Supports.Kind > 3)) {
    AddError(run.messages, Oem("Averti.: Pliage pour 2 dépots´"));
  }
  model.ResultsValid = true;
  ClearAbsentBearings(model);
  EvaluateBearings(run);
  ComputeOverallRatios(run);
  AddClosingMessages(run);
  if (!ResultsAreFinite(model, r)) {
    // Nothing undefined may reach a report, a table or a drawing.
    AddError(run.messages, Oem("Fatal  : résultat non défini !"));
    run.messages.FatalFlag = true;
    UndoDerivedLoads(model);
    model.ResultsValid = false;
    return false;
  }
  return true;
}

void Start(const TShaftModel& model, TCalculation& into) {
  into.model = model;
  into.messages = TMessages{};
  into.errorBoxes.clear();
  into.completed = false;
}

}  // namespace

TCalcInputs CalcInputsFor(const TShaftModel& model, const TFormatSettings& format,
                          const std::string& catalogueDir, const std::string& catalogueFault) {
  TCalcInputs inputs;
  inputs.format = format;
  inputs.catalogueFault = catalogueFault;
  for (int s = 1; s <= kSupportCount; ++s) {
    const int clearance = model.Supports.Bearings[s].Clearance;
    if (clearance < kFirstClearance || clearance > kLastClearance) continue;
    TClearanceTable& table = inputs.clearanceTables[static_cast<size_t>(clearance)];
    if (table.state == TClearanceTable::TState::NotRead) {
      table = ReadClearanceTable(catalogueDir, clearance);
    }
  }
  return inputs;
}

std::vector<TRunMessage> RunMessages(const TCalculation& calculation) {
  std::vector<TRunMessage> list;
  for (int i = 1; i <= calculation.messages.ErrorCount; ++i) {
    const std::string& text = calculation.messages.FullError(i);
    list.push_back({MessageSeverity(text), text});
  }
  return list;
}

bool CheckBeforeCalculation(const TShaftModel& model, const TCalcInputs& inputs,
                            TCalculation& into) {
  Start(model, into);
  TCalcRun run{into.model, into.results, into.messages, inputs.format, inputs, into.errorBoxes};
  return CheckFirst(run);
}

void Calculate(const TShaftModel& model, const TCalcInputs& inputs, TCalculation& into) {
  Start(model, into);
  TCalcRun run{into.model, into.results, into.messages, inputs.format, inputs, into.errorBoxes};
  into.completed = CheckFirst(run) && Run(run);
}

TCalculation Calculate(const TShaftModel& model, const TCalcInputs& inputs) {
  TCalculation calculation;
  Calculate(model, inputs, calculation);
  return calculation;
}

}  // namespace zod9
