#pragma once
// Sizing: the study's variables varied within their ranges by a
// derivative-free optimiser (NLopt's COBYLA) to minimise (or maximise) one
// output subject to bounds on others. Every evaluation is a variant,
// written as a row, so the files hold the optimiser's path.

#include <atomic>
#include <functional>
#include <vector>

#include "study/StudyFiles.h"
#include "study/StudyVariants.h"

namespace zod9 {

struct TSizingResult {
  long long evaluations = 0;
  bool cancelled = false;
  bool feasible = false;  // an evaluation met every constraint
  // The best feasible evaluation, or when there is none the one that
  // violates the constraints least (its relative violation summed).
  bool found = false;
  std::vector<double> values;
  TVariantRow row;
  double violation = 0;
  int optimiserCode = 0;  // NLopt's result code
};

TSizingResult RunSizing(const TStudyPlan& plan, const TShaftModel& base, const TCalcInputs& inputs,
                        TStudyFiles& files, const std::atomic<bool>& cancel);
// The same with each evaluation handed to add as it is made.
TSizingResult RunSizing(const TStudyPlan& plan, const TShaftModel& base, const TCalcInputs& inputs,
                        const std::function<void(const TVariantRow&)>& add,
                        const std::atomic<bool>& cancel);

// Where the optimiser starts: each variable's start, or the base model's
// value within the range.
std::vector<double> SizingStart(const TStudyPlan& plan, const TShaftModel& base);

}  // namespace zod9
