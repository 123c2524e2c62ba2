/*
 * Wraps submitted work in tasks, queues them and runs them on a group of threads. Submit pushes a
 * task under mutex_, a worker takes it out without that mutex and executes it, and the outcome of
 * a callable reaches its future through a shared FutureState. The pool goes from Initialization to
 * Running in Start, to Finalization while Shutdown joins the workers and cancels what is left,
 * then back to Initialization. Settings change only in that first state, when no worker exists.
 */
#include "Sources/MultiThreading/ThreadPool.h"

#include "Sources/Logging.h"
#include "Sources/MultiThreading/Internals/ThreadPoolFuture.h"
#include "Sources/MultiThreading/Internals/WorkerName.h"
#include "Sources/TakeOwnership.h"
#include "Sources/TessarkException.h"

#include <boost/thread/thread.hpp>

#include <cassert>
#include <optional>

namespace Tessark
{
class ThreadPool::ITask : public IDynamicObject
{
public:
  virtual void Execute() = 0;

  // Called in place of Execute when the pool stops first.
  virtual void Cancel() = 0;
};

class ThreadPool::RunnableTask : public ITask
{
public:
  // Runs on the submitting thread, which is why the log contexts are captured here and not in
  // Execute.
  explicit RunnableTask(std::unique_ptr<IRunnable> runnable) :
    runnable_(std::move(runnable)), callerMemento_(Logging::CreateCurrentThreadContextMemento())
  {
  }

  void Execute() override
  {
    const Logging::ThreadContextMemento::ScopedSetter contexts(*callerMemento_);
    runnable_->Run();
  }

  // A runnable has no future to complete, so dropping the task is enough.
  void Cancel() override {}

private:
  const std::unique_ptr<IRunnable> runnable_;
  const std::unique_ptr<Logging::ThreadContextMemento> callerMemento_;
};

class ThreadPool::CallableTask : public ITask
{
public:
  CallableTask(std::unique_ptr<ICallable> callable, std::weak_ptr<Internals::FutureState> state) :
    callable_(std::move(callable)),
    state_(std::move(state)),
    callerMemento_(Logging::CreateCurrentThreadContextMemento())
  {
  }

  void Execute() override
  {
    // Held for the whole call, so the state survives even if the future is destroyed meanwhile.
    // Null means that the future has already gone, and the call is skipped.
    const std::shared_ptr<Internals::FutureState> state = state_.lock();
    if (!state)
    {
      return;
    }

    // Set inside the try block, so that the future completes even when this fails.
    std::optional<Logging::ThreadContextMemento::ScopedSetter> contexts;
    try
    {
      contexts.emplace(*callerMemento_);
      state->AcquireResult(callable_->Call());
    }
    catch (const TessarkException& e)
    {
      state->SetError(e);
    }
    catch (...)
    {
      state->SetError(
          TessarkException(ErrorCode_InternalError, "Unknown exception in ICallable::Call()"));
    }
  }

  void Cancel() override
  {
    if (const std::shared_ptr<Internals::FutureState> state = state_.lock())
    {
      state->SetError(TessarkException(ErrorCode_CanceledJob));
    }
  }

private:
  const std::unique_ptr<ICallable> callable_;
  const std::weak_ptr<Internals::FutureState> state_;  // Expires with the future.
  const std::unique_ptr<Logging::ThreadContextMemento> callerMemento_;
};

ThreadPool::ThreadPool() = default;

ThreadPool::~ThreadPool()
{
  boost::mutex::scoped_lock lock(mutex_);
  if (state_ == State_Running)
  {
    Shutdown(lock);
  }
}

boost::mutex::scoped_lock ThreadPool::LockForConfiguration()
{
  boost::mutex::scoped_lock lock(mutex_);
  // Refuses during Finalization as well, while the old workers may still be running.
  if (state_ != State_Initialization)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls, "Start() has already been called");
  }
  return lock;
}

void ThreadPool::SetLoggingThreadName(const std::string& name)
{
  const auto lock = LockForConfiguration();
  loggingThreadName_ = name;
}

void ThreadPool::SetThreadsCount(unsigned int count)
{
  if (count == 0)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }

  const auto lock = LockForConfiguration();
  countThreads_ = count;
  // Keeps the metric right in either order of the two setters: SetMetricsConfiguration reads the
  // count itself when it comes second.
  if (availableThreadsMetrics_)
  {
    availableThreadsMetrics_->SetInitialValue(count);
  }
}

unsigned int ThreadPool::GetThreadsCount() const
{
  boost::mutex::scoped_lock lock(mutex_);
  return countThreads_;
}

void ThreadPool::SetDequeueTimeout(unsigned int milliseconds)
{
  // The queue takes 0 for no limit, so an idle worker would sleep through Stop, which would then
  // wait for it without end.
  if (milliseconds == 0)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }

  const auto lock = LockForConfiguration();
  dequeueTimeoutMilliseconds_ = milliseconds;
}

unsigned int ThreadPool::GetDequeueTimeout() const
{
  boost::mutex::scoped_lock lock(mutex_);
  return dequeueTimeoutMilliseconds_;
}

void ThreadPool::SetMetricsConfiguration(MetricsRegistry& registry,
                                         const std::string& availableThreadsMetricName)
{
  const auto lock = LockForConfiguration();
  availableThreadsMetrics_ = std::make_unique<MetricsRegistry::SharedMetrics>(
      registry, availableThreadsMetricName, MetricsUpdatePolicy_MinOver10Seconds);
  availableThreadsMetrics_->SetInitialValue(countThreads_);
}

void ThreadPool::Start()
{
  // Held until all threads are created; a worker that starts early blocks in IsRunning until then.
  auto lock = LockForConfiguration();
  assert(!workers_);
  workers_ = std::make_unique<boost::thread_group>();
  state_ = State_Running;

  try
  {
    for (unsigned int i = 0; i < countThreads_; i++)
    {
      const std::string name =
          Internals::FormatWorkerName(loggingThreadName_, "-", i, countThreads_);
      workers_->create_thread([this, name, timeout = dequeueTimeoutMilliseconds_]
                              { WorkerLoop(name, timeout); });
    }
  }
  catch (...)
  {
    // A pool left running without its workers would accept tasks that never complete.
    Shutdown(lock);
    throw;
  }
}

void ThreadPool::Enqueue(std::unique_ptr<ITask> task)
{
  // Test and enqueue are one step, so that no task can slip in after Stop has drained the queue.
  boost::mutex::scoped_lock lock(mutex_);
  if (state_ != State_Running)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls, "The thread pool is not running");
  }
  queue_.Enqueue(task.release());
}

IFuture* ThreadPool::Submit(ICallable* callable)
{
  std::unique_ptr<ICallable> owned = TakeOwnership(callable);

  // The task gets only a weak reference, so after the return it is the future that keeps a call
  // not yet begun alive. The future is built before Enqueue, as a failure afterwards would leave a
  // queued task without one.
  const auto state = std::make_shared<Internals::FutureState>();
  auto future = std::make_unique<Internals::ThreadPoolFuture>(state);
  Enqueue(std::make_unique<CallableTask>(std::move(owned), state));
  return future.release();
}

void ThreadPool::Submit(IRunnable* runnable)
{
  Enqueue(std::make_unique<RunnableTask>(TakeOwnership(runnable)));
}

bool ThreadPool::IsRunning() const
{
  boost::mutex::scoped_lock lock(mutex_);
  // True for the workers because Shutdown joins them before it restores this state.
  assert(state_ != State_Initialization);
  return state_ == State_Running;
}

void ThreadPool::WorkerLoop(const std::string& name, unsigned int dequeueTimeout)
{
  const Internals::ScopedWorkerName scopedName(name);

  // The state is tested between tasks, so a task under way is finished and those still queued are
  // left to CancelQueuedTasks. mutex_ is free while a task runs, which may therefore submit to its
  // own pool.
  while (IsRunning())
  {
    if (const std::unique_ptr<IDynamicObject> task{queue_.Dequeue(dequeueTimeout)})
    {
      Execute(static_cast<ITask&>(*task));
    }
  }
}

void ThreadPool::Execute(ITask& task)
{
  // An exception that left the thread function would terminate the process. Callable tasks hand
  // theirs to the future, while those of a runnable arrive here.
  try
  {
    std::optional<MetricsRegistry::AvailableResourcesDecounter> busy;
    if (availableThreadsMetrics_)
    {
      busy.emplace(*availableThreadsMetrics_);
    }
    task.Execute();
  }
  catch (const TessarkException& e)
  {
    LOG(ERROR) << "Exception while executing a task: " << e.What();
  }
  catch (...)
  {
    LOG(ERROR) << "Native exception while executing a task";
  }
}

void ThreadPool::Stop()
{
  boost::mutex::scoped_lock lock(mutex_);
  switch (state_)
  {
    case State_Initialization:
      throw TessarkException(ErrorCode_BadSequenceOfCalls, "Start() has not been called");

    case State_Finalization:
      throw TessarkException(ErrorCode_BadSequenceOfCalls, "Concurrent access to Stop()");

    case State_Running:
      // The join would make the task wait for its own end.
      if (workers_->is_this_thread_in())
      {
        throw TessarkException(ErrorCode_BadSequenceOfCalls, "A task cannot stop its own pool");
      }
      Shutdown(lock);
      return;
  }
  throw TESSARK_INTERNAL_FAILURE(ErrorCode_InternalError);
}

void ThreadPool::Shutdown(boost::mutex::scoped_lock& lock)
{
  // Set before the mutex is released: from here on Enqueue refuses tasks, so the queue can only
  // shrink.
  state_ = State_Finalization;

  // The workers need the mutex to notice the new state.
  lock.unlock();
  workers_->join_all();
  // After the joins, no worker competes for these tasks. Left in the queue, they would run at the
  // next Start.
  CancelQueuedTasks();
  lock.lock();

  workers_.reset();
  state_ = State_Initialization;
}

void ThreadPool::CancelQueuedTasks()
{
  // Waits one millisecond, since 0 would wait for ever once the queue is empty. The null that
  // follows ends the loop.
  while (const std::unique_ptr<IDynamicObject> task{queue_.Dequeue(1)})
  {
    try
    {
      static_cast<ITask&>(*task).Cancel();
    }
    catch (const TessarkException& e)
    {
      LOG(ERROR) << "Error while canceling task during shutdown: " << e.What();
    }
  }
}
}  // namespace Tessark
