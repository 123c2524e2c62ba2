#pragma once

#include "Sources/Cache/SizeBoundedIndex.h"
#include "Sources/IDynamicObject.h"
#include "Sources/MultiThreading/Mutex.h"

#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>

namespace Tessark
{
// Shares values with its readers, within a capacity in bytes, and drops the least recently used
// ones first. A value stays valid for whoever holds it, and must only be read. Thread-safe.
class SharedObjectCache : private boost::noncopyable
{
public:
  explicit SharedObjectCache(size_t capacity);
  ~SharedObjectCache();

  size_t GetCapacity() const { return capacity_; }

  // Empty when the key is not cached.
  boost::shared_ptr<IDynamicObject> GetCachedValue(const std::string& id);

  // Replaces the key's value. The entry counts as `size` plus 24 bytes; when that exceeds the
  // capacity, nothing changes. Raises NullPointer for an empty value.
  void Store(const std::string& id, const boost::shared_ptr<IDynamicObject>& value, size_t size);

  // Ignores an absent key.
  void Invalidate(const std::string& id);

  void GetStatistics(size_t& count, size_t& size);

private:
  using Item = boost::shared_ptr<IDynamicObject>;

  Mutex mutex_;  // Guards content_.
  Internals::SizeBoundedIndex<Item> content_;
  const size_t capacity_;
};
}  // namespace Tessark
