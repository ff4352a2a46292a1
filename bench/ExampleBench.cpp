// One whole calculation of each shipped example from its model in memory:
// the cost of one variant of a design study. Run from a Release build (see
// CalculateBench.cpp).

#include <benchmark/benchmark.h>

#include <string>

#include "calc/Calculate.h"
#include "platform/BatchUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

const char* const kExamples[] = {"cantilever", "fan_shaft_with_masses", "gearbox_input_shaft",
                                 "line_shaft_three_supports", "stepped_hollow_shaft"};

bool ReadExample(benchmark::State& state, Workspace& ws) {
  const std::string name = kExamples[state.range(0)];
  state.SetLabel(name);
  ws.settings.DbfDir = ZOD9_BUILT_DATA_DIR;
  if (ReadDataFile(ws, std::string(ZOD9_BUILT_DATA_DIR) + "examples/" + name + ".ax9")) return true;
  state.SkipWithError("the example could not be read");
  return false;
}

// As the program calculates its workspace: the check, the run, taking it over.
void BM_CalculateExample(benchmark::State& state) {
  BatchUi ui;
  Workspace ws(ui);
  if (!ReadExample(state, ws)) return;
  for (auto _ : state) {
    ws.model.ResultsValid = false;
    Calculate(ws);
    benchmark::DoNotOptimize(ws.results.Station(0).W);
  }
}
BENCHMARK(BM_CalculateExample)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The calculation alone, as a study thread runs variants: the inputs read
// once, one result set reused.
void BM_CalculateExampleAlone(benchmark::State& state) {
  BatchUi ui;
  Workspace ws(ui);
  if (!ReadExample(state, ws)) return;
  const TCalcInputs inputs = CalcInputs(ws);
  TCalculation run;
  for (auto _ : state) {
    Calculate(ws.model, inputs, run);
    benchmark::DoNotOptimize(run.results.Station(0).W);
  }
}
BENCHMARK(BM_CalculateExampleAlone)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// A variant with a result set of its own each time.
void BM_CalculateVariant(benchmark::State& state) {
  BatchUi ui;
  Workspace ws(ui);
  if (!ReadExample(state, ws)) return;
  const TCalcInputs inputs = CalcInputs(ws);
  for (auto _ : state) {
    const TCalculation run = Calculate(ws.model, inputs);
    benchmark::DoNotOptimize(run.results.Station(0).W);
  }
}
BENCHMARK(BM_CalculateVariant)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zod9
