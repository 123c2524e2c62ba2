/*
 * Checks how a thread that repeats a task starts, keeps its period, survives errors and stops. The
 * tests gate or count the runs of a Runnable, and use a period of one hour where a second run
 * would disturb them. The thread owns its task and has a single life: settings first, then Start,
 * then Stop.
 */
#include "Sources/MultiThreading/PeriodicRunnableThread.h"
#include "Tests/Sources/MultiThreading/Tasks.h"
#include "Tests/Support/Background.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>

#include <atomic>

namespace Tessark::Testing
{
using testing::HasSubstr;

constexpr unsigned int ONE_HOUR = 3600 * 1000;

TEST(PeriodicRunnableThread, RunsAtOnceAndStopWaitsForThatRun)
{
  Gate gate;
  Tracker tracker;
  {
    PeriodicRunnableThread thread(new Runnable([&gate, tracker] { gate.Pass(); }), ONE_HOUR);
    thread.Start();
    gate.AwaitArrivals();
    auto stop = InBackground([&] { thread.Stop(); });
    EXPECT_TRUE(IsBlocked(stop));
    gate.Open();
  }
  // The lambda held a copy of tracker, so zero means that the runnable was deleted along with its
  // thread.
  EXPECT_EQ(tracker.CountAlive(), 0);
}

TEST(PeriodicRunnableThread, NeverRunsBeforeItsPeriodHasPassed)
{
  std::atomic<int> countRuns{0};
  PeriodicRunnableThread thread(new Runnable([&] { countRuns++; }), 10);
  thread.SetTimeResolution(1);

  const auto start = std::chrono::system_clock::now();
  thread.Start();
  PollUntil([&] { return countRuns >= 4; });
  thread.Stop();
  // The first run comes at once, so n runs have n - 1 periods between them: four runs need at
  // least 30 ms.
  EXPECT_GE(std::chrono::system_clock::now() - start,
            (countRuns - 1) * std::chrono::milliseconds(10));
}

TEST(PeriodicRunnableThread, LogsWhatARunRaisesAndGoesOn)
{
  CapturedLog log;
  {
    // Declared before the thread, whose task uses it, so that it is destroyed after the thread.
    std::atomic<int> countRuns{0};
    const auto run = [&]
    {
      const int index = countRuns++;
      if (index == 0)
      {
        throw TessarkException(ErrorCode_BadFileFormat);
      }
      if (index == 1)
      {
        throw 42;
      }
    };
    PeriodicRunnableThread thread(new Runnable(run), 0);
    thread.Start();
    // Runs 0 and 1 throw, so a count of 3 shows that neither exception ended the loop.
    PollUntil([&] { return countRuns >= 3; });
  }
  EXPECT_THAT(log.GetText(), HasSubstr("a periodic task: Bad file format\n"));
  EXPECT_THAT(log.GetText(), HasSubstr("Native exception while executing a periodic task\n"));
  EXPECT_THAT(log.GetText(), HasSubstr(" PERIODIC-"));
}

TEST(PeriodicRunnableThread, IsStartedOnceAndStoppedOnce)
{
  EXPECT_RAISES(PeriodicRunnableThread(nullptr, 1), ErrorCode_NullPointer);

  IRunnable* const runnable = new Runnable([] {});
  PeriodicRunnableThread thread(runnable, ONE_HOUR);
  EXPECT_EQ(&thread.GetRunnable(), runnable);
  EXPECT_RAISES(thread.Stop(), ErrorCode_BadSequenceOfCalls);

  // With period and resolution both at one hour, the Stop below would take that long if it had to
  // sit out the wait.
  thread.SetTimeResolution(ONE_HOUR);
  thread.Start();
  EXPECT_RAISES(thread.Start(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(thread.SetTimeResolution(1), ErrorCode_BadSequenceOfCalls);

  thread.Stop();
  EXPECT_RAISES(thread.Stop(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(thread.Start(), ErrorCode_BadSequenceOfCalls);
}
}  // namespace Tessark::Testing
