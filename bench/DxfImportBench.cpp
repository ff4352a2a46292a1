// The shaft from a DXF contour: a 40-step shaft drawn as a full outline
// with a centre line, a fillet arc at every shoulder and a bore, read from
// the file's bytes into sections. Run from a Release build (see
// CalculateBench.cpp); it should stay below 100 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "cad/DxfContour.h"

namespace zod9 {
namespace {

std::string Pair(int code, const std::string& value) {
  std::string c = std::to_string(code);
  return std::string(3 - std::min<std::size_t>(3, c.size()), ' ') + c + "\r\n" + value + "\r\n";
}
std::string Num(double v) {
  return std::to_string(v);
}
std::string Line(double x1, double y1, double x2, double y2, const char* layer = "CONTOUR") {
  return Pair(0, "LINE") + Pair(8, layer) + Pair(10, Num(x1)) + Pair(20, Num(y1)) +
         Pair(11, Num(x2)) + Pair(21, Num(y2));
}
std::string Arc(double cx, double cy, double r, double a0, double a1) {
  return Pair(0, "ARC") + Pair(8, "CONTOUR") + Pair(10, Num(cx)) + Pair(20, Num(cy)) +
         Pair(40, Num(r)) + Pair(50, Num(a0)) + Pair(51, Num(a1));
}

// Steps of 25 mm alternating up and down between D40 and D60, R1 fillets
// on the smaller side of every shoulder, a D20 bore through.
std::string FortyStepShaft() {
  constexpr int kSteps = 40;
  constexpr double kLength = 25;
  std::string body = Line(-5, 0, kSteps * kLength + 5, 0, "AXE");
  for (int i = 0; i < kSteps; ++i) {
    const double x0 = i * kLength, x1 = x0 + kLength;
    const double r = i % 2 == 0 ? 20 : 30;
    const bool smaller = r == 20;
    const double left = x0 + (i > 0 && smaller ? 1 : 0);
    const double right = x1 - (i + 1 < kSteps && smaller ? 1 : 0);
    for (int sign : {1, -1}) {
      body += Line(left, sign * r, right, sign * r);
      body += Line(x0, sign * 10, x1, sign * 10);
    }
    if (smaller && i + 1 < kSteps) {
      body += Arc(right, r + 1, 1, 270, 0) + Arc(right, -r - 1, 1, 0, 90);
    }
    if (smaller && i > 0) {
      body += Arc(left, r + 1, 1, 180, 270) + Arc(left, -r - 1, 1, 90, 180);
    }
    const double face = i == 0 ? r : 30;
    body += Line(x0, -face, x0, face);
  }
  body += Line(kSteps * kLength, -30, kSteps * kLength, 30);
  const std::string tables = Pair(0, "SECTION") + Pair(2, "TABLES") + Pair(0, "TABLE") +
                             Pair(2, "LAYER") + Pair(0, "LAYER") + Pair(2, "AXE") + Pair(70, "0") +
                             Pair(62, "1") + Pair(6, "CENTER") + Pair(0, "ENDTAB") +
                             Pair(0, "ENDSEC");
  return tables + Pair(0, "SECTION") + Pair(2, "ENTITIES") + body + Pair(0, "ENDSEC") +
         Pair(0, "EOF");
}

void BM_DxfImport40Steps(benchmark::State& state) {
  const std::string dxf = FortyStepShaft();
  const TDxfContour check = ParseDxfContour(dxf);
  if (!check.ok || check.sections.size() != 40) {
    state.SkipWithError("the 40-step drawing is not read as 40 sections");
    return;
  }
  for (auto _ : state) {
    const TDxfContour c = ParseDxfContour(dxf);
    benchmark::DoNotOptimize(c.sections.data());
  }
  state.SetLabel(std::to_string(dxf.size()) + " bytes");
}
BENCHMARK(BM_DxfImport40Steps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zod9
