#pragma once
// Running the variants of a grid or random study on several threads: each
// thread takes the next variant and calculates it from the one base model
// and inputs; the rows are handed on in variant order through a window of
// bounded size, so that the files are the same for any number of threads
// and memory does not grow with the number of variants.

#include <atomic>
#include <functional>

#include "study/StudyFiles.h"
#include "study/StudyVariants.h"

namespace zod9 {

struct TStudyProgress {
  long long done = 0;
  long long total = 0;
};

struct TStudyRunResult {
  long long done = 0;     // rows written, the first variants in order
  bool complete = false;  // every variant was written
  long long fatal = 0;    // rows whose calculation was fatal or stopped
};

// Runs the variants of plan into files (opened by the caller). cancel,
// when set, stops the run after the variants under way; progress is
// called on the calling thread after rows are written.
TStudyRunResult RunStudyVariants(const TStudyPlan& plan, const TShaftModel& base,
                                 const TCalcInputs& inputs, int threads, TStudyFiles& files,
                                 const std::atomic<bool>& cancel,
                                 const std::function<void(const TStudyProgress&)>& progress);
// Variants first .. first + count - 1 (from 0) with each row handed to
// add, in variant order, on the calling thread; done counts from first.
TStudyRunResult RunStudyVariants(const TStudyPlan& plan, const TShaftModel& base,
                                 const TCalcInputs& inputs, int threads, long long first,
                                 long long count,
                                 const std::function<void(const TVariantRow&)>& add,
                                 const std::atomic<bool>& cancel,
                                 const std::function<void(const TStudyProgress&)>& progress);

}  // namespace zod9
