#include "Sources/Cache/MemoryObjectCache.h"

#include "Sources/TakeOwnership.h"
#include "Sources/TessarkException.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <memory>
#include <utility>

namespace Tessark
{
struct MemoryObjectCache::Item
{
  std::unique_ptr<ICacheable> value;
  boost::posix_time::ptime time;
};

MemoryObjectCache::Accessor::Accessor(MemoryObjectCache& cache, const std::string& key, bool unique)
{
  if (unique)
  {
    writerLock_.emplace(cache.contentMutex_);
  }
  else
  {
    readerLock_.emplace(cache.contentMutex_);
  }

  {
    Mutex::ScopedLock cacheLock(cache.cacheMutex_);
    item_ = cache.content_.Use(key);
  }

  if (!IsValid())
  {
    writerLock_.reset();
    readerLock_.reset();
  }
}

ICacheable& MemoryObjectCache::Accessor::GetValue() const
{
  return *GetItem().value;
}

const boost::posix_time::ptime& MemoryObjectCache::Accessor::GetTime() const
{
  return GetItem().time;
}

const MemoryObjectCache::Item& MemoryObjectCache::Accessor::GetItem() const
{
  if (!IsValid())
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  return *item_;
}

MemoryObjectCache::MemoryObjectCache() : content_(Internals::DEFAULT_CACHE_SIZE) {}

MemoryObjectCache::~MemoryObjectCache() = default;

size_t MemoryObjectCache::GetNumberOfItems()
{
  Mutex::ScopedLock cacheLock(cacheMutex_);
  return content_.GetNumberOfItems();
}

size_t MemoryObjectCache::GetCurrentSize()
{
  Mutex::ScopedLock cacheLock(cacheMutex_);
  return content_.GetCurrentSize();
}

size_t MemoryObjectCache::GetMaximumSize()
{
  Mutex::ScopedLock cacheLock(cacheMutex_);
  return content_.GetMaximumSize();
}

void MemoryObjectCache::SetMaximumSize(size_t size)
{
  if (size == 0)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }

  WriterLock contentLock(contentMutex_);
  Mutex::ScopedLock cacheLock(cacheMutex_);
  content_.SetMaximumSize(size);
}

void MemoryObjectCache::Acquire(const std::string& key, ICacheable* value)
{
  std::unique_ptr<ICacheable> owned = TakeOwnership(value);

  // Declared before the locks, so that an object that is not stored is destroyed outside them.
  auto item =
      std::make_unique<Item>(Item{std::move(owned), boost::posix_time::second_clock::local_time()});

  WriterLock contentLock(contentMutex_);
  Mutex::ScopedLock cacheLock(cacheMutex_);
  content_.Offer(key, item, item->value->GetMemoryUsage());
}

void MemoryObjectCache::Invalidate(const std::string& key)
{
  WriterLock contentLock(contentMutex_);
  Mutex::ScopedLock cacheLock(cacheMutex_);
  content_.Invalidate(key);
}
}  // namespace Tessark
