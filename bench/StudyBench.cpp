// Design studies: one variant of the gearbox example as a study thread
// calculates it (a diameter changed, the calculation, the outputs read from
// the result document), and a grid of its variants on one and on two
// threads. Run from a Release build (see CalculateBench.cpp); the grid's
// rate is items_per_second.

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

#include "platform/BatchUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "study/StudyFiles.h"
#include "study/StudyRun.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

const char* const kGearboxStudy = R"({"base": "gearbox_input_shaft.ax9",
  "variables": [
    {"path": "model.sections[3].de0_mm", "linked": ["model.sections[3].den_mm"],
     "range": {"from": 44, "to": 56, "steps": 99}},
    {"path": "model.supports.x_b_mm", "range": {"from": 170, "to": 188, "steps": 99}}],
  "outputs": ["results.safety.din743.fatigue.s_min", "results.mass.shaft_mass_kg",
              "results.bearing_lives[1].l10_h", "results.finite_element_modes.bending[0].f_hz"]})";

// The same variables with outputs that need no eigenvalue solve of their own.
const char* const kGearboxStudyNoModes = R"({"base": "gearbox_input_shaft.ax9",
  "variables": [
    {"path": "model.sections[3].de0_mm", "linked": ["model.sections[3].den_mm"],
     "range": {"from": 44, "to": 56, "steps": 99}},
    {"path": "model.supports.x_b_mm", "range": {"from": 170, "to": 188, "steps": 99}}],
  "outputs": ["results.safety.din743.fatigue.s_min", "results.mass.shaft_mass_kg",
              "results.bearing_lives[1].l10_h"]})";

bool GearboxPlan(benchmark::State& state, Workspace& ws, TStudyPlan& plan,
                 const char* text = kGearboxStudy) {
  ws.settings.DbfDir = ZOD9_BUILT_DATA_DIR;
  if (!ReadDataFile(ws, std::string(ZOD9_BUILT_DATA_DIR) + "examples/gearbox_input_shaft.ax9")) {
    state.SkipWithError("the example could not be read");
    return false;
  }
  TStudy study;
  std::string why;
  if (!ParseStudy(text, "", study, why) ||
      !PrepareStudy(study, ws.model, CalcInputs(ws), plan, why)) {
    state.SkipWithError(why.c_str());
    return false;
  }
  return true;
}

// range(0) 1: the outputs include the first bending frequency.
void BM_StudyVariant(benchmark::State& state) {
  BatchUi ui;
  Workspace ws(ui);
  TStudyPlan plan;
  if (!GearboxPlan(state, ws, plan, state.range(0) ? kGearboxStudy : kGearboxStudyNoModes)) return;
  const TCalcInputs inputs = CalcInputs(ws);
  TVariantScratch scratch;
  long long i = 0;
  for (auto _ : state) {
    // A new diameter each time, as a study goes through its grid.
    const long long index = (i++ % 100) * 100;
    const TVariantRow row =
        CalculateVariant(plan, ws.model, inputs, index, VariantValues(plan, index), scratch);
    benchmark::DoNotOptimize(row.outputValues.data());
  }
}
BENCHMARK(BM_StudyVariant)
    ->ArgName("modes")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// The first range(1) variants of the 10 000 of the grid on range(0)
// threads, the files written as the study writes them.
void BM_StudyGrid(benchmark::State& state) {
  BatchUi ui;
  Workspace ws(ui);
  TStudyPlan plan;
  if (!GearboxPlan(state, ws, plan)) return;
  plan.variantCount = state.range(1);
  const TCalcInputs inputs = CalcInputs(ws);
  test::TTempDir dir;
  const std::atomic<bool> cancel{false};
  for (auto _ : state) {
    TStudyFiles files(dir.File("grid"), dir.Dir());
    std::string why;
    if (!files.Open(plan, "grid.json", why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    const TStudyRunResult run = RunStudyVariants(
        plan, ws.model, inputs, static_cast<int>(state.range(0)), files, cancel, nullptr);
    if (!files.Finish(run.complete, plan.variantCount, why)) state.SkipWithError(why.c_str());
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
BENCHMARK(BM_StudyGrid)
    ->ArgNames({"threads", "variants"})
    ->Args({1, 2000})
    ->Args({2, 2000})
    ->Args({1, 10000})
    ->Args({2, 10000})
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zod9
