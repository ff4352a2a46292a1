// One whole calculation of each shipped example from its model in memory:
// the cost of one variant of a design study. Run from a Release build (see
// CalculateBench.cpp).

#include <benchmark/benchmark.h>

#include <string>

#include "shell/DataFiles.h"
#include "shell/Calculation.h"
#include "model/DataFileReader.h"
#include "platform/BatchUi.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

const char* const kExamples[] = {"cantilever", "fan_shaft_with_masses", "gearbox_input_shaft",
                                 "line_shaft_three_supports", "stepped_hollow_shaft"};

void BM_CalculateExample(benchmark::State& state) {
  const std::string name = kExamples[state.range(0)];
  state.SetLabel(name);
  BatchUi ui;
  Workspace ws(ui);
  ws.settings.DbfDir = ZOD9_BUILT_DATA_DIR;
  if (!ReadDataFile(ws, std::string(ZOD9_BUILT_DATA_DIR) + "examples/" + name + ".ax9")) {
    state.SkipWithError("the example could not be read");
    return;
  }
  for (auto _ : state) {
    ws.model.ResultsValid = false;
    Calculate(ws);
    benchmark::DoNotOptimize(ws.results.Station(0).W);
  }
}
BENCHMARK(BM_CalculateExample)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zod9
