/*
 * Runs a sizing study by letting NLopt's COBYLA move the study's variables, each mapped onto 0..1
 * between its from and to. The objective callback and one callback per inequality constraint share
 * a TSizingState, and Evaluate caches the last point, so the objective and constraints asked at
 * the same point cost one CalculateVariant. Each fresh evaluation is passed to add and ranked
 * against the best so far, which lands in the result: feasible before infeasible, then the better
 * objective, or the smaller summed violation. The cancel flag is checked on each fresh evaluation
 * and forces the optimiser to stop.
 */
#include "study/Sizing.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace zod9 {

namespace {

// The references point at RunSizing's own arguments and live only for that call; scratch is reused
// by every variant calculation, and result grows as evaluations arrive.
struct TSizingState {
  const TStudyPlan& plan;
  const TShaftModel& base;
  const TCalcInputs& inputs;
  const std::function<void(const TVariantRow&)>& add;
  const std::atomic<bool>& cancel;
  nlopt_opt optimiser = nullptr;
  TVariantScratch scratch;
  TSizingResult result;
  // The last evaluation, shared by the objective and the constraints of
  // the same point.
  std::vector<double> lastPoint;
  TVariantRow lastRow;
  // The largest value Objective has returned for a usable row (already negated when maximising),
  // and whether one exists yet; together they price refused points.
  double worstObjective = 0;
  bool anyObjective = false;
};

// Maps a unit point to variable values, clamped to 0..1; t of 1 yields to itself, not a rounded
// sum. Example: from 20, to 40, u 0.25 gives 25; u 1.0000001 gives exactly 40.
std::vector<double> Values(const TStudyPlan& plan, const double* u) {
  std::vector<double> values;
  for (size_t v = 0; v < plan.study.variables.size(); ++v) {
    const TStudyVariable& var = plan.study.variables[v];
    const double t = std::clamp(u[v], 0.0, 1.0);
    values.push_back(t >= 1 ? var.to : var.from + (var.to - var.from) * t);
  }
  return values;
}

// The code reads each row as the study's own outputs, then the objective at this column, then
// constraint k at this column + 1 + k.
size_t ObjectiveColumn(const TStudyPlan& plan) {
  return plan.study.outputs.size();
}

// Constraint k as NLopt takes it: <= 0 when met, relative to its bound.
double Constraint(const TStudyPlan& plan, const TVariantRow& row, size_t k) {
  const TStudyConstraint& c = plan.study.constraints[k];
  const double out = row.outputValues[ObjectiveColumn(plan) + 1 + k];
  // A refused calculation or a non-finite output counts as violated by 1, as if the output missed
  // by its whole bound.
  if (row.status != "ok" || !std::isfinite(out)) return 1;
  // The floor keeps a bound of 0 from dividing by zero. Example: ">= 2" with output 1.5 gives (2 -
  // 1.5) / 2 = 0.25, violated.
  const double scale = std::max(std::fabs(c.bound), 1e-12);
  return (c.atLeast ? c.bound - out : out - c.bound) / scale;
}

const TVariantRow& Evaluate(TSizingState& s, unsigned n, const double* u) {
  const std::vector<double> point(u, u + n);
  // The evaluations check keeps an empty point (no variables) from returning a row never
  // calculated.
  if (point == s.lastPoint && s.result.evaluations > 0) return s.lastRow;
  // The point is still calculated after a stop is forced; NLopt ends once the callback returns.
  if (s.cancel) {
    s.result.cancelled = true;
    nlopt_force_stop(s.optimiser);
  }
  const std::vector<double> values = Values(s.plan, u);
  s.lastRow = CalculateVariant(s.plan, s.base, s.inputs, s.result.evaluations, values, s.scratch);
  s.lastPoint = point;
  ++s.result.evaluations;
  // Every fresh evaluation is written, failed ones included; a repeated point is not written
  // again.
  s.add(s.lastRow);

  const TVariantRow& row = s.lastRow;
  double violation = 0;
  for (size_t k = 0; k < s.plan.study.constraints.size(); ++k) {
    violation += std::max(0.0, Constraint(s.plan, row, k));
  }
  const double objective = row.outputValues[ObjectiveColumn(s.plan)];
  const bool usable = row.status == "ok" && std::isfinite(objective);
  if (usable) {
    // Feasible only when every constraint returned 0 or less, since only positive parts are
    // summed.
    const bool feasible = violation == 0;
    bool better = false;
    // An infeasible row never replaces a feasible best; rows that are refused or have no finite
    // objective never become the result.
    if (!s.result.found) {
      better = true;
    } else if (feasible && !s.result.feasible) {
      better = true;
    } else if (feasible && s.result.feasible) {
      const double best = s.result.row.outputValues[ObjectiveColumn(s.plan)];
      better = s.plan.study.maximise ? objective > best : objective < best;
    } else if (!feasible && !s.result.feasible) {
      better = violation < s.result.violation;
    }
    if (better) {
      s.result.found = true;
      s.result.feasible = feasible;
      s.result.values = values;
      s.result.row = row;
      s.result.violation = violation;
    }
  }
  return row;
}

// The objective; a point the calculation refuses gets more than any seen,
// so that the optimiser turns away from it.
double Objective(unsigned n, const double* u, double* gradient, void* data) {
  (void)gradient;  // derivative-free
  auto& s = *static_cast<TSizingState*>(data);
  const TVariantRow& row = Evaluate(s, n, u);
  const double objective = row.outputValues[ObjectiveColumn(s.plan)];
  if (row.status == "ok" && std::isfinite(objective)) {
    const double value = s.plan.study.maximise ? -objective : objective;
    // NLopt minimises, so a maximised objective is negated.
    s.worstObjective = s.anyObjective ? std::max(s.worstObjective, value) : value;
    s.anyObjective = true;
    return value;
  }
  // Worse than any value seen: worst 5 gives 11, worst -3 gives 1; before any usable row, 1e10.
  return s.anyObjective ? s.worstObjective + std::fabs(s.worstObjective) + 1 : 1e10;
}

// One per constraint; its address is the data NLopt passes back to ConstraintFunction.
struct TConstraintData {
  TSizingState* state;
  size_t k;
};

double ConstraintFunction(unsigned n, const double* u, double* gradient, void* data) {
  (void)gradient;
  auto& c = *static_cast<TConstraintData*>(data);
  return Constraint(c.state->plan, Evaluate(*c.state, n, u), c.k);
}

}  // namespace

// ResolveModelPath needs a non-const model, hence the copy; a path that does not resolve starts at
// from.
std::vector<double> SizingStart(const TStudyPlan& plan, const TShaftModel& base) {
  std::vector<double> start;
  TShaftModel model = base;
  for (const TStudyVariable& var : plan.study.variables) {
    TModelField field;
    std::string unused;
    double value = var.from;
    if (var.hasStart) {
      value = var.start;
    } else if (ResolveModelPath(model, var.path, field, unused)) {
      value = std::clamp(static_cast<double>(*field.value), var.from, var.to);
    }
    start.push_back(value);
  }
  return start;
}

TSizingResult RunSizing(const TStudyPlan& plan, const TShaftModel& base, const TCalcInputs& inputs,
                        TStudyFiles& files, const std::atomic<bool>& cancel) {
  return RunSizing(
      plan, base, inputs, [&files](const TVariantRow& row) { files.Add(row); }, cancel);
}

TSizingResult RunSizing(const TStudyPlan& plan, const TShaftModel& base, const TCalcInputs& inputs,
                        const std::function<void(const TVariantRow&)>& add,
                        const std::atomic<bool>& cancel) {
  const unsigned n = static_cast<unsigned>(plan.study.variables.size());
  // On the heap so that the address handed to NLopt as callback data stays fixed.
  auto state = std::make_unique<TSizingState>(
      TSizingState{plan, base, inputs, add, cancel, nullptr, {}, {}, {}, {}, 0, false});
  TSizingState& s = *state;
  s.optimiser = nlopt_create(NLOPT_LN_COBYLA, n);
  // The unit box for every variable, and a first step of a tenth of each range.
  std::vector<double> low(n, 0.0), high(n, 1.0), step(n, 0.1), u(n);
  const std::vector<double> start = SizingStart(plan, base);
  for (unsigned v = 0; v < n; ++v) {
    const TStudyVariable& var = plan.study.variables[v];
    // ParseStudy refuses a sizing range unless from < to, so the division is by a positive width.
    // Example: from 20, to 40, start 30 gives 0.5.
    u[v] = (start[v] - var.from) / (var.to - var.from);
  }
  nlopt_set_lower_bounds(s.optimiser, low.data());
  nlopt_set_upper_bounds(s.optimiser, high.data());
  nlopt_set_initial_step(s.optimiser, step.data());
  nlopt_set_min_objective(s.optimiser, Objective, &s);
  std::vector<TConstraintData> constraints;
  // NLopt keeps the address of each entry; reserving first stops push_back from moving earlier
  // entries.
  constraints.reserve(plan.study.constraints.size());
  for (size_t k = 0; k < plan.study.constraints.size(); ++k) {
    constraints.push_back({&s, k});
    nlopt_add_inequality_constraint(s.optimiser, ConstraintFunction, &constraints.back(), 0);
  }
  // A millionth of each range: far below what a drawing states.
  nlopt_set_xtol_abs1(s.optimiser, 1e-7);
  nlopt_set_maxeval(s.optimiser, plan.study.maxEvaluations);
  double best = 0;
  // best is NLopt's own value and goes unused; the result is what Evaluate ranked.
  s.result.optimiserCode = nlopt_optimize(s.optimiser, u.data(), &best);
  nlopt_destroy(s.optimiser);
  // Also marks a cancel that arrived after the last evaluation.
  if (cancel) s.result.cancelled = true;
  return s.result;
}

}  // namespace zod9
