#pragma once

#include <boost/noncopyable.hpp>
#include <boost/thread/mutex.hpp>

namespace Tessark
{
// Not recursive. Can only be taken through its locker, so that every exit path releases it.
class Mutex : private boost::noncopyable
{
public:
  class ScopedLock : private boost::noncopyable
  {
  public:
    explicit ScopedLock(Mutex& mutex) : lock_(mutex.mutex_) {}

    // Releases the mutex before the end of the scope. At most once.
    void Unlock() { lock_.unlock(); }

  private:
    boost::mutex::scoped_lock lock_;
  };

private:
  boost::mutex mutex_;
};
}  // namespace Tessark
