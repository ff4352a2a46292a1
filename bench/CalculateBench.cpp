// Whole calculations of typical shafts. Run from a Release build:
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOD9_BENCH=ON -DZOD9_TESTS=OFF
//   cmake --build build-bench && build-bench/bench/zod9_bench

#include <benchmark/benchmark.h>

#include "calc/Calculate.h"
#include "calc/ShaftFixtures.h"
#include "platform/BatchUi.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

// The tests' stepped shaft with an axial force and buckling on.
void SteppedShaft(TShaftModel& m, int kind, int segments) {
  test::SteppedShaftOnSupports(m, kind, segments);
  m.Settings.Buckling = true;
  m.AxialForces.Append({-3000, 1200, "Fx 1"});
}

void BM_Calculate(benchmark::State& state) {
  BatchUi ui;
  Workspace ws(ui);
  SteppedShaft(ws.model, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    ws.model.ResultsValid = false;
    Calculate(ws);
    benchmark::DoNotOptimize(ws.results.Station(0).W);
  }
}
BENCHMARK(BM_Calculate)
    ->ArgNames({"supports code", "segments"})
    ->Args({2, 1000})
    ->Args({2, 10000})
    ->Args({4, 10000})
    ->Args({6, 1000})
    ->Args({6, 10000})
    ->Unit(benchmark::kMillisecond);

// The stepped shaft with 20 attached discs, both critical-speed estimates
// and 100 dynamic passes.
void BM_CalculateVibrations(benchmark::State& state) {
  BatchUi ui;
  Workspace ws(ui);
  TShaftModel& m = ws.model;
  SteppedShaft(m, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  m.Settings.Buckling = false;
  m.Settings.BendingVibrations = true;
  m.Settings.Dunkerley = true;
  m.Settings.DynamicDeflection = true;
  m.Settings.DynamicPasses = 100;
  m.Settings.Damping = 0.15L;
  m.Drive.Speed = 20;
  for (int k = 1; k <= 20; ++k) test::AddDisc(m, 50.0L * k + 25, 120, 40, 20);
  for (auto _ : state) {
    ws.model.ResultsValid = false;
    Calculate(ws);
    benchmark::DoNotOptimize(ws.results.Station(0).WDyn);
  }
}
BENCHMARK(BM_CalculateVibrations)
    ->ArgNames({"supports code", "segments"})
    ->Args({2, 10000})
    ->Args({3, 10000})
    ->Args({4, 10000})
    ->Args({6, 10000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zod9
