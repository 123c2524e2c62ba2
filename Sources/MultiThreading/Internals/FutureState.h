#pragma once

#include "Sources/IDynamicObject.h"
#include "Sources/TessarkException.h"

#include <boost/noncopyable.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <memory>

namespace Tessark::Internals
{
// Carries the outcome of one callable from its worker to its future. Thread-safe.
class FutureState : private boost::noncopyable
{
public:
  // These two have no effect after Cancel, and raise BadSequenceOfCalls when there already is an
  // outcome. AcquireResult takes ownership in every case, and raises NullPointer for null.
  void AcquireResult(IDynamicObject* result);
  void SetError(const TessarkException& error);

  // Has no effect when there already is an outcome.
  void Cancel();

  // Waits for the outcome, then hands over the result or raises the error; later calls raise
  // BadSequenceOfCalls. After Cancel, every call raises CanceledJob.
  IDynamicObject* ReleaseResult();

private:
  enum State
  {
    State_Pending,
    State_Success,
    State_Failed,
    State_Canceled
  };

  // These two need mutex_ to be held.
  bool IsOutcomeWanted() const;
  void Complete(State state);

  boost::mutex mutex_;  // Guards state_, result_ and error_.
  boost::condition_variable completed_;
  State state_ = State_Pending;
  std::unique_ptr<IDynamicObject> result_;
  std::unique_ptr<TessarkException> error_;
};
}  // namespace Tessark::Internals
