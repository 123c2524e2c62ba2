/*
 * Checks a cache that asks a provider for pages it lacks and drops the least recently used one
 * when full. The provider records the ids it served and, through Tracked, the pages destroyed, so
 * the tests can compare strings. Two ids are special: one makes the provider throw, the other
 * makes it return null.
 */
#include "Sources/Cache/MemoryCache.h"
#include "Sources/Logging.h"
#include "Tests/Sources/Cache/CachedObjects.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>

using namespace Tessark;
using namespace Tessark::Testing;
using Deprecated::MemoryCache;

namespace
{
struct Provider : Deprecated::ICachePageProvider
{
  IDynamicObject* Provide(const std::string& id) override
  {
    if (id == "failing")
    {
      throw TessarkException(ErrorCode_UnknownResource);
    }
    provided += id;
    return id == "null" ? nullptr : new Tracked(destroyed, id[0]);
  }

  std::string provided;
  std::string destroyed;
};
}  // namespace

TEST(MemoryCache, DropsTheLeastRecentlyUsedPage)
{
  Provider provider;
  {
    MemoryCache cache(provider, 2);
    for (const char name : std::string("abacab"))
    {
      EXPECT_EQ(Tracked::GetName(cache.Access({name})), name);
    }
    // With room for two, c drops b and the last b drops c; the later uses of a are hits.
    EXPECT_EQ(provider.provided, "abcb");
    EXPECT_EQ(provider.destroyed, "bc");
  }
  // The end of the cache destroys the rest, oldest first.
  EXPECT_EQ(provider.destroyed, "bcab");
}

TEST(MemoryCache, MakesAnInvalidatedPageAnewAndTracesEachStep)
{
  Provider provider;
  MemoryCache cache(provider, 1);
  const CapturedLog log;
  Logging::EnableTraceLevel(true);

  cache.Invalidate("a");
  EXPECT_EQ(log.GetText(), "");
  cache.Access("a");
  cache.Access("a");
  cache.Invalidate("a");
  EXPECT_EQ(provider.destroyed, "a");
  cache.Access("a");
  cache.Access("b");
  Logging::EnableInfoLevel(false);

  EXPECT_EQ(provider.provided, "aab");
  EXPECT_THAT(log.GetText(), testing::ContainsRegex("] Registering new data in a cache page\n"
                                                    "T.*] Reusing a cache page\n"
                                                    "T.*] Invalidating a cache page\n"
                                                    "T.*] Dropping the oldest cache page\n"));
}

TEST(MemoryCache, KeepsNoPageThatCouldNotBeMade)
{
  Provider provider;
  EXPECT_RAISES(MemoryCache(provider, 0).Access("a"), ErrorCode_BadSequenceOfCalls);
  // A capacity of zero is refused before the provider is asked.
  EXPECT_EQ(provider.provided, "");

  MemoryCache cache(provider, 1);
  cache.Access("a");
  for (int i = 0; i < 2; i++)
  {
    EXPECT_RAISES(cache.Access("failing"), ErrorCode_UnknownResource);
    // The page a goes before the provider is asked. The second round raises again, so neither
    // failure was cached.
    EXPECT_EQ(provider.destroyed, "a");
    EXPECT_RAISES(cache.Access("null"), ErrorCode_NullPointer);
  }
}
