// The calculation document of the gearbox example as "/HTML" and "/PDF"
// write it: the report taken apart, the drawings and diagrams as SVG, the
// page as HTML text or laid out on A4 pages by Qt's PDF writer. Run from a
// Release build (see CalculateBench.cpp).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>
#include <sstream>
#include <string>

#include "app/PdfDocument.h"
#include "document/CalculationDocument.h"
#include "document/HtmlDocument.h"
#include "platform/BatchUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/ReportInputs.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

std::string DocumentOf(Workspace& ws, bool pdf) {
  const TReportChannel channel = ws;
  const TDrawingJob drawings = ws;
  const TCalculationReportInput report = CalculationReportInput(ws);
  const std::string shown = "gearbox_input_shaft.ax9";
  const TCalculationDocument doc = BuildCalculationDocument({channel, report, drawings, shown});
  std::ostringstream out;
  if (pdf) {
    WritePdfDocument(out, doc);
  } else {
    WriteHtmlDocument(out, doc);
  }
  return out.str();
}

// calculate: each document from a fresh calculation, as the command line
// makes it; otherwise from the results at hand, as the window would.
void DocumentGearbox(benchmark::State& state, bool pdf) {
  const bool calculate = state.range(0) != 0;
  state.SetLabel(calculate ? "with the calculation" : "document only");
  // The PDF is painted in an application without a window, as "/PDF" does.
  static std::unique_ptr<QGuiApplication> painting;
  if (pdf && !painting) painting = PaintingApplication();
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
    const std::string document = DocumentOf(ws, pdf);
    if (document.empty()) state.SkipWithError("no document");
    benchmark::DoNotOptimize(document.data());
  }
}

void BM_HtmlDocumentGearbox(benchmark::State& state) {
  DocumentGearbox(state, false);
}
BENCHMARK(BM_HtmlDocumentGearbox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PdfDocumentGearbox(benchmark::State& state) {
  DocumentGearbox(state, true);
}
BENCHMARK(BM_PdfDocumentGearbox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zod9
