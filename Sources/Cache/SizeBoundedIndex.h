#pragma once

#include "Sources/Cache/LeastRecentlyUsedIndex.h"

#include <boost/noncopyable.hpp>

#include <cassert>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace Tessark::Internals
{
constexpr size_t DEFAULT_CACHE_SIZE = 100 * 1024 * 1024;

// The bookkeeping of the caches that count bytes: owns items under text keys, and destroys the
// least recently used ones to keep the sum of their sizes within a bound. Not thread-safe.
template <typename Item>
class SizeBoundedIndex : private boost::noncopyable
{
public:
  explicit SizeBoundedIndex(size_t maxSize) : maxSize_(maxSize) {}
  ~SizeBoundedIndex() { Recycle(0); }

  size_t GetNumberOfItems() const { return lru_.GetSize(); }
  size_t GetCurrentSize() const { return currentSize_; }
  size_t GetMaximumSize() const { return maxSize_; }

  void SetMaximumSize(size_t size)
  {
    Recycle(size);
    maxSize_ = size;
  }

  // Makes the key the most recent. Null when it is absent.
  Item* Use(const std::string& key)
  {
    const Entry* entry = lru_.LookupPayload(key);
    if (entry == nullptr)
    {
      return nullptr;
    }
    lru_.MakeMostRecent(key);
    return entry->item.get();
  }

  // `size` must not exceed the bound.
  void MakeRoom(size_t size)
  {
    assert(size <= maxSize_);
    if (size != 0)
    {
      Recycle(maxSize_ - size);
    }
  }

  // Takes the item, unless it is larger than the bound or the key is present: the caller then keeps
  // it. In the second case the key becomes the most recent.
  void Offer(const std::string& key, std::unique_ptr<Item>& item, size_t size)
  {
    if (size <= maxSize_ && Use(key) == nullptr)
    {
      MakeRoom(size);
      lru_.Add(key, Entry{std::move(item), size});
      currentSize_ += size;
    }
  }

  // Ignores an absent key.
  void Invalidate(const std::string& key)
  {
    if (lru_.Contains(key))
    {
      Discard(key);
    }
  }

private:
  struct Entry
  {
    std::unique_ptr<Item> item;
    size_t size;
  };

  void Discard(const std::string& key)
  {
    const size_t size = lru_.Invalidate(key).size;
    assert(currentSize_ >= size);
    currentSize_ -= size;
  }

  // A target of 0 also destroys the items whose size is 0.
  void Recycle(size_t targetSize)
  {
    while (!lru_.IsEmpty() && (currentSize_ > targetSize || targetSize == 0))
    {
      Discard(lru_.GetOldest());
    }
    assert(currentSize_ <= targetSize);
  }

  size_t currentSize_ = 0;
  size_t maxSize_;
  LeastRecentlyUsedIndex<std::string, Entry> lru_;
};
}  // namespace Tessark::Internals
