#include "Sources/Cache/MemoryStringCache.h"

#include "Sources/ViewBytes.h"

#include <memory>
#include <utility>

namespace Tessark
{
MemoryStringCache::Accessor::~Accessor()
{
  GiveUpLoading();
}

bool MemoryStringCache::Accessor::Fetch(std::string& value, const std::string& key)
{
  GiveUpLoading();

  // Copied first: once the key is marked as being loaded, nothing may fail before it is noted here.
  std::string keyToAdd = key;
  if (cache_.Fetch(value, key))
  {
    return true;
  }
  keyToAdd_ = std::move(keyToAdd);
  return false;
}

void MemoryStringCache::Accessor::Add(const std::string& key, const std::string& value)
{
  Add(key, value.data(), value.size());
}

void MemoryStringCache::Accessor::Add(const std::string& key, const char* buffer, size_t size)
{
  cache_.Add(key, std::string(ViewBytes(buffer, size)));
  if (keyToAdd_ == key)
  {
    keyToAdd_.reset();
  }
  GiveUpLoading();
}

void MemoryStringCache::Accessor::GiveUpLoading()
{
  if (keyToAdd_)
  {
    cache_.RemoveFromItemsBeingLoaded(*keyToAdd_);
    keyToAdd_.reset();
  }
}

MemoryStringCache::MemoryStringCache() : content_(Internals::DEFAULT_CACHE_SIZE) {}

size_t MemoryStringCache::GetNumberOfItems()
{
  boost::mutex::scoped_lock lock(cacheMutex_);
  return content_.GetNumberOfItems();
}

size_t MemoryStringCache::GetCurrentSize()
{
  boost::mutex::scoped_lock lock(cacheMutex_);
  return content_.GetCurrentSize();
}

size_t MemoryStringCache::GetMaximumSize()
{
  boost::mutex::scoped_lock lock(cacheMutex_);
  return content_.GetMaximumSize();
}

void MemoryStringCache::SetMaximumSize(size_t size)
{
  boost::mutex::scoped_lock lock(cacheMutex_);
  content_.SetMaximumSize(size);
}

void MemoryStringCache::Invalidate(const std::string& key)
{
  boost::mutex::scoped_lock lock(cacheMutex_);
  content_.Invalidate(key);
  RemoveFromItemsBeingLoadedInternal(key);
}

bool MemoryStringCache::Fetch(std::string& value, const std::string& key)
{
  boost::mutex::scoped_lock lock(cacheMutex_);

  // A key that is being loaded is never cached, since Add ends its loading.
  cacheCond_.wait(lock, [&] { return itemsBeingLoaded_.count(key) == 0; });

  if (const std::string* cached = content_.Use(key))
  {
    value = *cached;
    return true;
  }
  itemsBeingLoaded_.insert(key);
  return false;
}

void MemoryStringCache::Add(const std::string& key, std::string value)
{
  auto item = std::make_unique<std::string>(std::move(value));

  boost::mutex::scoped_lock lock(cacheMutex_);
  content_.Offer(key, item, item->size());
  RemoveFromItemsBeingLoadedInternal(key);
}

void MemoryStringCache::RemoveFromItemsBeingLoaded(const std::string& key)
{
  boost::mutex::scoped_lock lock(cacheMutex_);
  RemoveFromItemsBeingLoadedInternal(key);
}

void MemoryStringCache::RemoveFromItemsBeingLoadedInternal(const std::string& key)
{
  itemsBeingLoaded_.erase(key);
  cacheCond_.notify_all();
}
}  // namespace Tessark
