/*
 * Runs a range of study variants on a pool of threads and hands the rows on in variant order on
 * the calling thread. Workers claim indices from a shared counter and park each result in a ring
 * of slots. The calling thread waits for the slot of the next row, passes that row to add and
 * frees the slot. All counters and slots are shared under one mutex, with one condition variable
 * signalling every change.
 */
#include "study/StudyRun.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zod9 {

TStudyRunResult RunStudyVariants(const TStudyPlan& plan, const TShaftModel& base,
                                 const TCalcInputs& inputs, int threads, TStudyFiles& files,
                                 const std::atomic<bool>& cancel,
                                 const std::function<void(const TStudyProgress&)>& progress) {
  // Covers the whole plan from variant 0, with each row appended to files.
  return RunStudyVariants(
      plan, base, inputs, threads, 0, plan.variantCount,
      [&files](const TVariantRow& row) { files.Add(row); }, cancel, progress);
}

TStudyRunResult RunStudyVariants(const TStudyPlan& plan, const TShaftModel& base,
                                 const TCalcInputs& inputs, int threads, long long first,
                                 long long count,
                                 const std::function<void(const TVariantRow&)>& add,
                                 const std::atomic<bool>& cancel,
                                 const std::function<void(const TStudyProgress&)>& progress) {
  const long long total = count;
  threads = std::max(1, threads);
  // Rows calculated ahead of the one written next: enough to keep every
  // thread busy while a slow variant holds up the order.
  const long long window = 16LL * threads + 16;
  // Slot index % window holds variant index. A worker only takes an index below written + window,
  // so a slot is always empty when its variant lands there. With 4 threads the window is 80.
  std::vector<std::optional<TVariantRow>> slots(static_cast<size_t>(window));
  std::mutex mutex;
  std::condition_variable changed;
  long long next = 0;     // the next variant to hand out
  long long written = 0;  // rows written so far
  int running = threads;

  const auto worker = [&] {
    auto scratch = std::make_unique<TVariantScratch>();
    for (;;) {
      long long index = 0;
      {
        std::unique_lock lock(mutex);
        // Waits while the next index would run a full window ahead of the written rows.
        changed.wait(lock, [&] { return cancel || next >= total || next < written + window; });
        if (cancel || next >= total) break;
        index = next++;
      }
      // The calculation runs outside the lock; first shifts the local index into the plan's
      // numbering.
      TVariantRow row = CalculateVariant(plan, base, inputs, first + index,
                                         VariantValues(plan, first + index), *scratch);
      {
        std::lock_guard lock(mutex);
        slots[static_cast<size_t>(index % window)] = std::move(row);
      }
      changed.notify_all();
    }
    // running lets the writer stop waiting for a row that no worker will produce.
    std::lock_guard lock(mutex);
    --running;
    changed.notify_all();
  };

  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(worker);

  TStudyRunResult result;
  for (;;) {
    std::optional<TVariantRow> row;
    {
      std::unique_lock lock(mutex);
      const auto ready = [&] { return slots[static_cast<size_t>(written % window)].has_value(); };
      changed.wait(lock, [&] { return written >= total || ready() || running == 0; });
      // Ends when every row is written or, after a cancel, when the workers have stopped and the
      // next row never came. Rows finished beyond such a gap are dropped, so done is always a
      // prefix.
      if (written >= total || !ready()) break;
      row = std::move(slots[static_cast<size_t>(written % window)]);
      slots[static_cast<size_t>(written % window)].reset();
    }
    // Written outside the lock: the threads go on meanwhile.
    add(*row);
    // Every status other than ok is counted here, including range and stopped.
    if (row->status != "ok") ++result.fatal;
    {
      std::lock_guard lock(mutex);
      ++written;
    }
    changed.notify_all();
    if (progress) progress({written, total});
  }
  // Cancelled: the threads finish the variants under way and stop.
  changed.notify_all();
  for (std::thread& t : pool) t.join();
  result.done = written;
  result.complete = written == total;
  return result;
}

}  // namespace zod9
