/*
 * Checks how a pool shares its workers among jobs that are done step by step. While Step returns
 * true a job goes back behind the waiting ones; after false or an exception the pool deletes it.
 * The tests hold workers at a Gate to fix the order of events, and put a Tracker into the jobs'
 * lambdas to see when the pool has let go of them.
 */
#include "Sources/MultiThreading/RunnableWorkersPool.h"
#include "Tests/Sources/MultiThreading/Tasks.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>

#include <set>
#include <stdexcept>

namespace Tessark::Testing
{
using testing::HasSubstr;

namespace
{
class Job : public IRunnableBySteps
{
public:
  Job(int countSteps, std::function<void()> step) : countSteps_(countSteps), step_(std::move(step))
  {
  }

  bool Step() override
  {
    step_();
    // A count of 3 returns true, true, false over its three turns. The counter falls after the
    // call, so a step that throws leaves it unchanged.
    return --countSteps_ > 0;
  }

private:
  int countSteps_;
  const std::function<void()> step_;
};

// Adds one job for each worker and lets none end before all have arrived, so no worker can take
// two. With a worker missing, AwaitArrivals would not return.
std::set<std::string> GetWorkerNames(int countWorkers, const std::string& base)
{
  Gate gate;
  std::vector<std::string> names(countWorkers);
  RunnableWorkersPool pool(countWorkers, base);
  for (std::string& name : names)
  {
    pool.Add(new Job(1,
                     [&]
                     {
                       // Written before Pass, whose mutex makes the name visible to the thread
                       // that returns from AwaitArrivals.
                       name = Logging::GetCurrentThreadName();
                       gate.Pass();
                     }));
  }
  gate.AwaitArrivals(countWorkers);
  gate.Open();
  return {names.begin(), names.end()};
}
}  // namespace

TEST(RunnableWorkersPool, JobsTakeTurnsUntilTheyAreFinished)
{
  Gate gate;
  Tracker tracker;
  std::string steps;
  {
    RunnableWorkersPool pool(1, "WORKER");
    // Keeps the only worker busy until both jobs below are queued. Otherwise the first could take
    // several turns before the second is there.
    pool.Add(new Job(1, [&] { gate.Pass(); }));
    pool.Add(new Job(3, [&steps, tracker] { steps += 'a'; }));
    pool.Add(new Job(2, [&steps, tracker] { steps += 'b'; }));
    gate.Open();
    PollUntil([&] { return tracker.CountAlive() == 0; });
  }
  EXPECT_EQ(steps, "ababa");
}

TEST(RunnableWorkersPool, LogsAndDropsAJobThatRaises)
{
  const std::pair<std::function<void()>, const char*> failures[] = {
      {[] { throw TessarkException(ErrorCode_InternalError); },
       "] Exception while handling some runnable object: Internal error\n"},
      {[] { throw std::bad_alloc(); }, "] Not enough memory to handle some runnable object\n"},
      {[] { throw std::runtime_error("oops"); },
       "] std::exception while handling some runnable object: oops\n"},
      {[] { throw 42; }, "] Native exception while handling some runnable object\n"},
  };

  CapturedLog log;
  {
    Tracker tracker;
    RunnableWorkersPool pool(1, "WORKER");
    for (const auto& failure : failures)
    {
      // Put back into the queue, such a job would throw at every turn without its counter falling,
      // and the wait below would not end.
      pool.Add(new Job(2, [&failure, tracker] { failure.first(); }));
    }
    PollUntil([&] { return tracker.CountAlive() == 0; });
  }
  for (const auto& failure : failures)
  {
    EXPECT_THAT(log.GetText(), HasSubstr(failure.second));
  }
}

TEST(RunnableWorkersPool, GivesEachWorkerItsOwnName)
{
  // Names are filled up with spaces in front to 16 characters: 9 spaces and the 7 of WORKER0.
  EXPECT_THAT(GetWorkerNames(2, "WORKER"),
              testing::ElementsAre("         WORKER0", "         WORKER1"));

  // Shortening each name on its own would call both worker 0 and worker 10 "FifteenLetters10".
  EXPECT_THAT(GetWorkerNames(11, "FifteenLetters1"),
              testing::IsSupersetOf({" FifteenLetters0", " FifteenLetters1", "FifteenLetters10"}));
}

TEST(RunnableWorkersPool, PublishesItsIdleWorkers)
{
  MetricsRegistry registry;
  // Declared before the pool, so that it outlives the worker that is still leaving Pass.
  Gate gate;
  RunnableWorkersPool pool(2, "WORKER", registry, "idle");
  EXPECT_EQ(ReadMetric(registry, "idle"), "2");

  pool.Add(new Job(1, [&] { gate.Pass(); }));
  gate.AwaitArrivals();
  EXPECT_EQ(ReadMetric(registry, "idle"), "1");
  gate.Open();
}

TEST(RunnableWorkersPool, DestructionRefusesNewJobsAndDropsTheWaitingOnes)
{
  Gate gate;
  Tracker tracker;
  // Open from the start, this gate holds nobody and just reports that the first job is running.
  gate.Open();
  {
    RunnableWorkersPool pool(1, "WORKER");
    EXPECT_RAISES(pool.Add(nullptr), ErrorCode_NullPointer);

    // Declared after the pool, this lambda is gone by the time the pool's destructor runs. The job
    // below still needs it then and so captures a copy.
    const auto addJob = [&] { pool.Add(new Job(1, [tracker] { ADD_FAILURE() << "a step ran"; })); };
    // The job adds another while the pool still accepts them, then keeps trying until Add is
    // refused, which shows that the destructor has begun. Whatever got in before has to be deleted
    // without running a step.
    pool.Add(new Job(2,
                     [&, addJob]
                     {
                       addJob();
                       gate.Pass();
                       PollUntil([&]
                                 { return bool(Raises(addJob, ErrorCode_BadSequenceOfCalls)); });
                     }));
    gate.AwaitArrivals();
  }
  EXPECT_EQ(tracker.CountAlive(), 0);
}
}  // namespace Tessark::Testing
