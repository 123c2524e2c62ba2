#pragma once

#include "Sources/MultiThreading/IRunnable.h"

#include <boost/noncopyable.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread_only.hpp>

#include <memory>

namespace Tessark
{
// Runs a runnable on a thread of its own, first at Start and then at every period of the UTC wall
// clock, counted from the start of one run to the start of the next. What a run raises is logged,
// and the schedule goes on.
//
// It is started once and stopped once; a call out of that order raises BadSequenceOfCalls. The
// runnable must neither stop nor destroy its own thread.
class PeriodicRunnableThread : private boost::noncopyable
{
public:
  // Takes ownership, and raises NullPointer for null. The delay is the period in milliseconds.
  PeriodicRunnableThread(IRunnable* runnable, unsigned int delay);

  // Stops the thread if it runs.
  ~PeriodicRunnableThread();

  // The milliseconds between two looks at the clock, and so how late a run can start: by default 50
  // or the delay, whichever is less. With 0 the thread spins. Only before Start.
  void SetTimeResolution(unsigned int resolution);

  void Start();

  // Waits for the run under way.
  void Stop();

  IRunnable& GetRunnable() const { return *runnable_; }

private:
  enum State
  {
    State_Initialization,
    State_Running,
    State_Done
  };

  // False when the thread was not running.
  bool StopIfRunning();

  // Returns early, with false, once the thread has to end.
  bool Sleep(unsigned int milliseconds);

  void Worker(unsigned int timeResolution);

  boost::mutex mutex_;  // Guards timeResolution_ and state_.
  boost::condition_variable stopped_;
  const std::unique_ptr<IRunnable> runnable_;
  const unsigned int delay_;
  unsigned int timeResolution_;
  State state_ = State_Initialization;
  boost::thread thread_;
};
}  // namespace Tessark
