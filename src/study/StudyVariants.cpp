/*
 * Turns a parsed study into runnable variants. PrepareStudy resolves every variable path on a copy
 * of the base model, checks fixed values against field ranges, calculates the base once and checks
 * each output path against its result document. VariantValues derives a variant's values from its
 * index alone, by mixed radix for a grid or by a counter-based generator for random draws.
 * CalculateVariant then sets those values into a scratch copy of the base, calculates it and reads
 * the outputs from that variant's result document. DocumentNumbers and VariantModel give the
 * document numbers or the model for a single set of values.
 */
#include "study/StudyVariants.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/MathConstants.h"
#include "base/NumberFormat.h"
#include "base/Translation.h"
#include "calc/TorsionalVibration.h"
#include "report/JsonResultTree.h"

namespace zod9 {

namespace {

using Json = nlohmann::ordered_json;

std::string NumberText(double v) {
  return StudyNumberText(v);
}

// Shows a field's range as low .. high, with the translated " ou 0" suffix when zero is also
// allowed.
std::string RangeText(const TValueRange& r) {
  return NumberText(static_cast<double>(r.low)) + " .. " + NumberText(static_cast<double>(r.high)) +
         (r.zeroAllowed ? Tr(" ou 0") : std::string());
}

// A value outside a field's range, as a refusal or a variant's message.
std::string OutsideText(const std::string& item, double value, const std::string& path,
                        const TValueRange& range) {
  return item + " : " +
         Placed(Tr("%1 hors du domaine de %2 (%3)"), {NumberText(value), path, RangeText(range)});
}

// A counter-based generator: the numbers of a variant depend on the seed
// and the variant alone, never on which thread drew them or when.
std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// Uniform in (0, 1), never 0 or 1.
double Uniform(std::uint64_t seed, long long index, size_t draw) {
  // The seed, variant index and draw number are each mixed before they are combined, so the result
  // depends on that triple alone, whatever the thread or order of calls.
  const std::uint64_t x = SplitMix(SplitMix(seed) ^ SplitMix(static_cast<std::uint64_t>(index)) ^
                                   SplitMix(0x5851F42D4C957F2DULL + draw));
  // Keeps the top 53 bits and adds half a step, so the smallest result is 0.5 * 2^-53 and the
  // largest (2^53 - 0.5) * 2^-53.
  return (static_cast<double>(x >> 11) + 0.5) * 0x1.0p-53;
}

// The value at steps in doc; null when the document has none there.
const Json* At(const Json& doc, const std::vector<TPathStep>& steps) {
  const Json* node = &doc;
  for (const TPathStep& step : steps) {
    // Stepping through something that is not an object, a missing key or an index past the end all
    // give null.
    if (!node->is_object()) return nullptr;
    const auto found = node->find(step.key);
    if (found == node->end()) return nullptr;
    node = &*found;
    if (step.index >= 0) {
      if (!node->is_array() || static_cast<size_t>(step.index) >= node->size()) return nullptr;
      node = &(*node)[static_cast<size_t>(step.index)];
    }
  }
  return node;
}

// False when the document cannot hold a value at steps in any variant: a
// key its object lacks, an index into something other than a list. Where
// it holds null (a part this model does not produce) the rest is open.
bool MayHold(const Json& doc, const std::vector<TPathStep>& steps) {
  const Json* node = &doc;
  for (const TPathStep& step : steps) {
    // Null means this model leaves that part empty, so nothing below it can be refused. For
    // results.shafts[3].mass, a base list of two shafts is accepted, but shafts holding a number
    // is refused.
    if (node->is_null()) return true;
    if (!node->is_object()) return false;
    const auto found = node->find(step.key);
    if (found == node->end()) return false;
    node = &*found;
    if (step.index >= 0) {
      if (node->is_null()) return true;
      if (!node->is_array()) return false;
      // An index past the end of the base model's list may exist in a variant with more items, so
      // the path stays open.
      if (static_cast<size_t>(step.index) >= node->size()) return true;
      node = &(*node)[static_cast<size_t>(step.index)];
    }
  }
  return true;
}

bool WithResults(const TCalculation& run) {
  // Results count only from a calculation that ran to its end with neither the fatal nor the abort
  // flag set.
  return run.completed && !run.messages.FatalFlag && !run.messages.AbortFlag;
}

Json DocumentOf(const TShaftModel& asRead, TCalculation& run,
                const std::vector<std::string>* parts) {
  // The torsional frequencies are passed as a callable over run, not computed here.
  const TJsonResultInput input{run.model, run.results, run.messages, [&run] {
                                 return TorsionalFrequencies(run.model, run.results, run.messages);
                               }};
  // parts, when given, is handed on to JsonResultTree along with whether the run has results.
  return JsonResultTree(input, asRead, "", WithResults(run), parts);
}

// Sets the values into model; false with the message when a value is
// outside its field's range.
bool SetValues(const TStudyPlan& plan, TShaftModel& model, const std::vector<double>& values,
               std::string& why) {
  // Every path of variable v, main and linked, gets the same value values[v].
  for (size_t v = 0; v < plan.variablePaths.size(); ++v) {
    for (const std::string& path : plan.variablePaths[v]) {
      TModelField field;
      std::string unused;
      if (!ResolveModelPath(model, path, field, unused)) continue;  // checked by PrepareStudy
      const Real value = ModelValue(values[v]);
      // A non-finite or out-of-range value, such as a normal draw can give, stops the setting at
      // the first offending variable and path; values set before it stay in model.
      if (!std::isfinite(values[v]) || !field.range.Holds(value)) {
        why = OutsideText(plan.study.variables[v].path, values[v], path, field.range);
        return false;
      }
      *field.value = value;
    }
  }
  return true;
}

}  // namespace

std::string StudyNumberText(double value) {
  // nlohmann's dump writes a double in its shortest round-trip form.
  return Json(value).dump();
}

bool PrepareStudy(const TStudy& study, const TShaftModel& base, const TCalcInputs& inputs,
                  TStudyPlan& plan, std::string& why) {
  // plan is reset first; on a refusal it is left partly filled.
  plan = TStudyPlan{};
  plan.study = study;
  plan.variantCount = VariantCount(study);
  TShaftModel model = base;
  // seen collects paths across all variables, so a field may be varied only once, whether as a
  // main or a linked path.
  std::vector<std::string> seen;
  for (size_t v = 0; v < study.variables.size(); ++v) {
    const TStudyVariable& var = study.variables[v];
    const std::string item = "variables[" + std::to_string(v) + "]";
    std::vector<std::string> paths = {var.path};
    paths.insert(paths.end(), var.linked.begin(), var.linked.end());
    std::string kind;
    for (size_t p = 0; p < paths.size(); ++p) {
      const std::string at =
          p == 0 ? item + ".path" : item + ".linked[" + std::to_string(p - 1) + "]";
      TModelField field;
      std::string reason;
      if (!ResolveModelPath(model, paths[p], field, reason)) {
        why = at + " : " + reason;
        return false;
      }
      if (std::find(seen.begin(), seen.end(), paths[p]) != seen.end()) {
        why = at + " : " + Placed(Tr("%1 est déjà varié"), {paths[p]});
        return false;
      }
      seen.push_back(paths[p]);
      if (p == 0) {
        kind = field.kind;
      } else if (field.kind != kind) {
        why = at + " : " +
              Placed(Tr("%1 est un(e) %2, %3 un(e) %4"), {paths[p], field.kind, var.path, kind});
        return false;
      }
      // The values every variant may take, known before the run.
      std::vector<std::pair<std::string, double>> fixed;
      for (size_t i = 0; i < var.values.size(); ++i) {
        fixed.emplace_back(item + ".values[" + std::to_string(i) + "]", var.values[i]);
      }
      // For a range or a uniform, only the two ends are checked, replacing any listed values; a
      // start, when given, is checked as well, against each path in turn.
      if (var.source == TStudyVariable::TSource::Range) {
        fixed = {{item + ".range.from", var.from}, {item + ".range.to", var.to}};
      } else if (var.source == TStudyVariable::TSource::Uniform) {
        fixed = {{item + ".uniform.from", var.from}, {item + ".uniform.to", var.to}};
      }
      if (var.hasStart) fixed.emplace_back(item + ".start", var.start);
      for (const auto& [name, value] : fixed) {
        if (!field.range.Holds(ModelValue(value))) {
          why = OutsideText(name, value, paths[p], field.range);
          return false;
        }
      }
    }
    plan.variablePaths.push_back(paths);
  }

  std::vector<std::string> outputs = study.outputs;
  // A sizing also reads its objective and every constraint output; these are appended after the
  // listed outputs, in that order, in outputSteps.
  if (study.mode == TStudyMode::Sizing) {
    outputs.push_back(study.objective);
    for (const TStudyConstraint& c : study.constraints) outputs.push_back(c.output);
  }
  // The base is calculated once so that output paths are checked against a real document.
  TCalculation run = Calculate(base, inputs);
  const Json doc = DocumentOf(base, run, nullptr);
  for (size_t k = 0; k < outputs.size(); ++k) {
    std::vector<TPathStep> steps;
    // Only paths that parse, may exist in this document, and start under results or model are
    // accepted.
    if (!ParsePath(outputs[k], steps) || !MayHold(doc, steps) ||
        (steps.front().key != "results" && steps.front().key != "model")) {
      // Maps k back to the study's item: with 2 listed outputs, k 2 is the objective and k 3 is
      // constraints[0].output.
      const std::string item =
          k < study.outputs.size() ? "outputs[" + std::to_string(k) + "]"
          : k == study.outputs.size()
              ? std::string("objective")
              : "constraints[" + std::to_string(k - study.outputs.size() - 1) + "].output";
      why = item + " : " +
            Placed(Tr("%1 : chemin inconnu dans le document des résultats"), {outputs[k]});
      return false;
    }
    // Records each distinct key under results that some output reads, such as shafts for
    // results.shafts[0].mass; CalculateVariant passes this list on when building each variant's
    // document.
    if (steps.front().key == "results" && steps.size() > 1 &&
        std::find(plan.resultParts.begin(), plan.resultParts.end(), steps[1].key) ==
            plan.resultParts.end()) {
      plan.resultParts.push_back(steps[1].key);
    }
    plan.outputSteps.push_back(steps);
  }
  return true;
}

std::vector<double> VariantValues(const TStudyPlan& plan, long long index) {
  const std::vector<TStudyVariable>& vars = plan.study.variables;
  std::vector<double> values(vars.size());
  if (plan.study.mode == TStudyMode::Grid) {
    // The last variable changes fastest, as nested loops in the order given.
    long long rest = index;
    // Mixed radix: with 3 values for the first variable and 2 for the second, index 4 = 2*2 + 0
    // gives the first variable's third value and the second's first.
    for (size_t v = vars.size(); v-- > 0;) {
      const long long n = static_cast<long long>(vars[v].values.size());
      values[v] = vars[v].values[static_cast<size_t>(rest % n)];
      rest /= n;
    }
    return values;
  }
  for (size_t v = 0; v < vars.size(); ++v) {
    const TStudyVariable& var = vars[v];
    // Draw 2v serves variable v and 2v+1 only a normal's second uniform, so one variable's draws
    // do not depend on the other variables.
    const double u = Uniform(plan.study.seed, index, 2 * v);
    switch (var.source) {
      case TStudyVariable::TSource::List:
      case TStudyVariable::TSource::Range: {
        const size_t n = var.values.size();
        // Picks one of n values with equal chance as floor(u * n); the min keeps a rounding up to
        // n on the last value, so n 4 gives at most index 3.
        values[v] = var.values[std::min(n - 1, static_cast<size_t>(u * static_cast<double>(n)))];
        break;
      }
      case TStudyVariable::TSource::Uniform:
        values[v] = var.from + (var.to - var.from) * u;
        break;
      case TStudyVariable::TSource::Normal: {
        // Box and Muller.
        const double u2 = Uniform(plan.study.seed, index, 2 * v + 1);
        // u is never 0, so the log is finite.
        values[v] = var.mean + var.sd * std::sqrt(-2 * std::log(u)) *
                                   std::cos(2 * static_cast<double>(kPi) * u2);
        break;
      }
    }
  }
  return values;
}

TVariantRow CalculateVariant(const TStudyPlan& plan, const TShaftModel& base,
                             const TCalcInputs& inputs, long long index,
                             const std::vector<double>& values, TVariantScratch& scratch) {
  TVariantRow row;
  row.index = index;
  row.variables = values;
  const size_t n = plan.outputSteps.size();
  // Every output starts as null text and NaN, and keeps them when it is missing from the document
  // or when the row is refused before calculation.
  row.outputs.assign(n, "null");
  row.outputValues.assign(n, std::numeric_limits<double>::quiet_NaN());
  scratch.model = base;
  std::string why;
  // A value outside its range gives a row with status range and no calculation.
  if (!SetValues(plan, scratch.model, values, why)) {
    row.status = "range";
    row.message = why;
    return row;
  }
  // Calculates into scratch.run, which the thread reuses for each variant it takes.
  Calculate(scratch.model, inputs, scratch.run);
  const Json doc = DocumentOf(scratch.model, scratch.run, &plan.resultParts);
  for (size_t k = 0; k < n; ++k) {
    const Json* value = At(doc, plan.outputSteps[k]);
    if (!value) continue;
    row.outputs[k] = value->dump(-1, ' ', false, Json::error_handler_t::replace);
    if (value->is_number()) row.outputValues[k] = value->get<double>();
  }
  // fatal takes precedence, so a run with the fatal flag counts as fatal whether or not it
  // completed.
  row.status = scratch.run.messages.FatalFlag ? "fatal"
               : WithResults(scratch.run)     ? "ok"
                                              : "stopped";
  // The message is the text of the first fatal message in the document, if there is one.
  for (const Json& message : doc["messages"]) {
    if (message["severity"] == "fatal") {
      row.message = message["text"].get<std::string>();
      break;
    }
  }
  return row;
}

std::vector<double> DocumentNumbers(const TShaftModel& model, const TCalcInputs& inputs,
                                    const std::vector<std::string>& paths) {
  std::vector<double> numbers(paths.size(), std::numeric_limits<double>::quiet_NaN());
  TCalculation run = Calculate(model, inputs);
  const Json doc = DocumentOf(model, run, nullptr);
  for (size_t k = 0; k < paths.size(); ++k) {
    std::vector<TPathStep> steps;
    // Paths that do not parse, are missing or hold no number stay NaN.
    if (!ParsePath(paths[k], steps)) continue;
    const Json* value = At(doc, steps);
    if (value && value->is_number()) numbers[k] = value->get<double>();
  }
  return numbers;
}

TShaftModel VariantModel(const TStudyPlan& plan, const TShaftModel& base,
                         const std::vector<double>& values) {
  TShaftModel model = base;
  std::string unused;
  // The range check's result is ignored: a value outside its range stops the setting there,
  // leaving that variable and the later ones at their base values.
  SetValues(plan, model, values, unused);
  return model;
}

}  // namespace zod9
