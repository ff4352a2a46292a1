#include "app/LiveCalculation.h"

#include <QMetaObject>
#include <utility>

#include "shell/Calculation.h"
#include "shell/Workspace.h"

namespace zod9 {

TLiveCalculation::TLiveCalculation(QObject* parent) : QObject(parent) {
  worker_ = std::thread([this] { Work(); });
}

TLiveCalculation::~TLiveCalculation() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    waiting_.reset();
  }
  wake_.notify_one();
  worker_.join();
  // A run reported but not yet delivered is dropped with the object's
  // posted events.
}

int TLiveCalculation::Request(const Workspace& ws) {
  return Request(ws.model, CalcInputs(ws));
}

int TLiveCalculation::Request(const TShaftModel& model, const TCalcInputs& inputs) {
  auto job = std::make_unique<TJob>();
  job->generation = ++latest_;
  job->model = std::make_unique<TShaftModel>(model);
  job->inputs = inputs;
  {
    std::lock_guard lock(mutex_);
    // An older request that waits is superseded.
    waiting_ = std::move(job);
    newest_ = latest_;
  }
  wake_.notify_one();
  return latest_;
}

void TLiveCalculation::Work() {
  for (;;) {
    std::unique_ptr<TJob> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || waiting_; });
      if (stop_) return;
      job = std::move(waiting_);
    }
    auto run = std::make_shared<TCalculation>();
    Calculate(*job->model, job->inputs, *run);
    std::lock_guard lock(mutex_);
    if (stop_) return;
    // Superseded while it ran: the newer request's run reports.
    if (job->generation != newest_) continue;
    const int generation = job->generation;
    QMetaObject::invokeMethod(
        this, [this, generation, run]() mutable { Deliver(generation, std::move(run)); },
        Qt::QueuedConnection);
  }
}

void TLiveCalculation::Deliver(int generation, std::shared_ptr<TCalculation> run) {
  // A request made after the run was posted supersedes it too.
  if (generation != latest_) return;
  reported_ = generation;
  emit Finished(generation, std::move(run));
}

}  // namespace zod9
