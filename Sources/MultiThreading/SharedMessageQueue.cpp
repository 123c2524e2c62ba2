/*
 * Keeps owned messages in a list that consumers empty from the front. One mutex guards it, and two
 * condition variables signal that a message has arrived or that the list has become empty. The
 * policy acts only in Enqueue, which inserts at the back for first in, first out, and at the front
 * for last in, first out.
 */
#include "Sources/MultiThreading/SharedMessageQueue.h"

#include "Sources/MultiThreading/Internals/TimedWait.h"

#include <iterator>

namespace Tessark
{
void SharedMessageQueue::Enqueue(IDynamicObject* message)
{
  std::unique_ptr<IDynamicObject> owned(message);

  boost::mutex::scoped_lock lock(mutex_);
  if (maxSize_ != 0 && queue_.size() > maxSize_)
  {
    // Makes room at the end opposite to the insertion. With a maxSize_ of 2, the fourth message
    // finds 3 waiting, evicts one and leaves 3.
    queue_.erase(isFifo_ ? queue_.begin() : std::prev(queue_.end()));
  }
  queue_.insert(isFifo_ ? queue_.end() : queue_.begin(), std::move(owned));
  elementAvailable_.notify_one();
}

IDynamicObject* SharedMessageQueue::Dequeue(unsigned int millisecondsTimeout)
{
  boost::mutex::scoped_lock lock(mutex_);
  if (!Internals::TimedWait(elementAvailable_, lock, millisecondsTimeout,
                            [this] { return !queue_.empty(); }))
  {
    return nullptr;
  }

  std::unique_ptr<IDynamicObject> message = std::move(queue_.front());
  queue_.pop_front();
  if (queue_.empty())
  {
    emptied_.notify_all();
  }
  return message.release();
}

// Empty means that nothing waits; a message already taken may still be in use by its consumer.
bool SharedMessageQueue::WaitEmpty(unsigned int millisecondsTimeout)
{
  boost::mutex::scoped_lock lock(mutex_);
  return Internals::TimedWait(emptied_, lock, millisecondsTimeout,
                              [this] { return queue_.empty(); });
}

bool SharedMessageQueue::IsFifoPolicy() const
{
  boost::mutex::scoped_lock lock(mutex_);
  return isFifo_;
}

void SharedMessageQueue::SetFifoPolicy()
{
  boost::mutex::scoped_lock lock(mutex_);
  isFifo_ = true;
}

void SharedMessageQueue::SetLifoPolicy()
{
  boost::mutex::scoped_lock lock(mutex_);
  isFifo_ = false;
}

void SharedMessageQueue::Clear()
{
  boost::mutex::scoped_lock lock(mutex_);
  // A list that is already empty has no waiters to wake, as their condition holds.
  if (!queue_.empty())
  {
    queue_.clear();
    emptied_.notify_all();
  }
}

size_t SharedMessageQueue::GetSize() const
{
  boost::mutex::scoped_lock lock(mutex_);
  return queue_.size();
}
}  // namespace Tessark
