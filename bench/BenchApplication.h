#pragma once
// What the window benchmarks share: one application object on Qt's
// offscreen platform, and the median of the times an iteration took.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zod9::bench {

inline QApplication& OffscreenApplication() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "zod9_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

// The counter median_ms of the iterations' times in milliseconds.
inline void ReportMedian(benchmark::State& state, std::vector<double> times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
}

}  // namespace zod9::bench
