/*
 * Runs jobs one step at a time on a fixed set of threads that share one queue. Add puts a job into
 * the queue, a worker takes it out and runs a single step, and an unfinished job goes back to the
 * end, so a job is owned either by the queue or by one worker. Stop clears a flag that the workers
 * test between steps, joins them and only then empties the queue.
 */
#include "Sources/MultiThreading/RunnableWorkersPool.h"

#include "Sources/Logging.h"
#include "Sources/MetricsRegistry.h"
#include "Sources/MultiThreading/Internals/WorkerName.h"
#include "Sources/MultiThreading/SharedMessageQueue.h"
#include "Sources/TakeOwnership.h"
#include "Sources/TessarkException.h"

#include <boost/thread/thread_only.hpp>

#include <atomic>
#include <exception>
#include <new>
#include <optional>
#include <vector>

namespace Tessark
{
namespace
{
// How long an idle worker may take to notice the destruction of the pool.
constexpr unsigned int DEQUEUE_TIMEOUT_MILLISECONDS = 100;

using Metric = MetricsRegistry::SharedMetrics;

// The count starts at the number of workers, as all are idle at first, and RunStep lowers it
// during a step: with 4 workers and 3 steps under way it stands at 1.
std::unique_ptr<Metric> CreateIdleWorkersMetric(MetricsRegistry& registry, const std::string& name,
                                                size_t countWorkers)
{
  auto metric = std::make_unique<Metric>(registry, name, MetricsUpdatePolicy_MinOver10Seconds);
  metric->Add(static_cast<int64_t>(countWorkers));
  return metric;
}
}  // namespace

class RunnableWorkersPool::PImpl : private boost::noncopyable
{
public:
  PImpl(size_t countWorkers, const std::string& baseThreadName,
        std::unique_ptr<Metric> availableWorkers) :
    availableWorkers_(std::move(availableWorkers))
  {
    try
    {
      // Reserved first so that push_back cannot fail: a failure would destroy a Worker while
      // continue_ is still true, and the join in its destructor would never return.
      workers_.reserve(countWorkers);
      for (size_t i = 0; i < countWorkers; i++)
      {
        workers_.push_back(std::make_unique<Worker>(
            *this, Internals::FormatWorkerName(baseThreadName, "", i, countWorkers)));
      }
    }
    catch (...)
    {
      // No destructor of PImpl runs when its constructor raises, so the threads already started
      // are ended here, before the members they use go away.
      Stop();
      throw;
    }
  }

  void Add(std::unique_ptr<IRunnableBySteps> job)
  {
    if (!continue_)
    {
      throw TessarkException(ErrorCode_BadSequenceOfCalls);
    }
    queue_.Enqueue(job.release());
  }

  void Stop()
  {
    continue_ = false;
    // Joins the threads. The flag is already down for all of them, so their waits overlap: eight
    // idle workers take about 100 milliseconds together, not 800.
    workers_.clear();
    // Comes after the joins, since a last step may still have put its job back.
    queue_.Clear();
  }

private:
  // A thread that serves the pool until continue_ is cleared.
  class Worker : private boost::noncopyable
  {
  public:
    Worker(PImpl& pool, const std::string& threadName) :
      thread_([&pool, threadName] { pool.WorkerLoop(threadName); })
    {
    }

    ~Worker() { thread_.join(); }

  private:
    boost::thread thread_;
  };

  void WorkerLoop(const std::string& threadName)
  {
    const Internals::ScopedWorkerName name(threadName);

    while (continue_)
    {
      if (std::unique_ptr<IDynamicObject> job{queue_.Dequeue(DEQUEUE_TIMEOUT_MILLISECONDS)})
      {
        RunStep(std::move(job));
      }
    }
  }

  void RunStep(std::unique_ptr<IDynamicObject> job)
  {
    try
    {
      std::optional<MetricsRegistry::AvailableResourcesDecounter> busy;
      if (availableWorkers_)
      {
        busy.emplace(*availableWorkers_);
      }

      // The cast holds because the queue receives nothing but jobs that came through Add. A job
      // that is finished, or whose step raised, is still owned by this call and dies with it.
      if (static_cast<IRunnableBySteps&>(*job).Step())
      {
        queue_.Enqueue(job.release());
      }
    }
    catch (const TessarkException& e)
    {
      LOG(ERROR) << "Exception while handling some runnable object: " << e.What();
    }
    catch (const std::bad_alloc&)
    {
      LOG(ERROR) << "Not enough memory to handle some runnable object";
    }
    catch (const std::exception& e)
    {
      LOG(ERROR) << "std::exception while handling some runnable object: " << e.what();
    }
    catch (...)
    {
      LOG(ERROR) << "Native exception while handling some runnable object";
    }
  }

  std::atomic<bool> continue_{true};
  std::vector<std::unique_ptr<Worker>> workers_;
  SharedMessageQueue queue_;
  const std::unique_ptr<Metric> availableWorkers_;  // May be empty.
};

RunnableWorkersPool::RunnableWorkersPool(size_t countWorkers, const std::string& baseThreadName) :
  pimpl_(std::make_unique<PImpl>(countWorkers, baseThreadName, nullptr))
{
}

RunnableWorkersPool::RunnableWorkersPool(size_t countWorkers, const std::string& baseThreadName,
                                         MetricsRegistry& registry,
                                         const std::string& availableWorkersMetricsName) :
  pimpl_(std::make_unique<PImpl>(
      countWorkers, baseThreadName,
      CreateIdleWorkersMetric(registry, availableWorkersMetricsName, countWorkers)))
{
}

RunnableWorkersPool::~RunnableWorkersPool()
{
  // Not left to the destructor of pimpl_, through which the last steps may still call Add.
  pimpl_->Stop();
}

void RunnableWorkersPool::Add(IRunnableBySteps* runnable)
{
  pimpl_->Add(TakeOwnership(runnable));
}
}  // namespace Tessark
