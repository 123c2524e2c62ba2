/*
 * Building blocks for tests of threads and queues: values and tasks whose lifetime can be counted,
 * a gate that holds threads at a known point, and helpers to start, stop and drain the objects
 * under test. A Tracker is copied into Numbers and into the lambdas of tasks, so its count falls
 * to zero when they have all been destroyed. Gate signals its waiters, while PollUntil asks again
 * after each millisecond.
 */
#pragma once

#include "Sources/MetricsRegistry.h"
#include "Sources/MultiThreading/ThreadPool.h"
#include "Sources/TessarkException.h"
#include "Tests/Support/Background.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Tessark::Testing
{
// Counts the live objects that were given a copy of it.
class Tracker
{
public:
  // Leaves out the tracker's own share: with two copies the use count is 3 and the answer 2. While
  // other threads drop copies it is only a snapshot.
  long CountAlive() const { return token_.use_count() - 1; }

private:
  std::shared_ptr<int> token_ = std::make_shared<int>();
};

class Number : public IDynamicObject
{
public:
  explicit Number(int value, Tracker tracker = {}) : value_(value), tracker_(tracker) {}

  // The cast to a reference throws std::bad_cast when the object is not a Number.
  static int Of(const IDynamicObject& object) { return dynamic_cast<const Number&>(object).value_; }

  // Takes ownership. -1 for null.
  static int Take(IDynamicObject* object)
  {
    const std::unique_ptr<IDynamicObject> owned(object);
    return owned ? Of(*owned) : -1;
  }

private:
  const int value_;
  const Tracker tracker_;
};

class Runnable : public IRunnable
{
public:
  explicit Runnable(std::function<void()> run) : run_(std::move(run)) {}
  void Run() override { run_(); }

private:
  const std::function<void()> run_;
};

class Callable : public ICallable
{
public:
  explicit Callable(std::function<IDynamicObject*()> call) : call_(std::move(call)) {}
  IDynamicObject* Call() override { return call_(); }

private:
  const std::function<IDynamicObject*()> call_;
};

inline ICallable* Returning(int value, Tracker tracker = {})
{
  // The callable and each Number it makes hold the tracker, so the count reaches zero only when
  // both are gone.
  return new Callable([value, tracker] { return new Number(value, tracker); });
}

inline ICallable* Raising(ErrorCode code)
{
  // The return type has to be spelled out, because a body that only throws would be deduced as
  // void.
  return new Callable([code]() -> IDynamicObject* { throw TessarkException(code, "x", false); });
}

// Stops the threads that pass it until it is opened.
class Gate
{
public:
  void Pass()
  {
    boost::mutex::scoped_lock lock(mutex_);
    // This count never falls: AwaitArrivals(3) asks for three passes in total, not for three
    // threads waiting now.
    arrivals_++;
    // Threads in Pass and in AwaitArrivals share one condition variable. Waking a single one could
    // pick the wrong kind.
    changed_.notify_all();
    changed_.wait(lock, [this] { return isOpen_; });
  }

  void AwaitArrivals(int count = 1)
  {
    boost::mutex::scoped_lock lock(mutex_);
    changed_.wait(lock, [&] { return arrivals_ >= count; });
  }

  void Open()
  {
    boost::mutex::scoped_lock lock(mutex_);
    // The gate cannot be closed again, so later calls of Pass go straight through.
    isOpen_ = true;
    changed_.notify_all();
  }

private:
  boost::mutex mutex_;
  boost::condition_variable changed_;
  int arrivals_ = 0;
  bool isOpen_ = false;
};

// For a change that signals nothing.
inline void PollUntil(const std::function<bool()>& isDone)
{
  // There is no time limit: a condition that never comes true hangs the test.
  while (!isDone())
  {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

inline bool RaisesAnyError(const std::function<void()>& action)
{
  try
  {
    action();
    return false;
  }
  catch (const TessarkException&)
  {
    return true;
  }
}

inline std::shared_ptr<ThreadPool> StartPool(unsigned int countThreads,
                                             const std::string& name = "POOL")
{
  auto pool = std::make_shared<ThreadPool>();
  pool->SetLoggingThreadName(name);
  pool->SetThreadsCount(countThreads);
  pool->SetDequeueTimeout(2);
  pool->Start();
  return pool;
}

// Calls Stop on another thread, and returns as soon as the pool refuses work.
inline std::future<void> BeginStop(ThreadPool& pool)
{
  // The pool is captured by reference and must live until the returned future is ready.
  std::future<void> stop = InBackground([&pool] { pool.Stop(); });
  // Probes with empty tasks. Those accepted before Stop takes hold go into the queue like any
  // others.
  PollUntil([&] { return RaisesAnyError([&] { pool.Submit(new Runnable([] {})); }); });
  return stop;
}

// The value as it is exported; empty when the metric has none.
inline std::string ReadMetric(MetricsRegistry& registry, const std::string& name)
{
  std::string text;
  registry.ExportPrometheusText(text);
  std::istringstream lines(text);
  // Reads three fields at a time, so it relies on each exported line being a name, a value and a
  // time without spaces inside.
  for (std::string key, value, time; lines >> key >> value >> time;)
  {
    if (key == name)
    {
      return value;
    }
  }
  return "";
}

// Empties a message queue of Numbers.
template <typename Queue>
std::vector<int> Drain(Queue& queue)
{
  std::vector<int> values;
  // Dequeue(0) waits without limit on an empty queue, so the size is asked first. A second
  // consumer could still empty the queue in between and leave this call waiting.
  while (queue.GetSize() != 0)
  {
    values.push_back(Number::Take(queue.Dequeue(0)));
  }
  return values;
}
}  // namespace Tessark::Testing
