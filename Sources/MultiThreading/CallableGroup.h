#pragma once

#include "Sources/MultiThreading/IExecutorService.h"

#include <boost/noncopyable.hpp>

#include <list>
#include <memory>

namespace Tessark
{
// Collects callables, then feeds them to an executor a few at a time while a single iterator hands
// back their results in the order of submission. For one thread at a time.
class CallableGroup : private boost::noncopyable
{
public:
  // Must not outlive its group.
  class Iterator : private boost::noncopyable
  {
  public:
    // Starts the work. Raises BadSequenceOfCalls when the group has had an iterator before.
    explicit Iterator(CallableGroup& that);

    bool HasNext() const;

    // Waits for the next result, which the caller owns, or raises the error of its callable. When
    // the executor raises on being given a further callable, that error comes in place of the
    // result. Iteration can go on after either. Raises BadSequenceOfCalls past the end.
    IDynamicObject* Next();

  private:
    CallableGroup& that_;
  };

  // At most `windowSize` callables are ahead of the iterator; 0 means no limit. Raises NullPointer
  // for an empty executor.
  CallableGroup(std::shared_ptr<IExecutorService> executor, unsigned int windowSize);

  // Takes ownership. Raises NullPointer for null, and BadSequenceOfCalls once there is an iterator.
  void Submit(ICallable* callable);

private:
  void FillWindow();
  std::unique_ptr<IDynamicObject> TakeOldestResult();

  const std::shared_ptr<IExecutorService> executor_;
  const unsigned int windowSize_;
  std::list<std::unique_ptr<ICallable>> pending_;
  std::list<std::unique_ptr<IFuture>> futures_;
  bool hasIterator_ = false;
};
}  // namespace Tessark
