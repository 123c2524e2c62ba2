/*
 * Checks that a semaphore hands out the units of a request together or not at all, and that
 * threads short of units sleep until enough are released.
 */
#include "Sources/MultiThreading/Semaphore.h"
#include "Tests/Sources/MultiThreading/Tasks.h"
#include "Tests/Support/Background.h"

#include <gtest/gtest.h>

#include <optional>

namespace Tessark::Testing
{
TEST(Semaphore, TakesAllTheUnitsOrNone)
{
  Semaphore semaphore(2);
  EXPECT_FALSE(semaphore.TryAcquire(3));
  EXPECT_EQ(semaphore.GetAvailableResourcesCount(), 2u);
  EXPECT_TRUE(semaphore.TryAcquire(2));
  EXPECT_FALSE(semaphore.TryAcquire(1));
  EXPECT_TRUE(semaphore.TryAcquire(0));
  semaphore.Acquire(0);

  // Release is not bound by the initial count: from 0 left of 2 it goes up to 5.
  semaphore.Release(5);
  EXPECT_EQ(semaphore.GetAvailableResourcesCount(), 5u);
}

TEST(Semaphore, LockerWaitsUntilAnotherOneEnds)
{
  Semaphore semaphore(3);
  std::optional<Semaphore::Locker> first(std::in_place, semaphore, 2);

  auto second = InBackground([&] { Semaphore::Locker locker(semaphore, 2); });
  EXPECT_TRUE(IsBlocked(second));
  first.reset();
  second.get();
  EXPECT_EQ(semaphore.GetAvailableResourcesCount(), 3u);
}

TEST(Semaphore, ReleaseReachesEveryWaiterThatItSatisfies)
{
  Semaphore semaphore(0);
  auto large = InBackground([&] { semaphore.Acquire(5); });
  EXPECT_TRUE(IsBlocked(large));
  auto first = InBackground([&] { semaphore.Acquire(1); });
  auto second = InBackground([&] { semaphore.Acquire(1); });
  EXPECT_TRUE(IsBlocked(second));

  // The request for 5 has waited longest, but 2 units cannot meet it. It must not hold up the two
  // small ones, nor may the wake-up reach it alone.
  semaphore.Release(2);
  first.get();
  second.get();
  EXPECT_TRUE(IsBlocked(large));

  semaphore.Release(5);
  large.get();
  EXPECT_EQ(semaphore.GetAvailableResourcesCount(), 0u);
}
}  // namespace Tessark::Testing
