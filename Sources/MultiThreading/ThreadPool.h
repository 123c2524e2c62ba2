#pragma once

#include "Sources/MetricsRegistry.h"
#include "Sources/MultiThreading/IExecutorService.h"
#include "Sources/MultiThreading/SharedMessageQueue.h"

#include <boost/thread/mutex.hpp>

#include <memory>
#include <string>

namespace boost
{
class thread_group;
}

namespace Tessark
{
// Runs tasks on a fixed number of threads, starting them in the order of submission. A task runs
// under the log contexts of the thread that submitted it. Every task that Submit accepts is either
// run or cancelled. Thread-safe, but a task must not destroy its own pool.
//
// The setters and Start work only while the pool is stopped, Submit and Stop only while it runs;
// otherwise they raise BadSequenceOfCalls. A stopped pool can be started again.
class ThreadPool : public IExecutorService
{
public:
  ThreadPool();

  // Stops the pool if it runs.
  ~ThreadPool() override;

  // The workers are called "<name>-0", "<name>-1" and so on, with the name shortened as far as
  // needed. "POOL" by default.
  void SetLoggingThreadName(const std::string& name);

  // 1 by default. Raises ParameterOutOfRange for 0.
  void SetThreadsCount(unsigned int count);
  unsigned int GetThreadsCount() const;

  // How long an idle worker may take to notice Stop; 100 by default. Raises ParameterOutOfRange
  // for 0.
  void SetDequeueTimeout(unsigned int milliseconds);
  unsigned int GetDequeueTimeout() const;

  // Publishes the lowest number of idle workers over 10 seconds. The name must be new to the
  // registry, and the registry must outlive the pool.
  void SetMetricsConfiguration(MetricsRegistry& registry,
                               const std::string& availableThreadsMetricName);

  void Start();

  // The future raises what the callable raised (InternalError when that is no TessarkException), or
  // CanceledJob when the pool stopped first. It gives its outcome once, and BadSequenceOfCalls from
  // then on. Destroying it cancels a call that has not begun.
  IFuture* Submit(ICallable* callable) override;

  // What the runnable raises is logged.
  void Submit(IRunnable* runnable) override;

  // Waits for the tasks under way and cancels the others. Raises BadSequenceOfCalls when called
  // from one of the pool's own tasks.
  void Stop() override;

private:
  class ITask;
  class RunnableTask;
  class CallableTask;

  enum State
  {
    State_Initialization,
    State_Running,
    State_Finalization
  };

  // Takes mutex_, and raises unless the pool is stopped.
  boost::mutex::scoped_lock LockForConfiguration();

  void Enqueue(std::unique_ptr<ITask> task);
  bool IsRunning() const;
  void WorkerLoop(const std::string& name, unsigned int dequeueTimeout);
  void Execute(ITask& task);

  // Needs `lock` to hold mutex_, and releases it meanwhile.
  void Shutdown(boost::mutex::scoped_lock& lock);
  void CancelQueuedTasks();

  SharedMessageQueue queue_;
  std::unique_ptr<boost::thread_group> workers_;

  // Guards workers_ and the members below. Taken before the mutex of queue_. The workers read the
  // metric without it, as no setting changes while they exist.
  mutable boost::mutex mutex_;
  std::string loggingThreadName_ = "POOL";
  unsigned int countThreads_ = 1;
  State state_ = State_Initialization;
  unsigned int dequeueTimeoutMilliseconds_ = 100;
  std::unique_ptr<MetricsRegistry::SharedMetrics> availableThreadsMetrics_;
};
}  // namespace Tessark
