#include "Sources/MultiThreading/Internals/FutureState.h"

#include "Sources/TakeOwnership.h"

namespace Tessark::Internals
{
bool FutureState::IsOutcomeWanted() const
{
  switch (state_)
  {
    case State_Pending:
      return true;
    case State_Canceled:
      return false;
    case State_Success:
    case State_Failed:
      throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  throw TESSARK_INTERNAL_FAILURE(ErrorCode_InternalError);
}

void FutureState::Complete(State state)
{
  state_ = state;
  completed_.notify_all();
}

void FutureState::AcquireResult(IDynamicObject* result)
{
  std::unique_ptr<IDynamicObject> owned = TakeOwnership(result);

  boost::mutex::scoped_lock lock(mutex_);
  if (IsOutcomeWanted())
  {
    result_ = std::move(owned);
    Complete(State_Success);
  }
}

void FutureState::SetError(const TessarkException& error)
{
  boost::mutex::scoped_lock lock(mutex_);
  if (IsOutcomeWanted())
  {
    error_ = std::make_unique<TessarkException>(error);
    Complete(State_Failed);
  }
}

void FutureState::Cancel()
{
  boost::mutex::scoped_lock lock(mutex_);
  if (state_ == State_Pending)
  {
    Complete(State_Canceled);
  }
}

IDynamicObject* FutureState::ReleaseResult()
{
  boost::mutex::scoped_lock lock(mutex_);
  completed_.wait(lock, [this] { return state_ != State_Pending; });

  if (state_ == State_Canceled)
  {
    throw TessarkException(ErrorCode_CanceledJob);
  }
  if (const std::unique_ptr<TessarkException> error = std::move(error_))
  {
    throw TessarkException(*error);
  }
  if (!result_)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls,
                           "The result of the future has already been released");
  }
  return result_.release();
}
}  // namespace Tessark::Internals
