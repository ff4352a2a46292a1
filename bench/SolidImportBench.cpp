// The shaft from a STEP solid: the 40-step shaft of the DXF benchmark
// (steps of 25 mm between D40 and D60, R1 fillets on the smaller side of
// every shoulder, a D20 bore through) turned into a solid with the CAD
// kernel, written once, then read into sections. Run from a Release build
// (see CalculateBench.cpp); it should stay below 2 s.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cad/SolidProfile.h"
#include "cad/occt/SolidFixtures.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

TopoDS_Shape FortyStepSolid() {
  constexpr int kSteps = 40;
  constexpr double kLength = 25;
  test::TSolidProfileDrawing p(0, 10);
  p.LineTo(0, 20);
  for (int i = 0; i < kSteps; ++i) {
    const double x0 = i * kLength, x1 = x0 + kLength;
    const bool smaller = i % 2 == 0;
    if (!smaller) {
      p.LineTo(x1, 30);
      if (i + 1 < kSteps) p.LineTo(x1, 21).ArcTo(x1 + 1, 20, x1 + 1, 21);
      continue;
    }
    if (i + 1 < kSteps) {
      p.LineTo(x1 - 1, 20).ArcTo(x1, 21, x1 - 1, 21).LineTo(x1, 30);
    } else {
      p.LineTo(x1, 20);
    }
  }
  p.LineTo(kSteps * kLength, 10);
  return p.Turned();
}

void BM_StepImport40Steps(benchmark::State& state) {
  const test::TTempDir dir;
  const std::string path = dir.File("forty.stp");
  if (!test::WriteStep(FortyStepSolid(), path)) {
    state.SkipWithError("the 40-step solid could not be written");
    return;
  }
  const TSolidProfile check = ReadSolidProfile(path);
  if (!check.contour.ok || check.contour.sections.size() != 40) {
    state.SkipWithError(("the 40-step solid is not read as 40 sections: " +
                         std::to_string(check.contour.sections.size()) + " " +
                         check.contour.refusal)
                            .c_str());
    return;
  }
  for (auto _ : state) {
    const TSolidProfile p = ReadSolidProfile(path);
    benchmark::DoNotOptimize(p.contour.sections.data());
  }
  state.SetLabel(std::to_string(std::filesystem::file_size(path)) + " bytes");
}
BENCHMARK(BM_StepImport40Steps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zod9
