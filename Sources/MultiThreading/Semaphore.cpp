/*
 * Counts free units under one mutex and lets threads sleep on a condition variable until enough
 * are free. Test and subtraction share one lock, so the unsigned count cannot wrap below zero. A
 * Locker gives back exactly what it took.
 */
#include "Sources/MultiThreading/Semaphore.h"

namespace Tessark
{
Semaphore::Locker::Locker(Semaphore& that, size_t resourceCount) :
  that_(that), resourceCount_(resourceCount)
{
  that_.Acquire(resourceCount_);
}

Semaphore::Locker::~Locker()
{
  that_.Release(resourceCount_);
}

Semaphore::Semaphore(size_t availableResources) : availableResources_(availableResources) {}

size_t Semaphore::GetAvailableResourcesCount() const
{
  boost::mutex::scoped_lock lock(mutex_);
  return availableResources_;
}

void Semaphore::Acquire(size_t resourceCount)
{
  boost::mutex::scoped_lock lock(mutex_);
  // Tested again after each wake-up: with 3 units free, a request for 2 proceeds and leaves 1,
  // while a request for 4 sleeps on.
  condition_.wait(lock, [&] { return availableResources_ >= resourceCount; });
  availableResources_ -= resourceCount;
}

bool Semaphore::TryAcquire(size_t resourceCount)
{
  boost::mutex::scoped_lock lock(mutex_);
  if (availableResources_ < resourceCount)
  {
    return false;
  }
  availableResources_ -= resourceCount;
  return true;
}

void Semaphore::Release(size_t resourceCount)
{
  boost::mutex::scoped_lock lock(mutex_);
  availableResources_ += resourceCount;

  // A single wake-up could go to a thread that needs more than is free, and be lost.
  condition_.notify_all();
}
}  // namespace Tessark
