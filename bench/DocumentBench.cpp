// The calculation document of the gearbox example as "/HTML" writes it:
// the report taken apart, the drawings and diagrams as SVG, the page as
// HTML text. Run from a Release build (see CalculateBench.cpp).

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "document/CalculationDocument.h"
#include "document/HtmlDocument.h"
#include "platform/BatchUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/ReportInputs.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

std::string HtmlOf(Workspace& ws) {
  const TReportChannel channel = ws;
  const TDrawingJob drawings = ws;
  const TCalculationReportInput report = CalculationReportInput(ws);
  const std::string shown = "gearbox_input_shaft.ax9";
  const TCalculationDocument doc = BuildCalculationDocument({channel, report, drawings, shown});
  std::ostringstream out;
  WriteHtmlDocument(out, doc);
  return out.str();
}

// calculate: each document from a fresh calculation, as the command line
// makes it; otherwise from the results at hand, as the window would.
void BM_HtmlDocumentGearbox(benchmark::State& state) {
  const bool calculate = state.range(0) != 0;
  state.SetLabel(calculate ? "with the calculation" : "document only");
  BatchUi ui;
  Workspace ws(ui);
  ws.settings.DbfDir = ZOD9_BUILT_DATA_DIR;
  ws.shell.cadBatchMode = true;
  if (!ReadDataFile(ws, std::string(ZOD9_BUILT_DATA_DIR) + "examples/gearbox_input_shaft.ax9") ||
      !ResultsForOutput(ws)) {
    state.SkipWithError("the example could not be calculated");
    return;
  }
  for (auto _ : state) {
    if (calculate) {
      ws.model.ResultsValid = false;
      if (!ResultsForOutput(ws)) state.SkipWithError("the calculation failed");
    }
    const std::string html = HtmlOf(ws);
    benchmark::DoNotOptimize(html.data());
  }
}
BENCHMARK(BM_HtmlDocumentGearbox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zod9
