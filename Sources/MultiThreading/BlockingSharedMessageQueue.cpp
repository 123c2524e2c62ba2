#include "Sources/MultiThreading/BlockingSharedMessageQueue.h"

#include "Sources/MultiThreading/Internals/TimedWait.h"

#include <algorithm>

namespace Tessark
{
void BlockingSharedMessageQueue::Append(std::unique_ptr<IDynamicObject>& message)
{
  queue_.push_back(std::move(message));
  elementAvailable_.notify_one();
}

void BlockingSharedMessageQueue::Enqueue(IDynamicObject* message)
{
  std::unique_ptr<IDynamicObject> owned(message);

  boost::mutex::scoped_lock lock(mutex_);
  roomAvailable_.wait(lock, [this] { return HasRoom(); });
  Append(owned);
}

bool BlockingSharedMessageQueue::Enqueue(std::unique_ptr<IDynamicObject>& message,
                                         int32_t millisecondsTimeout)
{
  const boost::posix_time::milliseconds timeout(std::max(millisecondsTimeout, 0));

  boost::mutex::scoped_lock lock(mutex_);
  if (!roomAvailable_.timed_wait(lock, timeout, [this] { return HasRoom(); }))
  {
    return false;
  }
  Append(message);
  return true;
}

IDynamicObject* BlockingSharedMessageQueue::Dequeue(int32_t millisecondsTimeout)
{
  boost::mutex::scoped_lock lock(mutex_);
  if (!Internals::TimedWait(elementAvailable_, lock, millisecondsTimeout,
                            [this] { return !queue_.empty(); }))
  {
    return nullptr;
  }

  std::unique_ptr<IDynamicObject> message = std::move(queue_.front());
  queue_.pop_front();
  roomAvailable_.notify_one();
  if (queue_.empty())
  {
    emptied_.notify_all();
  }
  return message.release();
}

bool BlockingSharedMessageQueue::WaitEmpty(int32_t millisecondsTimeout)
{
  boost::mutex::scoped_lock lock(mutex_);
  return Internals::TimedWait(emptied_, lock, millisecondsTimeout,
                              [this] { return queue_.empty(); });
}

void BlockingSharedMessageQueue::Clear()
{
  boost::mutex::scoped_lock lock(mutex_);
  if (!queue_.empty())
  {
    queue_.clear();
    roomAvailable_.notify_all();
    emptied_.notify_all();
  }
}

size_t BlockingSharedMessageQueue::GetSize() const
{
  boost::mutex::scoped_lock lock(mutex_);
  return queue_.size();
}
}  // namespace Tessark
