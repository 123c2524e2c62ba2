#pragma once

#include "Sources/IDynamicObject.h"

#include <boost/noncopyable.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

namespace Tessark
{
// A first-in-first-out queue of owned items whose producers wait for room. Thread-safe, but the
// destructor of an item must not use the queue. Time-outs are on the monotonic clock.
class BlockingSharedMessageQueue : private boost::noncopyable
{
public:
  // The queue never holds more than `maxSize` items; 0 means no bound.
  explicit BlockingSharedMessageQueue(unsigned int maxSize = 0) : maxSize_(maxSize) {}

  // Takes ownership, and waits for room without limit. A null message is accepted, but its consumer
  // will take it for a time-out.
  void Enqueue(IDynamicObject* message);

  // Takes the message only when it answers true. Here a time-out of 0 or less means no waiting.
  bool Enqueue(std::unique_ptr<IDynamicObject>& message, int32_t millisecondsTimeout);

  // The caller owns the item. Null after the time-out, for which 0 means no limit and less than 0
  // no waiting. A wake-up that finds no item starts the time-out anew.
  IDynamicObject* Dequeue(int32_t millisecondsTimeout);

  // False after the time-out, which works as that of Dequeue.
  bool WaitEmpty(int32_t millisecondsTimeout);

  void Clear();
  size_t GetSize() const;

private:
  // These two need mutex_ to be held.
  bool HasRoom() const { return maxSize_ == 0 || queue_.size() < maxSize_; }
  void Append(std::unique_ptr<IDynamicObject>& message);

  const unsigned int maxSize_;
  std::list<std::unique_ptr<IDynamicObject>> queue_;
  mutable boost::mutex mutex_;  // Guards queue_.
  boost::condition_variable elementAvailable_;
  boost::condition_variable roomAvailable_;
  boost::condition_variable emptied_;
};
}  // namespace Tessark
