#pragma once

#include "Sources/IDynamicObject.h"

#include <boost/noncopyable.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <cstddef>
#include <list>
#include <memory>

namespace Tessark
{
// A queue of owned items whose producers never wait: when it is full, the oldest item is destroyed.
// Thread-safe, but the destructor of an item must not use the queue.
//
// Time-outs are on the monotonic clock, and 0 means no limit. A wake-up that comes to nothing, for
// instance because another consumer was faster, starts the time-out anew.
class SharedMessageQueue : private boost::noncopyable
{
public:
  // The queue holds up to `maxSize` + 1 items, not `maxSize`; 0 means no cap.
  explicit SharedMessageQueue(unsigned int maxSize = 0) : maxSize_(maxSize) {}

  // Takes ownership. A null message is accepted, but its consumer will take it for a time-out.
  void Enqueue(IDynamicObject* message);

  // The caller owns the item. Null after the time-out.
  IDynamicObject* Dequeue(unsigned int millisecondsTimeout);

  // False after the time-out.
  bool WaitEmpty(unsigned int millisecondsTimeout);

  // First in, first out at the start. Items that already wait keep their places.
  bool IsFifoPolicy() const;
  bool IsLifoPolicy() const { return !IsFifoPolicy(); }
  void SetFifoPolicy();
  void SetLifoPolicy();

  void Clear();
  size_t GetSize() const;

private:
  bool isFifo_ = true;
  const unsigned int maxSize_;
  std::list<std::unique_ptr<IDynamicObject>> queue_;  // The front leaves first, under any policy.
  mutable boost::mutex mutex_;                        // Guards isFifo_ and queue_.
  boost::condition_variable elementAvailable_;
  boost::condition_variable emptied_;
};
}  // namespace Tessark
