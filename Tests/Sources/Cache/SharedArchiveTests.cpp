/*
 * Checks an archive that owns a limited number of objects under ids it makes up itself, and drops
 * the least recently used when full. A valid accessor holds a shared lock while it lives, so
 * further readers get in but Add and Remove wait. Temporary accessors end with their statement,
 * which lets the same thread change the archive next.
 */
#include "Sources/Cache/SharedArchive.h"
#include "Tests/Sources/Cache/CachedObjects.h"
#include "Tests/Support/Background.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <future>
#include <optional>

using namespace Tessark;
using namespace Tessark::Testing;
using Accessor = SharedArchive::Accessor;

TEST(SharedArchive, DestroysTheLeastRecentlyUsedObjectWhenFull)
{
  std::string destroyed;
  {
    SharedArchive archive(2);
    const std::string a = archive.Add(new Tracked(destroyed, 'a'));
    const std::string b = archive.Add(new Tracked(destroyed, 'b'));
    EXPECT_THAT(a, testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
    EXPECT_EQ(Tracked::GetName(Accessor(archive, a).GetItem()), 'a');

    const std::string c = archive.Add(new Tracked(destroyed, 'c'));
    // The accessor made a more recent than b.
    EXPECT_EQ(destroyed, "b");
    EXPECT_FALSE(Accessor(archive, b).IsValid());

    std::list<std::string> ids = {"stale"};
    archive.List(ids);
    // The ids come sorted, not by last use, and replace the stale entry.
    EXPECT_THAT(ids, testing::ElementsAre(std::min(a, c), std::max(a, c)));

    archive.Remove(b);
    archive.Remove(c);
    EXPECT_EQ(destroyed, "bc");
  }
  EXPECT_EQ(destroyed, "bca");
}

TEST(SharedArchive, RefusesMisuse)
{
  EXPECT_RAISES(SharedArchive(0), ErrorCode_ParameterOutOfRange);

  SharedArchive archive(1);
  const std::string id = archive.Add(new IDynamicObject);
  EXPECT_RAISES(Accessor(archive, "unknown").GetItem(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(archive.Add(nullptr), ErrorCode_NullPointer);
  // The null was refused before room was made for it.
  EXPECT_TRUE(Accessor(archive, id).IsValid());
}

TEST(SharedArchive, AccessorAdmitsOnlyReaders)
{
  SharedArchive archive(1);
  std::string id;
  const auto read = [&] { return Accessor(archive, id).IsValid(); };
  const std::function<void()> writers[] = {
      [&] { archive.Add(new IDynamicObject); },
      [&] { archive.Remove(id); },
  };

  for (const auto& write : writers)
  {
    id = archive.Add(new IDynamicObject);
    std::optional<Accessor> reader(std::in_place, archive, id);
    EXPECT_TRUE(InBackground(read).get());

    auto writer = InBackground(write);
    EXPECT_TRUE(IsBlocked(writer));
    reader.reset();
    // Waiting for the writer ensures that the object is gone before the last read.
    writer.get();
    EXPECT_FALSE(read());
  }
}

TEST(SharedArchive, ServesManyThreads)
{
  SharedArchive archive(5);
  Hammer(
      [&](int i)
      {
        const std::string added = archive.Add(new IDynamicObject);
        std::list<std::string> ids;
        archive.List(ids);
        EXPECT_LE(ids.size(), 5u);
        for (const std::string& id : ids)
        {
          // The id may be gone by now, which just makes the accessor invalid. It ends within the
          // loop, before Remove needs the lock.
          const Accessor refreshes(archive, id);
        }
        if (i % 2 == 0)
        {
          archive.Remove(added);
        }
      });
}
