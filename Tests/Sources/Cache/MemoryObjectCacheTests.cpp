/*
 * Checks a cache that owns its objects, bounds the sum of their sizes and lends them out through
 * accessors. A valid accessor holds a lock while it lives: a shared one admits other readers but
 * makes changes to the cache wait, and a unique one keeps readers out too. Most accessors here are
 * temporaries that end with their statement, so the same thread can change the cache next.
 */
#include "Sources/Cache/MemoryObjectCache.h"
#include "Tests/Sources/Cache/CachedObjects.h"
#include "Tests/Support/Background.h"
#include "Tests/Support/ExpectRaises.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <optional>

using namespace Tessark;
using namespace Tessark::Testing;
using Accessor = MemoryObjectCache::Accessor;

namespace
{
class ObjectCache : public testing::Test
{
protected:
  ObjectCache() { cache_.SetMaximumSize(100); }

  void Acquire(char name, size_t size)
  {
    cache_.Acquire({name}, new Tracked(destroyed_, name, size));
  }

  std::string destroyed_;
  MemoryObjectCache cache_;
};
}  // namespace

TEST_F(ObjectCache, EvictsTheLeastRecentlyUsedToStayWithinItsBound)
{
  Acquire('a', 40);
  Acquire('b', 40);
  // Reading refreshes a, so c, which would bring the sum to 120, drops b instead.
  EXPECT_EQ(Tracked::GetName(Accessor(cache_, "a", false).GetValue()), 'a');
  Acquire('c', 40);
  Acquire('d', 20);
  EXPECT_EQ(destroyed_, "b");
  EXPECT_EQ(cache_.GetNumberOfItems(), 3u);
  EXPECT_EQ(cache_.GetCurrentSize(), 100u);

  cache_.SetMaximumSize(60);
  // Dropping a leaves c and d, exactly 60 bytes.
  EXPECT_EQ(destroyed_, "ba");
  Acquire('e', 61);
  // An object over the bound is destroyed at once and evicts nothing.
  EXPECT_EQ(destroyed_, "bae");
  Acquire('f', 60);
  EXPECT_EQ(destroyed_, "baecd");

  cache_.Invalidate("absent");
  cache_.Invalidate("f");
  EXPECT_EQ(destroyed_, "baecdf");
  EXPECT_EQ(cache_.GetCurrentSize(), 0u);
}

TEST_F(ObjectCache, KeepsTheFirstObjectOfAKey)
{
  const auto before = boost::posix_time::second_clock::local_time();
  Acquire('a', 40);
  const auto after = boost::posix_time::second_clock::local_time();
  Acquire('b', 40);

  // Only an object that would fit refreshes its key.
  cache_.Acquire("a", new Tracked(destroyed_, 'x', 100));
  cache_.Acquire("b", new Tracked(destroyed_, 'y', 101));
  // The sum would be 120, so b goes: x of 100 bytes refreshed a, while y of 101 did not refresh b.
  Acquire('c', 40);
  EXPECT_EQ(destroyed_, "xyb");

  const Accessor accessor(cache_, "a", false);
  EXPECT_EQ(Tracked::GetName(accessor.GetValue()), 'a');
  EXPECT_TRUE(before <= accessor.GetTime() && accessor.GetTime() <= after);
}

TEST_F(ObjectCache, DestroysObjectsOfSizeZeroAtItsEnd)
{
  {
    MemoryObjectCache cache;
    EXPECT_EQ(cache.GetMaximumSize(), 104857600u);
    cache.Acquire("a", new Tracked(destroyed_, 'a', 1));
    // Once a is gone the sum is zero while b remains, so the clean-up cannot stop at a sum of
    // zero.
    cache.Acquire("b", new Tracked(destroyed_, 'b', 0));
  }
  EXPECT_EQ(destroyed_, "ab");
}

TEST_F(ObjectCache, KeepsItsCountWhenAnObjectChangesSize)
{
  Acquire('a', 10);
  // The cache counted 10 bytes when the object came; subtracting its new 50 would wrap the
  // unsigned sum.
  dynamic_cast<Tracked&>(Accessor(cache_, "a", true).GetValue()).Resize(50);
  cache_.Invalidate("a");
  EXPECT_EQ(cache_.GetCurrentSize(), 0u);
}

TEST_F(ObjectCache, RefusesMisuse)
{
  EXPECT_RAISES(cache_.Acquire("a", nullptr), ErrorCode_NullPointer);
  EXPECT_RAISES(cache_.SetMaximumSize(0), ErrorCode_ParameterOutOfRange);
  EXPECT_EQ(cache_.GetMaximumSize(), 100u);

  for (const bool unique : {false, true})
  {
    const Accessor missing(cache_, "a", unique);
    EXPECT_FALSE(missing.IsValid());
    EXPECT_RAISES(missing.GetValue(), ErrorCode_BadSequenceOfCalls);
    EXPECT_RAISES(missing.GetTime(), ErrorCode_BadSequenceOfCalls);
    Acquire('b', 1);  // Would wait for ever if the accessor held a lock.
  }
}

TEST_F(ObjectCache, SharedAccessorAdmitsOnlyReaders)
{
  const auto read = [&] { return Accessor(cache_, "a", false).IsValid(); };
  // The last entry must stay last, since with a bound of 1 the 40-byte object could no longer be
  // stored.
  const std::function<void()> writers[] = {
      [&] { Accessor(cache_, "a", true); },
      [&] { cache_.Invalidate("a"); },
      [&] { Acquire('b', 100); },
      [&] { cache_.SetMaximumSize(1); },
  };

  for (const auto& write : writers)
  {
    Acquire('a', 40);
    // The optional lets the test end the lock at a chosen moment.
    std::optional<Accessor> reader(std::in_place, cache_, "a", false);
    EXPECT_TRUE(InBackground(read).get());

    const auto writer = InBackground(write);
    EXPECT_TRUE(IsBlocked(writer));
    reader.reset();
  }
}

TEST_F(ObjectCache, UniqueAccessorAdmitsNobody)
{
  Acquire('a', 40);
  std::optional<Accessor> unique(std::in_place, cache_, "a", true);
  auto reader = InBackground([&] { return Accessor(cache_, "a", false).IsValid(); });
  EXPECT_TRUE(IsBlocked(reader));
  unique.reset();
  EXPECT_TRUE(reader.get());
}

TEST_F(ObjectCache, ServesManyThreads)
{
  struct Block : ICacheable
  {
    size_t GetMemoryUsage() const override { return 30; }
  };

  Hammer(
      [&](int i)
      {
        cache_.Acquire(std::to_string(i % 5), new Block);
        cache_.Invalidate(std::to_string(i % 11));
        const Accessor accessor(cache_, std::to_string(i % 3), i % 4 == 0);
        // Another thread may have invalidated the key.
        EXPECT_TRUE(!accessor.IsValid() || accessor.GetValue().GetMemoryUsage() == 30);
        // Three blocks of 30 fit into 100. The accessor still lives here and may be unique, so
        // GetCurrentSize must not wait for its lock.
        EXPECT_LE(cache_.GetCurrentSize(), 90u);
      });
  EXPECT_EQ(cache_.GetCurrentSize(), 30 * cache_.GetNumberOfItems());
}
