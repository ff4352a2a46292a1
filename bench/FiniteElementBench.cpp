// The finite-element natural frequencies of a large shaft: 100 sections
// (steps and cones) with 50 discs, mesh refined until f1 is converged.
// Run from a Release build (see CalculateBench.cpp); it should stay below
// 50 ms.

#include <benchmark/benchmark.h>

#include "calc/FiniteElementModes.h"
#include "model/ShaftModel.h"

namespace zod9 {
namespace {

void LargeShaft(TShaftModel& m) {
  m.SectionCount = kMaxSections;
  for (int i = 1; i <= kMaxSections; ++i) {
    const Real d = 40 + 20 * ((i * 7) % 5);
    // Every third section a cone to the next diameter.
    const Real dn = i % 3 == 0 ? 40 + 20 * (((i + 1) * 7) % 5) : d;
    m.Sections[i] = {20.0L * (i - 1), d, dn, 10, 10};
  }
  m.TotalLength = 2000;
  SetEndMarker(m);
  m.Supports.Kind = 2;
  m.Supports.xA = 50;
  m.Supports.xB = 1950;
  for (int k = 1; k <= 50; ++k) {
    TAddedMass disc;
    disc.x = 40.0L * k - 15;
    disc.m = 2 + k % 4;
    disc.J = disc.m * 0.01L;
    m.AddedMasses.Append(disc);
  }
}

void BM_FiniteElementModes(benchmark::State& state) {
  TShaftModel m;
  LargeShaft(m);
  for (auto _ : state) {
    const TFiniteElementModes fe = SolveFiniteElementModes(m);
    benchmark::DoNotOptimize(fe.bending.data());
  }
}
BENCHMARK(BM_FiniteElementModes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zod9
