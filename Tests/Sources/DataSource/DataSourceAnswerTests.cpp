/*
 * Checks the ownership and counting rules of a request, its identifiers and its answer. An answer
 * is made for a fixed number of items; consumers wait in Dequeue until one comes and get null once
 * the last is taken. A value carries bytes acquired from a memory budget, which its item gives
 * back when it ends.
 */
#include "Sources/DataSource/DataSourceAnswer.h"
#include "Tests/Sources/DataSource/NumberSource.h"
#include "Tests/Support/Background.h"
#include "Tests/Support/ExpectRaises.h"

#include <boost/make_shared.hpp>

namespace Tessark::Testing
{
TEST(BaseDataIdentifier, OwnsItsUserDataUntilItIsReleased)
{
  Tracker tracker;
  NumberId id(0);
  EXPECT_FALSE(id.HasUserData());
  EXPECT_RAISES(id.GetUserData(), ErrorCode_BadSequenceOfCalls);

  id.SetUserData(new Number(1, tracker));
  id.SetUserData(new Number(2));
  // Setting new data destroyed the tracked Number.
  EXPECT_EQ(tracker.CountAlive(), 0);
  EXPECT_RAISES(id.SetUserData(nullptr), ErrorCode_NullPointer);
  // The refused null left the second Number in place.
  EXPECT_EQ(Number::Of(id.GetUserData()), 2);
  EXPECT_EQ(Number::Take(id.ReleaseUserData()), 2);
  EXPECT_RAISES(id.ReleaseUserData(), ErrorCode_BadSequenceOfCalls);
}

TEST(DataSourceRequest, HandsBackItsIdentifiersInOrder)
{
  DataSourceRequest request;
  EXPECT_RAISES(request.Enqueue(nullptr), ErrorCode_NullPointer);
  EXPECT_RAISES(request.Dequeue(), ErrorCode_BadSequenceOfCalls);

  request.Enqueue(new NumberId(1));
  request.Enqueue(new NumberId(2));
  EXPECT_EQ(request.GetSize(), 2u);
  const std::unique_ptr<IDataIdentifier> first(request.Dequeue());
  EXPECT_EQ(dynamic_cast<const NumberId&>(*first).number, 1);
}

TEST(DataSourceAnswer, ConsumersWaitUntilTheLastItemHasCome)
{
  DataSourceAnswer answer(1);
  const auto dequeue = [&] { return AnswerItem(answer.Dequeue()); };
  auto first = InBackground(dequeue);
  auto second = InBackground(dequeue);
  EXPECT_TRUE(IsBlocked(first));

  answer.EnqueueError(new NumberId(1), TessarkException(ErrorCode_BadRange, "why", false));
  const AnswerItem items[] = {first.get(), second.get()};
  // Which consumer gets the item is open, but exactly one must.
  ASSERT_NE(items[0] == nullptr, items[1] == nullptr);
  const DataSourceAnswer::Item& item = items[0] ? *items[0] : *items[1];
  EXPECT_RAISES(item.GetValue(), ErrorCode_BadRange, "why");
  // The error stays in the item, so a second read raises it again.
  EXPECT_RAISES(item.GetValue(), ErrorCode_BadRange, "why");
  EXPECT_EQ(answer.Dequeue(), nullptr);
}

TEST(DataSourceAnswer, ItemsGiveTheirBytesBackHoweverTheyEnd)
{
  const auto budget = std::make_shared<Internals::DataSourceMemoryBudget>(1000);
  const auto value = boost::make_shared<Number>(0);
  {
    DataSourceAnswer answer(2);
    const auto enqueue = [&](size_t size)
    {
      budget->Acquire(size);
      answer.EnqueueValue(new NumberId(0), value, budget, size);
    };
    // Refused calls do not use up the two places, as the two values below still fit.
    EXPECT_RAISES(answer.EnqueueValue(nullptr, value, budget, 1), ErrorCode_NullPointer);
    EXPECT_RAISES(answer.EnqueueValue(new NumberId(0), nullptr, budget, 1), ErrorCode_NullPointer);
    EXPECT_RAISES(answer.EnqueueValue(new NumberId(0), value, nullptr, 1), ErrorCode_NullPointer);

    enqueue(1);
    enqueue(20);
    EXPECT_RAISES(enqueue(300), ErrorCode_BadSequenceOfCalls);
    // The third value was one too many, and its 300 bytes came back at once.
    EXPECT_EQ(budget->GetCurrentMemory(), 21u);

    EXPECT_EQ(AnswerItem(answer.Dequeue())->GetValue(), value);
    // The temporary item ended with its statement.
    EXPECT_EQ(budget->GetCurrentMemory(), 20u);
  }
  // The answer gave back the 20 bytes nobody dequeued.
  EXPECT_EQ(budget->GetCurrentMemory(), 0u);
}
}  // namespace Tessark::Testing
