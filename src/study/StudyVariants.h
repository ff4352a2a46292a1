#pragma once
// The variants of a study: the values each takes, the model each is, and
// what its calculation gives at the study's outputs, read from the result
// file's document of that variant.

#include <atomic>
#include <string>
#include <vector>

#include "calc/Calculate.h"
#include "study/ModelPaths.h"
#include "study/StudyFile.h"

namespace zod9 {

// A number as the result file writes it: the shortest text that reads
// back as the same double.
std::string StudyNumberText(double value);

// A study checked against its base model: each variable with the fields
// it sets, each output as the steps of its path.
struct TStudyPlan {
  TStudy study;
  long long variantCount = 0;
  std::vector<std::vector<std::string>> variablePaths;  // per variable: its path, then the linked
  std::vector<std::vector<TPathStep>> outputSteps;
  std::vector<std::string> resultParts;  // the keys of "results" the outputs read
};

// Checks every path and every fixed value against the base model: an
// unknown path, a linked path of another kind, a value outside its field's
// range are refused naming the item (UTF-8). The base model is
// calculated once with inputs so that output paths are checked against
// a real document.
bool PrepareStudy(const TStudy& study, const TShaftModel& base, const TCalcInputs& inputs,
                  TStudyPlan& plan, std::string& why);

// The values of variant index (from 0) of a grid or random study, one per
// variable. The same index gives the same values on any thread.
std::vector<double> VariantValues(const TStudyPlan& plan, long long index);

struct TVariantRow {
  long long index = 0;
  std::vector<double> variables;
  std::vector<std::string> outputs;  // JSON texts as the result file writes them ("null" for none)
  std::vector<double> outputValues;  // NaN where there is no number
  std::string status;                // "ok", "fatal", "stopped" or "range"
  std::string message;               // the first fatal message (UTF-8), "" when none
};

// What a worker thread keeps between variants.
struct TVariantScratch {
  TShaftModel model;
  TCalculation run;
};

// Sets the values into a copy of base, calculates it and reads the outputs.
// Safe on several threads at once, each with its own scratch.
TVariantRow CalculateVariant(const TStudyPlan& plan, const TShaftModel& base,
                             const TCalcInputs& inputs, long long index,
                             const std::vector<double>& values, TVariantScratch& scratch);

// The numbers at paths in the result file's document of model (NaN where
// it holds no number there), from one calculation.
std::vector<double> DocumentNumbers(const TShaftModel& model, const TCalcInputs& inputs,
                                    const std::vector<std::string>& paths);

// The base model with the values set, for writing out (a sizing's optimum).
TShaftModel VariantModel(const TStudyPlan& plan, const TShaftModel& base,
                         const std::vector<double>& values);

}  // namespace zod9
