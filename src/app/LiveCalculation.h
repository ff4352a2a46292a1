#pragma once
// The calculation that follows the user's edits: each request calculates a
// copy of the model on one worker thread, so the window never waits for a
// run. A newer request supersedes the older ones: at most one run goes on
// and at most one waits (the newest); what a superseded request would have
// produced is dropped, and only the newest request's run is reported.

#include <QObject>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "calc/Calculate.h"

namespace zod9 {

struct Workspace;

class TLiveCalculation : public QObject {
  Q_OBJECT

 public:
  explicit TLiveCalculation(QObject* parent = nullptr);
  // Waits for the run that goes on (if any) to end; a waiting one is dropped
  // and nothing is reported any more.
  ~TLiveCalculation() override;

  // Calculates the workspace's model as it is now, with the inputs it
  // needs read now. The request's generation, increasing from 1.
  int Request(const Workspace& ws);
  int Request(const TShaftModel& model, const TCalcInputs& inputs);

  // The generation of the newest request (0 before the first).
  int Latest() const { return latest_; }
  // True from a request until its run was reported (a newer request counts
  // as the same pending work).
  bool Pending() const { return reported_ != latest_; }

 signals:
  // On the thread the object lives in, for the newest request only.
  void Finished(int generation, std::shared_ptr<zod9::TCalculation> run);

 private:
  struct TJob {
    int generation = 0;
    std::unique_ptr<TShaftModel> model;
    TCalcInputs inputs;
  };
  void Work();
  void Deliver(int generation, std::shared_ptr<TCalculation> run);

  // Touched on the object's own thread only.
  int latest_ = 0;
  int reported_ = 0;

  // Shared with the worker.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::unique_ptr<TJob> waiting_;
  int newest_ = 0;  // latest_ as the worker sees it
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace zod9
