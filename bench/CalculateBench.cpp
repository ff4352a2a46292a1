// Whole calculations of typical shafts. Run from a Release build:
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOD9_BENCH=ON -DZOD9_TESTS=OFF
//   cmake --build build-bench && build-bench/bench/zod9_bench

#include <benchmark/benchmark.h>

#include <filesystem>

#include "calc/ShaftFixtures.h"
#include "model/DataFileWriter.h"
#include "platform/BatchUi.h"
#include "shell/Calculation.h"
#include "shell/CommandLine.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "support/TempDir.h"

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

// The whole unattended report ("/I") of a five-support line shaft with 20
// discs: critical speeds (Kull and Dunkerley), torsional vibrations and the
// dynamic deflection with 100 passes, at 10000 segments. Each iteration
// reads the data file, calculates and writes the report.
void BM_BatchReportFiveSupports(benchmark::State& state) {
  test::TTempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Dir());
  {
    BatchUi ui;
    Workspace ws(ui);
    TShaftModel& m = ws.model;
    test::SteppedShaftOnSupports(m, 6, 10000);
    m.LineLoads[1].x1 = 0;  // a line shaft: the line load over its whole length
    m.LineLoads[1].x2 = 1200;
    m.Settings.BendingVibrations = true;
    m.Settings.Dunkerley = true;
    m.Settings.TorsionalVibrations = true;
    m.Settings.DynamicDeflection = true;
    m.Settings.DynamicPasses = 100;
    m.Settings.Damping = 0.15L;
    m.Drive.Speed = 20;
    for (int k = 1; k <= 20; ++k) test::AddDisc(m, 50.0L * k + 25, 120, 40, 20);
    WriteDataFile(ws, dir.File("line.ax9"));
  }
  for (auto _ : state) {
    BatchUi ui;
    Workspace ws(ui);
    ws.settings.TempDir = dir.Dir();
    ws.settings.DbfDir = ZOD9_BUILT_DATA_DIR;
    ws.messages.commandLine = {"line.ax9", "/I", "/NOGUI"};
    const int code = EvaluateCommandLine(ws, ParseCommandLine(ws.messages.commandLine)).exitCode;
    if (code != 0) state.SkipWithError("the report was not written");
    benchmark::DoNotOptimize(ws.results.FDunkerley);
  }
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_BatchReportFiveSupports)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zod9
