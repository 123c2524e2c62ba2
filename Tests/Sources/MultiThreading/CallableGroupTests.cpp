/*
 * Checks how a group runs its callables and returns their results in the order of submission.
 * Submitting only stores a callable. Creating the iterator starts as many as the window allows,
 * and each result taken makes room for another. The sequential executor makes the number of calls
 * predictable, while thread pools with a gate force a certain order of finishing. The group owns
 * what is submitted, even when it refuses it.
 */
#include "Sources/MultiThreading/CallableGroup.h"
#include "Sources/MultiThreading/SequentialExecutorService.h"
#include "Tests/Sources/MultiThreading/Tasks.h"
#include "Tests/Support/ExpectRaises.h"

#include <algorithm>

namespace Tessark::Testing
{
TEST(CallableGroup, StaysOneWindowAheadOfItsIterator)
{
  for (const int window : {2, 0})
  {
    SCOPED_TRACE(window);
    int countCalls = 0;
    CallableGroup group(std::make_shared<SequentialExecutorService>(), window);
    for (int i = 0; i < 5; i++)
    {
      // The number returned is the order of the call, which must match the order of submission.
      group.Submit(new Callable([&] { return new Number(countCalls++); }));
    }
    EXPECT_EQ(countCalls, 0);

    CallableGroup::Iterator iterator(group);
    for (int i = 0; i < 5; i++)
    {
      // With a window of 2, two calls have run before the first result is taken and three before
      // the second, up to all 5. A window of 0 sets no limit, so all run at once.
      EXPECT_EQ(countCalls, window == 0 ? 5 : std::min(i + 2, 5));
      ASSERT_TRUE(iterator.HasNext());
      EXPECT_EQ(Number::Take(iterator.Next()), i);
    }
    EXPECT_FALSE(iterator.HasNext());
  }
}

TEST(CallableGroup, KeepsTheOrderOfSubmissionWhateverFinishesFirst)
{
  Gate gate;
  // The first callable waits for the third, so both the second thread and the window of 3 are
  // needed. With a window of 2 the third would not start before the first had finished.
  CallableGroup group(StartPool(2), 3);
  group.Submit(new Callable(
      [&]
      {
        gate.Pass();
        return new Number(0);
      }));
  group.Submit(Returning(1));
  group.Submit(new Callable(
      [&]
      {
        gate.Open();
        return new Number(2);
      }));

  CallableGroup::Iterator iterator(group);
  for (int i = 0; i < 3; i++)
  {
    EXPECT_EQ(Number::Take(iterator.Next()), i);
  }
}

TEST(CallableGroup, RefillsItsWindowAfterAFailedCallable)
{
  Gate gate;
  CallableGroup group(StartPool(1), 1);
  group.Submit(Raising(ErrorCode_BadRange));
  group.Submit(new Callable(
      [&]
      {
        gate.Pass();
        return new Number(1);
      }));

  CallableGroup::Iterator iterator(group);
  EXPECT_RAISES(iterator.Next(), ErrorCode_BadRange);
  // Returns only once the second callable is running. Nothing was asked of the iterator since the
  // failure, so the failed call itself must have started it.
  gate.AwaitArrivals();
  gate.Open();
  ASSERT_TRUE(iterator.HasNext());
  EXPECT_EQ(Number::Take(iterator.Next()), 1);
  EXPECT_FALSE(iterator.HasNext());
}

TEST(CallableGroup, GoesOnAfterItsExecutorHasRaised)
{
  Tracker tracker;
  CallableGroup group(std::make_shared<SequentialExecutorService>(), 1);
  group.Submit(Returning(0, tracker));
  group.Submit(Raising(ErrorCode_BadRange));
  group.Submit(Returning(2));

  CallableGroup::Iterator iterator(group);
  // Taking the first result starts the second callable, which raises within the executor. The
  // first result is therefore not returned, and the tracker shows that it is destroyed.
  EXPECT_RAISES(iterator.Next(), ErrorCode_BadRange);
  EXPECT_EQ(tracker.CountAlive(), 0);
  ASSERT_TRUE(iterator.HasNext());
  // The callable that raised is not tried again, and the third takes its place.
  EXPECT_EQ(Number::Take(iterator.Next()), 2);
}

TEST(CallableGroup, RefusesMisuse)
{
  EXPECT_RAISES(CallableGroup(nullptr, 1), ErrorCode_NullPointer);

  CallableGroup group(std::make_shared<SequentialExecutorService>(), 1);
  EXPECT_RAISES(group.Submit(nullptr), ErrorCode_NullPointer);
  CallableGroup::Iterator iterator(group);
  EXPECT_FALSE(iterator.HasNext());
  EXPECT_RAISES(iterator.Next(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(CallableGroup::Iterator second(group), ErrorCode_BadSequenceOfCalls);

  Tracker tracker;
  // Once an iterator exists the group accepts no more callables, but it still destroys the one it
  // was given.
  EXPECT_RAISES(group.Submit(Returning(1, tracker)), ErrorCode_BadSequenceOfCalls);
  EXPECT_EQ(tracker.CountAlive(), 0);
}
}  // namespace Tessark::Testing
