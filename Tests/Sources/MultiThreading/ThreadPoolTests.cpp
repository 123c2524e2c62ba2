/*
 * Drives a thread pool through its life and checks what becomes of each task: run, cancelled by
 * Stop, or dropped with its future. The outcome of a callable, a result or an error, is read once
 * from the future that Submit returns, while the errors of a runnable go to the log. Tests with
 * one worker hold it at a Gate to keep later tasks waiting, and call Flush to get past them. The
 * last test checks the rules for outcomes on FutureState alone, without threads.
 */
#include "Sources/MultiThreading/Internals/ThreadPoolFuture.h"
#include "Sources/MultiThreading/ThreadPool.h"
#include "Tests/Sources/MultiThreading/Tasks.h"
#include "Tests/Support/Background.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace Tessark::Testing
{
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
using Future = std::unique_ptr<IFuture>;

constexpr const char* ALREADY_RELEASED = "The result of the future has already been released";

// Returns once a worker is held at the gate.
void Occupy(ThreadPool& pool, Gate& gate)
{
  pool.Submit(new Runnable([&gate] { gate.Pass(); }));
  gate.AwaitArrivals();
}

// On a pool of one thread, waits for all that was submitted before.
void Flush(ThreadPool& pool)
{
  // The temporary future lives to the end of the statement and so through the wait in
  // ReleaseResult. Dropped earlier, it would call off its own task.
  EXPECT_EQ(Number::Take(Future(pool.Submit(Returning(0)))->ReleaseResult()), 0);
}

// Submits one task for each thread and lets none end before all have arrived, so no worker serves
// two. It leaves the pool stopped, ready for new settings or another Start.
std::vector<std::string> GetWorkerNames(ThreadPool& pool)
{
  Gate gate;
  std::vector<std::string> names(pool.GetThreadsCount());
  for (std::string& name : names)
  {
    pool.Submit(new Runnable(
        [&]
        {
          name = Logging::GetCurrentThreadName();
          gate.Pass();
        }));
  }
  gate.AwaitArrivals(static_cast<int>(names.size()));
  gate.Open();
  pool.Stop();
  // Any worker may take any of the tasks, so the names come in no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

TEST(ThreadPool, RefusesCallsThatDoNotFitItsState)
{
  CapturedLog log;
  MetricsRegistry registry;
  Tracker tracker;
  ThreadPool pool;
  EXPECT_EQ(pool.GetThreadsCount(), 1u);
  EXPECT_EQ(pool.GetDequeueTimeout(), 100u);
  EXPECT_RAISES(pool.Stop(), ErrorCode_BadSequenceOfCalls, "Start() has not been called");
  EXPECT_RAISES(pool.Submit(Returning(1, tracker)), ErrorCode_BadSequenceOfCalls,
                "The thread pool is not running");
  EXPECT_RAISES(pool.Submit(new Runnable([tracker] {})), ErrorCode_BadSequenceOfCalls);
  // Submit takes ownership even when it refuses: both tasks that held a copy of tracker are gone.
  EXPECT_EQ(tracker.CountAlive(), 0);

  pool.Start();
  const std::function<void()> onlyWhileStopped[] = {
      [&] { pool.Start(); },
      [&] { pool.SetThreadsCount(2); },
      [&] { pool.SetDequeueTimeout(1); },
      [&] { pool.SetLoggingThreadName("A"); },
      [&] { pool.SetMetricsConfiguration(registry, "idle"); },
  };
  for (const auto& call : onlyWhileStopped)
  {
    EXPECT_RAISES(call(), ErrorCode_BadSequenceOfCalls, "Start() has already been called");
  }
  // The pool is running, yet the error is about the value: the range is checked before the state.
  // The loop above passed values in range and got the error about the state.
  EXPECT_RAISES(pool.SetThreadsCount(0), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(pool.SetDequeueTimeout(0), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(pool.Submit(static_cast<IRunnable*>(nullptr)), ErrorCode_NullPointer);
  EXPECT_RAISES(pool.Submit(static_cast<ICallable*>(nullptr)), ErrorCode_NullPointer);

  // Stop waits for the task under way, so a call from inside a task would wait for itself. It has
  // to raise instead.
  pool.Submit(new Runnable([&] { EXPECT_RAISES(pool.Stop(), ErrorCode_BadSequenceOfCalls); }));
  // Makes sure that the check inside the runnable has run before the test ends.
  Flush(pool);
}

TEST(ThreadPool, NamesItsWorkersAnewAtEachStart)
{
  ThreadPool pool;
  pool.SetDequeueTimeout(2);
  pool.SetThreadsCount(2);
  // The second round shows that a stopped pool can start again, and that its numbers begin at 0
  // once more instead of going on with 2.
  for (int round = 0; round < 2; round++)
  {
    pool.Start();
    EXPECT_THAT(GetWorkerNames(pool), ElementsAre("          POOL-0", "          POOL-1"));
  }

  pool.SetLoggingThreadName("AVeryLongNameForAPool");
  pool.Start();
  // Names have 16 characters. A short base gets spaces in front; a long one is cut to 14, so that
  // the dash and the number still fit.
  EXPECT_THAT(GetWorkerNames(pool), ElementsAre("AVeryLongNameF-0", "AVeryLongNameF-1"));
}

TEST(ThreadPool, WorksBesideAnotherPoolOfTheSameName)
{
  const auto first = StartPool(1);
  Flush(*first);
  // This pool starts while the first one is alive, and is destroyed at the end of the statement
  // without a call to Stop.
  Flush(*StartPool(1));
}

TEST(ThreadPool, FutureGivesEachOutcomeOnce)
{
  CapturedLog log;
  const auto pool = StartPool(2);

  const Future success(pool->Submit(Returning(42)));
  EXPECT_EQ(Number::Take(success->ReleaseResult()), 42);
  EXPECT_RAISES(success->ReleaseResult(), ErrorCode_BadSequenceOfCalls, ALREADY_RELEASED);

  const struct
  {
    ICallable* callable;
    ErrorCode code;
    const char* details;
  } failures[] = {
      {Raising(ErrorCode_ParameterOutOfRange), ErrorCode_ParameterOutOfRange, "x"},
      {new Callable([] { return nullptr; }), ErrorCode_NullPointer, ""},
      {new Callable([]() -> IDynamicObject* { throw std::runtime_error("x"); }),
       ErrorCode_InternalError, "Unknown exception in ICallable::Call()"},
  };
  for (const auto& failure : failures)
  {
    // The table holds bare pointers and Submit takes them over, so each row can be submitted just
    // once.
    const Future future(pool->Submit(failure.callable));
    EXPECT_RAISES(future->ReleaseResult(), failure.code, failure.details);
    EXPECT_RAISES(future->ReleaseResult(), ErrorCode_BadSequenceOfCalls, ALREADY_RELEASED);
  }
}

TEST(ThreadPool, DroppingAFutureSkipsItsCallOrDiscardsItsResult)
{
  Gate gate;
  Tracker tracker;
  const auto pool = StartPool(1);
  Future running(pool->Submit(new Callable(
      [&]
      {
        gate.Pass();
        return new Number(1, tracker);
      })));
  Future queued(pool->Submit(new Callable(
      []
      {
        ADD_FAILURE() << "called without a future";
        return nullptr;
      })));

  // The only worker is now inside the first call, so the second cannot have begun. The two resets
  // thus meet one call under way and one still waiting.
  gate.AwaitArrivals();
  running.reset();
  queued.reset();
  gate.Open();
  Flush(*pool);
  // The first callable refers to tracker without copying it, so only the Number could be counted
  // here. It was made after its future had gone, and nobody but the pool could delete it.
  EXPECT_EQ(tracker.CountAlive(), 0);
}

TEST(ThreadPool, StopFinishesTheTaskUnderWayAndCancelsTheOthers)
{
  CapturedLog log;
  Gate gate;
  Tracker tracker;
  const auto pool = StartPool(1);
  Occupy(*pool, gate);
  pool->Submit(new Runnable([tracker] { ADD_FAILURE() << "ran after Stop"; }));
  const Future future(pool->Submit(Returning(1, tracker)));

  // From here on Stop is under way on another thread, held up by the task at the gate. Further
  // calls of Stop and Start are refused in this state too.
  auto stop = BeginStop(*pool);
  EXPECT_RAISES(pool->Stop(), ErrorCode_BadSequenceOfCalls, "Concurrent access to Stop()");
  EXPECT_RAISES(pool->Start(), ErrorCode_BadSequenceOfCalls);
  EXPECT_TRUE(IsBlocked(stop));
  gate.Open();
  stop.get();

  // Both waiting tasks have been deleted, although the future of one is still held.
  EXPECT_EQ(tracker.CountAlive(), 0);
  EXPECT_RAISES(future->ReleaseResult(), ErrorCode_CanceledJob);
  EXPECT_RAISES(future->ReleaseResult(), ErrorCode_BadSequenceOfCalls, ALREADY_RELEASED);
}

TEST(ThreadPool, EveryAcceptedTaskIsRunOrCancelledWhenSubmitRacesWithStop)
{
  CapturedLog log;
  const auto pool = StartPool(2);

  for (int round = 0; round < 10; round++)
  {
    Tracker tracker;
    Gate submitting;
    std::atomic<int> countCalls{0};
    // This lambda holds one copy of tracker, and each Callable made from it another. When all the
    // tasks are gone the count is therefore 1 and not 0.
    const auto call = [tracker, &countCalls] { return new Number(++countCalls); };
    const auto submitUntilRefused = [&]
    {
      std::vector<Future> futures;
      submitting.Pass();
      // Ends when Submit raises because the pool is stopping. Nothing is added to futures then, so
      // it holds the accepted tasks only.
      while (!RaisesAnyError([&] { futures.emplace_back(pool->Submit(new Callable(call))); }))
      {
        std::this_thread::yield();
      }
      return futures;
    };

    std::future<std::vector<Future>> submitters[] = {InBackground(submitUntilRefused),
                                                     InBackground(submitUntilRefused),
                                                     InBackground(submitUntilRefused)};
    submitting.AwaitArrivals(3);
    submitting.Open();
    // Lets Stop meet a pool at work. Without this wait a round could end before any call was made.
    PollUntil([&] { return countCalls > 0; });
    pool->Stop();

    int countResults = 0;
    for (auto& submitter : submitters)
    {
      for (const Future& future : submitter.get())
      {
        // A task that was neither run nor cancelled would keep this waiting.
        const bool isCancelled =
            Raises([&] { Number::Take(future->ReleaseResult()); }, ErrorCode_CanceledJob);
        countResults += isCancelled ? 0 : 1;
      }
    }
    // Each call counts itself, and each future that was not cancelled gave a result. A call that
    // ran but was reported as cancelled would make the two numbers differ.
    EXPECT_EQ(countResults, countCalls);
    EXPECT_EQ(tracker.CountAlive(), 1) << "only the prototype may be left";
    // Runs the pool again for the next round, as each round ends with it stopped.
    pool->Start();
  }
}

TEST(ThreadPool, LogsWhatARunnableRaisesAndGoesOn)
{
  CapturedLog log;
  const auto pool = StartPool(1);
  pool->Submit(new Runnable([] { throw TessarkException(ErrorCode_BadFileFormat); }));
  pool->Submit(new Runnable([] { throw 42; }));
  // The pool has one thread, so this call returns only if that worker has survived both
  // exceptions.
  Flush(*pool);
  EXPECT_THAT(log.GetText(), HasSubstr("Exception while executing a task: Bad file format\n"));
  EXPECT_THAT(log.GetText(), HasSubstr("Native exception while executing a task\n"));
}

TEST(ThreadPool, RunsEachTaskUnderTheLogContextsOfItsSubmitter)
{
  CapturedLog log;
  const auto pool = StartPool(1);
  // Declared outside the block, because a future destroyed with it could take the waiting call
  // along, and the log line would be missing.
  Future future;
  {
    const Logging::ScopedCurrentThreadContextSetter context("job");
    pool->Submit(new Runnable([] { LOG(WARNING) << "runnable"; }));
    future.reset(pool->Submit(new Callable(
        []
        {
          LOG(WARNING) << "callable";
          return new Number(1);
        })));
  }
  // The same worker runs all three tasks, so the context of the earlier ones must not stick to it.
  pool->Submit(new Runnable([] { LOG(WARNING) << "without"; }));
  Flush(*pool);
  EXPECT_THAT(log.GetText(), HasSubstr("] | job | runnable\n"));
  EXPECT_THAT(log.GetText(), HasSubstr("] | job | callable\n"));
  EXPECT_THAT(log.GetText(), HasSubstr("] without\n"));
}

TEST(ThreadPool, PublishesItsIdleThreads)
{
  MetricsRegistry registry;
  Gate gate;
  ThreadPool pool;
  pool.SetMetricsConfiguration(registry, "idle");
  // The metric is there before Start and shows the default of one thread.
  EXPECT_EQ(ReadMetric(registry, "idle"), "1");
  EXPECT_EQ(registry.GetUpdatePolicy("idle"), MetricsUpdatePolicy_MinOver10Seconds);
  pool.SetThreadsCount(3);
  pool.Start();
  EXPECT_EQ(ReadMetric(registry, "idle"), "3");

  Occupy(pool, gate);
  // One of the three threads is held at the gate, which leaves 2.
  EXPECT_EQ(ReadMetric(registry, "idle"), "2");
  gate.Open();
}

TEST(FutureState, TakesOneOutcomeAndNoneAfterCancellation)
{
  const TessarkException error(ErrorCode_BadRange);
  Tracker tracker;

  Internals::FutureState completed;
  completed.AcquireResult(new Number(1));
  // The second result is refused, but still deleted: the count of 0 below covers this Number too.
  EXPECT_RAISES(completed.AcquireResult(new Number(2, tracker)), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(completed.SetError(error), ErrorCode_BadSequenceOfCalls);
  // Comes too late to matter: a result that is already there can still be taken.
  completed.Cancel();
  EXPECT_EQ(Number::Take(completed.ReleaseResult()), 1);

  Internals::FutureState cancelled;
  cancelled.Cancel();
  // After a cancellation late outcomes are swallowed without an error. A worker can get here when
  // the future is dropped during its call.
  cancelled.AcquireResult(new Number(3, tracker));
  cancelled.SetError(error);
  EXPECT_EQ(tracker.CountAlive(), 0);
  EXPECT_RAISES(cancelled.ReleaseResult(), ErrorCode_CanceledJob);
  // The state reports the cancellation on every call. The future of a pool reports it once and
  // then says that the result has been released.
  EXPECT_RAISES(cancelled.ReleaseResult(), ErrorCode_CanceledJob);

  EXPECT_RAISES(Internals::ThreadPoolFuture(nullptr), ErrorCode_NullPointer);
}
}  // namespace Tessark::Testing
