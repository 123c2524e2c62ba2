/*
 * Checks a cache of shared pointers whose capacity covers the sizes given by the caller plus 24
 * bytes for each entry. The expected statistics, pairs of count and size, include that surcharge.
 * Invalidation drops just the cache's own reference, so a reader may keep a value.
 */
#include "Sources/Cache/SharedObjectCache.h"
#include "Tests/Sources/Cache/CachedObjects.h"
#include "Tests/Support/ExpectRaises.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

using namespace Tessark;
using namespace Tessark::Testing;

namespace
{
using CountAndSize = std::pair<size_t, size_t>;

CountAndSize GetStatistics(SharedObjectCache& cache)
{
  CountAndSize statistics;
  cache.GetStatistics(statistics.first, statistics.second);
  return statistics;
}

class SharedCache : public testing::Test
{
protected:
  void Store(const std::string& id, char name, size_t size)
  {
    cache_.Store(id, boost::make_shared<Tracked>(destroyed_, name), size);
  }

  std::string destroyed_;
  SharedObjectCache cache_{100};
};
}  // namespace

TEST_F(SharedCache, EvictsOnlyAsManyOfTheOldestAsNeeded)
{
  Store("a", 'a', 1);
  Store("b", 'b', 1);
  Store("c", 'c', 26);
  // The sizes 1, 1 and 26 plus three times 24 fill the 100 exactly.
  EXPECT_EQ(GetStatistics(cache_), CountAndSize(3, 100));

  EXPECT_EQ(Tracked::GetName(*cache_.GetCachedValue("a")), 'a');
  Store("d", 'd', 1);
  // The read refreshed a, and dropping the 25 bytes of b is enough.
  EXPECT_EQ(destroyed_, "b");
  EXPECT_FALSE(cache_.GetCachedValue("b"));
  Store("e", 'e', 76);
  EXPECT_EQ(destroyed_, "bcad");
}

TEST_F(SharedCache, ReplacesTheValueOfAKey)
{
  Store("key", 'a', 10);
  Store("other", 'o', 0);
  Store("key", 'b', 6);
  EXPECT_EQ(GetStatistics(cache_), CountAndSize(2, 54));

  // Room is made for the new value while the old one still counts.
  Store("key", 'c', 50);
  // The sum would be 54 + 74 = 128; dropping o leaves 104, so the old value b must go as well.
  EXPECT_EQ(destroyed_, "aob");
  EXPECT_EQ(Tracked::GetName(*cache_.GetCachedValue("key")), 'c');
  EXPECT_EQ(GetStatistics(cache_), CountAndSize(1, 74));
}

TEST_F(SharedCache, IgnoresValuesThatAreTooLargeEvenWhenTheirSizeWraps)
{
  Store("key", 'a', 76);
  // Adding 24 gives 101, then wraps to 0 and to 23.
  for (const size_t size : {size_t(77), SIZE_MAX - 23, SIZE_MAX})
  {
    Store("key", 'x', size);
  }
  EXPECT_RAISES(cache_.Store("key", {}, 1), ErrorCode_NullPointer);
  EXPECT_EQ(destroyed_, "xxx");
  EXPECT_EQ(GetStatistics(cache_), CountAndSize(1, 100));

  SharedObjectCache huge(SIZE_MAX);
  huge.Store("a", boost::make_shared<IDynamicObject>(), SIZE_MAX - 24);
  huge.Store("b", boost::make_shared<IDynamicObject>(), 6);
  // The first entry fills the capacity, and adding 30 would wrap to 29, which must not pass for a
  // fit.
  EXPECT_EQ(GetStatistics(huge), CountAndSize(1, 30));
  EXPECT_EQ(huge.GetCapacity(), SIZE_MAX);
}

TEST_F(SharedCache, ReaderKeepsAnInvalidatedValue)
{
  Store("a", 'a', 1);
  auto value = cache_.GetCachedValue("a");
  cache_.Invalidate("a");
  cache_.Invalidate("a");
  EXPECT_EQ(GetStatistics(cache_), CountAndSize(0, 0));
  EXPECT_EQ(destroyed_, "");
  value.reset();
  EXPECT_EQ(destroyed_, "a");
}

TEST_F(SharedCache, ServesManyThreads)
{
  Hammer(
      [&](int i)
      {
        cache_.Store(std::to_string(i % 5), boost::make_shared<IDynamicObject>(), 6);
        cache_.GetCachedValue(std::to_string(i % 3));
        cache_.Invalidate(std::to_string(i % 11));
        const auto [count, size] = GetStatistics(cache_);
        EXPECT_LE(count, 3u);
        // Both numbers must come from one moment, or the other threads could break the equation.
        EXPECT_EQ(size, 30 * count);
      });
}
