/*
 * Checks that the lock types cannot be copied and that they exclude each other across threads.
 * Each test holds a lock on its own thread while a second thread tries to take one, and the future
 * of that attempt tells whether it is stuck or has gone through.
 */
#include "Sources/IDynamicObject.h"
#include "Sources/MultiThreading/Mutex.h"
#include "Sources/MultiThreading/ReaderWriterLock.h"
#include "Tests/Support/Background.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <type_traits>

namespace Tessark::Testing
{
namespace
{
template <typename... T>
constexpr bool NONE_COPYABLE = (!(std::is_copy_constructible_v<T> ||
                                  std::is_copy_assignable_v<T>)&&...);

static_assert(NONE_COPYABLE<IDynamicObject, Mutex, Mutex::ScopedLock, ReaderWriterLock,
                            ReaderWriterLock::ReadLock, ReaderWriterLock::WriteLock>);
static_assert(std::has_virtual_destructor_v<IDynamicObject>);

template <typename Locker, typename Lock>
std::future<void> TakeOnAnotherThread(Lock& lock)
{
  // The locker ends with the lambda, so a ready future means that the lock was both taken and
  // given back.
  return InBackground([&lock] { const Locker locker(lock); });
}

TEST(Mutex, ExcludesOtherThreadsUntilUnlocked)
{
  Mutex mutex;
  std::optional<Mutex::ScopedLock> first(std::in_place, mutex);
  std::future<void> attempt = TakeOnAnotherThread<Mutex::ScopedLock>(mutex);
  EXPECT_TRUE(IsBlocked(attempt));
  first->Unlock();
  attempt.get();

  Mutex::ScopedLock second(mutex);
  // Destroys a locker that is already unlocked while second holds the mutex. A second release here
  // would let the attempt below through.
  first.reset();
  attempt = TakeOnAnotherThread<Mutex::ScopedLock>(mutex);
  EXPECT_TRUE(IsBlocked(attempt)) << "The first locker released the mutex twice";
  second.Unlock();
}

TEST(ReaderWriterLock, AdmitsManyReadersOrOneWriter)
{
  ReaderWriterLock lock;
  std::future<void> attempt;
  {
    const ReaderWriterLock::ReadLock reader(lock);
    TakeOnAnotherThread<ReaderWriterLock::ReadLock>(lock).get();
    attempt = TakeOnAnotherThread<ReaderWriterLock::WriteLock>(lock);
    EXPECT_TRUE(IsBlocked(attempt));
  }
  attempt.get();

  // Declared after attempt and thus destroyed before it, which lets the waiting reader go on.
  const ReaderWriterLock::WriteLock writer(lock);
  attempt = TakeOnAnotherThread<ReaderWriterLock::ReadLock>(lock);
  EXPECT_TRUE(IsBlocked(attempt));
}
}  // namespace
}  // namespace Tessark::Testing
