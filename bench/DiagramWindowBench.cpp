// The drawing window with a result diagram of 10000 stations: one repaint
// of the screen, and Print All of the sixteen pages into a PDF file (one
// calculation for all of them). Run from a Release build (see
// CalculateBench.cpp); the window runs on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <cstdlib>
#include <filesystem>

#include "BenchApplication.h"
#include "app/DrawingWindow.h"
#include "app/PrintAllDialog.h"
#include "cad/CadState.h"
#include "cad/ResultDiagrams.h"
#include "calc/ShaftFixtures.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {
namespace {

QApplication& Application() {
  return bench::OffscreenApplication();
}

struct TWindow {
  TWindow() {
    ws.settings.DrawingAreaWidth = 1023;
    ws.settings.DrawingAreaHeight = 767;
    test::SteppedShaftOnSupports(ws.model, 2, 10000);
    Calculate(ws);
    drawing.resize(1024, 768);
  }
  QApplication& app = Application();  // before the first widget
  ScriptedUi ui;
  Workspace ws{ui};
  TFkorvgra drawing{ws};
};

void BM_DiagramRepaint(benchmark::State& state) {
  TWindow w;
  DrawDiagramPage(w.ws, cdScreen, 3, 2);
  QImage image(1024, 768, QImage::Format_RGB32);
  for (auto _ : state) {
    w.drawing.render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_DiagramRepaint)->Unit(benchmark::kMillisecond);

void BM_PrintAllSixteenPages(benchmark::State& state) {
  TWindow w;
  const std::string file =
      (std::filesystem::temp_directory_path() / "zod9-bench-print-all.pdf").string();
  TPrintAllTicks ticks{};
  ticks.fill(true);
  for (auto _ : state) {
    w.ws.model.ResultsValid = false;  // each run calculates once
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file));
    benchmark::DoNotOptimize(PrintAllOnPrinter(w.ws, w.drawing, printer, ticks));
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_PrintAllSixteenPages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zod9
