#include "Sources/MultiThreading/PeriodicRunnableThread.h"

#include "Sources/Logging.h"
#include "Sources/MultiThreading/Internals/TimedWait.h"
#include "Sources/MultiThreading/Internals/WorkerName.h"
#include "Sources/TakeOwnership.h"
#include "Sources/TessarkException.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace Tessark
{
namespace
{
constexpr unsigned int DEFAULT_TIME_RESOLUTION = 50;

// The log engine refuses a name that another thread has.
std::string CreateThreadName()
{
  static std::atomic<size_t> countThreads{0};
  const size_t index = countThreads++;
  return Internals::FormatWorkerName("PERIODIC", "-", index, index + 1);
}

void RunAndLogFailure(IRunnable& runnable)
{
  try
  {
    runnable.Run();
  }
  catch (const TessarkException& e)
  {
    LOG(ERROR) << "Exception while executing a periodic task: " << e.What();
  }
  catch (...)
  {
    LOG(ERROR) << "Native exception while executing a periodic task";
  }
}
}  // namespace

PeriodicRunnableThread::PeriodicRunnableThread(IRunnable* runnable, unsigned int delay) :
  runnable_(TakeOwnership(runnable)),
  delay_(delay),
  timeResolution_(std::min(delay, DEFAULT_TIME_RESOLUTION))
{
}

PeriodicRunnableThread::~PeriodicRunnableThread()
{
  StopIfRunning();
}

void PeriodicRunnableThread::SetTimeResolution(unsigned int resolution)
{
  boost::mutex::scoped_lock lock(mutex_);
  if (state_ != State_Initialization)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  timeResolution_ = resolution;
}

void PeriodicRunnableThread::Start()
{
  boost::mutex::scoped_lock lock(mutex_);
  if (state_ != State_Initialization)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  thread_ = boost::thread([this, resolution = timeResolution_] { Worker(resolution); });
  state_ = State_Running;
}

void PeriodicRunnableThread::Stop()
{
  if (!StopIfRunning())
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
}

bool PeriodicRunnableThread::StopIfRunning()
{
  {
    boost::mutex::scoped_lock lock(mutex_);
    if (state_ != State_Running)
    {
      return false;
    }
    state_ = State_Done;
    stopped_.notify_one();
  }

  thread_.join();
  return true;
}

bool PeriodicRunnableThread::Sleep(unsigned int milliseconds)
{
  boost::mutex::scoped_lock lock(mutex_);
  if (milliseconds != 0)
  {
    Internals::TimedWait(stopped_, lock, milliseconds, [this] { return state_ != State_Running; });
  }
  return state_ == State_Running;
}

void PeriodicRunnableThread::Worker(unsigned int timeResolution)
{
  using Clock = std::chrono::system_clock;

  const Internals::ScopedWorkerName name(CreateThreadName());
  Clock::time_point next = Clock::now();
  unsigned int pause = 0;

  while (Sleep(pause))
  {
    const Clock::time_point now = Clock::now();
    if (now < next)
    {
      pause = timeResolution;
    }
    else
    {
      RunAndLogFailure(*runnable_);
      next = now + std::chrono::milliseconds(delay_);
      pause = 0;
    }
  }
}
}  // namespace Tessark
