// Result diagrams at the largest station count: a page with its direction
// curve and the stacked page written as DXF, and the screen display list
// they leave. Run from a Release build (see CalculateBench.cpp).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "cad/CadState.h"
#include "cad/ResultDiagrams.h"
#include "calc/ShaftFixtures.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

struct TCalculated {
  TCalculated() {
    test::SteppedShaftOnSupports(ws.model, 2, 10000);
    Calculate(ws);
  }
  ScriptedUi ui;
  Workspace ws{ui};
};

// plane 3: the resultant with its direction curve; 4: the stacked page.
void BM_DiagramPageDxf(benchmark::State& state) {
  TCalculated c;
  // Unattended, the page goes to the data file's name without a dialog.
  const std::string file =
      (std::filesystem::temp_directory_path() / "zod9-bench-diagram.dxf").string();
  c.ws.shell.cadBatchMode = true;
  c.ws.shell.currentFileName = file;
  for (auto _ : state) {
    if (state.range(0) == 4) {
      DrawDiagramPageAllPlanes(c.ws, cdDxf, 2);
    } else {
      DrawDiagramPage(c.ws, cdDxf, static_cast<int>(state.range(0)), 2);
    }
    if (c.ws.messages.AbortFlag) state.SkipWithError("the page was not written");
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_DiagramPageDxf)->ArgName("plane")->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_DiagramPageScreenList(benchmark::State& state) {
  TCalculated c;
  for (auto _ : state) {
    DrawDiagramPage(c.ws, cdScreen, 3, 2);
    benchmark::DoNotOptimize(c.ws.cad.window.list.Records().size());
  }
}
BENCHMARK(BM_DiagramPageScreenList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zod9
