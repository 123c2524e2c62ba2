#pragma once

#include <boost/date_time/posix_time/posix_time_duration.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <cstdint>

namespace Tessark::Internals
{
// Waits until `isReady()`, and answers false when the time-out passes first. A time-out of 0 means
// no limit, and a negative one no waiting. It is measured on the monotonic clock, and starts anew
// after each wake-up.
template <typename Predicate>
bool TimedWait(boost::condition_variable& condition, boost::mutex::scoped_lock& lock,
               int64_t millisecondsTimeout, Predicate isReady)
{
  while (!isReady())
  {
    if (millisecondsTimeout == 0)
    {
      condition.wait(lock);
    }
    else if (millisecondsTimeout < 0 ||
             !condition.timed_wait(lock, boost::posix_time::milliseconds(millisecondsTimeout)))
    {
      return isReady();
    }
  }
  return true;
}
}  // namespace Tessark::Internals
