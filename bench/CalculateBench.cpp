// Whole calculations of typical shafts. Run from a Release build:
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOD9_BENCH=ON -DZOD9_TESTS=OFF
//   cmake --build build-bench && build-bench/bench/zod9_bench

#include <benchmark/benchmark.h>

#include "calc/Calculate.h"
#include "platform/BatchUi.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

// A stepped shaft 1200 mm long with forces, a line load, a moment and an axial force.
void SteppedShaft(TShaftModel& m, int kind, int segments) {
  m.SectionCount = 3;
  m.TotalLength = 1200;
  m.Sections[1] = {0, 50, 50, 0, 0, 2};
  m.Sections[2] = {300, 50, 40, 10, 10, 2};
  m.Sections[3] = {800, 40, 40, 0, 0, 0.5L};
  SetEndMarker(m);
  m.Settings.SegmentCount = segments;
  m.Settings.StressMode = 1;
  m.Settings.BendingVibrations = false;
  m.Settings.Buckling = true;
  m.Supports.Kind = static_cast<Code>(kind);
  m.Supports.xA = 0;
  m.Supports.xB = 1200;
  m.Supports.xC = 400;
  m.Supports.xD = 800;
  m.Supports.xE = 1000;
  m.PointForces.Append({2000, 200, 30, "F 1"});
  m.PointForces.Append({-1500, 650, 100, "F 2"});
  m.LineLoads.Append({1.5L, 500, 1100, 200, "q 1"});
  m.BendingMoments.Append({4e4L, 900, 45, "M 1"});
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
  for (int k = 1; k <= 20; ++k) {
    TAddedMass disc;
    disc.De = 120;
    disc.Di = 40;
    disc.b = 20;
    disc.x = 50.0L * k + 25;
    disc.Name = "Disque";
    m.AddedMasses.Append(disc);
  }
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
