#include "Sources/Cache/SharedObjectCache.h"

#include "Sources/TakeOwnership.h"

#include <memory>

namespace Tessark
{
namespace
{
constexpr size_t ENTRY_OVERHEAD = 24;
}

SharedObjectCache::SharedObjectCache(size_t capacity) : content_(capacity), capacity_(capacity) {}

SharedObjectCache::~SharedObjectCache() = default;

boost::shared_ptr<IDynamicObject> SharedObjectCache::GetCachedValue(const std::string& id)
{
  Mutex::ScopedLock lock(mutex_);
  const Item* item = content_.Use(id);
  return item == nullptr ? Item() : *item;
}

void SharedObjectCache::Store(const std::string& id, const boost::shared_ptr<IDynamicObject>& value,
                              size_t size)
{
  auto item = std::make_unique<Item>(RequireNonNull(value));

  // Compared by subtraction, since the sum may wrap.
  if (size > capacity_ || capacity_ - size < ENTRY_OVERHEAD)
  {
    return;
  }
  const size_t countedSize = size + ENTRY_OVERHEAD;

  Mutex::ScopedLock lock(mutex_);
  content_.MakeRoom(countedSize);
  content_.Invalidate(id);
  content_.Offer(id, item, countedSize);
}

void SharedObjectCache::Invalidate(const std::string& id)
{
  Mutex::ScopedLock lock(mutex_);
  content_.Invalidate(id);
}

void SharedObjectCache::GetStatistics(size_t& count, size_t& size)
{
  Mutex::ScopedLock lock(mutex_);
  count = content_.GetNumberOfItems();
  size = content_.GetCurrentSize();
}
}  // namespace Tessark
