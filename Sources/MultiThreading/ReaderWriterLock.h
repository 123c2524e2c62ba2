#pragma once

#include <boost/noncopyable.hpp>
#include <boost/thread/lock_types.hpp>
#include <boost/thread/shared_mutex.hpp>

namespace Tessark
{
// Admits any number of readers or one writer. Neither recursive nor upgradable: a thread must
// release the locker it holds before it takes another.
class ReaderWriterLock : private boost::noncopyable
{
public:
  class ReadLock : private boost::noncopyable
  {
  public:
    explicit ReadLock(ReaderWriterLock& lock) : lock_(lock.mutex_) {}

  private:
    boost::shared_lock<boost::shared_mutex> lock_;
  };

  class WriteLock : private boost::noncopyable
  {
  public:
    explicit WriteLock(ReaderWriterLock& lock) : lock_(lock.mutex_) {}

  private:
    boost::unique_lock<boost::shared_mutex> lock_;
  };

private:
  boost::shared_mutex mutex_;
};
}  // namespace Tessark
