/*
 * Runs the whole calculation once for each duty-cycle case, on a copy of the model with that case
 * applied, and copies each run's safeties and bearing lives into a case result. Only when every
 * case has been calculated does it combine each support's bearing over the cycle and pick the
 * governing cases. If a case fails, the first failed case names the fault and the cycle totals are
 * left out. One TCalculation object is reused for every case, so TakeCase must read it right after
 * each Calculate call.
 */
#include "calc/DutyCycleRun.h"

#include <cmath>

#include "base/Translation.h"

namespace zod9 {

namespace {

// Label for messages: the 1-based case number, with the name in brackets when there is one. For
// example, case 3 named "Peak" gives "3 (Peak)", and an unnamed case gives "3".
std::string CaseLabel(const TDutyCaseResult& c, int number) {
  std::string label = std::to_string(number);
  if (!c.name.empty()) label += " (" + c.name + ")";
  return label;
}

// The first fatal message of a run, else its first message.
std::string RunFault(const TCalculation& run) {
  const std::vector<TRunMessage> messages = RunMessages(run);
  for (const TRunMessage& m : messages) {
    if (m.severity == "fatal") return m.text;
  }
  return messages.empty() ? std::string() : messages.front().text;
}

void TakeCase(const TCalculation& run, TDutyCaseResult& c) {
  // A case counts only if the run completed, raised no fatal flag and marked its results valid.
  // Otherwise only the fault text is kept, and the safeties and bearings stay at their zero
  // defaults.
  c.calculated = run.completed && !run.messages.FatalFlag && run.model.ResultsValid;
  if (!c.calculated) {
    c.fault = RunFault(run);
    return;
  }
  c.minSD = run.results.MinSD;
  c.minSF = run.results.MinSF;
  c.ratioComparison = run.results.RatioComparison;
  // Supports are numbered from 1 up to kSupportCount, so slot 0 of bearings is never filled.
  for (int k = 1; k <= kSupportCount; ++k) {
    const TRollingBearing& b = run.model.Supports.Bearings[k];
    // A support with no designation, or with an L10 that is not positive (NaN included, because
    // the test is negated), stays absent for this case.
    if (b.Designation.empty() || !(b.L10 > 0)) continue;
    TDutyCaseBearing& r = c.bearings[static_cast<size_t>(k)];
    r.present = true;
    r.P = b.P;
    r.Kappa = b.Kappa;
    r.LifeFactor = b.a23;
    r.L10 = b.L10;
    r.Lna = b.Lna;
    // Hours as the report reckons them from the speed in 1/min.
    const Real n = c.speed * 60;
    if (n != 0) {
      // Example: a speed of 25 1/s gives n = 1500 1/min, so L10 = 90 million revolutions becomes
      // 90e6 / 1500 / 60 = 1000 h. A zero speed leaves the hours at 0, which MinerLife later
      // rejects.
      r.L10h = b.L10 * 1e6L / n / 60;
      r.Lnah = b.Lna * 1e6L / n / 60;
    }
  }
}

// For each support, the exponent p is 3 for bearing types 1, 2 and 8 and 10/3 otherwise. The
// equivalent load is the p-mean of P, weighted by share and speed. Example: equal shares at equal
// speed with P = 1000 N and 2000 N and p = 3 give (4.5e9)^(1/3) ≈ 1651 N.
void OverTheCycle(const TShaftModel& model, TDutyCycleResult& result) {
  for (int k = 1; k <= kSupportCount; ++k) {
    std::vector<Real> shares, l10, lna;
    Real weightedSpeed = 0, weightedLoad = 0;
    bool everyCase = true;
    const TRollingBearing& b = model.Supports.Bearings[k];
    const bool balls = b.BearingType == 1 || b.BearingType == 2 || b.BearingType == 8;
    const Real p = balls ? 3 : 10.0L / 3;
    for (const TDutyCaseResult& c : result.cases) {
      // Cases without a positive share are skipped before the presence test, so they can neither
      // count nor drop the support.
      if (c.share <= 0) continue;
      const TDutyCaseBearing& r = c.bearings[static_cast<size_t>(k)];
      // A single sharing case without this bearing drops the support from the cycle result
      // altogether.
      if (!r.present) {
        everyCase = false;
        break;
      }
      shares.push_back(c.share);
      l10.push_back(r.L10h);
      lna.push_back(r.Lnah);
      weightedSpeed += c.share * c.speed * 60;
      weightedLoad += c.share * c.speed * 60 * std::pow(r.P, p);
    }
    if (!everyCase || shares.empty()) continue;
    TDutyCycleBearing& cycle = result.bearings[static_cast<size_t>(k)];
    Real total = 0;
    for (Real q : shares) total += q;
    cycle.present = true;
    cycle.designation = b.Designation;
    cycle.L10h = MinerLife(shares, l10);
    cycle.Lnah = MinerLife(shares, lna);
    cycle.equivalentSpeed = weightedSpeed / total;
    cycle.equivalentLoad = weightedSpeed > 0 ? std::pow(weightedLoad / weightedSpeed, 1 / p) : 0;
  }
}

// Keeps the 1-based index of the case with the smallest value. The comparison is strict, so a tie
// keeps the earlier case. In DIN 743 mode, endurance and yield are tracked separately. Otherwise
// only cases with a positive comparison ratio compete, and both indices take the same case.
void Governing(TDutyCycleResult& result) {
  for (int i = 1; i <= static_cast<int>(result.cases.size()); ++i) {
    const TDutyCaseResult& c = result.cases[static_cast<size_t>(i - 1)];
    // True when no case is chosen yet (index 0), or when this case's member, selected by the
    // member pointer, is below that of the chosen case.
    const auto smaller = [&](int other, Real TDutyCaseResult::*value) {
      return other == 0 || c.*value < result.cases[static_cast<size_t>(other - 1)].*value;
    };
    if (result.din743) {
      if (smaller(result.governing, &TDutyCaseResult::minSD)) result.governing = i;
      if (smaller(result.governingYield, &TDutyCaseResult::minSF)) result.governingYield = i;
    } else if (c.ratioComparison > 0 &&
               smaller(result.governing, &TDutyCaseResult::ratioComparison)) {
      result.governing = result.governingYield = i;
    }
  }
}

}  // namespace

// Support kind 1 never needs a speed. Kinds 4 to 6 have kind − 1 supports and any other kind has
// two. A speed is needed as soon as one of these supports names a bearing.
bool DutyCycleNeedsSpeed(const TShaftModel& model) {
  const int kind = model.Supports.Kind;
  if (kind == 1) return false;
  const int present = kind >= 4 && kind <= 6 ? kind - 1 : 2;
  for (int k = 1; k <= present; ++k) {
    if (!model.Supports.Bearings[k].Designation.empty()) return true;
  }
  return false;
}

TShaftModel DutyCaseModel(const TShaftModel& model, int i) {
  TShaftModel scaled = model;
  // When the derived mark is active, the derived loads are undone first, so the case scales the
  // user's own entries. An index outside 1..count returns the copy unscaled.
  if (scaled.DerivedMark.active) UndoDerivedLoads(scaled);
  if (i >= 1 && i <= scaled.DutyCycle.Cases.count) ApplyDutyCase(scaled, model.DutyCycle.Cases[i]);
  return scaled;
}

// Returns 0 for mismatched or empty inputs, or for any life that is not finite and positive.
// Shares are divided by their sum, so percentages and fractions give the same result. Example:
// shares 30 and 70 with lives 1000 h and 2000 h give damage 0.0003 + 0.00035 = 0.00065, so the
// life is ≈ 1538 h.
Real MinerLife(const std::vector<Real>& shares, const std::vector<Real>& lives) {
  if (shares.size() != lives.size() || lives.empty()) return 0;
  for (Real life : lives) {
    if (!(std::isfinite(life) && life > 0)) return 0;
  }
  // One case is its own life, to the last digit.
  if (lives.size() == 1) return lives.front();
  Real total = 0, damage = 0;
  for (Real q : shares) total += q;
  // A share sum that is zero, negative or NaN gives 0 instead of a division. A single case has
  // already returned before this check.
  if (!(total > 0)) return 0;
  for (size_t i = 0; i < lives.size(); ++i) damage += shares[i] / total / lives[i];
  return damage > 0 ? 1 / damage : 0;
}

TDutyCycleResult CalculateDutyCycle(const TShaftModel& model, const TCalcInputs& inputs) {
  TDutyCycleResult result;
  const TDutyCycle& cycle = model.DutyCycle;
  if (cycle.Cases.count == 0) return result;
  // DutyCycleFault is told whether speeds are required. A fault returns at once, with valid still
  // false.
  result.fault = DutyCycleFault(cycle, DutyCycleNeedsSpeed(model));
  if (!result.fault.empty()) return result;
  result.din743 = model.Settings.StressMode == 4;
  TCalculation run;
  for (int i = 1; i <= cycle.Cases.count; ++i) {
    const TDutyCase& entry = cycle.Cases[i];
    TDutyCaseResult c;
    c.name = entry.Name;
    c.share = entry.Share;
    c.speed = entry.Speed;
    // The same run object is overwritten by each case, which is why TakeCase copies what it needs
    // straight away.
    Calculate(DutyCaseModel(model, i), inputs, run);
    TakeCase(run, c);
    result.cases.push_back(c);
    // Only the first failed case sets the fault, but the loop still calculates and records every
    // case.
    if (!c.calculated && result.fault.empty()) {
      result.fault =
          Placed(OemTr("Cas de charge %1 : pas de résultat (%2)"), {CaseLabel(c, i), c.fault});
    }
  }
  if (!result.fault.empty()) return result;
  OverTheCycle(model, result);
  Governing(result);
  result.valid = true;
  return result;
}

}  // namespace zod9
