/*
 * Runs the same checks of order, clearing and time-outs on two queue types, then checks what sets
 * them apart: when full, one drops its oldest item and the other makes producers wait. The items
 * are Numbers that can carry a Tracker, so a test can count those still alive. A queue owns what
 * it has accepted, and Dequeue hands the ownership to the caller, which is why results go through
 * Number::Take.
 */
#include "Sources/MultiThreading/BlockingSharedMessageQueue.h"
#include "Sources/MultiThreading/SharedMessageQueue.h"
#include "Tests/Sources/MultiThreading/Tasks.h"
#include "Tests/Support/Background.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>

namespace Tessark::Testing
{
using testing::ElementsAre;

namespace
{
template <typename Queue>
void Fill(Queue& queue, std::initializer_list<int> values, const Tracker& tracker = {})
{
  for (const int value : values)
  {
    // On a full BlockingSharedMessageQueue this call waits for room, so filling past the cap has
    // to happen on another thread.
    queue.Enqueue(new Number(value, tracker));
  }
}
}  // namespace

template <typename Queue>
class MessageQueue : public testing::Test
{
};

using Queues = testing::Types<SharedMessageQueue, BlockingSharedMessageQueue>;
TYPED_TEST_SUITE(MessageQueue, Queues);

TYPED_TEST(MessageQueue, KeepsTheOrderAndDestroysWhatNobodyTakes)
{
  Tracker tracker;
  {
    // A cap of 0 means no limit: the three items below cause neither a drop nor a wait.
    TypeParam queue(0);
    Fill(queue, {1, 2, 3}, tracker);
    EXPECT_THAT(Drain(queue), ElementsAre(1, 2, 3));

    Fill(queue, {4, 5}, tracker);
    queue.Clear();
    EXPECT_EQ(tracker.CountAlive(), 0);
    // Left in the queue, so that its destructor has something to delete.
    Fill(queue, {6}, tracker);
  }
  EXPECT_EQ(tracker.CountAlive(), 0);
}

TYPED_TEST(MessageQueue, GivesUpNoSoonerThanTheTimeOut)
{
  TypeParam queue(0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(queue.WaitEmpty(10));
  EXPECT_EQ(queue.Dequeue(10), nullptr);
  Fill(queue, {1});
  EXPECT_FALSE(queue.WaitEmpty(10));
  // Two calls run into their time-out, Dequeue on the empty queue and WaitEmpty on the filled one:
  // 2 x 10 ms.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

TYPED_TEST(MessageQueue, WaitsWithoutLimitForATimeOutOfZero)
{
  TypeParam queue(0);
  auto consumer = InBackground([&] { return Number::Take(queue.Dequeue(0)); });
  EXPECT_TRUE(IsBlocked(consumer));
  Fill(queue, {7});
  EXPECT_EQ(consumer.get(), 7);

  // There are two waiters because a signal that woke just one would leave the other future
  // waiting. Both ways of emptying the queue have to send it.
  for (const bool byClearing : {false, true})
  {
    Fill(queue, {1, 2});
    auto first = InBackground([&] { return queue.WaitEmpty(0); });
    auto second = InBackground([&] { return queue.WaitEmpty(0); });
    EXPECT_TRUE(IsBlocked(first));
    if (byClearing)
    {
      queue.Clear();
    }
    else
    {
      Drain(queue);
    }
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
  }
}

TEST(SharedMessageQueue, HoldsOneItemMoreThanItsCapAndDropsTheOldest)
{
  Tracker tracker;
  SharedMessageQueue queue(2);
  // A cap of 2 lets three items stay. Adding 4 pushes out 1, so 2, 3 and 4 remain.
  Fill(queue, {1, 2, 3, 4}, tracker);
  EXPECT_EQ(tracker.CountAlive(), 3);
  EXPECT_THAT(Drain(queue), ElementsAre(2, 3, 4));

  queue.SetLifoPolicy();
  Fill(queue, {1, 2, 3, 4});
  EXPECT_THAT(Drain(queue), ElementsAre(4, 3, 2));
}

TEST(SharedMessageQueue, ChangingThePolicyLeavesWaitingItemsInPlace)
{
  SharedMessageQueue queue(0);
  EXPECT_TRUE(queue.IsFifoPolicy());
  Fill(queue, {1, 2});
  queue.SetLifoPolicy();
  EXPECT_TRUE(queue.IsLifoPolicy());
  Fill(queue, {3});
  queue.SetFifoPolicy();
  Fill(queue, {4});
  // The policy decides where an item goes in: 3 went in front of 1 and 2, and 4 behind them.
  EXPECT_THAT(Drain(queue), ElementsAre(3, 1, 2, 4));
}

TEST(BlockingSharedMessageQueue, LeavesAMessageWithItsProducerWhenNoRoomComes)
{
  BlockingSharedMessageQueue queue(1);
  EXPECT_EQ(queue.Dequeue(-1), nullptr);
  Fill(queue, {1});
  EXPECT_FALSE(queue.WaitEmpty(-1));

  std::unique_ptr<IDynamicObject> message = std::make_unique<Number>(2);
  // For Dequeue and WaitEmpty 0 means no limit, but Enqueue has to give up on it and leave the
  // pointer filled.
  for (const int32_t timeout : {INT32_MIN, 0, 10})
  {
    EXPECT_FALSE(queue.Enqueue(message, timeout));
    ASSERT_NE(message, nullptr);
  }

  // The producer uses message by reference, so this thread must not read it before producer.get()
  // has returned.
  auto producer = InBackground([&] { return queue.Enqueue(message, INT32_MAX); });
  EXPECT_TRUE(IsBlocked(producer));
  EXPECT_EQ(Number::Take(queue.Dequeue(0)), 1);
  EXPECT_TRUE(producer.get());
  EXPECT_EQ(message, nullptr);
  EXPECT_THAT(Drain(queue), ElementsAre(2));
}

TEST(BlockingSharedMessageQueue, ClearAdmitsAsManyProducersAsThereIsRoomFor)
{
  BlockingSharedMessageQueue queue(2);
  Fill(queue, {1, 2});
  std::future<void> producers[3];
  for (std::future<void>& producer : producers)
  {
    producer = InBackground([&] { Fill(queue, {3}); });
  }
  EXPECT_TRUE(IsBlocked(producers[2]));

  queue.Clear();
  PollUntil([&] { return queue.GetSize() >= 2; });
  // Clear frees two places for three producers, so one stays blocked until the Dequeue below.
  EXPECT_TRUE(std::any_of(producers, producers + 3, IsBlocked<void>));
  EXPECT_EQ(Number::Take(queue.Dequeue(0)), 3);
}

TEST(BlockingSharedMessageQueue, KeepsItsBoundAndEveryItemUnderManyProducers)
{
  BlockingSharedMessageQueue queue(2);
  std::vector<std::future<void>> producers;
  for (int first = 0; first < 400; first += 100)
  {
    producers.push_back(InBackground(
        [&queue, first]
        {
          for (int i = first; i < first + 100; i++)
          {
            Fill(queue, {i});
          }
        }));
  }

  // As many takes as there are items, 4 x 100. A lost item would leave the last Dequeue waiting.
  std::vector<int> received(400);
  for (int& value : received)
  {
    EXPECT_LE(queue.GetSize(), 2u);
    value = Number::Take(queue.Dequeue(0));
  }

  std::vector<int> expected(400);
  std::iota(expected.begin(), expected.end(), 0);
  // The producers interleave freely, so only the set of values can be compared, not their order.
  std::sort(received.begin(), received.end());
  EXPECT_EQ(received, expected);
}
}  // namespace Tessark::Testing
