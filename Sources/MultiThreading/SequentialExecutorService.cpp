#include "Sources/MultiThreading/SequentialExecutorService.h"

#include "Sources/MultiThreading/Internals/TakeOwnership.h"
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
  const std::unique_ptr<ICallable> owned = Internals::TakeOwnership(callable);

  Mutex::ScopedLock lock(mutex_);
  if (!working_)
  {
    throw TessarkException(ErrorCode_InternalError);
  }
  return new Future(Internals::TakeOwnership(owned->Call()));
}

void SequentialExecutorService::Submit(IRunnable* runnable)
{
  const std::unique_ptr<IRunnable> owned = Internals::TakeOwnership(runnable);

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
