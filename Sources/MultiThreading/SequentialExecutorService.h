#pragma once

#include "Sources/MultiThreading/IExecutorService.h"
#include "Sources/MultiThreading/Mutex.h"

namespace Tessark
{
// An executor without threads: Submit does the work itself, and raises whatever the work raises.
// Submissions from several threads take turns, so work that submits to its own executor waits for
// ever.
class SequentialExecutorService : public IExecutorService
{
public:
  bool IsWorking();

  // Raises InternalError after Stop. The future answers null once its result has been released.
  IFuture* Submit(ICallable* callable) override;

  // Works after Stop too.
  void Submit(IRunnable* runnable) override;

  // Raises BadSequenceOfCalls the second time.
  void Stop() override;

private:
  class Future;

  Mutex mutex_;  // Guards working_, and is held while work runs.
  bool working_ = true;
};
}  // namespace Tessark
