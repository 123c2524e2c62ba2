#include "Sources/Cache/SharedObjectCache.h"

#include "Sources/TessarkException.h"

#include <memory>

namespace Tessark
{
namespace
{
constexpr std::size_t ENTRY_OVERHEAD = 24;
}

SharedObjectCache::SharedObjectCache(std::size_t capacity) : content_(capacity), capacity_(capacity)
{
}

SharedObjectCache::~SharedObjectCache() = default;

boost::shared_ptr<IDynamicObject> SharedObjectCache::GetCachedValue(const std::string& id)
{
  Mutex::ScopedLock lock(mutex_);
  const Item* item = content_.Use(id);
  return item == nullptr ? Item() : *item;
}

void SharedObjectCache::Store(const std::string& id, const boost::shared_ptr<IDynamicObject>& value,
                              std::size_t size)
{
  if (!value)
  {
    throw TessarkException(ErrorCode_NullPointer);
  }

  // Compared by subtraction, since the sum may wrap.
  if (size > capacity_ || capacity_ - size < ENTRY_OVERHEAD)
  {
    return;
  }
  const std::size_t countedSize = size + ENTRY_OVERHEAD;
  auto item = std::make_unique<Item>(value);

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

void SharedObjectCache::GetStatistics(std::size_t& count, std::size_t& size)
{
  Mutex::ScopedLock lock(mutex_);
  count = content_.GetNumberOfItems();
  size = content_.GetCurrentSize();
}
}  // namespace Tessark
