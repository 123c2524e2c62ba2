/*
 * Runs submitted work at once on the calling thread, under a single mutex that also guards the
 * working flag. The result of a callable is wrapped in a future that is complete from the start.
 * Stop takes the same mutex, so it waits for work under way before it lowers the flag.
 */
#include "Sources/MultiThreading/SequentialExecutorService.h"

#include "Sources/TakeOwnership.h"
#include "Sources/TessarkException.h"

#include <memory>

namespace Tessark
{
class SequentialExecutorService::Future : public IFuture
{
public:
  explicit Future(std::unique_ptr<IDynamicObject> value) : value_(std::move(value)) {}

  IDynamicObject* ReleaseResult() override { return value_.release(); }

private:
  std::unique_ptr<IDynamicObject> value_;
};

bool SequentialExecutorService::IsWorking()
{
  Mutex::ScopedLock lock(mutex_);
  return working_;
}

IFuture* SequentialExecutorService::Submit(ICallable* callable)
{
  // Owned before the lock is taken, so the callable is freed even when it is refused, and its
  // destructor runs after the mutex is released.
  const std::unique_ptr<ICallable> owned = TakeOwnership(callable);

  Mutex::ScopedLock lock(mutex_);
  if (!working_)
  {
    throw TessarkException(ErrorCode_InternalError);
  }
  return new Future(TakeOwnership(owned->Call()));
}

void SequentialExecutorService::Submit(IRunnable* runnable)
{
  const std::unique_ptr<IRunnable> owned = TakeOwnership(runnable);

  Mutex::ScopedLock lock(mutex_);
  owned->Run();
}

void SequentialExecutorService::Stop()
{
  Mutex::ScopedLock lock(mutex_);
  if (!working_)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  working_ = false;
}
}  // namespace Tessark
