#pragma once

#include <boost/noncopyable.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <cstddef>

namespace Tessark
{
// Bounds how many units of a resource are in use at once. Waiting threads are served in no
// particular order, so a request for many units can be overtaken by later requests for few.
// Thread-safe. It must outlive its lockers and the threads that wait in it.
class Semaphore : private boost::noncopyable
{
public:
  // Holds units for its lifetime; the constructor waits for them.
  class Locker : private boost::noncopyable
  {
  public:
    Locker(Semaphore& that, size_t resourceCount);
    ~Locker();

  private:
    Semaphore& that_;
    const size_t resourceCount_;
  };

  explicit Semaphore(size_t availableResources);

  // A snapshot: the count may have changed by the time the caller reads it.
  size_t GetAvailableResourcesCount() const;

  // Waits without limit, also when that many units can never be free.
  void Acquire(size_t resourceCount);

  // Takes all the units or none, without waiting.
  bool TryAcquire(size_t resourceCount);

  // Unchecked: units that were never taken raise the count above its initial value.
  void Release(size_t resourceCount);

private:
  size_t availableResources_;
  mutable boost::mutex mutex_;  // Guards availableResources_.
  boost::condition_variable condition_;
};
}  // namespace Tessark
