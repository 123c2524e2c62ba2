/*
 * Checks an executor that finishes each task before Submit returns. Errors therefore come out of
 * Submit itself, and the future it returns already holds its result. Submitters on different
 * threads have to wait for each other.
 */
#include "Sources/MultiThreading/SequentialExecutorService.h"
#include "Tests/Sources/MultiThreading/Tasks.h"
#include "Tests/Support/Background.h"
#include "Tests/Support/ExpectRaises.h"

namespace Tessark::Testing
{
TEST(SequentialExecutorService, DoesTheWorkInsideSubmit)
{
  SequentialExecutorService executor;
  Tracker tracker;
  const std::unique_ptr<IFuture> future(executor.Submit(Returning(5, tracker)));
  EXPECT_EQ(tracker.CountAlive(), 1) << "the result, and no longer the callable";
  EXPECT_EQ(Number::Take(future->ReleaseResult()), 5);
  // The result can be taken once. A further call gives null here, where the future of a ThreadPool
  // raises an error.
  EXPECT_EQ(future->ReleaseResult(), nullptr);

  EXPECT_RAISES(executor.Submit(Raising(ErrorCode_BadFileFormat)), ErrorCode_BadFileFormat);
  EXPECT_RAISES(executor.Submit(new Callable([] { return nullptr; })), ErrorCode_NullPointer);
  EXPECT_RAISES(executor.Submit(new Runnable([] { throw TessarkException(ErrorCode_BadRange); })),
                ErrorCode_BadRange);
  // The casts choose the overload, since a bare nullptr would fit both.
  EXPECT_RAISES(executor.Submit(static_cast<ICallable*>(nullptr)), ErrorCode_NullPointer);
  EXPECT_RAISES(executor.Submit(static_cast<IRunnable*>(nullptr)), ErrorCode_NullPointer);
}

TEST(SequentialExecutorService, RunsRunnablesButRefusesCallablesAfterStop)
{
  SequentialExecutorService executor;
  EXPECT_TRUE(executor.IsWorking());
  executor.Stop();
  EXPECT_FALSE(executor.IsWorking());
  EXPECT_RAISES(executor.Stop(), ErrorCode_BadSequenceOfCalls);

  Tracker tracker;
  bool hasRun = false;
  executor.Submit(new Runnable([&hasRun, tracker] { hasRun = true; }));
  EXPECT_TRUE(hasRun);
  EXPECT_RAISES(executor.Submit(Returning(1, tracker)), ErrorCode_InternalError);
  // Submit takes ownership even when it raises: the refused callable is gone, and so is the
  // runnable that ran.
  EXPECT_EQ(tracker.CountAlive(), 0);
}

TEST(SequentialExecutorService, MakesSubmittersTakeTurns)
{
  SequentialExecutorService executor;
  Gate gate;
  auto first = InBackground([&] { executor.Submit(new Runnable([&] { gate.Pass(); })); });
  gate.AwaitArrivals();
  auto second = InBackground([&] { executor.Submit(new Runnable([] {})); });
  // The second task does nothing, so all it can be waiting for is the first Submit, held at the
  // gate.
  EXPECT_TRUE(IsBlocked(second));
  gate.Open();
}
}  // namespace Tessark::Testing
