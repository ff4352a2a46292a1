// From a committed edit of the gearbox example to the redrawn shaft drawing
// and the updated results dock, as the window follows an edit: a section's
// diameter changes (between two values), the live calculation runs on its
// worker thread, the window takes the run over, summarises it into the
// dock, draws the result view and repaints drawing and dock. Reports the
// median of the iterations (counter median_ms). Run from a Release build
// (see CalculateBench.cpp); the window runs on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchApplication.h"
#include "app/DrawingWindow.h"
#include "app/LiveCalculation.h"
#include "app/MainWindow.h"
#include "app/ModelEditor.h"
#include "app/ResultsDock.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/MainCommands.h"
#include "shell/Workspace.h"
#include "shell/editor/ResultSummary.h"

namespace zod9 {
namespace {

// The gearbox example with the built catalogues, drawn on a 1024 x 768 area.
bool ReadGearbox(Workspace& ws, benchmark::State& state) {
  ws.settings.DbfDir = ZOD9_BUILT_DATA_DIR;
  ws.settings.DrawingAreaWidth = 1023;
  ws.settings.DrawingAreaHeight = 767;
  if (ReadDataFile(ws, std::string(ZOD9_BUILT_DATA_DIR) + "examples/gearbox_input_shaft.ax9"))
    return true;
  state.SkipWithError("the example could not be read");
  return false;
}

void BM_LiveEditGearbox(benchmark::State& state) {
  QApplication& app = bench::OffscreenApplication();
  ScriptedUi ui;
  Workspace ws(ui);
  if (!ReadGearbox(ws, state)) return;
  TFkorvgra drawing(ws);
  drawing.resize(1024, 768);
  TResultsDock dock;
  dock.resize(330, 700);
  dock.show();
  TLiveCalculation live;
  std::shared_ptr<TCalculation> finished;
  QObject::connect(
      &live, &TLiveCalculation::Finished,
      [&finished](int, std::shared_ptr<TCalculation> run) { finished = std::move(run); });
  QImage screen(1024, 768, QImage::Format_RGB32);
  QImage dockImage(dock.size(), QImage::Format_RGB32);

  // The second section, a cylinder, between its diameter and 2 mm more.
  const int section = std::min(2, static_cast<int>(ws.model.SectionCount));
  const Real diameters[] = {ws.model.Section(section).De0, ws.model.Section(section).De0 + 2};
  std::vector<double> times;
  int k = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const Real d = diameters[++k % 2];
    ws.model.Section(section).De0 = d;
    ws.model.Section(section).Den = d;
    ws.model.ResultsValid = false;
    finished.reset();
    live.Request(ws);
    while (!finished) app.processEvents(QEventLoop::WaitForMoreEvents);
    const TResultSummary summary = SummariseResults(*finished, ws.settings);
    TakeCalculation(ws, std::move(*finished));
    dock.ShowSummary(summary);
    DrawResultView(ws);
    drawing.render(&screen);
    dock.render(&dockImage);
    benchmark::DoNotOptimize(screen.bits());
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    times.push_back(took.count());
  }
  bench::ReportMedian(state, std::move(times));
}
BENCHMARK(BM_LiveEditGearbox)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same through the window as the user meets it: the main window with its
// model editor, results dock and live calculation; an edit committed
// through the editor's undoable path (as the property editor commits a
// field) until the dock shows the new results, then drawing and dock painted.
void BM_LiveEditThroughTheEditor(benchmark::State& state) {
  QApplication& app = bench::OffscreenApplication();
  ScriptedUi ui;
  Workspace ws(ui);
  if (!ReadGearbox(ws, state)) return;
  auto* drawing = new TFkorvgra(ws);
  Thh window(ws, drawing, [drawing] { drawing->Replay(); });
  auto* editor = new TModelEditor(ws, window, *drawing);
  window.SetModelEditor(editor);
  auto* dock = new TResultsDock(&window);
  window.addDockWidget(Qt::RightDockWidgetArea, dock);
  editor->AttachResults(new TLiveCalculation(&window), dock);
  window.resize(1366, 740);
  window.show();
  editor->StartHistory();
  while (dock->Calculating()) app.processEvents(QEventLoop::WaitForMoreEvents);
  QImage screen(window.size(), QImage::Format_RGB32);

  const int section = std::min(2, static_cast<int>(ws.model.SectionCount));
  const Real diameters[] = {ws.model.Section(section).De0, ws.model.Section(section).De0 + 2};
  std::vector<double> times;
  int k = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const Real d = diameters[++k % 2];
    editor->RunEdit("De0", [&ws, section, d] {
      ws.model.Section(section).De0 = d;
      ws.model.Section(section).Den = d;
      return true;
    });
    while (dock->Calculating()) app.processEvents(QEventLoop::WaitForMoreEvents);
    window.render(&screen);
    benchmark::DoNotOptimize(screen.bits());
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    times.push_back(took.count());
  }
  bench::ReportMedian(state, std::move(times));
}
BENCHMARK(BM_LiveEditThroughTheEditor)->Unit(benchmark::kMillisecond)->MinTime(3);

// The part of it on the window's thread that is no drawing: the summary,
// with its finite-element solve of the first critical speed.
void BM_LiveSummaryGearbox(benchmark::State& state) {
  ScriptedUi ui;
  Workspace ws(ui);
  if (!ReadGearbox(ws, state)) return;
  const TCalculation run = Calculate(ws.model, CalcInputs(ws));
  for (auto _ : state) benchmark::DoNotOptimize(SummariseResults(run, ws.settings).rows.size());
}
BENCHMARK(BM_LiveSummaryGearbox)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zod9
