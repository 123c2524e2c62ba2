#include "Sources/MultiThreading/CallableGroup.h"

#include "Sources/TakeOwnership.h"
#include "Sources/TessarkException.h"

#include <exception>

namespace Tessark
{
CallableGroup::CallableGroup(std::shared_ptr<IExecutorService> executor, unsigned int windowSize) :
  executor_(RequireNonNull(std::move(executor))), windowSize_(windowSize)
{
}

void CallableGroup::Submit(ICallable* callable)
{
  std::unique_ptr<ICallable> owned = TakeOwnership(callable);
  if (hasIterator_)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  pending_.push_back(std::move(owned));
}

void CallableGroup::FillWindow()
{
  while (!pending_.empty() && (windowSize_ == 0 || futures_.size() < windowSize_))
  {
    std::unique_ptr<ICallable> callable = std::move(pending_.front());
    pending_.pop_front();
    futures_.push_back(std::unique_ptr<IFuture>(executor_->Submit(callable.release())));
  }
}

std::unique_ptr<IDynamicObject> CallableGroup::TakeOldestResult()
{
  const std::unique_ptr<IFuture> future = std::move(futures_.front());
  futures_.pop_front();
  return std::unique_ptr<IDynamicObject>(future->ReleaseResult());
}

CallableGroup::Iterator::Iterator(CallableGroup& that) : that_(that)
{
  if (that_.hasIterator_)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  that_.hasIterator_ = true;
  that_.FillWindow();
}

bool CallableGroup::Iterator::HasNext() const
{
  return !that_.futures_.empty() || !that_.pending_.empty();
}

IDynamicObject* CallableGroup::Iterator::Next()
{
  if (!HasNext())
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }

  // An executor that raised may have left the window empty.
  if (that_.futures_.empty())
  {
    that_.FillWindow();
  }

  std::unique_ptr<IDynamicObject> result;
  std::exception_ptr firstFailure;
  try
  {
    result = that_.TakeOldestResult();
  }
  catch (...)
  {
    firstFailure = std::current_exception();
  }

  try
  {
    that_.FillWindow();
  }
  catch (...)
  {
    if (!firstFailure)
    {
      throw;
    }
  }

  if (firstFailure)
  {
    std::rethrow_exception(firstFailure);
  }
  return result.release();
}
}  // namespace Tessark
