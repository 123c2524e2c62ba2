/*
 * Checks a cache of byte strings that is bounded by their total size and lets one accessor load a
 * missing key while others wait for it. A miss makes the accessor the loader of that key until it
 * adds something, turns to another key or ends, or the key is invalidated. The helpers use a
 * temporary accessor per call, so a miss in Fetch leaves nobody waiting.
 */
#include "Sources/Cache/MemoryStringCache.h"
#include "Tests/Sources/Cache/CachedObjects.h"
#include "Tests/Support/Background.h"
#include "Tests/Support/ExpectRaises.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <optional>

using namespace Tessark;
using namespace Tessark::Testing;
using Accessor = MemoryStringCache::Accessor;

namespace
{
class StringCache : public testing::Test
{
protected:
  StringCache() { cache_.SetMaximumSize(10); }

  void Add(const std::string& key, const std::string& value) { Accessor(cache_).Add(key, value); }

  std::string Fetch(const std::string& key)
  {
    std::string value;
    return Accessor(cache_).Fetch(value, key) ? value : "miss";
  }

  MemoryStringCache cache_;
};
}  // namespace

TEST_F(StringCache, EvictsTheLeastRecentlyUsedToStayWithinItsBound)
{
  // The literal is split because the hex escape would take the second a as a digit, and the length
  // is given because of the inner zero byte.
  const std::string binary("a\0\xff"
                           "a",
                           4);
  Accessor(cache_).Add("a", binary.data(), binary.size());
  Add("b", "bbbb");
  EXPECT_EQ(Fetch("a"), binary);
  Add("c", "cccc");
  EXPECT_EQ(Fetch("b"), "miss");

  // The key keeps its first value but becomes the most recent, so d then drops c; e, at 11 bytes,
  // exceeds the bound of 10 and is not stored.
  Add("a", "other");
  Add("d", "dddd");
  Add("e", "12345678901");
  EXPECT_EQ(Fetch("a"), binary);
  EXPECT_EQ(Fetch("c"), "miss");
  EXPECT_EQ(Fetch("e"), "miss");
  EXPECT_EQ(cache_.GetNumberOfItems(), 2u);
  EXPECT_EQ(cache_.GetCurrentSize(), 8u);

  cache_.Invalidate("a");
  EXPECT_EQ(Fetch("a"), "miss");
  EXPECT_EQ(cache_.GetCurrentSize(), 4u);
  EXPECT_RAISES(Accessor(cache_).Add("a", nullptr, 1), ErrorCode_NullPointer);
}

TEST_F(StringCache, BoundOfZeroEmptiesItAndAdmitsOnlyEmptyStrings)
{
  EXPECT_EQ(MemoryStringCache().GetMaximumSize(), 104857600u);
  Add("a", "aaaa");
  Add("b", "");
  cache_.SetMaximumSize(0);
  EXPECT_EQ(cache_.GetMaximumSize(), 0u);
  // The empty string b takes no bytes, yet it goes too.
  EXPECT_EQ(cache_.GetNumberOfItems(), 0u);

  Add("c", "");
  Add("d", "d");
  Accessor(cache_).Add("e", nullptr, 0);
  EXPECT_EQ(Fetch("c"), "");
  EXPECT_EQ(Fetch("d"), "miss");
  EXPECT_EQ(Fetch("e"), "");
}

TEST_F(StringCache, WaiterWakesHoweverTheLoadEnds)
{
  std::optional<Accessor> loader;
  std::string value;
  const struct
  {
    const char* key;
    std::function<void()> end;
    const char* seen;
  } cases[] = {
      {"added", [&] { loader->Add("added", "bytes"); }, "bytes"},
      {"too long", [&] { loader->Add("too long", "12345678901"); }, "miss"},
      {"abandoned", [&] { loader.reset(); }, "miss"},
      {"invalidated", [&] { cache_.Invalidate("invalidated"); }, "miss"},
      {"fetches another", [&] { loader->Fetch(value, "another"); }, "miss"},
      {"adds another", [&] { loader->Add("another", "bytes"); }, "miss"},
  };

  for (const auto& load : cases)
  {
    SCOPED_TRACE(load.key);
    loader.emplace(cache_);
    ASSERT_FALSE(loader->Fetch(value, load.key));

    auto waiter = InBackground([&] { return Fetch(load.key); });
    EXPECT_TRUE(IsBlocked(waiter));
    // A load blocks just its own key.
    EXPECT_EQ(Fetch("unrelated"), "miss");
    load.end();
    EXPECT_EQ(waiter.get(), load.seen);
  }
}

TEST_F(StringCache, ManyThreadsLoadEachKeyOnceDespiteFailingLoaders)
{
  cache_.SetMaximumSize(1000);
  std::atomic<int> misses[100] = {};

  Hammer(
      [&](int i)
      {
        const std::string key = std::to_string(i / 5);
        Accessor accessor(cache_);
        std::string value;
        if (accessor.Fetch(value, key))
        {
          EXPECT_EQ(value, key);
        }
        else if (++misses[i / 5] > 1)
        {
          accessor.Add(key, key);
        }
      });

  for (const std::atomic<int>& count : misses)
  {
    // A key is asked for 20 times. The first miss ends without adding, as a failed load would; the
    // second adds the value, and the rest are hits. The keys total 190 bytes, so nothing is
    // evicted.
    EXPECT_EQ(count, 2);
  }
}
