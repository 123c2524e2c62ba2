#pragma once

#include "Sources/Cache/ICachePageProvider.h"
#include "Sources/Cache/LeastRecentlyUsedIndex.h"
#include "Sources/IDynamicObject.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <memory>
#include <string>

namespace Tessark::Deprecated
{
// Keeps up to a fixed number of pages, each made on demand by a provider, and drops the least
// recently used one to make room. Not thread-safe.
class MemoryCache : private boost::noncopyable
{
public:
  // The provider must outlive the cache.
  MemoryCache(ICachePageProvider& provider, size_t cacheSize);

  // Destroys the oldest page first.
  ~MemoryCache();

  // Valid until the page is dropped or invalidated. Room is made before the provider is called,
  // whose errors pass through. Raises BadSequenceOfCalls when the cache's size is 0, and
  // NullPointer when the provider gives nothing.
  IDynamicObject& Access(const std::string& id);

  // Ignores an absent key.
  void Invalidate(const std::string& id);

private:
  using Page = std::unique_ptr<IDynamicObject>;

  ICachePageProvider& provider_;
  const size_t cacheSize_;
  LeastRecentlyUsedIndex<std::string, Page> index_;
};
}  // namespace Tessark::Deprecated
