/*
 * Checks an index that orders keys by last use and hands back the oldest first. The fixture starts
 * with three keys, and Drain empties the index into a string such as a1b2c3, so one comparison
 * covers order, keys and payloads. A separate test counts key comparisons to bound the cost of the
 * calls.
 */
#include "Sources/Cache/LeastRecentlyUsedIndex.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace Tessark;

namespace
{
class RecencyIndex : public testing::Test
{
protected:
  RecencyIndex()
  {
    index_.Add("a", 1);
    index_.Add("b", 2);
    index_.Add("c", 3);
  }

  // Keys and payloads, oldest first.
  std::string Drain()
  {
    std::string drained;
    for (int payload = 0; !index_.IsEmpty();)
    {
      drained += index_.RemoveOldest(payload);
      drained += std::to_string(payload);
    }
    return drained;
  }

  LeastRecentlyUsedIndex<std::string, int> index_;
};

struct CountingKey
{
  int value;
  int* comparisons;

  // The comma operator counts first and then yields the result of the comparison.
  bool operator<(const CountingKey& other) const { return ++*comparisons, value < other.value; }
  bool operator==(const CountingKey& other) const { return ++*comparisons, value == other.value; }
};
}  // namespace

TEST_F(RecencyIndex, ReadingIsNoUse)
{
  int payload = 0;
  EXPECT_TRUE(index_.Contains("b", payload));
  EXPECT_FALSE(index_.Contains("d", payload));
  // The miss on d left the payload of b in place.
  EXPECT_EQ(payload, 2);
  EXPECT_TRUE(index_.Contains("a"));
  EXPECT_EQ(index_.GetOldest(), "a");
  EXPECT_EQ(index_.GetOldestPayload(), 1);
  EXPECT_EQ(index_.GetSize(), 3u);

  // The stale entry must vanish, as GetAllKeys replaces the content.
  std::vector<std::string> keys = {"stale"};
  index_.GetAllKeys(keys);
  EXPECT_THAT(keys, testing::ElementsAre("a", "b", "c"));
  EXPECT_EQ(Drain(), "a1b2c3");
}

TEST_F(RecencyIndex, EvictsInTheOrderOfLastUse)
{
  index_.MakeMostRecent("a");
  index_.MakeMostRecent("a");
  index_.AddOrMakeMostRecent("d", 4);
  index_.AddOrMakeMostRecent("c", 5);
  index_.MakeMostRecent("b", 6);
  // The order went from abc to bca, bcad, badc and at last adcb, and the payloads of c and b were
  // replaced on the way.
  EXPECT_EQ(Drain(), "a1d4c5b6");
}

TEST_F(RecencyIndex, ForgetsRemovedKeys)
{
  EXPECT_EQ(index_.Invalidate("b"), 2);
  EXPECT_EQ(index_.RemoveOldest(), "a");
  EXPECT_FALSE(index_.Contains("a"));
  EXPECT_FALSE(index_.Contains("b"));
  EXPECT_EQ(Drain(), "c3");
}

TEST_F(RecencyIndex, RefusedCallsChangeNothing)
{
  EXPECT_RAISES(index_.Add("a", 9), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(index_.MakeMostRecent("d"), ErrorCode_InexistentItem);
  EXPECT_RAISES(index_.MakeMostRecent("d", 9), ErrorCode_InexistentItem);
  EXPECT_RAISES(index_.Invalidate("d"), ErrorCode_InexistentItem);
  EXPECT_EQ(Drain(), "a1b2c3");

  // Drain has emptied the index, so these calls find no oldest key.
  EXPECT_RAISES(index_.RemoveOldest(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(index_.GetOldest(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(index_.GetOldestPayload(), ErrorCode_BadSequenceOfCalls);
}

TEST(RecencyIndexCost, IsLogarithmicUnlessAssertionsAreOn)
{
  int comparisons = 0;
  LeastRecentlyUsedIndex<CountingKey> index;
  for (int i = 0; i < 1023; i++)
  {
    index.Add({i, &comparisons});
  }

  comparisons = 0;
  index.MakeMostRecent({500, &comparisons});
  index.Invalidate({700, &comparisons});
  index.RemoveOldest();
  index.Add({2000, &comparisons});

#ifdef NDEBUG
  // A red-black tree of 1023 keys is at most 20 levels deep.
  EXPECT_LE(comparisons, 4 * 25);
#else
  // With assertions on, the calls walk the keys. The index holds 1023 keys at first and 1021
  // before the last Add, so 1021 comparisons per call is the lower bound.
  EXPECT_GE(comparisons, 4 * 1021);
#endif
}
